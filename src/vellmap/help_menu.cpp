// Creates the Help menu's actions and windows.

#include "help_menu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>

#include "about_form.h"
#include "qtshared/actions.h"
#include "qtshared/help_window.h"
#include "qtshared/theme_icons.h"
#include "splash_form.h"
#include "tips_dialog.h"
#include "update_settings.h"
#include "update_wizard.h"

// Builds the Help menu's actions and windows once, then reuses them for as long as the object
// lives. Each action's triggered signal leads to the show method for its window. The manual opens
// through showContents(); the other windows run through exec(), which returns when the window is
// closed. addTo() only places the finished actions in a menu bar, so the keys and slots are in
// place before it is called.
HelpMenu::HelpMenu(QMainWindow* window, const appbase::ProgramFolder& folder, std::unique_ptr<QSettings> settings)
    : QObject(window), window_(window), settings_(settings ? std::move(settings) : openProgramSettings())
{
    // The windows live from start to exit, as the program's other windows do.
    helpWindow_ = new THelpWindow(folder.helpFile(), window);
    // The wizard gets the settings object itself, so settings_ has to be filled first; the
    // initializer list does that, with the passed store or, when that is null, the program's own.
    updateWizard_ = new TUpdateWizard(*settings_, window);
    // The callback captures this and reads updateWizard_ only when it is called, so it opens the
    // same wizard as the menu item.
    splash_ = new TSplashForm(folder.whatsNewPage(), [this] { checkForUpdates(); }, window);
    tips_ = new TTipsDialog(window);
    about_ = new TAboutForm(window);

    help_ = makeAction(window, "Help", tr("Help Index"), tr(" Open The Vellmark Pro Manual."),
                       themeIcon("help-contents", "?"), QKeySequence(Qt::Key_F1));
    whatsNew_ = makeAction(window, "WhatsNew", tr("Whats New"), tr(" Show What Is New In This Version."));
    update_ = makeAction(window, "Update", tr("Check For Updates"), tr(" Check For Updates"));
    tipsItem_ = makeAction(window, "ips1", tr("&Tips"), {}, {}, QKeySequence(Qt::CTRL | Qt::Key_T));
    aboutItem_ = makeAction(window, "HelpAboutItem", tr("&About..."), tr(" About Vellmark Pro."),
                            themeIcon("help-about", "i"));
    // The Tips item is hidden; a hidden action's own shortcut is switched off, so the window
    // carries the key for it.
    tipsItem_->setVisible(false);
    // The key triggers the action instead of calling showTips(), so both ways in share one signal
    // connection.
    auto* tipsKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), window);
    tipsKey->setObjectName("TipsShortcut");
    connect(tipsKey, &QShortcut::activated, tipsItem_, &QAction::trigger);

    connect(help_, &QAction::triggered, this, &HelpMenu::showHelpIndex);
    connect(whatsNew_, &QAction::triggered, this, &HelpMenu::showWhatsNew);
    connect(update_, &QAction::triggered, this, &HelpMenu::checkForUpdates);
    connect(tipsItem_, &QAction::triggered, this, &HelpMenu::showTips);
    connect(aboutItem_, &QAction::triggered, this, &HelpMenu::showAbout);
}

HelpMenu::~HelpMenu() = default;

void HelpMenu::addTo(QMenuBar* menuBar)
{
    QMenu* help = menuBar->addMenu(tr("&Help"));
    help->setObjectName("HelpMenu");
    help->addAction(help_);
    help->addAction(whatsNew_);
    help->addAction(update_);
    // Being hidden, this action takes up no row in the menu.
    help->addAction(tipsItem_);
    help->addSeparator();
    help->addAction(aboutItem_);
}

void HelpMenu::showHelpIndex() { helpWindow_->showContents(); }

void HelpMenu::showWhatsNew() { splash_->exec(); }

void HelpMenu::checkForUpdates() { updateWizard_->exec(); }

void HelpMenu::showTips() { tips_->exec(); }

void HelpMenu::showAbout() { about_->exec(); }
