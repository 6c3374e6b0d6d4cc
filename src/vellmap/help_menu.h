#pragma once
// The map editor's Help menu and the windows behind it: "Help Index" (F1) opens the manual,
// "Whats New" the what's-new window, "Check For Updates" the update wizard, the hidden
// "&Tips" item (whose Ctrl+T works all the same) the tips, "&About..." the About window.

#include <QObject>
#include <QSettings>
#include <memory>

#include "appbase/program_folder.h"

class QAction;
class QMainWindow;
class QMenuBar;
class TAboutForm;
class THelpWindow;
class TSplashForm;
class TTipsDialog;
class TUpdateWizard;

class HelpMenu : public QObject {
    Q_OBJECT
public:
    // The windows are created with `window` as their parent; `settings` keeps the update
    // check's settings (the program's own settings store when null).
    HelpMenu(QMainWindow* window, const appbase::ProgramFolder& folder, std::unique_ptr<QSettings> settings = {});
    ~HelpMenu() override;

    // Adds the "&Help" menu at the end of the menu bar.
    void addTo(QMenuBar* menuBar);

    void showHelpIndex();
    void showWhatsNew();
    void checkForUpdates();
    void showTips();
    void showAbout();

    THelpWindow* helpWindow() const { return helpWindow_; }
    TSplashForm* splash() const { return splash_; }
    TTipsDialog* tips() const { return tips_; }
    TAboutForm* about() const { return about_; }
    TUpdateWizard* updateWizard() const { return updateWizard_; }

private:
    QMainWindow* window_;
    std::unique_ptr<QSettings> settings_;
    QAction* help_ = nullptr;
    QAction* whatsNew_ = nullptr;
    QAction* update_ = nullptr;
    QAction* tipsItem_ = nullptr;
    QAction* aboutItem_ = nullptr;
    THelpWindow* helpWindow_ = nullptr;
    TSplashForm* splash_ = nullptr;
    TTipsDialog* tips_ = nullptr;
    TAboutForm* about_ = nullptr;
    TUpdateWizard* updateWizard_ = nullptr;
};
