// Fetches the update description with the network module and judges it in the core.

#include "update_checker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "appbase/version.h"
#include "helpcore/update_description.h"

// Turns an address into a finished signal: start() filters the address, sends the request and arms
// the timer, onReadyRead() gathers bytes, and onFinished() judges the result. A non-null reply_
// marks a request in progress. Timeout and oversize work alike: a flag is set and the reply
// aborted, which leads into onFinished(), where the flag picks the message. cancel() detaches the
// reply first, so an abandoned request reports nothing.
bool isCheckableAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == "http" || scheme == "https") && !address.host().isEmpty();
}

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (reply_) reply_->abort();
    });
}

UpdateChecker::~UpdateChecker() { cancel(); }

void UpdateChecker::start(const QString& address, const UpdateSettings& settings)
{
    // Comes before the fields are reset, so that an older reply cannot add its bytes to the new
    // check.
    cancel();
    settings_ = settings;
    received_.clear();
    timedOut_ = tooLarge_ = false;
    // fromUserInput supplies a missing scheme, so a bare host name with a path becomes an http
    // address and passes the test below.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!isCheckableAddress(url)) {
        // Reported from the event loop, as every other outcome is.
        QTimer::singleShot(0, this, [this] {
            emit finished(false, false, {tr("The update address must be an http:// or https:// address.")});
        });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, settings.agent);
    // A redirect from https down to http is refused and ends as a network error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateChecker::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::onFinished);
    timer_.start(settings.timeoutMs);
}

void UpdateChecker::cancel()
{
    timer_.stop();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // Must precede abort(), which emits finished at once: onFinished() would otherwise run with
    // reply_ already null.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void UpdateChecker::onReadyRead()
{
    received_ += reply_->readAll();
    if (received_.size() > static_cast<qsizetype>(helpcore::kMaxDescriptionBytes)) {
        tooLarge_ = true;
        // onFinished() runs inside this call and clears reply_, so reply_ must not be used after
        // it.
        reply_->abort();
    }
}

void UpdateChecker::fail(const QString& message) { emit finished(false, false, {message}); }

void UpdateChecker::onFinished()
{
    timer_.stop();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // The reply is still emitting its signal, so it is deleted later from the event loop; the
    // reads below stay valid.
    reply->deleteLater();
    if (!tooLarge_ && reply->error() == QNetworkReply::NoError) received_ += reply->readAll();

    // Rounded up to whole seconds: 15000 ms gives 15, and 100 ms gives 1 instead of 0.
    const int seconds = (settings_.timeoutMs + 999) / 1000;
    // The flags are tested before the reply's error, because abort() leaves an error there too and
    // would hide the real cause.
    if (timedOut_)
        return fail(tr("The update server did not answer within %n second(s). Please try again later.", "", seconds));
    if (tooLarge_) return fail(tr("The update description is too large."));
    if (reply->error() != QNetworkReply::NoError)
        return fail(tr("The update server could not be reached: %1\n\nCheck the network connection and the update "
                       "address.").arg(reply->errorString()));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        return fail(tr("The update server answered with status %1 instead of the update description.").arg(status));

    auto parsed = helpcore::parseUpdateDescription(std::string_view(received_.constData(), received_.size()),
                                                   settings_.format);
    if (auto* error = std::get_if<std::string>(&parsed)) return fail(QString::fromStdString(*error));
    const auto& description = std::get<helpcore::UpdateDescription>(parsed);
    const auto running = *helpcore::VersionNumber::parse(appbase::kVersion);
    QStringList lines;
    for (const auto& line : helpcore::describeUpdate(description, running)) lines << QString::fromStdString(line);
    emit finished(true, helpcore::compareWithRunning(description.version, running) == helpcore::UpdateVerdict::Newer,
                  lines);
}
