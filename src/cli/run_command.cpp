// vellmap-cli run: compiles and runs a Tavric Script applet without the IDE.
// Writeln goes to stdout, readln reads stdin; messages and errors go to stderr.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "cli/commands.h"
#include "cli/options.h"
#include "tavric/engine.h"

namespace cli {

namespace {

std::optional<std::string> readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Stops the engine when the time limit passes, unless the run ended first.
class Watchdog {
public:
    Watchdog(tavric::Engine& engine, double seconds) : engine_(engine)
    {
        if (seconds <= 0) return;
        thread_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mutex_);
            auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            if (!cv_.wait_until(lock, limit, [this] { return done_; })) {
                fired_ = true;
                engine_.stop();
            }
        });
    }
    ~Watchdog() { finish(); }
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    bool fired() const { return fired_; }

private:
    tavric::Engine& engine_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
};

// Compiles and runs the applet; the exit status tells how far it got.
int runScript(const std::string& script, double maxSeconds)
{
    std::filesystem::path path(script);
    auto source = readText(path);
    if (!source) return failure("cannot read " + script);

    tavric::Engine engine;
    engine.addStandardClasses();
    std::filesystem::path folder = path.parent_path();
    engine.setIncludeResolver([folder](const std::string& name) { return readText(folder / name); });
    engine.registerWriteProcedure("Writeln", [](const std::string& s) { std::cout << s << '\n'; });
    engine.registerWriteProcedure("Write", [](const std::string& s) { std::cout << s; });
    auto readLine = [] {
        std::cout.flush();
        std::string line;
        if (!std::getline(std::cin, line)) return std::string();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    };
    engine.registerReadProcedure("Readln", readLine);
    engine.registerReadProcedure("Read", readLine);

    std::string fileName = path.filename().string();
    bool compiled = engine.compile(*source, fileName);
    for (const auto& m : engine.messages()) std::cerr << m.fullText() << '\n';
    if (!compiled) return kFailure;

    bool ok;
    bool timedOut;
    {
        Watchdog watchdog(engine, maxSeconds);
        ok = engine.execute();
        watchdog.finish();
        timedOut = watchdog.fired();
    }
    std::cout.flush();
    if (!ok) {
        const auto& e = *engine.runtimeError();
        std::cerr << e.ideText() << '\n';
        return kAppletError;
    }
    if (timedOut) {
        std::cerr << "Runtime Error: time limit of " << maxSeconds << " seconds reached at line " << engine.stoppedAtRow() << '\n';
        return kAppletError;
    }
    return kSuccess;
}

}  // namespace

void addRunCommand(CommandLine& cli)
{
    struct RunArgs {
        std::string script;
        double maxSeconds = 0;  // 0: no limit
    };
    auto a = std::make_shared<RunArgs>();
    CLI::App& command = cli.addCommand(
        cli.root(),
        {"run", "compile and run an applet headless", "vellmap-cli run SCRIPT.tav [--max-seconds SECONDS]",
         "Compiles and runs an applet headless. Writeln writes to stdout, readln reads\n"
         "from stdin; compiler messages and runtime errors go to stderr.\n"
         "Exit status: 0 the run completed, 1 compile error or unreadable script,\n"
         "3 runtime error or time limit."},
        [a] { return runScript(a->script, a->maxSeconds); });
    addPathArgument(command, "SCRIPT.tav", a->script, "the applet to run");
    addSecondsOption(command, "--max-seconds", a->maxSeconds, "stop the applet after this many seconds");
}

}  // namespace cli
