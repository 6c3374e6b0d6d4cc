// What a host registers: functions from declaration text, integer names, classes and objects.

#include <gtest/gtest.h>

#include "script_test_support.h"

namespace {

// Checks the host's side of the engine: what C++ code registers, what scripts then see of it, and
// what comes back to the host. Functions, integer names and classes are registered before
// compiling, because a name the engine does not know is a compile error. The handlers run during
// execute() and read arguments and set results through a HostCall. Later tests cover routines
// loaded from shared libraries, which the host can forbid or approve, and the text of the line
// being executed.
TEST(HostFunctions, DeclarationsAreAcceptedAsQuoted)
{
    tavric::Engine engine;
    std::string out;
    addWriteln(engine, out);
    std::vector<int64_t> seen;
    // Six names share one type and become arguments 0 to 5. The text also shows that Procedure may
    // be capitalized.
    engine.registerFunction("Procedure MapSet(const x,y,z,layer,datatype,datavalue: Integer)", [&](tavric::HostCall& c) {
        for (int i = 0; i < 6; ++i) seen.push_back(c.intArg(i));
    });
    engine.registerFunction("function Map(const x,y,z,layer,datatype: Integer): Integer", [](tavric::HostCall& c) { c.setResult(c.intArg(0) * 10 + c.intArg(4)); });
    engine.registerFunction("function InputQuery(c,p: String; Var v: String): Boolean", [](tavric::HostCall& c) {
        // Argument 2 is the var parameter v, and setVar writes it back to the script's variable:
        // 'a' + 'b' + '!' turns s into "ab!".
        c.setVar(2, c.stringArg(0) + c.stringArg(1) + c.stringArg(2));
        c.setResult(true);
    });
    // The -1 marks this call in the list shared with MapSet, so the order of the two calls can be
    // checked.
    engine.registerFunction("procedure LevelAdd", [&](tavric::HostCall&) { seen.push_back(-1); });
    engine.registerFunction("function Tilecount: Integer", [](tavric::HostCall& c) { c.setResult(17); });
    engine.registerFunction("function Dice(count,sides,modifer: Integer): Integer", [](tavric::HostCall& c) { c.setResult(c.intArg(2)); });
    engine.registerIntegerVariable("MapSize", 72);
    int64_t effect = 5;
    // A getter in place of a fixed value: it reads effect by reference, so a later change shows
    // without registering the name again.
    engine.registerIntegerVariable("EffectPositionCenter", [&] { return effect; });
    ScriptRun r = runIn(engine,
                        "var s: string; ok: Boolean;\n"
                        "begin\n"
                        "  MapSet(1, 2, 0, 3, TileEffectX, EffectPositionCenter);\n"
                        "  LevelAdd;\n"
                        "  Writeln(Map(4, 1, 0, 0, 2), ' ', Tilecount, ' ', MapSize, ' ', Dice(2, 6, 3));\n"
                        "  s := '!';\n"
                        "  ok := InputQuery('a', 'b', s);\n"
                        "  Writeln(s, ' ', ok);\n"
                        "end.",
                        out);
    EXPECT_FALSE(r.compiled);  // TileEffectX is not registered
    EXPECT_NE(r.firstMessage.find("TileEffectX"), std::string::npos);
    engine.registerIntegerVariable("TileEffectX", 2);
    // The failed compilation ran nothing, so seen is still empty and holds the calls of just one
    // run below.
    out.clear();
    r = runIn(engine,
              "var s: string; ok: Boolean;\n"
              "begin\n"
              "  MapSet(1, 2, 0, 3, TileEffectX, EffectPositionCenter);\n"
              "  LevelAdd;\n"
              "  Writeln(Map(4, 1, 0, 0, 2), ' ', Tilecount, ' ', MapSize, ' ', Dice(2, 6, 3));\n"
              "  s := '!';\n"
              "  ok := InputQuery('a', 'b', s);\n"
              "  Writeln(s, ' ', ok);\n"
              "end.",
              out);
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_TRUE(r.completed) << r.errorText;
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 0, 3, 2, 5, -1}));
    // Map gives 4 * 10 + 2 = 42, and Dice returns its third argument, 3.
    EXPECT_EQ(out, "42 17 72 3\nab! TRUE\n");
    // Integer names are bound again at every run.
    effect = 9;
    seen.clear();
    out.clear();
    EXPECT_TRUE(engine.execute());
    // Element 5 is the last argument of MapSet, EffectPositionCenter. The program was not compiled
    // again, yet it gets the new value.
    EXPECT_EQ(seen[5], 9);
}

TEST(HostFunctions, RowOfTheCallingStatementAndErrorsFromHostCode)
{
    tavric::Engine engine;
    std::vector<int> rows;
    engine.registerFunction("procedure Report", [&](tavric::HostCall& c) { rows.push_back(c.currentRow()); });
    // fail() raises an error in the script at the calling statement, and the script can catch it
    // like its own.
    engine.registerFunction("procedure Fail(s: string)", [](tavric::HostCall& c) { c.fail("host says " + c.stringArg(0)); });
    ASSERT_TRUE(engine.compile("begin\n  Report;\n\n  Report;\n  try Fail('no'); except Report; end;\n  Fail('end');\nend."));
    EXPECT_FALSE(engine.execute());
    // The blank row 3 counts. The first Fail is caught, and Report then runs in the except part on
    // the same row 5; the second Fail, on row 6, ends the run.
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(engine.runtimeError()->text, "host says end");
    EXPECT_EQ(engine.runtimeError()->row, 6);
}

TEST(HostFunctions, MalformedDeclarationIsRejectedAtRegistration)
{
    tavric::Engine engine;
    // A bad declaration is reported to the host as a C++ exception, unlike a bad script, for which
    // compile() returns false and leaves a message.
    EXPECT_THROW(engine.registerFunction("not a declaration", [](tavric::HostCall&) {}), std::invalid_argument);
}

// The host object behind the script class TCounter. Its class pointer and reference count, cls and
// rc, come from HostObject.
struct Counter final : tavric::HostObject {
    int value = 0;
};

TEST(HostClasses, MethodsPropertiesAndBoundObjects)
{
    tavric::Engine engine;
    std::string out;
    addWriteln(engine, out);
    auto& cls = engine.registerClass("TCounter");
    // In a method the declared parameters count from 1, so n is argument 1; in a plain function
    // the first one is argument 0.
    cls.method("procedure Add(n: Integer)", [](tavric::HostCall& c) { c.self<Counter>()->value += static_cast<int>(c.intArg(1)); });
    cls.method("function Twice: Integer", [](tavric::HostCall& c) { c.setResult(c.self<Counter>()->value * 2); });
    // The getter comes first, then the setter, which finds the new value in argument 1.
    cls.property("property Value: Integer", [](tavric::HostCall& c) { c.setResult(c.self<Counter>()->value); },
                 [](tavric::HostCall& c) { c.self<Counter>()->value = static_cast<int>(c.intArg(1)); });
    Counter counter;
    // The host builds this object itself, so it has to tie it to the registered class before a
    // script uses it.
    counter.cls = &cls;
    engine.registerObjectVariable("Self", "TCounter", [&] { return &counter; });
    ScriptRun r = runIn(engine, "begin\n  Self.Value := 5;\n  Self.Add(2);\n  Writeln(Self.Value, ' ', Self.Twice);\n  with Self do Add(Value);\nend.", out);
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_TRUE(r.completed) << r.errorText;
    EXPECT_EQ(out, "7 14\n");
    // Value is 5, then 7 after Add(2), so Twice gives 14; the last statement adds Value to itself,
    // 7 + 7.
    EXPECT_EQ(counter.value, 14);
    EXPECT_EQ(counter.rc, 1);  // the engine let go of its reference
}

TEST(Disassembly, ListsRoutinesAndInstructions)
{
    tavric::Engine engine;
    ASSERT_TRUE(engine.compile("function Sq(x: Integer): Integer; begin Result := x * x; end;\nbegin\n  Sq(3);\nend."));
    std::string text = engine.disassemble();
    EXPECT_NE(text.find("[PROC 1] Sq"), std::string::npos);
    EXPECT_NE(text.find("MUL_I"), std::string::npos);
    // The operand is the routine number from the listing's heading, where Sq is routine 1.
    EXPECT_NE(text.find("CALL 1"), std::string::npos);
    EXPECT_NE(text.find("HALT"), std::string::npos);
}

}  // namespace

namespace {

TEST(ExternalRoutines, CallIntoSharedLibraries)
{
    // The external text is symbol@library, and a calling convention may follow with or without a
    // semicolon before it. The library names are those of glibc on Linux. Together the routines
    // pass Double, Single, Integer and string values and return a 64-bit integer as well.
    ScriptRun r = runScript(
        "function CCos(x: Double): Double; external 'cos@libm.so.6';\n"
        "function CAbs(x: Integer): Integer; external 'abs@libc.so.6' cdecl;\n"
        "function CStrLen(s: string): Int64; external 'strlen@libc.so.6'; stdcall;\n"
        "function CPowF(x, y: Single): Single; external 'powf@libm.so.6';\n"
        "function CGetEnv(name: string): string; external 'getenv@libc.so.6';\n"
        "begin\n"
        "  Writeln(CCos(0):0:3, ' ', CAbs(-42), ' ', CStrLen('hello'), ' ', CPowF(2, 10):0:0, ' [', CGetEnv('TAVRIC_NO_SUCH_VARIABLE'), ']');\n"
        "end.");
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_TRUE(r.completed) << r.errorText;
    // getenv returns a null pointer for a variable that is not set, and the script has to see it
    // as an empty string, hence the empty brackets.
    EXPECT_EQ(r.output, "1.000 42 5 1024 []\n");
}

TEST(ExternalRoutines, MissingLibraryOrSymbolIsARuntimeError)
{
    ScriptRun r = runScript("function F(a: Integer): Integer; external 'f@libtavric_no_such_library.so';\nbegin\n  Writeln('before');\n  F(1);\nend.");
    // A missing library does not stop the compilation. The error comes at the call on row 4, after
    // "before" has been written.
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.output, "before\n");
    EXPECT_EQ(r.errorRow, 4);
    EXPECT_NE(r.errorText.find("libtavric_no_such_library.so"), std::string::npos);
    // Here the library exists and only the symbol is missing, so the message has to name the
    // symbol.
    r = runScript("function G: Integer; external 'tavric_no_such_symbol@libc.so.6';\nbegin\n  G;\nend.");
    EXPECT_FALSE(r.completed);
    EXPECT_NE(r.errorText.find("tavric_no_such_symbol"), std::string::npos);
}

}  // namespace

namespace {

TEST(ExternalRoutines, CanBeDisabledByTheHost)
{
    tavric::Engine engine;
    tavric::Limits limits;
    limits.allowExternalRoutines = false;
    engine.setLimits(limits);
    // F is never called: the declaration alone is refused, already at compile time.
    EXPECT_FALSE(engine.compile("function F(a: Integer): Integer; external 'abs@libc.so.6';\nbegin\nend."));
    EXPECT_NE(engine.messages().back().text.find("disabled"), std::string::npos);
}

}  // namespace

namespace {

TEST(ExternalRoutines, TheHostApprovesThemAllAtOnce)
{
    tavric::Engine engine;
    // One entry for each approval request, holding all the routines that were asked about in it.
    std::vector<std::vector<tavric::ExternalDeclaration>> asked;
    // A text refuses and becomes the error message; an empty optional approves.
    std::optional<std::string> answer = "not here";
    engine.setExternalApproval([&](const std::vector<tavric::ExternalDeclaration>& routines) {
        asked.push_back(routines);
        return answer;
    });
    engine.setIncludeResolver([](const std::string&) {
        return std::optional<std::string>("function CStrLen(s: string): Int64; external 'strlen@libc.so.6';\n");
    });
    const std::string source =
        "program P;\n"
        "function CAbs(x: Integer): Integer; external 'abs@libc.so.6';\n"
        "{$I more.inc}\n"
        "begin end.";
    EXPECT_FALSE(engine.compile(source, "Main"));
    ASSERT_EQ(asked.size(), 1u);
    // The routine from the included file is in the same request, with its line counted in its own
    // file.
    ASSERT_EQ(asked[0].size(), 2u);
    EXPECT_EQ(asked[0][0].routine, "CAbs");
    EXPECT_EQ(asked[0][0].symbol, "abs");
    EXPECT_EQ(asked[0][0].library, "libc.so.6");
    EXPECT_EQ(asked[0][0].file, "Main");
    EXPECT_EQ(asked[0][0].line, 2);
    EXPECT_EQ(asked[0][1].file, "more.inc");
    EXPECT_EQ(asked[0][1].line, 1);
    ASSERT_EQ(engine.messages().size(), 1u);
    EXPECT_EQ(engine.messages()[0].fullText(), "[Error] Main(2:10): not here");
    EXPECT_FALSE(engine.compiled());

    answer.reset();
    EXPECT_TRUE(engine.compile(source, "Main"));
    // The earlier refusal is not remembered: the same source is asked about again.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(engine.compile("begin end.", "Main"));  // nothing to ask
    EXPECT_EQ(asked.size(), 2u);
}

TEST(HostFunctions, TextOfTheExecutingLine)
{
    tavric::Engine engine;
    std::vector<std::string> lines;
    engine.registerFunction("procedure Mark(n: Integer)", [&](tavric::HostCall& c) { lines.push_back(c.currentLineText()); });
    engine.setIncludeResolver([](const std::string&) { return std::optional<std::string>("procedure Inc2;\nbegin\n  Mark(2);\nend;\n"); });
    ASSERT_TRUE(engine.compile("{$I inc.pas}\nprocedure Inner;\nbegin\n\t Mark(1);  \r\nend;\nbegin\n  Inner;\n  Inc2;\n  Mark(3)\nend.", "M"));
    ASSERT_TRUE(engine.execute());
    // The line is given as written, with its tab, trailing spaces and carriage return; only the
    // line break is cut off. For Mark(2) it comes from the included text, not from the line of the
    // same number in the main source.
    EXPECT_EQ(lines, (std::vector<std::string>{"\t Mark(1);  \r", "  Mark(2);", "  Mark(3)"}));
}

}  // namespace
