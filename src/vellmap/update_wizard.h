#pragma once
// The "Check For Updates" wizard: the update address (the last one used, or the configured
// one), then the check and its outcome, with the new version's notes and where to get it.
// It installs nothing: a Linux program is updated by the system's package manager.

#include <QWizard>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSettings;
class UpdateChecker;

class TUpdateWizard : public QWizard {
    Q_OBJECT
public:
    // The settings are read when the wizard is shown and the address written back after a
    // successful check; not owned.
    explicit TUpdateWizard(QSettings& settings, QWidget* parent = nullptr);

    // The wizard from its first page, modally.
    int exec() override;
    // Back to the first page with the proposed address; exec() starts with this.
    void prepare();

    // For tests and the window: the address field, and the outcome once the check is done.
    QLineEdit* addressField() const { return address_; }
    bool checkDone() const { return done_; }
    QString outcome() const;

private:
    class ResultPage;
    void startCheck();
    void showOutcome(bool ok, bool newer, const QStringList& lines);

    QSettings& settings_;
    UpdateChecker* checker_ = nullptr;
    QLineEdit* address_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    ResultPage* resultPage_ = nullptr;
    bool done_ = false;
};
