// vellmap-cli run: an applet's output and input, and the exit status for each way a run ends.

#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

// Each row is an applet with its options and the expected exit status, stdout and a part of
// stderr. One loop writes the applet to a file, runs the tool on it and compares. Status 0 means
// the run completed, 1 that the applet did not compile or could not be read, and 3 that it was
// stopped by a runtime error or the time limit.
struct RunCase {
    const char* name;
    const char* source;
    std::vector<std::string> options;
    int status;
    std::string out;
    // Searched for anywhere in stderr, while out must match the whole of stdout.
    std::string errSays;
};

// Writeln takes one string, as the map API declares it; stderr is the messages list.
const RunCase kRuns[] = {
    {"completes", "program p; begin writeln('hi'); Writeln(IntToStr(6 * 7)) end.", {}, 0, "hi\n42\n",
     "Compilation Successful\nExecution Complete\n"},
    {"reads stdin", "program p; var s: string; begin readln(s); writeln('<' + s + '>') end.", {}, 0, "<typed>\n",
     "Execution Complete"},
    {"completes within a limit", "program p; begin writeln('1') end.", {"--max-seconds", "30"}, 0, "1\n",
     "Execution Complete"},
    {"compile error", "program p; begin writeln(missing) end.", {}, 1, "", "missing"},
    {"runtime error", "program p; var a: integer; begin a := 0; a := 1 div a end.", {}, 3, "", "Runtime Error"},
    {"output before a runtime error", "program p; var a: integer; begin writeln('before'); a := 0; a := 1 div a end.",
     {}, 3, "before\n", "Runtime Error"},
    {"time limit", "program p; begin while true do ; end.", {"--max-seconds", "0.2"}, 3, "", "time limit"},
};

}  // namespace

TEST(CliRun, ExitStatusTellsHowTheRunEnded)
{
    for (const auto& c : kRuns) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no applet file is left over from the case before.
        TempFolder dir;
        { std::ofstream(dir / "applet.tav") << c.source; }
        std::vector<std::string> args = {"run", (dir / "applet.tav").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // Every case gets this input, but only "reads stdin" consumes it. readln drops the line
        // break, hence "<typed>".
        CliResult r = runCli(args, "typed\n");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.errSays), std::string::npos) << r.err;
    }
}

TEST(CliRun, AMissingScriptIsAFailure)
{
    TempFolder dir;
    CliResult r = runCli({"run", (dir / "none.tav").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.tav"), std::string::npos) << r.err;
}
