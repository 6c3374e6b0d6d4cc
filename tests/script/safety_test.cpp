// A hostile or broken applet ends with a runtime error or a compile error, never a crash or hang.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "script_test_support.h"

namespace {

// Scripts that recurse, allocate or loop without end, or that do not compile, are given to the
// engine, and the tests check that it reports an error or obeys a stop. Simple cases go through
// runScript; those that need limits, a second thread, a resolver or the message list build their
// own engine and set it up before compiling. Expected rows count lines from 1 within the script
// text, so a line added to a script moves them. The last test checks the source file reader
// directly.
TEST(Safety, RecursionDepthIsLimited)
{
    // The heading is row 1 and begin is row 2, so the call that finds no room left is on row 3.
    ScriptRun r = runScript("procedure R(n: Integer);\nbegin\n  R(n + 1);\nend;\nbegin\n  R(0);\nend.");
    ASSERT_TRUE(r.compiled);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.errorText, "Stack overflow");
    EXPECT_EQ(r.errorRow, 3);
}

// Issue 11, fault 5: arguments and locals are pushed only after the call has checked the
// room its routine needs, however many there are (AddressSanitizer watches the stack's end).
TEST(Safety, CallsWithManyArgumentsAndLocalsStopAtTheStacksEnd)
{
    // With 600 parameters a call brings 601 arguments and 200 locals, with 3000 it brings 3001 and
    // 200, so the stack's end is met at different distances.
    for (int params : {600, 3000}) {
        std::string list, args, zeros, locals;
        for (int k = 0; k < params; ++k) {
            // The first name goes without a comma because it opens the list. The arguments and
            // zeros below always start with one, since they follow n - 1 and 100000 in the calls.
            list += (k ? ", a" : "a") + std::to_string(k);
            args += ", a" + std::to_string(k);
            zeros += ", 0";
        }
        for (int k = 0; k < 200; ++k) locals += (k ? ", l" : "l") + std::to_string(k);
        // The heading, the var line and begin take rows 1 to 3, which puts the recursive call on
        // row 4. From n = 100000 the script makes at most 100001 calls, well under the depth limit
        // set below, so without a stack check it would finish normally and the test would fail.
        std::string src = "procedure P(n: Integer; " + list + ": Integer);\nvar " + locals + ": Integer;\nbegin\n  if n > 0 then P(n - 1" + args +
                          ");\nend;\nbegin\n  P(100000" + zeros + ");\nend.";
        tavric::Engine engine;
        tavric::Limits limits;
        limits.maxCallDepth = 1000000;  // the value stack, not the call depth, must stop it
        engine.setLimits(limits);
        // The message is built only when the assertion fails, so front() is not called on the
        // empty list of a successful compile.
        ASSERT_TRUE(engine.compile(src)) << engine.messages().front().fullText();
        EXPECT_FALSE(engine.execute());
        // Guards the three lines below, which read through the result.
        ASSERT_TRUE(engine.runtimeError());
        EXPECT_EQ(engine.runtimeError()->text, "Stack overflow");
        EXPECT_EQ(engine.runtimeError()->kind, tavric::ErrorKind::StackOverflow);
        EXPECT_EQ(engine.runtimeError()->row, 4);
    }
}

TEST(Safety, StringGrowthIsLimited)
{
    // The length doubles each turn, from 2 to 4 to 8, and would pass a thousand million characters
    // after 29 turns, so the limit is met quickly.
    ScriptRun r = runScript("var s: string;\nbegin\n  s := 'ab';\n  while True do\n    s := s + s;\nend.");
    ASSERT_TRUE(r.compiled);
    EXPECT_FALSE(r.completed);
    EXPECT_NE(r.errorText.find("Out of memory"), std::string::npos);
    EXPECT_EQ(r.errorRow, 5);
}

TEST(Safety, ArrayAndStringSizesAreLimited)
{
    // The second script asks for 100000 x 100000 = 10,000,000,000 elements although neither length
    // is extreme by itself, so the total has to be checked. The third asks for a negative length.
    // In all four the failing statement is on row 3.
    for (const char* src : {"var a: array of Integer;\nbegin\n  SetLength(a, 2000000000);\nend.",
                            "var a: array of array of Integer;\nbegin\n  SetLength(a, 100000, 100000);\nend.",
                            "var s: string;\nbegin\n  SetLength(s, -1);\nend.",
                            "var s: string;\nbegin\n  s := StringOfChar('x', 2000000000);\nend."}) {
        ScriptRun r = runScript(src);
        ASSERT_TRUE(r.compiled) << src;
        EXPECT_FALSE(r.completed) << src;
        EXPECT_EQ(r.errorRow, 3) << src;
    }
}

TEST(Safety, HugeStaticArraysAreCompileErrors)
{
    // The bounds are constants, so the size of 10,000,000,000 elements is known before anything
    // runs.
    ScriptRun r = runScript("var a: array[1..100000, 1..100000] of Integer;\nbegin\nend.");
    EXPECT_FALSE(r.compiled);
    EXPECT_NE(r.firstMessage.find("too large"), std::string::npos);
}

TEST(Safety, StopEndsAnEmptyEndlessLoop)
{
    // Three loops have empty bodies, so the stop must be noticed without any call or statement
    // inside them. The fourth overflows the stack again and again and swallows the error; the stop
    // must get past that except block, or the loop would go on.
    for (const char* src : {"begin while True do ; end.", "begin repeat until False; end.", "var i: Integer; begin for i := 0 to MaxInt do ; end.",
                            "procedure P; begin P; end; begin while True do try P; except end; end."}) {
        tavric::Engine engine;
        ASSERT_TRUE(engine.compile(src)) << src;
        // The stop is meant for a running loop: wait until the run has started.
        std::thread stopper([&] {
            while (engine.state() != tavric::RunState::Running) std::this_thread::yield();
            // The third loop is finite, so the pause must stay shorter than its 2147483648 turns
            // take.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            engine.stop();
        });
        // A stopped run counts as a success here, and wasStopped tells it from a normal end. This
        // must not be an ASSERT: returning before the join would destroy a running std::thread,
        // which terminates the process.
        EXPECT_TRUE(engine.execute()) << src;
        stopper.join();
        EXPECT_TRUE(engine.wasStopped()) << src;
    }
}

TEST(Safety, BrokenSourcesCompileToErrors)
{
    // Covers empty and cut-off text, unclosed comments and strings, types that contain themselves,
    // a constant defined by itself, and constant division by zero.
    const char* sources[] = {
        "", "begin", "end.", "program", "((((((((((", "begin a := ;", "var x: array[5..1] of Integer; begin end.",
        "begin Writeln(1 div 0); end.", "{ unterminated", "begin x := 'abc", "type T = record a: T; end; begin end.",
        "function F: Integer; begin F := ; end; begin end.", "begin Inc(5); end.", "const A = A; begin end.",
        "var s: set of Integer; begin end.", "begin raise Exception.Create; end.", "begin Writeln(High(Integer) + 'x'); end.",
    };
    for (const char* src : sources) {
        tavric::Engine engine;
        EXPECT_FALSE(engine.compile(src)) << src;
        EXPECT_FALSE(engine.messages().empty()) << src;
    }
    // The parentheses balance, so it is the nesting depth of 5000 that has to be refused.
    std::string deep = "begin Writeln(" + std::string(5000, '(') + "1" + std::string(5000, ')') + "); end.";
    tavric::Engine engine;
    EXPECT_FALSE(engine.compile(deep));
}

// Issue 11, fault 9: include files are bounded; a resolver may refuse a file with a reason.
TEST(Safety, IncludeFilesAreBounded)
{
    tavric::Engine engine;
    tavric::Limits limits;
    limits.maxIncludeBytes = 1000;
    // Counts the main text together with what it includes. Two copies of fit.inc give 1800 bytes
    // plus a short program and pass; three give 2700 and fail, though each copy is under the limit
    // for one file.
    limits.maxSourceBytes = 2500;
    engine.setLimits(limits);
    engine.setIncludeResolver([](const std::string& name) -> std::optional<std::string> {
        if (name == "big.inc") return std::string(1001, ' ');
        if (name == "fit.inc") return std::string(900, ' ');
        // The text of this exception must reach the user, as the full message expected further
        // down shows.
        if (name == "refused.inc") throw std::runtime_error("it is not a regular file");
        return std::nullopt;
    });
    EXPECT_FALSE(engine.compile("{$I big.inc}\nbegin end."));
    EXPECT_NE(engine.messages().back().text.find("larger than the limit of 1000 bytes"), std::string::npos) << engine.messages().back().fullText();
    // Uses the engine whose last compile failed, so an error and its byte count must not carry
    // over.
    EXPECT_TRUE(engine.compile("{$I fit.inc}{$I fit.inc}\nbegin end."));
    EXPECT_FALSE(engine.compile("{$I fit.inc}{$I fit.inc}{$I fit.inc}\nbegin end."));
    EXPECT_NE(engine.messages().back().text.find("limit of 2500 bytes"), std::string::npos) << engine.messages().back().fullText();
    EXPECT_FALSE(engine.compile("{$I refused.inc}\nbegin end."));
    EXPECT_EQ(engine.messages().back().fullText(), "[Error] Unnamed(1:1): Cannot include 'refused.inc': it is not a regular file");
    EXPECT_FALSE(engine.compile(std::string(2501, ' ') + "begin end."));
    EXPECT_NE(engine.messages().back().text.find("limit of 2500 bytes"), std::string::npos);
}

TEST(Safety, SourceFilesAreReadOnlyWhenRegularAndBounded)
{
    // A missing file gives an empty optional, while one that exists but may not be read throws.
    EXPECT_FALSE(tavric::readSourceFile("/nonexistent/x.inc", 100).has_value());
    // This device never reaches an end, so it has to be refused for its kind.
    EXPECT_THROW(tavric::readSourceFile("/dev/zero", 100), std::runtime_error);
    EXPECT_THROW(tavric::readSourceFile("/tmp", 100), std::runtime_error);
    std::string path = std::string(TAVRIC_TEST_PROGRAMS) + "/basics.pas";
    auto text = tavric::readSourceFile(path, 1 << 20);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, readFile(path));
    // A file over the limit throws; it is not cut to the first 10 bytes.
    EXPECT_THROW(tavric::readSourceFile(path, 10), std::runtime_error);
}

}  // namespace
