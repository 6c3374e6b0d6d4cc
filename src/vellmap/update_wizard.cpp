// Lays out the update wizard and runs the check when its second page opens.

#include "update_wizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "appbase/version.h"
#include "update_checker.h"
#include "update_settings.h"

// The second page: complete once the check has an outcome.
class TUpdateWizard::ResultPage : public QWizardPage {
public:
    ResultPage(TUpdateWizard* wizard) : QWizardPage(wizard), wizard_(wizard) {}
    // QWizard calls this when the user moves on to the page, which is what starts the check.
    void initializePage() override { wizard_->startCheck(); }
    bool isComplete() const override { return wizard_->done_; }
    // Makes the wizard ask isComplete() again and so enable or disable its final button; done_
    // must be set before the call.
    void changed() { emit completeChanged(); }

private:
    TUpdateWizard* wizard_;
};

// The checker is a child of the wizard and dies with it, while `settings` is kept by reference and
// must outlive the wizard. Two signals tie the parts together: the checker's finished fills the
// result page, and the dialog's rejected stops a running check.
TUpdateWizard::TUpdateWizard(QSettings& settings, QWidget* parent)
    : QWizard(parent), settings_(settings), checker_(new UpdateChecker(this))
{
    setObjectName("UpdateWizard");
    setWindowTitle(tr("Check For Updates"));
    setWizardStyle(QWizard::ClassicStyle);
    // The result page is the last one, so the user cannot step back from it during a check;
    // another check begins with prepare().
    setOption(QWizard::NoBackButtonOnLastPage);
    setMinimumSize(520, 360);

    auto* intro = new QWizardPage(this);
    intro->setTitle(tr("Check For Updates"));
    intro->setSubTitle(tr("Vellmark Pro %1 asks the update server whether a newer version exists.")
                           .arg(appbase::kVersion));
    auto* explain = new QLabel(tr("Nothing is downloaded but the short update description, and nothing is "
                                  "installed: when a newer version exists, its notes are shown together with "
                                  "where to get it.\n\nUpdate address:"),
                               intro);
    explain->setWordWrap(true);
    address_ = new QLineEdit(intro);
    address_->setObjectName("UpdateAddress");
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->addWidget(explain);
    introLayout->addWidget(address_);
    introLayout->addStretch();
    addPage(intro);

    resultPage_ = new ResultPage(this);
    resultPage_->setTitle(tr("Update Check"));
    status_ = new QLabel(resultPage_);
    status_->setWordWrap(true);
    progress_ = new QProgressBar(resultPage_);
    progress_->setRange(0, 0);  // busy until the server answers or the time is up
    result_ = new QPlainTextEdit(resultPage_);
    result_->setObjectName("UpdateResult");
    result_->setReadOnly(true);
    auto* resultLayout = new QVBoxLayout(resultPage_);
    resultLayout->addWidget(status_);
    resultLayout->addWidget(progress_);
    resultLayout->addWidget(result_);
    addPage(resultPage_);

    connect(checker_, &UpdateChecker::finished, this, &TUpdateWizard::showOutcome);
    // Closing the dialog drops the request, and since a cancelled request sends no finished
    // signal, showOutcome() is not called for it.
    connect(this, &QDialog::rejected, checker_, &UpdateChecker::cancel);
}

int TUpdateWizard::exec()
{
    prepare();
    return QWizard::exec();
}

void TUpdateWizard::prepare()
{
    // An answer still on its way would otherwise reach showOutcome() after the wizard has gone
    // back to its first page.
    checker_->cancel();
    restart();
    address_->setText(UpdateSettings::load(settings_).proposedAddress());
}

// Puts the page into its waiting state before the request goes out. The address comes from the
// field, not from the settings, which are loaded afresh for the timeout, agent and format.
void TUpdateWizard::startCheck()
{
    done_ = false;
    result_->clear();
    result_->hide();
    progress_->show();
    status_->setText(tr("Asking %1 ...").arg(address_->text().trimmed()));
    resultPage_->changed();
    checker_->start(address_->text(), UpdateSettings::load(settings_));
}

void TUpdateWizard::showOutcome(bool ok, bool newer, const QStringList& lines)
{
    // Set for failures as well, so the user can finish the wizard after a failed check.
    done_ = true;
    progress_->hide();
    // A failure is tested first, so `newer` counts only when `ok` is true.
    status_->setText(!ok      ? tr("The check for updates failed.")
                     : newer ? tr("A newer version of Vellmark Pro is available.")
                             : tr("Vellmark Pro is up to date."));
    result_->setPlainText(lines.join('\n'));
    result_->show();
    // Stored only after success, so a mistyped address is not proposed the next time.
    if (ok) UpdateSettings::rememberAddress(settings_, address_->text().trimmed());
    resultPage_->changed();
}

// Reads the labels as they stand: while a check runs this is the "Asking" text followed by an
// empty line.
QString TUpdateWizard::outcome() const { return status_->text() + "\n" + result_->toPlainText(); }
