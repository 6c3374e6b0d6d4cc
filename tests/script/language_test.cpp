// Programs with their expected output. The expected texts are what Free Pascal
// (fpc -Mdelphi) prints for the same programs.

#include <gtest/gtest.h>

#include "script_test_support.h"

namespace {

// Small Pascal programs are run through the engine and what they print is compared, character for
// character, with stored text. Short programs sit in a table whose entries become test parameters,
// while longer ones are read from pairs of files. The remaining tests spell out their scripts and
// cover string cases, exceptions, include files, string lists and long appends. A run passes
// through compile, then execute, then comparison, and a failed compile ends the test with the
// compiler's first message. The tests share no engine, so their order does not matter.
struct Case {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // A source that already contains the text "uses" gets the program heading alone and must name
    // its own units.
    const char* source;  // "program p; uses SysUtils;" is put in front
    // Holds the whole output, with a newline for each Writeln, including the last one.
    const char* expected;
};

// Some values need working out. A Byte holding 200 is doubled to 400 and stored as 400 - 256 =
// 144, while i + 1 printed directly is not cut to 32 bits and shows 2147483648. The loop from 250
// to 255 runs six times and leaves b at 255, so it must end without stepping past the type's
// maximum. The repeat loop adds 1 + 2 + 4 + 5 + 6 = 18, skipping 3 and breaking at 7. SetLength on
// y separates it from x, so x[1] stays 0.
const Case kCases[] = {
    {"integer_wraps_on_store",
     "var i: Integer; b: Byte; begin i := 2147483647; Writeln(i + 1); i := i + 1; Writeln(i); b := 200; b := b * 2; Writeln(b); end.",
     "2147483648\n-2147483648\n144\n"},
    {"div_mod_signs",
     "begin Writeln(-7 div 2, ' ', -7 mod 2, ' ', 7 div -2, ' ', 7 mod -2); end.",
     "-3 -1 -3 1\n"},
    {"for_loop_to_type_maximum_ends",
     "var b: Byte; n: Integer; begin n := 0; for b := 250 to 255 do n := n + 1; Writeln(n, ' ', b); end.",
     "6 255\n"},
    {"for_loop_empty_range",
     "var i: Integer; begin for i := 5 to 1 do Writeln('never'); Writeln('done'); end.",
     "done\n"},
    {"real_default_format",
     "var d: Double; s: Single; begin d := 1.5; s := 0.1; Writeln(d); Writeln(s); Writeln(-d:12); Writeln(d:0:3, ' ', 2.5:0:0); end.",
     " 1.5000000000000000E+000\n 1.000000015E-01\n-1.5000E+000\n1.500 3\n"},
    {"short_circuit",
     "function T(x: Boolean): Boolean; begin Writeln('eval'); Result := x; end; begin if False and T(True) then Writeln('a'); if True or T(True) then Writeln('b'); end.",
     "b\n"},
    {"string_copy_on_write",
     "var a, b: string; begin a := 'abc'; b := a; b[2] := 'X'; Writeln(a, ' ', b); end.",
     "abc aXc\n"},
    {"record_value_semantics",
     "type R = record x: Integer; s: string; end; var a, b: R; begin a.x := 1; a.s := 'p'; b := a; b.x := 2; b.s := b.s + 'q'; Writeln(a.x, a.s, ' ', b.x, b.s); end.",
     "1p 2pq\n"},
    {"static_array_value_semantics",
     "type A = array[1..3] of Integer; var x, y: A; begin x[1] := 5; y := x; y[1] := 6; Writeln(x[1], ' ', y[1]); end.",
     "5 6\n"},
    {"dynamic_array_reference_semantics",
     "var x, y: array of Integer; begin SetLength(x, 2); y := x; y[0] := 7; Writeln(x[0]); SetLength(y, 5); y[1] := 3; Writeln(x[1], ' ', Length(x), ' ', Length(y)); end.",
     "7\n0 2 5\n"},
    {"var_const_out_params",
     "procedure P(var a: Integer; const b: Integer; out c: Integer); begin a := a + b; c := 42; end; var x, z: Integer; begin x := 1; P(x, 5, z); Writeln(x, ' ', z); end.",
     "6 42\n"},
    {"function_name_result_and_exit",
     "function F(n: Integer): Integer; begin F := 1; if n > 0 then begin Result := n * 2; Exit; end; Result := -1; end; begin Writeln(F(3), ' ', F(0)); end.",
     "6 -1\n"},
    {"recursion",
     "function Ack(m, n: Integer): Integer; begin if m = 0 then Result := n + 1 else if n = 0 then Result := Ack(m - 1, 1) else Result := Ack(m - 1, Ack(m, n - 1)); end; begin Writeln(Ack(2, 3)); end.",
     "9\n"},
    {"case_with_ranges_and_else",
     "var i: Integer; begin for i := 0 to 6 do case i of 0: Write('z'); 1, 2: Write('s'); 3..5: Write('m'); else Write('x'); end; Writeln; end.",
     "zssmmmx\n"},
    {"repeat_while_break_continue",
     "var i, s: Integer; begin i := 0; s := 0; repeat Inc(i); if i = 3 then Continue; if i > 6 then Break; s := s + i; until False; Writeln(s); while i > 0 do Dec(i); Writeln(i); end.",
     "18\n0\n"},
    {"sets",
     "type C = (r, g, b); var s: set of C; t: set of Char; begin s := [r, b]; Writeln(g in s, ' ', b in s); t := ['a'..'c'] + ['x'] - ['b']; Writeln('a' in t, 'b' in t, 'x' in t); end.",
     "FALSE TRUE\nTRUEFALSETRUE\n"},
    {"char_and_string_concat",
     "var c: Char; s: string; begin c := 'a'; s := c + 'b' + c; Writeln(s, Length(s)); s := s + #33; Writeln(s); end.",
     "aba3\naba!\n"},
    {"try_finally_order",
     "begin try Writeln('body'); finally Writeln('cleanup'); end; try try raise Exception.Create('x'); finally Writeln('inner finally'); end; except Writeln('caught'); end; end.",
     "body\ncleanup\ninner finally\ncaught\n"},
    {"exception_message",
     "uses SysUtils; var i: Integer; begin try i := StrToInt('12a'); except on E: Exception do Writeln(E.Message); end; end.",
     "\"12a\" is an invalid integer\n"},
    {"string_functions",
     "uses SysUtils; var s: string; begin s := '  Hello World  '; Writeln('[', Trim(s), ']', Pos('World', s), ' ', UpperCase(Trim(s))); s := 'abcdef'; Delete(s, 2, 3); Writeln(s); Insert('XY', s, 2); Writeln(s, ' ', Copy(s, 2, 2)); end.",
     "[Hello World]9 HELLO WORLD\naef\naXYef XY\n"},
    {"format_function",
     "uses SysUtils; begin Writeln(Format('%d|%5d|%-5d|%s|%.2f|%8.3f|%x|%e|%n', [1, 22, 333, 'str', 3.14159, 2.71828, 255, 12345.678, 1234567.5])); end.",
     "1|   22|333  |str|3.14|   2.718|FF|1.2345678000000000E+004|1,234,567.50\n"},
    {"float_to_str",
     "uses SysUtils; begin Writeln(FloatToStr(0.1), ' ', FloatToStr(1/3), ' ', FloatToStr(2.5), ' ', FloatToStr(1e20), ' ', FloatToStr(-0.000001)); end.",
     "0.1 0.333333333333333 2.5 1E20 -1E-6\n"},
    {"round_ties_to_even",
     "begin Writeln(Round(0.5), Round(1.5), Round(2.5), Round(-1.5), ' ', Trunc(-3.9)); end.",
     "022-2 -3\n"},
    {"ord_chr_succ_pred",
     "type D = (a, b, c); begin Writeln(Ord('A'), Chr(66), Ord(c), ' ', Succ(a), ' ', Pred(c), ' ', Low(D), ' ', High(D)); end.",
     "65B2 b b a c\n"},
    {"write_widths",
     "begin Write('a':3, 12:5, True:6); Writeln('|', 'x':1, -5:4); end.",
     "  a   12  TRUE|x  -5\n"},
    {"with_statement",
     "type TP = record x, y: Integer; end; var p: TP; begin with p do begin x := 3; y := x * 2; end; Writeln(p.x, ' ', p.y); end.",
     "3 6\n"},
    {"nested_records_and_arrays",
     "type TIn = record v: array[1..2] of Integer; end; TOut = record i: TIn; n: string; end; var o, q: TOut; begin o.i.v[2] := 9; o.n := 'o'; q := o; q.i.v[2] := 1; Writeln(o.i.v[2], q.i.v[2], o.n); end.",
     "91o\n"},
    {"multi_dim_array_low_bounds",
     "var g: array[-1..1, 10..11] of Integer; i, j: Integer; begin for i := -1 to 1 do for j := 10 to 11 do g[i, j] := i * 100 + j; Writeln(g[-1, 10], ' ', g[1][11]); end.",
     "-90 111\n"},
    {"typed_constants",
     "const A: array[1..3] of Integer = (10, 20, 30); Msg: string = 'hi'; K = 7; begin Writeln(A[2], Msg, K * 2); end.",
     "20hi14\n"},
    {"int64_and_cardinal",
     "var a: Int64; c: Cardinal; begin a := 3000000000; a := a * 3; Writeln(a); c := 3000000000; Writeln(c); end.",
     "9000000000\n3000000000\n"},
    {"enum_write",
     "type Fruit = (Apple, Banana); var f: Fruit; begin f := Banana; Writeln(f, ' ', Apple); end.",
     "Banana Apple\n"},
    {"variant_values",
     "var v: Variant; begin v := 10; v := v * 2; Writeln(v); v := 'text'; Writeln(v); v := 2.5; Writeln(v + 1); end.",
     "20\ntext\n3.5\n"},};

// Empty because it has no state to set up; it ties the parameter type to the test body below.
class LanguageTable : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageTable, PrintsWhatFreePascalPrints)
{
    const Case& c = GetParam();
    std::string src = c.source;
    // The search covers the whole source, not just its start, so the letters "uses" inside a
    // string literal or identifier would also keep the SysUtils clause out. The heading takes one
    // or two rows of its own, which shifts the row numbers in messages against the table's text.
    ScriptRun r = runScript("program p;\n" + std::string(src.find("uses") == std::string::npos ? "uses SysUtils;\n" : "") + src + "\n");
    // Stops here on a compile error, since nothing has run and the output comparison would add a
    // second, misleading failure.
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    // Does not stop the test: a script that fails halfway still hands back what it printed, and
    // the comparison below then shows how far it got.
    EXPECT_TRUE(r.completed) << r.errorText;
    EXPECT_EQ(r.output, c.expected);
}

// The generator puts the case name in place of GoogleTest's default index, so one program can be
// picked by name with a filter.
INSTANTIATE_TEST_SUITE_P(Programs, LanguageTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Longer programs kept as files beside their Free Pascal output.
class ProgramFiles : public ::testing::TestWithParam<const char*> {};

// Each parameter is a base name that stands for two files, the program and its expected output.
TEST_P(ProgramFiles, MatchFreePascalOutput)
{
    std::string base = std::string(TAVRIC_TEST_PROGRAMS) + "/" + GetParam();
    // The file is compiled as it stands, with no heading or uses clause added. A missing file
    // reads as an empty string, which the compiler rejects, so a mistyped name fails at the next
    // line.
    ScriptRun r = runScript(readFile(base + ".pas"));
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_TRUE(r.completed) << r.errorText << " at row " << r.errorRow;
    // Both sides are compared byte for byte and the file is read in binary mode, so a line ending
    // changed to carriage return and newline makes the test fail.
    EXPECT_EQ(r.output, readFile(base + ".expected"));
}

// No name generator is given, so these tests are numbered from 0 in list order; a name put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Files, ProgramFiles, ::testing::Values("basics", "structures", "routines", "matrices", "empty_sets", "var_aliasing", "integer_edges", "builtin_edges", "strtoint_edges"));

TEST(Language, StringCaseSelectsTheMatchingBranch)
{
    // The value matches the first label of a two-label list, so neither the branch before it nor
    // the else part may run. The script has no program heading, which the engine has to accept.
    ScriptRun r = runScript("var s: string; begin s := 'two'; case s of 'one': Writeln(1); 'two', 'deux': Writeln(2); else Writeln(0); end; end.");
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_EQ(r.output, "2\n");
}

TEST(Language, RaiseExceptionAndGetExceptionMessage)
{
    // Both forms of RaiseException are used, with an error code before the message and with the
    // message alone. The expected text holds the message without any trace of the code.
    ScriptRun r = runScript(
        "begin\n"
        "  try RaiseException(erCustomError, 'custom'); except Writeln('got ' + GetExceptionMessage); end;\n"
        "  try RaiseException('plain'); except Writeln(GetExceptionMessage); end;\n"
        "end.");
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_EQ(r.output, "got custom\nplain\n");
}

TEST(Language, OnClausesMatchTheExceptionClass)
{
    // Four ways to pick a handler. The division skips the EConvertError clause and takes the
    // second one; the failed StrToInt matches no clause and falls to else; EMyError is raised and
    // caught though the script declares no such class. In the last block the inner except has
    // neither a matching clause nor an else, so the exception must travel on to the outer handler,
    // where Exception matches EConvertError as its base class. The divisor is a variable because a
    // constant 1 div 0 is refused by the compiler.
    ScriptRun r = runScript(
        "var i, z: Integer;\n"
        "begin\n"
        "  z := 0;\n"
        "  try i := 1 div z; except on E: EConvertError do Writeln('convert'); on E: EDivByZero do Writeln(E.ClassName, ': ', E.Message); end;\n"
        "  try i := StrToInt('q'); except on EDivByZero do Writeln('div'); else Writeln('other'); end;\n"
        "  try raise EMyError.Create('mine'); except on E: EMyError do Writeln(E.ClassName, ' ', E.Message); end;\n"
        "  try\n"
        "    try i := StrToInt('q'); except on E: ERangeError do Writeln('range'); end;\n"
        "  except on E: Exception do Writeln('outer ', E.ClassName); end;\n"
        "end.");
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_TRUE(r.completed) << r.errorText;
    EXPECT_EQ(r.output, "EDivByZero: Division by zero\nother\nEMyError mine\nouter EConvertError\n");
}

TEST(Language, IncludeFilesAndConditionals)
{
    // Built by hand because runScript makes its own engine and offers no place to set a resolver.
    // The standard classes are not added, as this script uses none.
    tavric::Engine engine;
    std::string out;
    addWriteln(engine, out);
    // Has to be set before runIn, which compiles at once. An empty optional tells the engine that
    // the name is unknown.
    engine.setIncludeResolver([](const std::string& name) -> std::optional<std::string> {
        if (name == "lib.inc") return std::string("function Twice(x: Integer): Integer;\nbegin\n  Result := 2 * x;\nend;\n");
        return std::nullopt;
    });
    // The include stands before begin because it declares a function. FAST is defined for the
    // first condition, giving Twice(21) = 42, and undefined before the second, so both outcomes of
    // a changed symbol are seen in one run.
    ScriptRun r = runIn(engine,
                        "{$DEFINE FAST}\n{$I lib.inc}\nbegin\n{$IFDEF FAST}Writeln(Twice(21));{$ELSE}Writeln(0);{$ENDIF}\n"
                        "{$UNDEF FAST}{$IFNDEF FAST}Writeln('undef');{$ENDIF}\nend.",
                        out);
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_EQ(r.output, "42\nundef\n");
}

TEST(Language, StringListClass)
{
    // Sorting gives apple, fig, pear, and IndexOf('FIG') answers 1, so the search ignores case.
    // Replacing item 0 and deleting item 1 leaves kiwi and pear. Text ends each item with a
    // newline, the last one too, which is why Write is used for it.
    ScriptRun r = runScript(
        "var L: TStringList; i: Integer;\n"
        "begin\n"
        "  L := TStringList.Create;\n"
        "  L.Add('pear'); L.Add('apple'); L.Add('fig');\n"
        "  L.Sort;\n"
        "  for i := 0 to L.Count - 1 do Write(L[i], ' ');\n"
        "  Writeln(L.IndexOf('FIG'), ' ', L.Strings[0]);\n"
        "  L.Strings[0] := 'kiwi'; L.Delete(1);\n"
        "  Write(L.Text);\n"
        "  L.Clear; Writeln(L.Count);\n"
        "  L.Free;\n"
        "end.");
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_TRUE(r.completed) << r.errorText;
    EXPECT_EQ(r.output, "apple fig pear 1 apple\nkiwi\npear\n0\n");
}

TEST(Language, AppendInPlaceBuildsLongStrings)
{
    // Appends one digit 100000 times; the first twelve turns give 1 to 9, then 0, 1, 2. Copying
    // the whole string on each turn would move about 5,000,000,000 characters. No time is
    // measured, so a lost in-place append would show as a slow run and not as a failed check.
    ScriptRun r = runScript("var s: string; i: Integer; begin s := ''; for i := 1 to 100000 do s := s + IntToStr(i mod 10); Writeln(Length(s), ' ', Copy(s, 1, 12)); end.");
    ASSERT_TRUE(r.compiled) << r.firstMessage;
    EXPECT_EQ(r.output, "100000 123456789012\n");
}

}  // namespace
