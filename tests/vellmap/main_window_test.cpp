// The map editor's main window, offscreen: title, level selector and the editing controls'
// first state.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "vellmap/main_window.h"

namespace {

// Searches the whole tree below the window by object name and gives null when nothing matches. The
// tests use the result unchecked, so a renamed action crashes them rather than failing an
// expectation.
QAction* actionNamed(QWidget& window, const char* name) { return window.findChild<QAction*>(name); }

}  // namespace

TEST(MainWindow, StartsTitledWithTheFileMenuAndRunsStartUpOnce)
{
    mapcore::AppState app(appbase::ProgramFolder("/opt/vellmark"));
    Twinviewform window(app);
    window.show();
    // The title and the initial folder are checked after the window has been shown and its events
    // handled, so work it puts off until then is done.
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), "Vellmark Pro");
    // The folder is derived from the program folder by name: /opt/vellmark gives
    // /opt/vellmark/Files.
    EXPECT_EQ(app.document().openDialog().initialFolder, std::filesystem::path("/opt/vellmark/Files"));

    QStringList captions;
    // The first entry of the menu bar is the File menu. Separators carry no caption and are
    // skipped, so this list checks the order of the commands but not their grouping.
    for (QAction* a : window.menuBar()->actions().first()->menu()->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"New", "Open...", "Save", "Save As...", "Maplets...", "Generate Random Map",
                                     "Properties...", "E&xit"}));
    EXPECT_FALSE(actionNamed(window, "GenerateRandomMap")->isEnabled());  // no maplet set loaded yet
    EXPECT_EQ(actionNamed(window, "Save")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The wording is left open here; what counts is that these commands explain themselves in the
    // status bar.
    for (const char* name : {"New", "Open", "Save", "SaveAs", "FileExitItem"})
        EXPECT_FALSE(actionNamed(window, name)->statusTip().isEmpty()) << name;
}

TEST(MainWindow, TitleFollowsTheDocument)
{
    mapcore::AppState app(appbase::ProgramFolder("/tmp"));
    Twinviewform window(app);
    window.show();
    QApplication::processEvents();
    // Stands in for the user: it refuses questions, and an empty optional means that a file dialog
    // was cancelled. No real dialog opens, which would block the test.
    struct : appbase::Prompts {
        appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
        std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
        std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
        void showError(std::string_view) override {}
    } prompts;
    app.document().openMap({}, prompts);  // cancelled dialog
    // Even a cancelled dialog changes the title: the separator appears with no file name after it,
    // and New takes it away again.
    EXPECT_EQ(window.windowTitle(), "Vellmark Pro - ");
    actionNamed(window, "New")->trigger();  // asks nothing: the map is not modified
    EXPECT_EQ(window.windowTitle(), "Vellmark Pro");
}

TEST(MainWindow, LevelSelectorFollowsLevelCommands)
{
    mapcore::AppState app(appbase::ProgramFolder("/tmp"));
    Twinviewform window(app);
    window.show();
    QApplication::processEvents();
    auto* selector = window.findChild<QComboBox*>("SelLevel");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->count(), 1);
    // Each addition selects the new level, so two of them lead from one entry to three with index
    // 2 current. Captions count from 1, which makes index 2 "Level 3".
    actionNamed(window, "AddLevel")->trigger();
    actionNamed(window, "AddLevel")->trigger();
    EXPECT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->currentIndex(), 2);
    EXPECT_EQ(selector->itemText(2), "Level 3");
    // Going up means a lower index, here from 2 to 1. The selector and the document are both
    // checked because they must stay in step.
    actionNamed(window, "UpOneLevel")->trigger();
    EXPECT_EQ(selector->currentIndex(), 1);
    EXPECT_EQ(app.document().currentLevel(), 1);
    EXPECT_EQ(actionNamed(window, "MoveUp")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U));
}

TEST(MainWindow, EditingControlsStartAsDocumented)
{
    // The window is never shown in this test, so all of these states must already be set by its
    // constructor.
    mapcore::AppState app(appbase::ProgramFolder("/tmp"));
    Twinviewform window(app);
    QStringList menus;
    for (QAction* a : window.menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "Edit", "Level", "Tiles", "View", "Script", "&Help"}));

    auto* layer = window.findChild<QComboBox*>("Layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->count(), 9);
    // The last of the nine entries is chosen at first, so automatic layering applies until the
    // user picks a layer.
    EXPECT_EQ(layer->currentIndex(), 8);
    EXPECT_EQ(layer->itemText(8), "Auto Layering");
    EXPECT_TRUE(actionNamed(window, "ToolButton28")->isChecked());
    EXPECT_TRUE(actionNamed(window, "Effect0")->isChecked());
    EXPECT_EQ(actionNamed(window, "Effect26")->statusTip(), "Mask Upper-T Wall Section");
    // The leading space is part of the expected hint.
    EXPECT_EQ(actionNamed(window, "Effect47")->statusTip(), " Tile Center Horizontally");

    // From here on the controls are operated, and each change must arrive in the tool state kept
    // by `app`, not just in the widgets.
    actionNamed(window, "ButtonErase")->trigger();
    EXPECT_EQ(app.tools().tool, mapcore::Tool::Eraser);
    // The number in the action's name is the effect that gets stored: Effect34 gives 34.
    actionNamed(window, "Effect34")->trigger();
    EXPECT_EQ(app.tools().currentEffect, 34);
    // The list index is stored as it is, with no offset.
    layer->setCurrentIndex(2);
    EXPECT_EQ(app.tools().layerChoice, 2);
}
