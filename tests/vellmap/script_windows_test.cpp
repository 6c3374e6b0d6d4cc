// The applets' windows in vellmap: the Text window, Qt's dialogs, the tile selector and the
// question about shared libraries, driven by applets as a user would answer them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "mapcore/api/script_session.h"
#include "qtshared/qt_prompts.h"
#include "vellmap/main_window.h"
#include "vellmap/map_grid_view.h"
#include "vellmap/qt_script_host.h"
#include "vellmap/text_edit_form.h"
#include "vellmap/tile_select.h"

namespace {

// Acts on the next modal dialog once it is open.
void whenModal(std::function<void(QWidget*)> act)
{
    // Must be called before the code that opens the dialog, since that call blocks. The timer then
    // fires inside the dialog's own event loop. The action is moved into the lambda so that it
    // lives until then.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failure leaves just this lambda; the code under test carries on.
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// Clicking a button ends the message box, which lets the waiting applet go on. If the widget is
// not a message box, nothing is clicked and the dialog stays open.
void press(QWidget* box, QMessageBox::StandardButton which)
{
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(messageBox, nullptr);
    messageBox->button(which)->click();
}

// Answers No and cancels file dialogs, so start-up and the session never wait for a user. The
// dialogs that the tests do answer come through the script host instead.
struct NoPrompts : appbase::Prompts {
    appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
    void showError(std::string_view) override {}
};

// Wires host, session and text window together without a main window. Members are built in the
// order declared, and that order is needed: the host points to the widgets before it, the session
// uses the host, and the text form shows the session's text window.
class AppletWindows : public ::testing::Test {
protected:
    AppletWindows()
        : app(appbase::ProgramFolder("/nonexistent")), grid(app.selection()),
          host(app, QtScriptHost::Windows{&parent, &grid, &tileSelect, nullptr, [this] { ++layerSyncs; }}),
          session(app, prompts, host), textForm(session.textWindow(), &parent)
    {
        // The form needs the session and the session needs the host, so the host cannot get the
        // form in its constructor and receives it here. This has to happen before an applet runs.
        host.setTextForm(&textForm);
        app.startUp(prompts);
    }

    // Compiles and executes one applet and returns what it wrote. A function with a result cannot
    // use fatal assertions, so a failed compile is recorded and execution is still tried. The
    // console's messages are read only when an expectation fails.
    std::vector<std::string> run(const std::string& source)
    {
        EXPECT_TRUE(session.compile(source)) << session.console().messages().at(0);
        EXPECT_EQ(session.execute(), mapcore::RunOutcome::Completed) << session.console().messages().back();
        return session.console().output();
    }

    NoPrompts prompts;
    mapcore::AppState app;
    QWidget parent;
    MapGridView grid;
    TTileSelect tileSelect;
    // Counts how often the host asked for the layer control to be updated; the lambda given to the
    // host increments it.
    int layerSyncs = 0;
    QtScriptHost host;
    mapcore::ScriptSession session;
    // A child of `parent`, yet also a member: being declared later, it is destroyed first and
    // takes itself off the parent's list, so it is not deleted twice.
    TTextEditForm textForm;
};

}  // namespace

TEST_F(AppletWindows, TextWindowShowsTheCoreTextAndTakesTheUsersTyping)
{
    EXPECT_EQ(textForm.windowTitle(), "TextEditForm");
    EXPECT_TRUE(textForm.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(textForm.memo()->objectName(), "Memo");
    EXPECT_EQ(textForm.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(textForm.isVisible());

    run("begin TextWriteln('one'); TextWriteln('two'); TextSetCaption('Notes'); TextShow; end.");
    EXPECT_TRUE(textForm.isVisible());
    EXPECT_EQ(textForm.windowTitle(), "Notes");
    EXPECT_EQ(textForm.memo()->toPlainText(), "one\ntwo");

    // Replacing the text in the widget stands for typing; the change must travel back into the
    // core's lines, split at the line break.
    textForm.memo()->setPlainText("typed\nby hand");  // the user edits the text
    EXPECT_EQ(session.textWindow().lines(), (std::vector<std::string>{"typed", "by hand"}));
    // Closing the form must be reported back as well, or the core would still take the window for
    // visible.
    textForm.close();  // the window's close box
    EXPECT_FALSE(session.textWindow().visible());

    // Writing text does not bring the closed window back; that takes a TextShow, which this applet
    // lacks. The empty first line is kept, as a leading line break.
    run("begin TextClr; TextWriteln(''); TextWriteln('after an empty line'); end.");
    EXPECT_EQ(textForm.memo()->toPlainText(), "\nafter an empty line");
    EXPECT_FALSE(textForm.isVisible());
}

TEST_F(AppletWindows, TextEditIsModalUntilTheUserClosesIt)
{
    // Queued before the applet starts, because TextEdit holds the applet until the window is
    // closed.
    whenModal([this](QWidget* modal) {
        EXPECT_EQ(modal, &textForm);
        EXPECT_EQ(modal->windowTitle(), "Text");
        textForm.memo()->appendPlainText("added");
        modal->close();
    });
    auto out = run("begin TextWriteln('shown'); TextEdit(''); Writeln('after'); end.");
    EXPECT_EQ(out, std::vector<std::string>{"after"});
    // The line written by the applet and the one added by the user end up in the same text, in
    // that order.
    EXPECT_EQ(session.textWindow().lines(), (std::vector<std::string>{"shown", "added"}));
}

TEST_F(AppletWindows, InputBoxAndConfirmUseQtsStandardDialogs)
{
    whenModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), "Name");
        EXPECT_EQ(input->labelText(), "Who?");
        EXPECT_EQ(input->textValue(), "nobody");
        input->setTextValue("Ayla");
        input->accept();
        // The second answer is queued only after the first dialog was accepted, so it fires in the
        // loop of the confirmation. Queued together with the first, it would have met the input
        // dialog.
        whenModal([](QWidget* box) {
            EXPECT_EQ(box->windowTitle(), "Really");
            // Cancel counts as not confirmed, so the applet writes 'no'.
            press(box, QMessageBox::Cancel);
        });
    });
    auto out = run("begin Writeln(InputBox('Name', 'Who?', 'nobody')); if not Confirm('Really', 'Go on?') then Writeln('no'); end.");
    EXPECT_EQ(out, (std::vector<std::string>{"Ayla", "no"}));
}

TEST_F(AppletWindows, TileSelectorClosedGivesZero)
{
    whenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Tile Selector");
        // Closing the selector without choosing a tile still lets the applet continue, with 0 as
        // the result.
        modal->close();
    });
    EXPECT_EQ(run("begin Writeln(IntToStr(TileSelect(''))); end."), std::vector<std::string>{"0"});
}

TEST_F(AppletWindows, LayerChoiceAndZoomReachTheWindows)
{
    run("begin LayerSet(4); ViewZoomMax; ViewRefresh; end.");
    // The whole applet causes one update: the zoom and refresh calls add none.
    EXPECT_EQ(layerSyncs, 1);
    EXPECT_EQ(app.tools().layerChoice, 4);
}

TEST_F(AppletWindows, SharedLibrariesNeedTheUsersYes)
{
    // The applet declares a function of the C library, which makes the compiler ask before loading
    // it. The library name is the one used on Linux.
    const std::string source = "function labs(n: Integer): Integer; external 'labs@libc.so.6';\nbegin Writeln(IntToStr(labs(-3))); end.";
    whenModal([](QWidget* box) {
        auto* messageBox = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(messageBox, nullptr);
        EXPECT_TRUE(messageBox->text().contains("labs in libc.so.6")) << messageBox->text().toStdString();
        press(box, QMessageBox::No);
    });
    // The question comes during compilation, so a No fails the compile and none of the applet's
    // code runs.
    EXPECT_FALSE(session.compile(source));
    EXPECT_NE(session.console().messages().at(0).find("refused"), std::string::npos);

    // A refusal is not final: the same source compiles once the user says Yes, and labs(-3) gives
    // 3.
    whenModal([](QWidget* box) { press(box, QMessageBox::Yes); });
    EXPECT_EQ(run(source), std::vector<std::string>{"3"});
}

TEST(MainWindowScripts, ScriptMenuRunsApplets)
{
    mapcore::AppState app(appbase::ProgramFolder("/tmp"));
    Twinviewform window(app);
    QMenu* script = nullptr;
    // The menu is found by its caption; if none matches, the pointer stays null and the assertion
    // below ends the test.
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == "Script") script = a->menu();
    ASSERT_NE(script, nullptr);
    QStringList captions;
    for (QAction* a : script->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Run...", "Run Last...", "Tavric Script IDE"}));
    auto* runLast = window.findChild<QAction*>("RunLastScript");
    // The IDE uses F9 for Play as well, so which of the two runs depends on the window that is
    // active.
    EXPECT_EQ(runLast->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(runLast->statusTip(), " Run The Current Tavric Script Applet Again.");
    EXPECT_EQ(window.findChild<QAction*>("RunScript")->statusTip(), " Run A Tavric Script Applet.");
    auto* showIde = window.findChild<QAction*>("ScriptIde");
    EXPECT_EQ(showIde->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(showIde->statusTip(), " Open The Tavric Script IDE (Integrated Development Environment)");
    // The text window already exists as a child of a main window that has not been shown, and it
    // has its initial title until an applet sets another.
    auto* text = window.findChild<TTextEditForm*>("TTextEditForm");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->windowTitle(), "TextEditForm");
}

TEST(FileDialogs, FiltersShowTheirPatternsToQt)
{
    // The part before the bar is the label and the part after it the pattern, which Qt expects in
    // parentheses behind the label.
    EXPECT_EQ(QtPrompts::qtFilter("Tavric Script Files|*.tav"), "Tavric Script Files (*.tav)");
    // A label that already shows its pattern is left alone, so the parentheses do not appear
    // twice.
    EXPECT_EQ(QtPrompts::qtFilter("Vellmark Map Files (*.map)|*.map"), "Vellmark Map Files (*.map)");
    // Parts are read in pairs: semicolons between patterns become spaces, and the pairs are joined
    // with two semicolons. The second label already ends in its pattern and stays as it is.
    EXPECT_EQ(QtPrompts::qtFilter("Pictures|*.png;*.bmp|All (*)|*"), "Pictures (*.png *.bmp);;All (*)");
}
