// vellmap-cli run: compiles and runs a Tavric Script applet without the IDE.
// Writeln goes to stdout, readln reads stdin; messages and errors go to stderr.

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "command.h"
#include "tavric/engine.h"

namespace cli {

namespace {

const char* kRunUsage =
    "usage: vellmap-cli run SCRIPT.tav [--max-seconds N]\n"
    "\n"
    "Compiles and runs an applet headless. Writeln writes to stdout, readln reads\n"
    "from stdin; compiler messages and runtime errors go to stderr.\n"
    "Exit status: 0 the run completed, 1 compile error, 2 runtime error or time limit.\n";

// Stops the engine when the time limit passes, unless the run ended first.
class Watchdog {
public:
    Watchdog(tavric::Engine& engine, double seconds) : engine_(engine)
    {
        if (seconds <= 0) return;
        thread_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mutex_);
            // A limit beyond any run (and its conversion) is capped at 30 years.
            auto limit = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(std::min(seconds, 1e9)));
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

}  // namespace

int runScript(const Args& args)
{
    if (wantsHelp(args, kRunUsage)) return kSuccess;
    std::string script;
    double maxSeconds = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-seconds") {
            if (i + 1 >= args.size()) return usageError(kRunUsage, "--max-seconds needs a number");
            char* end = nullptr;
            maxSeconds = std::strtod(args[i + 1].c_str(), &end);
            if (!end || *end || !std::isfinite(maxSeconds) || maxSeconds <= 0) return usageError(kRunUsage, "--max-seconds needs a positive number");
            ++i;
        } else if (!args[i].empty() && args[i][0] == '-') {
            return usageError(kRunUsage, "unknown option " + args[i]);
        } else if (script.empty()) {
            script = args[i];
        } else {
            return usageError(kRunUsage, "only one script can be run");
        }
    }
    if (script.empty()) return usageError(kRunUsage, "no script given");
    std::filesystem::path path(script);
    tavric::Engine engine;
    std::optional<std::string> source;
    try {
        source = tavric::readSourceFile(path, engine.limits().maxSourceBytes);
    } catch (const std::exception& e) {
        return failure("cannot read " + script + ": " + e.what());
    }
    if (!source) return failure("cannot read " + script);

    engine.addStandardClasses();
    std::filesystem::path folder = path.parent_path();
    // Includes are regular files of a bounded size: {$I /dev/zero} is refused, not read for ever.
    engine.setIncludeResolver([folder, max = engine.limits().maxIncludeBytes](const std::string& name) { return tavric::readSourceFile(folder / name, max); });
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
    // The time limit covers compiling too. Only the watchdog stops the engine here, so a
    // stopped compile or run is a time-out; a run that completed first is never one.
    Watchdog watchdog(engine, maxSeconds);
    bool compiled = engine.compile(*source, fileName);
    if (!compiled && engine.wasStopped()) {
        std::cerr << "Runtime Error: time limit of " << maxSeconds << " seconds reached while compiling\n";
        return 2;
    }
    for (const auto& m : engine.messages()) std::cerr << m.fullText() << '\n';
    if (!compiled) return kFailure;

    bool ok = engine.execute();
    watchdog.finish();
    std::cout.flush();
    if (!ok) {
        const auto& e = *engine.runtimeError();
        std::cerr << e.ideText() << '\n';
        return 2;
    }
    if (engine.wasStopped()) {
        std::cerr << "Runtime Error: time limit of " << maxSeconds << " seconds reached at line " << engine.stoppedAtRow() << '\n';
        return 2;
    }
    return kSuccess;
}

}  // namespace cli
