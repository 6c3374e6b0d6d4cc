// Debugging in the IDE: stepping from the first line, breakpoints and their marks, pausing
// a running applet, and how the executing line is brought into view.

#include "ide_fixture.h"

using mapcore::LineMark;
using Messages = std::vector<std::string>;

namespace {

// The tests refer to these lines by the numbers at the right, so a line added or removed shifts
// the rows they expect.
const char* kApplet =
    "var i: Integer;\n"        // 1
    "procedure Inner;\n"       // 2
    "begin\n"                  // 3
    "  Writeln('inner');\n"    // 4
    "end;\n"                   // 5
    "begin\n"                  // 6
    "  i := 1;\n"              // 7
    "  Inner;\n"               // 8
    "  i := i + 1;\n"          // 9
    "  Writeln(IntToStr(i));\n"  // 10
    "end.";                    // 11

}  // namespace

class IdeDebugger : public IdeTest {
protected:
    IdeDebugger() { editor.type(kApplet); }

    // The current line, its mark and the caret, while paused.
    void expectPausedAt(int row)
    {
        EXPECT_TRUE(ide.paused());
        EXPECT_EQ(ide.currentLine(), row);
        EXPECT_EQ(editor.caret, row);
        EXPECT_EQ(editor.caretColumn, 1);
        // A current line with a breakpoint has a mark of its own, so the expected mark depends on
        // the breakpoints set at that moment.
        EXPECT_EQ(ide.lineMarkOf(row), ide.breakpoints().count(row) ? LineMark::CurrentBreakpoint : LineMark::Current);
    }
};

TEST_F(IdeDebugger, StepOverFromIdleStopsAtTheFirstLineThenMovesOneStatement)
{
    // The actions are queued before the run starts, because the stepOver() after them returns only
    // when the run is over. Each wait of the paused applet takes one action from the queue, and
    // each action ends with the command that lets the run go on.
    window.whilePaused.push_back([&] {
        expectPausedAt(7);
        EXPECT_EQ(ide.caption(), "Tavric Script (Running)");
        ide.stepOver();
    });
    window.whilePaused.push_back([&] {
        expectPausedAt(8);
        EXPECT_EQ(ide.lineMarkOf(7), LineMark::None);
        ide.stepOver();  // over the call: Inner's lines run without a stop
    });
    window.whilePaused.push_back([&] {
        expectPausedAt(9);
        EXPECT_EQ(output(), Messages{"inner"});
        ide.play();  // runs to the end
    });
    ide.stepOver();
    // An empty queue proves that all three pauses took place; a pause that never came would leave
    // its action behind.
    EXPECT_TRUE(window.whilePaused.empty());
    EXPECT_EQ(output(), (Messages{"inner", "2"}));
    EXPECT_EQ(messages(), (Messages{"Compilation Successful", "Execution Complete"}));
    // Row 0 means that no line is executing.
    EXPECT_EQ(ide.currentLine(), 0);
    EXPECT_EQ(ide.lineMarkOf(9), LineMark::None);
    EXPECT_EQ(ide.caption(), "Tavric Script");
}

TEST_F(IdeDebugger, TraceIntoEntersTheCalledRoutine)
{
    std::vector<int> rows;
    // Eight actions for seven expected stops: one stop too many would be recorded and show in the
    // comparison of the rows.
    for (int i = 0; i < 8; ++i)
        window.whilePaused.push_back([&] {
            rows.push_back(ide.currentLine());
            ide.traceInto();
        });
    ide.traceInto();
    EXPECT_EQ(rows, (std::vector<int>{7, 8, 4, 5, 9, 10, 11}));
    EXPECT_EQ(messages().back(), "Execution Complete");
}

TEST_F(IdeDebugger, BreakpointsAreSetClearedAndClearedAll)
{
    // toggleBreakpoint() works on the caret's row, so the caret is placed before each call.
    editor.caret = 9;
    ide.toggleBreakpoint();
    editor.caret = 4;
    ide.toggleBreakpoint();
    EXPECT_EQ(ide.breakpoints(), (std::set<int>{4, 9}));
    EXPECT_EQ(ide.lineMarkOf(9), LineMark::Breakpoint);
    // The count is kept to check that removing a breakpoint also repaints the marks.
    int repaints = editor.markRepaints;
    ide.toggleBreakpoint();  // F5 again on line 4
    EXPECT_EQ(ide.breakpoints(), std::set<int>{9});
    EXPECT_EQ(ide.lineMarkOf(4), LineMark::None);
    EXPECT_GT(editor.markRepaints, repaints);

    editor.caret = 2;
    ide.toggleBreakpoint();
    ide.clearAllBreakpoints();
    EXPECT_TRUE(ide.breakpoints().empty());
    ide.play();  // nothing stops the run
    EXPECT_EQ(messages().back(), "Execution Complete");
}

TEST_F(IdeDebugger, ABreakpointPausesTheRunOnItsLineUntilPlay)
{
    editor.caret = 9;
    ide.toggleBreakpoint();
    window.whilePaused.push_back([&] {
        expectPausedAt(9);
        EXPECT_EQ(ide.lineMarkOf(9), LineMark::CurrentBreakpoint);
        EXPECT_EQ(output(), Messages{"inner"});  // line 9 has not run yet
        ide.play();
    });
    ide.play();
    EXPECT_EQ(output(), (Messages{"inner", "2"}));
    // The breakpoint outlives the run: its mark turns from CurrentBreakpoint back to Breakpoint.
    EXPECT_EQ(ide.lineMarkOf(9), LineMark::Breakpoint);
}

TEST_F(IdeDebugger, ABreakpointSetDuringTheRunTakesEffect)
{
    window.whilePaused.push_back([&] {
        editor.caret = 10;
        ide.toggleBreakpoint();
        ide.play();
    });
    window.whilePaused.push_back([&] {
        expectPausedAt(10);
        ide.stop();
    });
    ide.stepOver();
    EXPECT_EQ(output(), Messages{"inner"});
    EXPECT_EQ(messages(), Messages{"Compilation Successful"});  // a stopped run adds nothing
    EXPECT_FALSE(ide.running());
}

TEST_F(IdeDebugger, BreakpointsFollowTheFileNameOfTheScript)
{
    editor.caret = 8;
    ide.toggleBreakpoint();
    std::filesystem::create_directories(dir / "Scripts");
    // The breakpoint was set while the script was still unnamed. It must still be hit once the
    // script runs under its new name.
    idePrompts.saveChoices.push_back(dir / "Scripts" / "debug.tav");
    ide.saveAs();  // the main file is now debug.tav
    window.whilePaused.push_back([&] {
        expectPausedAt(8);
        ide.play();
    });
    ide.play();
    // Had the breakpoint been lost with the old name, the run would have ended without a pause and
    // left the action in the queue.
    EXPECT_TRUE(window.whilePaused.empty());
}

TEST_F(IdeDebugger, PauseStopsARunningAppletAtItsNextLine)
{
    // The loop has no end, so only pause() and stop(), called while the applet handles events,
    // bring control back to the test.
    editor.type("var n: Integer;\nbegin\n  while True do\n    n := n + 1;\nend.");
    window.whileRunning = [&] { ide.pause(); };
    window.whilePaused.push_back([&] {
        EXPECT_TRUE(ide.paused());
        // The pause can arrive at either line of the loop, so both rows are accepted.
        EXPECT_TRUE(ide.currentLine() == 3 || ide.currentLine() == 4) << ide.currentLine();
        ide.pause();  // already paused: must not pause the resumed run again at once
        // Replaced before play(), or the old callback would pause the run again. With the queue
        // empty, any further pause would end in unexpectedWait and fail the test.
        window.whileRunning = [&] { ide.stop(); };
        ide.play();
    });
    ide.play();
    EXPECT_TRUE(window.whilePaused.empty());
    EXPECT_FALSE(ide.running());
    EXPECT_EQ(messages(), Messages{"Compilation Successful"});
}

TEST_F(IdeDebugger, TheExecutingLineIsScrolledIntoView)
{
    std::string longer = "begin\n";
    // "begin" is row 1, so these lines fill rows 2 to 61 and "end." is row 62.
    for (int i = 0; i < 60; ++i) longer += "  Writeln('line');\n";
    longer += "end.";
    editor.type(longer);
    editor.caret = 50;
    ide.toggleBreakpoint();
    // Rows 1 to 20 are visible at first, so row 50 is out of view when the run reaches it.
    editor.top = 1;
    editor.rows = 20;
    window.whilePaused.push_back([&] {
        // 50 less half of the 20 visible rows gives 40, so rows 40 to 59 show.
        EXPECT_EQ(editor.top, 40);  // row 50 in the middle of the 20 visible rows
        EXPECT_EQ(editor.caret, 50);
        ide.stepOver();
    });
    window.whilePaused.push_back([&] {
        // Row 51 lies within 40 to 59, so the view must stay where it is.
        EXPECT_EQ(editor.top, 40);  // row 51 shows already
        ide.stop();
    });
    ide.play();
}
