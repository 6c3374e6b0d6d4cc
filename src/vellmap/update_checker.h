#pragma once
// Downloads the update description and tells what it offers. One check at a time; the
// answer is awaited for at most the configured time, and a description larger than the
// size limit is cut off, so a bad or silent server never hangs the program.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include "update_settings.h"

class QNetworkAccessManager;
class QNetworkReply;

class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Starts a check of `address`; a check still running is abandoned.
    void start(const QString& address, const UpdateSettings& settings);
    void cancel();
    bool running() const { return reply_ != nullptr; }

signals:
    // `ok` is false when the check failed; `lines` is what to tell the user either way.
    // `newer` is true when a newer version is offered.
    void finished(bool ok, bool newer, const QStringList& lines);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString& message);

    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    QTimer timer_;
    QByteArray received_;
    UpdateSettings settings_;
    bool timedOut_ = false;
    bool tooLarge_ = false;
};

// Whether `address` may be checked: an http or https address with a host.
bool isCheckableAddress(const QUrl& address);
