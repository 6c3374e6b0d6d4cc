// The script IDE window offscreen, as vellmap creates it: its layout, menus and keys, a
// breakpoint painted by F5, a run by F9, and the main window's Script menu around it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "vellmap/ide_editor.h"
#include "vellmap/main_window.h"
#include "vellmap/script_editor.h"
#include "../qtshared/menu_texts.h"

namespace {


// The colour painted right of the text on a row of the editor (from 1).
QColor backgroundOfRow(ScriptSourceEditor* ed, int row)
{
    // Events still pending, such as a scroll or a new marker, are handled first so that the
    // picture shows the editor's settled state.
    QApplication::processEvents();
    long position = ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, row - 1);
    int y = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0, position));
    int height = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, row - 1));
    QImage shot = ed->viewport()->grab().toImage();
    // The sample lies 20 pixels in from the right edge at half the row's height. The applets in
    // these tests are short enough to leave that spot empty; a line reaching that far could yield
    // the colour of a letter instead.
    return shot.pixelColor(shot.width() - 20, y + height / 2);
}

// The messages list as shown once the window has handled its events.
QStringList shownMessages(Teditor* ide)
{
    QApplication::processEvents();
    QStringList lines;
    for (int i = 0; i < ide->messages()->count(); ++i) lines << ide->messages()->item(i)->text();
    return lines;
}

// The main window creates the IDE itself, so the fixture builds a whole main window and looks the
// IDE up in it. `app` is declared before `main` because the window works on it and must be
// destroyed first.
class IdeWindow : public ::testing::Test {
protected:
    IdeWindow() : app(appbase::ProgramFolder("/nonexistent")), main(app)
    {
        // The lookup goes by object name. If it fails, both pointers stay null, which the first
        // test reports; the other tests use them without checking.
        ide = main.findChild<Teditor*>("Teditor");
        if (ide) ed = ide->editor();
    }
    // The assertions return from this helper alone, so a test goes on after a failure here. Key
    // presses reach the IDE's shortcuts only while its window is active, hence the wait for
    // exposure first and for activation second.
    void showIde()
    {
        main.findChild<QAction*>("ScriptIde")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ide));
        ide->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ide));
    }

    mapcore::AppState app;
    Twinviewform main;
    // Found as a child of `main`, which therefore owns it; the fixture must not delete it.
    Teditor* ide = nullptr;
    ScriptSourceEditor* ed = nullptr;
};

}  // namespace

TEST_F(IdeWindow, IsCreatedWithTheMainWindowHiddenOnTopWithTheInitialApplet)
{
    // Stops the test here on failure, since the following checks dereference the pointer.
    ASSERT_NE(ide, nullptr);
    EXPECT_FALSE(ide->isVisible());
    EXPECT_TRUE(ide->windowFlags() & Qt::WindowStaysOnTopHint);
    // The caption ends in a space until a run recomputes it; after a run the tests below expect it
    // without the space.
    EXPECT_EQ(ide->windowTitle(), "Tavric Script ");
    EXPECT_EQ(ed->text(), "Program Applet;\nbegin\nend.");
    // Loading the initial applet must not count as an edit by the user.
    EXPECT_FALSE(ed->isModified());
    EXPECT_EQ(ide->messages()->objectName(), "messages");
    EXPECT_TRUE(ide->output()->isReadOnly());
    EXPECT_EQ(ide->output()->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Sizes are compared after showing because the layout settles the panes' final geometry only
    // then.
    showIde();
    EXPECT_EQ(ide->width(), 624);
    // The menu bar's height depends on font and style, so it is taken off before comparing with
    // the fixed 444.
    EXPECT_EQ(ide->height() - ide->menuBar()->height(), 444);
    EXPECT_EQ(ide->messages()->width(), 310);
    EXPECT_EQ(ide->messages()->height(), 103);
}

TEST_F(IdeWindow, MenusToolBarHintsAndKeys)
{
    // The lists are compared element by element, so the order and the places of the separators
    // count as much as the captions.
    EXPECT_EQ(menuTexts(menuNamed(*ide, "&File")), (QStringList{"New", "-", "Open", "Save", "Save As", "-", "E&xit"}));
    EXPECT_EQ(menuTexts(menuNamed(*ide, "Edit")),
              (QStringList{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Select All"}));
    EXPECT_EQ(menuTexts(menuNamed(*ide, "&Script")),
              (QStringList{"Play", "-", "Pause", "&Decompile", "Step Over", "&Trace Into", "Stop", "-", "Compile", "-",
                           "Set/Clear Breakpoint", "Clear All Breakpoints"}));
    EXPECT_EQ(menuTexts(ide->findChild<QMenu*>("PopupMenu1")),
              (QStringList{"Undo", "-", "Cut", "Copy", "Paste", "-", "Set/Clear Breakpoint"}));
    // Adding actions to a menu does not transfer their ownership, so this temporary menu can go
    // away without harming the tool bar.
    QMenu buttons;  // the tool bar's actions read like a menu's
    buttons.addActions(ide->findChild<QToolBar*>("ToolBar1")->actions());
    EXPECT_EQ(menuTexts(&buttons), (QStringList{"New", "Open", "Save", "-", "Cut", "Copy", "Paste", "Undo", "-", "Play", "Pause",
                                    "Step Over", "&Trace Into", "Stop"}));

    // The entry is still listed in the Script menu above: it exists but is hidden, and menuTexts
    // reports it all the same.
    EXPECT_FALSE(ide->findChild<QAction*>("IdeDecompile")->isVisible());
    struct Key {
        const char* action;
        QKeySequence key;
        const char* hint;
    };
    // A missing action ends the test at once, while a wrong key or hint is reported with the
    // action's name and the loop goes on. Redo is expected to have an empty hint.
    for (const Key& k : {Key{"IdePlay", Qt::Key_F9, "Play"}, Key{"IdeStepOver", Qt::Key_F8, "Step Over"},
                         Key{"IdeTraceInto", Qt::Key_F7, "Trace Into"}, Key{"IdeStop", Qt::CTRL | Qt::Key_F2, "Stop"},
                         Key{"IdeCompile", Qt::CTRL | Qt::Key_F9, "Compile"},
                         Key{"IdeBreakpoint", Qt::Key_F5, "Set/Clear Breakpoint"},
                         Key{"IdeClearBreakpoints", Qt::CTRL | Qt::Key_F5, "Clear All Breakpoints"},
                         Key{"IdeNew", Qt::CTRL | Qt::Key_N, "New"}, Key{"IdeRedo", Qt::SHIFT | Qt::CTRL | Qt::Key_Z, ""}}) {
        auto* action = ide->findChild<QAction*>(k.action);
        ASSERT_NE(action, nullptr) << k.action;
        EXPECT_EQ(action->shortcut(), k.key) << k.action;
        EXPECT_EQ(action->statusTip(), k.hint) << k.action;
    }
    // Searched for below the editor rather than the window, so this action has to belong to the
    // editor.
    EXPECT_EQ(ed->findChild<QAction*>("IdeContextHelp")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
}

TEST_F(IdeWindow, F5PaintsTheBreakpointOnTheCaretsLineAndPlayRunsTheApplet)
{
    showIde();
    ed->setText("begin\n  Writeln('one');\n  Writeln('two');\nend.");
    ed->setCursorPosition(1, 4);
    ed->setFocus();
    // The unmarked colour is sampled beforehand, so the checks do not depend on the editor's
    // colour scheme. Row 3 is compared with it too, to show that the mark covers a single row.
    QColor plain = backgroundOfRow(ed, 2);
    QTest::keyClick(ide, Qt::Key_F5);
    EXPECT_EQ(backgroundOfRow(ed, 2), QColor(Qt::red));
    EXPECT_EQ(backgroundOfRow(ed, 3), plain);
    QTest::keyClick(ide, Qt::Key_F5);  // cleared again
    EXPECT_EQ(backgroundOfRow(ed, 2), plain);

    // The breakpoint is gone by now, so this run goes through to the end without pausing.
    QTest::keyClick(ide, Qt::Key_F9);
    EXPECT_EQ(shownMessages(ide), (QStringList{"Compilation Successful", "Execution Complete"}));
    EXPECT_EQ(ide->output()->toPlainText(), "one\ntwo");
    EXPECT_EQ(ide->windowTitle(), "Tavric Script");
}

TEST_F(IdeWindow, ThePausedLineIsPaintedBlueAndStepsOn)
{
    showIde();
    ed->setText("begin\n  Writeln('one');\n  Writeln('two');\nend.");
    std::vector<QColor> seen;
    std::vector<int> caretRows;
    // While the applet is paused, the user looks and presses F8, then F9.
    auto look = [&] {
        // The paused line counts from 1, so it can be passed on as a row unchanged.
        seen.push_back(backgroundOfRow(ed, ide->ide().currentLine()));
        caretRows.push_back(ed->caretRow());
    };
    // This has to be queued before the F8 below, because that key press does not return until the
    // run is over. The timer fires from the event loop that keeps turning while the applet is
    // paused.
    QTimer::singleShot(0, [&] {
        look();
        QTest::keyClick(ide, Qt::Key_F8);
        // Queued after the step key, so it looks at the next pause. In order: F8 starts the applet
        // and pauses on row 2, F8 steps to row 3, F9 runs the rest.
        QTimer::singleShot(0, [&] {
            look();
            QTest::keyClick(ide, Qt::Key_F9);
        });
    });
    QTest::keyClick(ide, Qt::Key_F8);
    // The caret moves along with the paused line: row 2 at the first look, row 3 at the second.
    // Two entries also prove that both looks took place.
    EXPECT_EQ(caretRows, (std::vector<int>{2, 3}));
    EXPECT_EQ(seen, (std::vector<QColor>{QColor(Qt::blue), QColor(Qt::blue)}));
    EXPECT_EQ(shownMessages(ide), (QStringList{"Compilation Successful", "Execution Complete"}));
    EXPECT_EQ(ide->output()->toPlainText(), "one\ntwo");
}

TEST_F(IdeWindow, RunLastWithACompileErrorShowsTheIdeWithTheError)
{
    ed->setText("begin\n  Nothing;\nend.");
    // Makes sure the window is hidden beforehand, so that its being visible afterwards is the work
    // of the failed run.
    EXPECT_FALSE(ide->isVisible());
    // The action runs whatever text the IDE's editor holds; no file is involved.
    main.findChild<QAction*>("RunLastScript")->trigger();
    EXPECT_TRUE(ide->isVisible());
    QStringList shown = shownMessages(ide);
    // A single message means that neither the success line nor the completion line was added after
    // the error.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Unknown identifier 'Nothing'")) << shown[0].toStdString();
    EXPECT_EQ(ed->caretRow(), 2);  // at the error
}

TEST_F(IdeWindow, AppletsSeeTheIdeWindowAsSelf)
{
    // Reading the caption back within the applet shows that the assignment took effect during the
    // run, before the end of the run replaces it.
    ed->setText("begin\n  Self.Caption := 'Mine';\n  Writeln(Self.Caption);\nend.");
    main.findChild<QAction*>("RunLastScript")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ide->output()->toPlainText(), "Mine");
    EXPECT_EQ(ide->windowTitle(), "Tavric Script");  // the caption is recomputed at the end of the run
}

TEST_F(IdeWindow, ClosingTheProgramDuringARunStopsTheAppletFirst)
{
    main.show();
    // The loop never ends by itself, so the trigger below returns only if closing the window stops
    // the applet.
    ed->setText("begin\n  while True do ;\nend.");
    // The timer can fire only because a running applet lets events through.
    QTimer::singleShot(50, [&] { main.close(); });
    main.findChild<QAction*>("RunLastScript")->trigger();  // returns once the loop was stopped
    EXPECT_FALSE(ide->ide().running());
    EXPECT_TRUE(main.isVisible());  // it closes after the run, from the event loop
    QApplication::processEvents();
    EXPECT_FALSE(main.isVisible());
}

TEST_F(IdeWindow, TheOutputPaneShowsEveryLineAndIsClearedByTheNextRun)
{
    // The empty first line must survive: the pane's text starts with a line break, so it holds two
    // lines and not one.
    ed->setText("begin\n  Writeln('');\n  Writeln('after an empty line');\nend.");
    main.findChild<QAction*>("RunLastScript")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ide->output()->toPlainText(), "\nafter an empty line");
    ed->setText("begin\n  Writeln('again');\nend.");
    main.findChild<QAction*>("RunLastScript")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ide->output()->toPlainText(), "again");
}

TEST_F(IdeWindow, StepsDownWhileAnotherWindowsModalDialogShows)
{
    showIde();
    // Reads the flags of the native window, which exists once the IDE has been shown; that is why
    // showIde comes first.
    auto onTop = [this] { return bool(ide->windowHandle()->flags() & Qt::WindowStaysOnTopHint); };
    EXPECT_TRUE(onTop());
    // Starts with the opposite of the result expected first, so the check also fails if the timer
    // never ran. The second half relies on the false left over from the first in the same way.
    bool whileShown = true;
    // Queued before exec, which blocks; it fires inside the dialog's own event loop, and closing
    // the dialog lets exec return.
    QTimer::singleShot(0, [&] {
        whileShown = onTop();
        QApplication::activeModalWidget()->close();
    });
    QMessageBox box(QMessageBox::Question, "Vellmark", "A question of the main window", QMessageBox::Ok, &main);
    box.exec();
    EXPECT_FALSE(whileShown);  // the question is not hidden behind the IDE
    EXPECT_TRUE(onTop());

    QTimer::singleShot(0, [&] {
        whileShown = onTop();
        QApplication::activeModalWidget()->close();
    });
    // The parent is what differs from the first box: a dialog belonging to the IDE leaves the IDE
    // on top.
    QMessageBox own(QMessageBox::Question, "Vellmark", "A question of the IDE", QMessageBox::Ok, ide);
    own.exec();
    EXPECT_TRUE(whileShown);  // the IDE's own dialogs show above it anyway
}
