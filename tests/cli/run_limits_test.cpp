// vellmap-cli run under its time limit and with hostile include files: a time-out is a
// failure, a completed run never is, and nothing an applet names can make it hang.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "temp_folder.h"

namespace {

// Scripts are written to a temporary folder and run through the shell, and each run yields its
// exit status, its merged output and the time it took. The tests tell outcomes apart by status: 0
// for a completed run, 1 for a refused include, 2 for a bad option value and 3 for the time limit.
// Upper bounds on the seconds catch a run that ends far too late.
struct Result {
    int status = -1;
    std::string out;
    double seconds = 0;
};

// The arguments go into a shell command between single quotes, so spaces and brackets are kept,
// but an argument must not contain a single quote itself.
Result runCli(const std::vector<std::string>& args)
{
    std::string command = VELLMAP_CLI;
    for (const auto& a : args) command += " '" + a + "'";
    // Both streams end up in one string, so tests search it rather than compare it whole. Input is
    // at its end from the start, so a script cannot wait for a terminal.
    command += " 2>&1 </dev/null";
    Result r;
    auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    // Comes after the output is read to its end, since a child that still writes could block on a
    // full pipe while this waits for it.
    int status = pclose(pipe);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A process ended by a signal has no exit status; -1 differs from each status the tests
    // expect.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The temporary stream is closed at the end of the statement, so the file is complete before a run
// opens it.
void writeText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

}  // namespace

TEST(CliRun, ATimeOutIsAFailureAndACompletedRunIsNot)
{
    TempFolder dir;
    writeText(dir / "loop.tav", "begin\n  while True do ;\nend.\n");
    writeText(dir / "quick.tav", "begin\n  Writeln('done');\nend.\n");
    Result loop = runCli({"run", (dir / "loop.tav").string(), "--max-seconds", "0.2"});
    EXPECT_EQ(loop.status, 3) << loop.out;
    EXPECT_NE(loop.out.find("time limit"), std::string::npos) << loop.out;
    // Far above the limit of 0.2 seconds, so a slow machine passes while a loop that is not
    // stopped soon does not.
    EXPECT_LT(loop.seconds, 30);
    // Repeated because a clash between the normal end and the watchdog need not show in a single
    // run.
    for (int k = 0; k < 5; ++k) {
        Result quick = runCli({"run", (dir / "quick.tav").string(), "--max-seconds", "5"});
        EXPECT_EQ(quick.status, 0) << quick.out;
        EXPECT_NE(quick.out.find("done\n"), std::string::npos) << quick.out;
    }
}

TEST(CliRun, TheTimeLimitCoversCompiling)
{
    TempFolder dir;
    // With a tiny limit the watchdog fires before or while the program compiles: the
    // compilation stops and that is reported as the time-out, not as a compile error.
    std::string body;
    // Makes a source of about 280000 bytes (20000 lines of 14), so that compiling takes much
    // longer than the limit of a microsecond.
    for (int k = 0; k < 20000; ++k) body += "  x := x + 1;\n";
    writeText(dir / "long.tav", "var x: Integer;\nbegin\n" + body + "end.\n");
    Result r = runCli({"run", (dir / "long.tav").string(), "--max-seconds", "0.000001"});
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("time limit"), std::string::npos) << r.out;
}

TEST(CliRun, NoTimeLimitThatIsNotAPositiveNumber)
{
    TempFolder dir;
    // A valid program, so status 2 can come from the option's value alone.
    writeText(dir / "quick.tav", "begin end.\n");
    for (const char* bad : {"nan", "-1", "0", "inf", "x"}) {
        Result r = runCli({"run", (dir / "quick.tav").string(), "--max-seconds", bad});
        EXPECT_EQ(r.status, 2) << bad << ": " << r.out;
    }
}

TEST(CliRun, IncludesAreBoundedRegularFiles)
{
    TempFolder dir;
    writeText(dir / "zero.tav", "program p;\n{$I /dev/zero}\nbegin end.\n");
    writeText(dir / "folder.tav", "program p;\n{$I .}\nbegin end.\n");
    // Five MiB of blanks are harmless as source text, so the size is the one reason left to refuse
    // the file.
    writeText(dir / "big.inc", std::string(5 * 1024 * 1024, ' '));
    writeText(dir / "big.tav", "program p;\n{$I big.inc}\nbegin end.\n");
    writeText(dir / "ok.inc", "procedure Hello; begin Writeln('hello'); end;\n");
    writeText(dir / "ok.tav", "program p;\n{$I ok.inc}\nbegin Hello; end.\n");
    // The limit of 20 seconds lies above the bound of 10, so an include stopped by the watchdog
    // would fail on the time as well as on the status.
    for (const char* name : {"zero.tav", "folder.tav", "big.tav"}) {
        Result r = runCli({"run", (dir / name).string(), "--max-seconds", "20"});
        EXPECT_EQ(r.status, 1) << name << ": " << r.out;
        EXPECT_NE(r.out.find("Cannot include"), std::string::npos) << r.out;
        EXPECT_LT(r.seconds, 10) << name;
    }
    // The include is named without a folder, yet it is found beside the script, wherever the test
    // was started.
    Result ok = runCli({"run", (dir / "ok.tav").string()});
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.out.find("hello\n"), std::string::npos) << ok.out;
    // Here the script itself has no end, and no time limit is given that could stop the reading.
    Result dev = runCli({"run", "/dev/zero"});
    EXPECT_NE(dev.status, 0);
    EXPECT_LT(dev.seconds, 10);
}
