// Wrong uses of every vellmap-cli command: exit status 2, nothing on stdout, and one line on
// stderr that names the command and the problem; help for every command on stdout.

#include <gtest/gtest.h>

#include <algorithm>

#include "cli_runner.h"

namespace {

// Each row of a table is run through vellmap-cli, and the outcome is held against the row's
// expected words and against rules common to the table. A second test asks each listed command for
// help through both flags, and a third checks that a word after a command is taken as its
// argument. Rows and help cases share no state, so their order is free, but the last test moves
// the working folder of the whole test process for a moment and must put it back.
struct BadUse {
    // The words after the program name, kept as separate strings, so an empty string is an
    // argument in its own right, as in the row for new with "".
    std::vector<std::string> args;
    std::string says;  // part of the one-line message
};

// The test creates none of the files named here, so a row expects its refusal before a missing
// file could matter. Numeric rows sit just outside the limits: --cell 0 and 1025 around 1 to 1024,
// --seed 4294967296 one above the largest 32-bit value. The regions fail on a 0 in 1-based
// coordinates, on three numbers in place of four, on X2 below X1 and on a 73 in a map of 72 cells.
// The text 1e999 is too large for a double.
const BadUse kBadUses[] = {
    {{}, "vellmap-cli: a command is missing"},
    {{"frobnicate"}, "vellmap-cli: unknown command 'frobnicate'"},
    {{"--frobnicate"}, "vellmap-cli: unknown option '--frobnicate'"},
    {{"--frobnicate", "info", "a.map"}, "vellmap-cli info: the following argument was not expected: --frobnicate"},

    {{"new"}, "vellmap-cli new: OUT.map is required"},
    {{"new", "a.map", "b.map"}, "not expected: b.map"},
    {{"new", ""}, "OUT.map: an empty name is no file"},
    {{"new", "a.map", "--cell", "8"}, "arguments were not expected: --cell 8"},
    {{"new", "-x"}, "vellmap-cli new: the following argument was not expected: -x"},

    {{"info"}, "vellmap-cli info: FILE.map is required"},
    {{"info", "a.map", "b.map"}, "not expected: b.map"},

    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.gif"}, "cannot tell the picture format of \"x.gif\""},
    {{"render", "a.map", "--tileset", "t.vtl", "--region", "0,1,5,5", "-o", "x.png"}, "--region: takes X1,Y1,X2,Y2"},
    {{"render", "a.map", "--tileset", "t.vtl", "--region", "1,1,5", "-o", "x.png"}, "--region"},
    {{"render", "a.map", "--tileset", "t.vtl", "--region", "5,1,4,5", "-o", "x.png"}, "--region"},
    {{"render", "a.map", "--tileset", "t.vtl", "--region", "1,1,5,73", "-o", "x.png"}, "--region"},
    {{"render", "a.map", "-o", "x.png"}, "--tileset is required"},
    {{"render", "--tileset", "t.vtl", "-o", "x.png"}, "MAP.map is required"},
    {{"render", "a.map", "--tileset", "t.vtl"}, "--output is required"},
    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.png", "--level", "-1"}, "--level: takes a whole number"},
    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.png", "--level", "one"}, "not 'one'"},
    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.png", "--cell", "0"}, "--cell: takes a whole number from 1 to 1024"},
    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.png", "--cell", "1025"}, "not '1025'"},
    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.png", "--cell", "0x10"}, "not '0x10'"},
    {{"render", "a.map", "--tileset", "t.vtl", "-o", "x.png", "--level"}, "--level"},
    {{"render", "a.map", "b.map", "--tileset", "t.vtl", "-o", "x.png"}, "not expected: b.map"},

    {{"generate", "-o", "x.map"}, "vellmap-cli generate: --maplets is required"},
    {{"generate", "--maplets", "s.set"}, "--output is required"},
    {{"generate", "--maplets", "s.set", "-o", "x.map", "--levels", "0"}, "--levels: takes a whole number from 1 to 1000"},
    {{"generate", "--maplets", "s.set", "-o", "x.map", "--levels", "1001"}, "not '1001'"},
    {{"generate", "--maplets", "s.set", "-o", "x.map", "--levels", "2.5"}, "not '2.5'"},
    {{"generate", "--maplets", "s.set", "-o", "x.map", "--seed", "-1"}, "--seed: takes a whole number from 0 to 4294967295"},
    {{"generate", "--maplets", "s.set", "-o", "x.map", "--seed", "4294967296"}, "not '4294967296'"},
    {{"generate", "--maplets", "s.set", "-o", "x.map", "extra"}, "not expected: extra"},

    {{"tileset"}, "vellmap-cli tileset: a command is missing"},
    {{"tileset", "nonsense"}, "vellmap-cli tileset: unknown command 'nonsense'"},
    {{"tileset", "info"}, "vellmap-cli tileset info: FILE.vtl is required"},
    {{"tileset", "info", "a.vtl", "b.vtl"}, "not expected: b.vtl"},
    {{"tileset", "build", "tiles"}, "vellmap-cli tileset build: --output is required"},
    {{"tileset", "build", "-o", "x.vtl"}, "FOLDER is required"},
    {{"tileset", "build", "a", "b", "-o", "x.vtl"}, "not expected: b"},
    {{"tileset", "build", "tiles", "-o"}, "--output"},
    {{"tileset", "export", "t.vtl"}, "vellmap-cli tileset export: FOLDER is required"},
    {{"tileset", "export", "t.vtl", "out", "more"}, "not expected: more"},

    {{"run"}, "vellmap-cli run: SCRIPT.tav is required"},
    {{"run", "a.tav", "b.tav"}, "not expected: b.tav"},
    {{"run", "a.tav", "--max-seconds"}, "--max-seconds"},
    {{"run", "a.tav", "--max-seconds", "soon"}, "--max-seconds: takes a number of seconds above 0, not 'soon'"},
    {{"run", "a.tav", "--max-seconds", "nan"}, "not 'nan'"},
    {{"run", "a.tav", "--max-seconds", "inf"}, "not 'inf'"},
    {{"run", "a.tav", "--max-seconds", "1e999"}, "not '1e999'"},
    {{"run", "a.tav", "--max-seconds", "0"}, "not '0'"},
    {{"run", "a.tav", "--max-seconds", "-2"}, "not '-2'"},
    {{"run", "a.tav", "--max-seconds", "2s"}, "not '2s'"},
    {{"run", "a.tav", "--trace"}, "not expected: --trace"},
};

// Gives the words as typed, for failure traces and for the expected usage line. No arguments give
// an empty string.
std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    // The separator depends on the text so far, so the first word gets no leading space: "tileset"
    // and "info" become "tileset info".
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

}  // namespace

TEST(CliUsage, EveryBadUseExitsTwoWithOneLine)
{
    // The checks below do not stop the test, so one run reports every row that fails.
    for (const auto& use : kBadUses) {
        SCOPED_TRACE(joined(use.args));
        CliResult r = runCli(use.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // A substring match, which lets a row give just the part that matters to it, such as "not
        // '1025'".
        EXPECT_NE(r.err.find(use.says), std::string::npos) << r.err;
        // A single line without its final newline counts 0 and a usage text printed after the
        // message counts more, so both fail.
        EXPECT_EQ(std::ranges::count(r.err, '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("--help')"), std::string::npos) << "points to the help: " << r.err;
    }
}

TEST(CliUsage, EveryCommandHasHelp)
{
    // The empty entry stands for the program without a command. A new command or tileset
    // subcommand has to be added here to have its help checked.
    const std::vector<std::vector<std::string>> commands = {
        {}, {"new"}, {"info"}, {"render"}, {"generate"}, {"run"},
        {"tileset"}, {"tileset", "info"}, {"tileset", "build"}, {"tileset", "export"}};
    for (const auto& command : commands) {
        for (std::string flag : {"--help", "-h"}) {
            // A fresh copy for each flag, otherwise the second round would pass --help and -h
            // together.
            auto args = command;
            args.push_back(flag);
            SCOPED_TRACE(joined(args));
            CliResult r = runCli(args);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            // For the words tileset and info this is "usage: vellmap-cli tileset info"; the empty
            // command adds no trailing space.
            std::string usage = "usage: vellmap-cli" + (command.empty() ? "" : " " + joined(command));
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // for a prefix.
            EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
        }
    }
    CliResult list = runCli({"help"});
    EXPECT_EQ(list.status, 0);
    // The line break, the two spaces and the space behind the name tie the match to an entry of
    // the list, so the same word inside a description does not count.
    for (std::string name : {"new", "info", "render", "generate", "tileset", "run"})
        EXPECT_NE(list.out.find("\n  " + name + " "), std::string::npos) << name << " is listed:\n" << list.out;
}

TEST(CliUsage, AWordAfterACommandIsItsArgumentNotAnotherCommand)
{
    TempFolder dir;
    auto before = std::filesystem::current_path();
    // The name "info" is relative, so the working folder decides where the map is made and where
    // it is looked for.
    std::filesystem::current_path(dir.path());
    CliResult made = runCli({"new", "info"});  // a map file named "info"
    CliResult read = runCli({"info", "info"});
    // Put back before the checks and before the temporary folder goes out of scope, so later tests
    // do not start inside it.
    std::filesystem::current_path(before);
    EXPECT_EQ(made.status, 0) << made.err;
    // The file carries exactly the name given, which shows that new took the word as its OUT.map
    // and added no extension.
    EXPECT_TRUE(std::filesystem::exists(dir / "info"));
    EXPECT_EQ(read.status, 0) << read.err;
}
