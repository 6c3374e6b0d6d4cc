// A hostile or broken applet ends with a runtime error or a compile error, never a crash or hang.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "script_test_support.h"

namespace {

TEST(Safety, RecursionDepthIsLimited)
{
    ScriptRun r = runScript("procedure R(n: Integer);\nbegin\n  R(n + 1);\nend;\nbegin\n  R(0);\nend.");
    ASSERT_TRUE(r.compiled);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.errorText, "Stack overflow");
    EXPECT_EQ(r.errorRow, 3);
}

TEST(Safety, StringGrowthIsLimited)
{
    ScriptRun r = runScript("var s: string;\nbegin\n  s := 'ab';\n  while True do\n    s := s + s;\nend.");
    ASSERT_TRUE(r.compiled);
    EXPECT_FALSE(r.completed);
    EXPECT_NE(r.errorText.find("Out of memory"), std::string::npos);
    EXPECT_EQ(r.errorRow, 5);
}

TEST(Safety, ArrayAndStringSizesAreLimited)
{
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
    ScriptRun r = runScript("var a: array[1..100000, 1..100000] of Integer;\nbegin\nend.");
    EXPECT_FALSE(r.compiled);
    EXPECT_NE(r.firstMessage.find("too large"), std::string::npos);
}

TEST(Safety, StopEndsAnEmptyEndlessLoop)
{
    for (const char* src : {"begin while True do ; end.", "begin repeat until False; end.", "var i: Integer; begin for i := 0 to MaxInt do ; end.",
                            "procedure P; begin P; end; begin while True do try P; except end; end."}) {
        tavric::Engine engine;
        ASSERT_TRUE(engine.compile(src)) << src;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            engine.stop();
        });
        EXPECT_TRUE(engine.execute()) << src;
        stopper.join();
        EXPECT_TRUE(engine.wasStopped()) << src;
    }
}

TEST(Safety, BrokenSourcesCompileToErrors)
{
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
    std::string deep = "begin Writeln(" + std::string(5000, '(') + "1" + std::string(5000, ')') + "); end.";
    tavric::Engine engine;
    EXPECT_FALSE(engine.compile(deep));
}

}  // namespace
