// Compile errors with their position, runtime errors with their row.

#include <gtest/gtest.h>

#include "script_test_support.h"

namespace {

// Checks how script errors are reported: compile errors by file, line, column and text, runtime
// errors by row, text, kind and class. Two tables of small scripts feed parameterized tests, where
// each entry becomes a test named after it. Separate tests cover the full message texts, errors in
// included files, array indexes near the Int64 limits and errors that are raised again. Message
// texts in the tables are matched as substrings, while positions must match exactly.
struct CompileCase {
    const char* name;
    const char* source;
    int line, column;
    const char* text;  // part of the message
};

// Lines and columns count from 1: in "  a := Foo + 1" the F stands in column 8. The position is
// where the compiler noticed the error, which may be past its cause: a missing semicolon is
// reported at the first token of the next line (3:3), and a missing end just after the last line
// break (3:1). An unterminated $IFDEF is reported at the directive itself.
const CompileCase kCompileErrors[] = {
    {"unknown_identifier", "program p;\nvar a: Integer;\nbegin\n  a := Foo + 1;\nend.", 4, 8, "Unknown identifier 'Foo'"},
    {"missing_semicolon", "begin\n  Writeln('a')\n  Writeln('b');\nend.", 3, 3, "expected"},
    {"type_mismatch", "var s: string;\nbegin\n  s := 5;\nend.", 3, 8, "Incompatible types"},
    {"unknown_unit", "program p;\nuses Graphics;\nbegin\nend.", 2, 6, "Graphics"},
    {"duplicate_identifier", "var a: Integer;\n    a: string;\nbegin\nend.", 2, 5, "Duplicate identifier"},
    {"assign_to_constant", "const K = 1;\nbegin\n  K := 2;\nend.", 3, 3, "cannot be assigned"},
    {"break_outside_loop", "begin\n  Break;\nend.", 2, 8, "BREAK"},
    {"raise_outside_except", "begin\n  raise;\nend.", 2, 3, "except"},
    {"unterminated_string", "begin\n  Writeln('abc);\nend.", 2, 11, "Unterminated string"},
    {"missing_end", "begin\n  Writeln(1);\n", 3, 1, "end of file"},
    {"not_enough_parameters", "procedure P(a, b: Integer); begin end;\nbegin\n  P(1);\nend.", 3, 3, "Not enough actual parameters"},
    {"var_parameter_needs_variable", "procedure P(var a: Integer); begin end;\nbegin\n  P(1 + 2);\nend.", 3, 5, "Variable identifier expected"},
    {"nested_routines_rejected", "procedure A;\n  procedure B; begin end;\nbegin end;\nbegin end.", 2, 3, "Nested routines"},
    {"forward_without_body", "procedure A; forward;\nbegin\nend.", 1, 11, "forward"},
    {"unterminated_ifdef", "{$IFDEF X}\nbegin end.", 1, 1, "ENDIF"},
};

// Empty on purpose: the class only gives TEST_P its suite name and the type of its parameter.
class CompileErrors : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileErrors, ReportLineColumnAndText)
{
    const CompileCase& c = GetParam();
    tavric::Engine engine;
    std::string out;
    addWriteln(engine, out);
    EXPECT_FALSE(engine.compile(c.source));
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(engine.messages().empty());
    // The last message is taken, so earlier ones would not disturb the check.
    const auto& m = engine.messages().back();
    EXPECT_EQ(m.kind, tavric::MessageKind::Error);
    EXPECT_EQ(m.line, c.line) << m.fullText();
    EXPECT_EQ(m.column, c.column) << m.fullText();
    EXPECT_NE(m.text.find(c.text), std::string::npos) << m.fullText();
    // Nothing runs after a failed compilation.
    EXPECT_FALSE(engine.execute());
    // The missing_end script has a valid Writeln before its error, so this also shows that no part
    // of a failed script is run.
    EXPECT_TRUE(out.empty());
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, which binds the name field of every table entry.
INSTANTIATE_TEST_SUITE_P(Cases, CompileErrors, ::testing::ValuesIn(kCompileErrors),
                         [](const ::testing::TestParamInfo<CompileCase>& info) { return std::string(info.param.name); });

TEST(CompileMessages, FullTextNamesFileLineAndColumn)
{
    tavric::Engine engine;
    EXPECT_FALSE(engine.compile("program p;\nbegin\n\n\n\n\n\n\n\n\n\n    Foo;\nend."));
    ASSERT_EQ(engine.messages().size(), 1u);
    EXPECT_EQ(engine.messages()[0].fullText(), "[Error] Unnamed(12:5): Unknown identifier 'Foo'");
}

TEST(CompileMessages, ErrorInsideIncludeNamesTheIncludedFile)
{
    tavric::Engine engine;
    engine.setIncludeResolver([](const std::string&) -> std::optional<std::string> { return std::string("\nprocedure X;\nbegin\n  Bad := 1;\nend;\n"); });
    EXPECT_FALSE(engine.compile("program p;\n{$INCLUDE helpers.inc}\nbegin\nend.", "main.tav"));
    ASSERT_FALSE(engine.messages().empty());
    EXPECT_EQ(engine.messages().back().fullText(), "[Error] helpers.inc(4:3): Unknown identifier 'Bad'");
}

TEST(CompileMessages, MissingIncludeIsAnError)
{
    tavric::Engine engine;
    // No include resolver is set, so the name cannot be resolved, and the message has to say which
    // one it was.
    EXPECT_FALSE(engine.compile("{$I nothere.inc}\nbegin end."));
    EXPECT_NE(engine.messages().back().text.find("nothere.inc"), std::string::npos);
}

// A script that compiles but fails while running. The row is that of the statement that raised the
// error, and text is a part of the message.
struct RuntimeCase {
    const char* name;
    const char* source;
    int row;
    const char* text;
};

// The row is where the error arose, not where it passed through: error_in_called_routine expects
// row 3 inside P, not the call on row 6, and reraise_in_finally keeps the raise on row 3 although
// the finally part runs afterwards. The index cases go just past the end: a dynamic array of
// length 2 has indexes 0 and 1, while a string counts from 1, so 'ab' ends at 2.
const RuntimeCase kRuntimeErrors[] = {
    {"integer_division_by_zero", "var a, b: Integer;\nbegin\n  a := 1;\n  b := 0;\n  a := a div b;\nend.", 5, "Division by zero"},
    {"modulo_by_zero", "var a, b: Integer;\nbegin\n  b := 0;\n  a := 7 mod b;\nend.", 4, "Division by zero"},
    {"static_array_index", "var a: array[1..3] of Integer; i: Integer;\nbegin\n  i := 4;\n  a[i] := 1;\nend.", 4, "out of range"},
    {"dynamic_array_index", "var a: array of Integer;\nbegin\n  SetLength(a, 2);\n  Writeln(a[2]);\nend.", 4, "out of range"},
    {"string_index", "var s: string;\nbegin\n  s := 'ab';\n  s[3] := 'c';\nend.", 4, "out of range"},
    {"uncaught_raise", "begin\n  Writeln('x');\n  raise Exception.Create('bad thing');\nend.", 3, "bad thing"},
    {"error_in_called_routine", "procedure P(n: Integer);\nbegin\n  Writeln(10 div n);\nend;\nbegin\n  P(0);\nend.", 3, "Division by zero"},
    {"nil_object", "var L: TStringList;\nbegin\n  L.Add('x');\nend.", 3, "nil"},
    {"freed_object", "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Free;\n  L.Add('x');\nend.", 5, "freed"},
    {"invalid_integer", "var i: Integer;\nbegin\n  i := StrToInt('x1');\nend.", 3, "invalid integer"},
    {"reraise_in_finally", "begin\n  try\n    raise Exception.Create('first');\n  finally\n    Writeln('f');\n  end;\nend.", 3, "first"},
};

class RuntimeErrors : public ::testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeErrors, EndTheRunWithTheRow)
{
    const RuntimeCase& c = GetParam();
    ScriptRun r = runScript(c.source);
    // A script that does not compile has no runtime row to compare, so the test ends here with the
    // compiler's message.
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.errorRow, c.row) << r.errorText;
    EXPECT_NE(r.errorText.find(c.text), std::string::npos) << r.errorText;
}

// The instantiated suite is called Cases/RuntimeErrors, so the plain tests named RuntimeErrors
// below do not clash with it.
INSTANTIATE_TEST_SUITE_P(Cases, RuntimeErrors, ::testing::ValuesIn(kRuntimeErrors),
                         [](const ::testing::TestParamInfo<RuntimeCase>& info) { return std::string(info.param.name); });

// Issue 11, fault 12: an Int64 index near its limits is a range error in every form of
// element access, computed without overflow (UndefinedBehaviorSanitizer checks the arithmetic).
TEST(RuntimeErrors, Int64IndexNearItsLimitsIsARangeError)
{
    // The lower bounds are chosen so that a plain index minus bound would overflow at one limit or
    // the other: INT64_MIN - 2 for TA, and INT64_MAX - (-3) for the first dimension of gg. The
    // procedures add access through var and const parameters, through a local array and through an
    // element passed by reference.
    const char* decls =
        "type TA = array[2..4] of Integer; TR = record a: TA; end;\n"
        "var g: TA; gg: array[-3..3, 5..6] of Integer; r: TR; k: Int64; x: Integer;\n"
        "procedure ByVar(var a: TA; i: Int64); begin a[i] := 1; end;\n"
        "procedure ReadVar(const a: TA; i: Int64); begin x := a[i]; end;\n"
        "procedure SetI(var v: Integer); begin v := 2; end;\n"
        "procedure Local(i: Int64); var l: TA; begin l[i] := 3; x := l[i]; end;\n";
    // Reads and writes of each kind of array. In the last entry the index is itself computed: with
    // k = INT64_MAX - 1 it becomes INT64_MAX.
    const char* uses[] = {"g[k] := 1", "x := g[k]", "gg[k, 5] := 1", "x := gg[0, k]", "r.a[k] := 1", "x := r.a[k]",
                          "ByVar(g, k)", "ReadVar(g, k)", "SetI(g[k])", "SetI(r.a[k])", "Local(k)", "x := g[k + 1]"};
    for (int64_t limit : {INT64_MIN, INT64_MAX, INT64_MIN + 1, INT64_MAX - 1}) {
        for (const char* use : uses) {
            // INT64_MIN is written as Low(Int64) because its digits without the sign,
            // 9223372036854775808, are one above the largest Int64.
            std::string src = std::string(decls) + "begin\n  k := " + (limit == INT64_MIN ? std::string("Low(Int64)") : std::to_string(limit)) +
                              ";\n  try " + use + "; except on E: ERangeError do Writeln('range'); end;\n  " + use + ";\nend.";
            ScriptRun r = runScript(src);
            ASSERT_TRUE(r.compiled) << r.firstMessage << "\n" << src;
            EXPECT_EQ(r.output, "range\n") << src;
            EXPECT_FALSE(r.completed) << src;
            EXPECT_NE(r.errorText.find("Index out of range"), std::string::npos) << r.errorText << "\n" << src;
        }
    }
}

// Issue 12, item 6: the kind of a runtime error is carried from where it is raised, never
// guessed from its text: a script's own exception that reads like a division error stays its own.
TEST(RuntimeErrors, KindsComeFromWhereTheErrorIsRaised)
{
    struct KindCase {
        const char* body;
        tavric::ErrorKind kind;
        const char* className;
    };
    // Kind and class name are separate: EDivByZero raised by the script has that class but the
    // kind User, while a real division by zero keeps DivByZero even after a bare raise or a
    // finally part. Dividing 0 by 0 in floating point is InvalidOp, not DivByZero. R calls itself
    // without an end condition, so R(0) exhausts the stack.
    const KindCase cases[] = {
        {"z := 0; x := 1 div z", tavric::ErrorKind::DivByZero, "EDivByZero"},
        {"d := 0; d := d / d", tavric::ErrorKind::InvalidOp, "EInvalidOp"},
        {"z := 9; a[z] := 1", tavric::ErrorKind::Range, "ERangeError"},
        {"x := StrToInt('x')", tavric::ErrorKind::Convert, "EConvertError"},
        {"L.Add('x')", tavric::ErrorKind::NilObject, "EAccessViolation"},
        {"L := TStringList.Create; x := Length(L[3])", tavric::ErrorKind::ListIndex, "EStringListError"},
        {"SetLength(s, 2000000000)", tavric::ErrorKind::OutOfMemory, "EOutOfMemory"},
        {"R(0)", tavric::ErrorKind::StackOverflow, "EStackOverflow"},
        {"v := 'abc'; x := v", tavric::ErrorKind::Variant, "EVariantError"},
        {"raise Exception.Create('Division by zero')", tavric::ErrorKind::User, "Exception"},
        {"raise EDivByZero.Create('mine')", tavric::ErrorKind::User, "EDivByZero"},
        {"RaiseException(erCustomError, 'Stack overflow')", tavric::ErrorKind::User, "Exception"},
        {"try x := 1 div z; except raise; end", tavric::ErrorKind::DivByZero, "EDivByZero"},
        {"try x := 1 div z; finally x := 2; end", tavric::ErrorKind::DivByZero, "EDivByZero"},
    };
    for (const auto& c : cases) {
        // All bodies share these declarations. L is never assigned before L.Add, which makes it
        // the nil case, and z = 9 lies outside a's 1..3. A body has no final semicolon, as one is
        // appended.
        std::string src = std::string("var x, z: Integer; d: Double; a: array[1..3] of Integer; L: TStringList; s: string; v: Variant;\n") +
                          "procedure R(n: Integer); begin R(n + 1); end;\nbegin\n  " + c.body + ";\nend.";
        tavric::Engine engine;
        std::string out;
        addWriteln(engine, out);
        engine.addStandardClasses();
        ScriptRun r = runIn(engine, src, out);
        ASSERT_TRUE(r.compiled) << r.firstMessage << "\n" << src;
        // ASSERT, because the runtime error is dereferenced next.
        ASSERT_FALSE(r.completed) << src;
        EXPECT_EQ(engine.runtimeError()->kind, c.kind) << src;
        EXPECT_EQ(engine.runtimeError()->className, c.className) << src;
    }
}

TEST(RuntimeErrorText, IdeLineGivesRowColumnRoutineAndPosition)
{
    tavric::Engine engine;
    ASSERT_TRUE(engine.compile("procedure P;\nvar z: Integer;\nbegin\n  z := 0;\n  z := 4 div z;\nend;\nbegin\n  P;\nend."));
    EXPECT_FALSE(engine.execute());
    const auto& e = *engine.runtimeError();
    EXPECT_EQ(e.row, 5);
    // Column 10 is the div operator in "  z := 4 div z", not the start of the statement in column
    // 3.
    EXPECT_EQ(e.column, 10);
    EXPECT_EQ(e.routine, 1);
    // The exact bytecode position is left open and copied into the expected text, so a change in
    // the generated code does not break the test.
    EXPECT_GT(e.position, 0);
    EXPECT_EQ(e.ideText(), "Runtime Error: Division by zero at [5:10] bytecode pos:1:" + std::to_string(e.position));
}

}  // namespace
