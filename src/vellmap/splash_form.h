#pragma once
// The what's-new window (TSplashForm, "Whats New"): whatsnew.htm from the program folder,
// read afresh every time the window is shown, with "Update" (the update wizard, then the
// page again) and "Continue".

#include <QDialog>
#include <filesystem>
#include <functional>

class QPushButton;
class QTextBrowser;

class TSplashForm : public QDialog {
    Q_OBJECT
public:
    // `checkForUpdates` runs the update wizard modally.
    TSplashForm(std::filesystem::path page, std::function<void()> checkForUpdates, QWidget* parent = nullptr);

    // Reads the page again and shows the window modally.
    int exec() override;
    // Reads whatsnew.htm into the viewer; a missing page shows a line saying so.
    void reloadPage();

    QTextBrowser* viewer() const { return viewer_; }

private:
    std::filesystem::path page_;
    std::function<void()> checkForUpdates_;
    QTextBrowser* viewer_ = nullptr;
};
