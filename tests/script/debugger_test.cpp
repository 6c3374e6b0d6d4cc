// Line events, breakpoints, stepping, pause and stop driven through the engine interface.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "script_test_support.h"

namespace {

// Drives the engine through one small fixed script and checks which rows it reports and how
// breakpoints, steps, pauses and stops change the run. A test installs handlers, calls execute(),
// which returns only when the run has ended, and then compares what the handlers recorded.
// Requests come from inside a handler, from before execute(), or from another thread. The expected
// rows are line numbers of this script, so a line added or removed here shifts them.
const char* kProgram =
    "procedure Inner;\n"          // 1
    "begin\n"                     // 2
    "  Writeln('inner');\n"       // 3
    "end;\n"                      // 4
    "var i: Integer;\n"           // 5
    "begin\n"                     // 6
    "  i := 1;\n"                 // 7
    "  Inner;\n"                  // 8
    "  i := i + 1;\n"             // 9
    "  Writeln(i);\n"             // 10
    "end.\n";                     // 11

// The engine, the text the script wrote and the events seen, kept together so that handlers can
// record by reference and the test can read the result after execute().
struct Session {
    tavric::Engine engine;
    std::string out;
    std::vector<int> lines;
    std::vector<std::pair<int, tavric::PauseReason>> pauses;
    Session()
    {
        addWriteln(engine, out);
        // The ASSERT macros cannot be used in a constructor, so a failed compile is recorded as a
        // failure and the test body still goes on.
        EXPECT_TRUE(engine.compile(kProgram));
    }
};

TEST(Debugger, LineEventBeforeEachStatementLine)
{
    Session s;
    s.engine.onLine([&](int row) { s.lines.push_back(row); });
    EXPECT_TRUE(s.engine.execute());
    EXPECT_EQ(s.lines, (std::vector<int>{7, 8, 3, 4, 9, 10, 11}));
    EXPECT_EQ(s.out, "inner\n2\n");
}

TEST(Debugger, BreakpointPausesAndResumes)
{
    Session s;
    // "Unnamed" is the name a source gets when compile() is called without one.
    s.engine.setBreakpoint("Unnamed", 9);
    EXPECT_TRUE(s.engine.hasBreakpoint("Unnamed", 9));
    s.engine.onPause([&](int row, tavric::PauseReason why) {
        s.pauses.emplace_back(row, why);
        EXPECT_EQ(s.engine.state(), tavric::RunState::Paused);
        EXPECT_EQ(s.engine.currentRow(), 9);
        EXPECT_EQ(s.out, "inner\n");  // line 9 has not run yet
        // Returning from the handler does not end a pause. Without this call execute() would not
        // return.
        s.engine.resume();
    });
    EXPECT_TRUE(s.engine.execute());
    ASSERT_EQ(s.pauses.size(), 1u);
    EXPECT_EQ(s.pauses[0].first, 9);
    EXPECT_EQ(s.pauses[0].second, tavric::PauseReason::Breakpoint);
    EXPECT_EQ(s.out, "inner\n2\n");
    EXPECT_FALSE(s.engine.toggleBreakpoint("Unnamed", 9));
    s.engine.clearAllBreakpoints();
    s.pauses.clear();
    // The pause handler is still installed, so an empty list means that the run did not pause, not
    // that nobody was listening.
    EXPECT_TRUE(s.engine.execute());
    EXPECT_TRUE(s.pauses.empty());
}

TEST(Debugger, StepOverStaysInTheRoutineStepIntoEntersCalls)
{
    Session s;
    s.engine.onPause([&](int row, tavric::PauseReason) {
        s.pauses.emplace_back(row, tavric::PauseReason::Step);
        // The step request also ends the pause, so no resume() is needed. It covers one stop only
        // and has to be asked again at each one.
        s.engine.stepOver();
    });
    s.engine.stepInto();  // stop at the first line, as the IDE's Step Over does when nothing runs
    EXPECT_TRUE(s.engine.execute());
    std::vector<int> rows;
    for (auto& p : s.pauses) rows.push_back(p.first);
    // Inner still runs when row 8 is stepped over, but rows 3 and 4 do not pause: the next stop is
    // row 9.
    EXPECT_EQ(rows, (std::vector<int>{7, 8, 9, 10, 11}));

    s.pauses.clear();
    s.engine.onPause([&](int row, tavric::PauseReason) {
        s.pauses.emplace_back(row, tavric::PauseReason::Step);
        s.engine.stepInto();
    });
    s.engine.stepInto();
    EXPECT_TRUE(s.engine.execute());
    rows.clear();
    for (auto& p : s.pauses) rows.push_back(p.first);
    EXPECT_EQ(rows, (std::vector<int>{7, 8, 3, 4, 9, 10, 11}));
}

TEST(Debugger, IdleHandlerRunsWhilePaused)
{
    Session s;
    int idleCalls = 0;
    s.engine.onLine([&](int row) {
        // A pause asked from a line event takes effect on that same row, before its statement
        // runs, hence the expected row 8.
        if (row == 8) s.engine.pause();
    });
    s.engine.onPause([&](int row, tavric::PauseReason why) { s.pauses.emplace_back(row, why); });
    s.engine.onIdle([&] {
        // The idle handler is called repeatedly while the run is paused, here inside execute().
        // The third call ends the pause; the pause handler itself leaves it standing.
        if (++idleCalls == 3) s.engine.resume();
    });
    EXPECT_TRUE(s.engine.execute());
    EXPECT_EQ(idleCalls, 3);
    ASSERT_EQ(s.pauses.size(), 1u);
    EXPECT_EQ(s.pauses[0].first, 8);
    EXPECT_EQ(s.out, "inner\n2\n");
}

TEST(Debugger, StopFromTheLineEventEndsTheRunAtOnce)
{
    Session s;
    bool after = false;
    s.engine.onAfterExecute([&] { after = true; });
    s.engine.onLine([&](int row) {
        if (row == 9) s.engine.stop();
    });
    // A stopped run still returns true; wasStopped() is what tells it from one that reached its
    // end.
    EXPECT_TRUE(s.engine.execute());
    EXPECT_TRUE(s.engine.wasStopped());
    // Row 9 was announced but not run, and row 10 was never reached, so the "2" is missing.
    EXPECT_EQ(s.out, "inner\n");
    EXPECT_TRUE(after);
    EXPECT_EQ(s.engine.state(), tavric::RunState::Idle);
}

TEST(Debugger, StopWhilePausedEndsTheRun)
{
    Session s;
    s.engine.setBreakpoint("Unnamed", 8);
    // A stop ends the pause by itself, without resume(). Row 8 has not called Inner yet, so
    // nothing is written.
    s.engine.onPause([&](int, tavric::PauseReason) { s.engine.stop(); });
    EXPECT_TRUE(s.engine.execute());
    EXPECT_TRUE(s.engine.wasStopped());
    EXPECT_EQ(s.out, "");
}

TEST(Debugger, PauseResumeAndStopFromAnotherThread)
{
    tavric::Engine engine;
    // The script loops for ever, so only the stop from the control thread lets execute() return.
    ASSERT_TRUE(engine.compile("var n: Integer;\nbegin\n  n := 0;\n  while True do\n    n := n + 1;\nend."));
    // A plain int is enough: the control thread writes it and this thread reads it after join().
    // The line counter is atomic because both threads use it during the run.
    int pausedRow = -1;
    std::atomic<int> linesSeen{0};
    engine.onLine([&](int) { ++linesSeen; });
    // Each request waits for the run to have reached lines, not for a fixed time.
    auto waitForLines = [&](int more) {
        // The target counts from the moment of the call, so the second wait needs 100 further
        // lines after the resume.
        int until = linesSeen.load() + more;
        while (linesSeen.load() < until) std::this_thread::yield();
    };
    std::thread control([&] {
        waitForLines(100);
        engine.pause();
        while (engine.state() != tavric::RunState::Paused) std::this_thread::yield();
        // Read between the confirmed pause and resume(), while the row cannot move.
        pausedRow = engine.currentRow();
        engine.resume();
        waitForLines(100);
        engine.stop();
    });
    EXPECT_TRUE(engine.execute());
    control.join();
    EXPECT_TRUE(engine.wasStopped());
    // Timing decides where the pause lands: the assignment on row 3, the loop test on 4 or its
    // body on 5.
    EXPECT_TRUE(pausedRow >= 3 && pausedRow <= 5) << pausedRow;
}

// Issue 11, fault 6: a stop or pause asked before execute() is kept for that run
// (a watchdog may fire before the run starts), and only for that run.
TEST(Debugger, StopBeforeExecuteStopsThatRunOnly)
{
    Session s;
    s.engine.stop();
    EXPECT_TRUE(s.engine.execute());
    EXPECT_TRUE(s.engine.wasStopped());
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.engine.state(), tavric::RunState::Idle);
    EXPECT_TRUE(s.engine.execute());  // the request ended with the run it was meant for
    EXPECT_FALSE(s.engine.wasStopped());
    EXPECT_EQ(s.out, "inner\n2\n");
}

TEST(Debugger, PauseBeforeExecutePausesAtTheFirstLine)
{
    Session s;
    s.engine.onPause([&](int row, tavric::PauseReason why) {
        s.pauses.emplace_back(row, why);
        s.engine.resume();
    });
    s.engine.pause();
    EXPECT_TRUE(s.engine.execute());
    ASSERT_EQ(s.pauses.size(), 1u);
    EXPECT_EQ(s.pauses[0].first, 7);
    // The reason is Pause, though the row is the one where a step asked before the run would stop
    // too.
    EXPECT_EQ(s.pauses[0].second, tavric::PauseReason::Pause);
    s.pauses.clear();
    EXPECT_TRUE(s.engine.execute());
    EXPECT_TRUE(s.pauses.empty());
}

TEST(Debugger, StopEndsACompilationAndIsUsedUpByIt)
{
    tavric::Engine engine;
    std::string out;
    addWriteln(engine, out);
    engine.stop();
    // The pending stop makes a valid source fail to compile, with its own message as the last one.
    EXPECT_FALSE(engine.compile(kProgram));
    EXPECT_TRUE(engine.wasStopped());
    ASSERT_FALSE(engine.messages().empty());
    EXPECT_EQ(engine.messages().back().text, "Compilation stopped");
    EXPECT_TRUE(engine.compile(kProgram));
    EXPECT_FALSE(engine.wasStopped());
    EXPECT_TRUE(engine.execute());
    EXPECT_FALSE(engine.wasStopped());
}

// A stop that comes after the run completed does not make it a stopped run.
TEST(Debugger, StopAfterTheRunCompletedIsNotReportedForIt)
{
    Session s;
    EXPECT_TRUE(s.engine.execute());
    s.engine.stop();  // as a watchdog firing just too late
    EXPECT_FALSE(s.engine.wasStopped());
}

// Requests from another thread while the line event runs are never lost: hammer the
// breakpoint and line-handler bits while another thread asks to stop.
TEST(Debugger, ConcurrentHookChangesDoNotLoseAStop)
{
    // The outcome depends on how the threads interleave, so the race is repeated with a new engine
    // each round.
    for (int round = 0; round < 20; ++round) {
        tavric::Engine engine;
        ASSERT_TRUE(engine.compile("var n: Integer;\nbegin\n  while True do\n    n := n + 1;\nend."));
        std::atomic<bool> done{false};
        std::thread toggler([&] {
            while (!done.load()) {
                // The compiled source is called "Unnamed", so a breakpoint in "Other" never pauses
                // this run, which has no handler to resume it.
                engine.toggleBreakpoint("Other", 1);
                engine.clearAllBreakpoints();
            }
        });
        std::thread stopper([&] {
            while (engine.state() != tavric::RunState::Running) std::this_thread::yield();
            engine.stop();
        });
        // A lost stop would show as a hang here, since the script has no end of its own.
        EXPECT_TRUE(engine.execute());
        EXPECT_TRUE(engine.wasStopped());
        // Set only after the run, so that the toggling lasts through all of it. Both threads must
        // be joined before the engine they use is destroyed at the end of the round.
        done = true;
        toggler.join();
        stopper.join();
    }
}

}  // namespace
