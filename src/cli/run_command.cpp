// vellmap-cli run: compiles and runs a Tavric Script applet headless, against the map API
// with the program's start-up state. stdout is the output pane, stderr the messages list.

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_script_host.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/watchdog.h"
#include "mapcore/api/script_session.h"
#include "mapcore/app/app_state.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

struct RunArgs {
    std::string script;
    std::string map, tileset, maplets, save;  // empty: not given
    double maxSeconds = 0;                    // 0: no limit
    bool allowExternal = false;
};

// The program's start-up state, then the files the options name. False when one of them
// cannot be read (the reason is on stderr).
bool prepare(mapcore::AppState& app, const RunArgs& a, RunPrompts& prompts)
{
    app.startUp(prompts);
    if (!a.maplets.empty() && !app.loadMapletSet(a.maplets, prompts)) return false;
    if (!a.tileset.empty() && !app.loadTilesetFile(a.tileset, prompts)) {
        if (!prompts.failed()) failure("cannot read tileset " + a.tileset);
        return false;
    }
    return a.map.empty() || app.document().openMap(a.map, prompts);
}

// Compiles and runs the applet; the exit status tells how far it got.
int runApplet(const RunArgs& a)
{
    fs::path script(a.script);
    // Scripts and includes are regular files of a bounded size, so that {$I /dev/zero} is
    // refused rather than read for ever.
    const tavric::Limits limits;
    std::optional<std::string> source;
    try {
        source = tavric::readSourceFile(script, limits.maxSourceBytes);
    } catch (const std::exception& e) {
        return failure("cannot read " + a.script + ": " + e.what());
    }
    if (!source) return failure("cannot read " + a.script);

    mapcore::AppState app(appbase::ProgramFolder::ofExecutable(nullptr));
    RunPrompts prompts;
    if (!prepare(app, a, prompts)) return kFailure;

    CliScriptHost host(a.allowExternal);
    mapcore::ScriptSession session(app, prompts, host);
    StderrMessages messages;
    session.console().setView(&messages);
    fs::path folder = script.parent_path();
    session.engine().setIncludeResolver([folder, max = limits.maxIncludeBytes](const std::string& name) {
        return tavric::readSourceFile(folder / name, max);
    });

    // The time limit covers compiling as well. Only the watchdog stops the engine here, so
    // a stopped compile or run is a time-out; a run that completed first never is one.
    Watchdog watchdog(session.engine(), a.maxSeconds);
    if (!session.compile(*source, script.filename().string())) {
        watchdog.finish();
        if (!watchdog.fired() || !session.engine().wasStopped()) return kFailure;
        std::cerr << "Runtime Error: time limit of " << a.maxSeconds << " seconds reached while compiling\n";
        return kAppletError;
    }
    const mapcore::RunOutcome outcome = session.execute();
    watchdog.finish();
    const bool timedOut = watchdog.fired() && session.engine().wasStopped();
    for (const auto& line : session.console().output()) std::cout << line << '\n';
    std::cout.flush();
    if (outcome == mapcore::RunOutcome::RuntimeError) return kAppletError;
    if (outcome == mapcore::RunOutcome::Stopped) {
        if (timedOut)
            std::cerr << "Runtime Error: time limit of " << a.maxSeconds << " seconds reached at line "
                      << session.engine().stoppedAtRow() << '\n';
        return kAppletError;
    }
    if (!a.save.empty() && !app.document().saveMap(a.save, prompts)) return kFailure;
    return kSuccess;
}

}  // namespace

void addRunCommand(CommandLine& cli)
{
    auto a = std::make_shared<RunArgs>();
    CLI::App& command = cli.addCommand(
        cli.root(),
        {"run", "compile and run an applet headless",
         "vellmap-cli run SCRIPT.tav [--map IN.map] [--tileset FILE.vtl] [--maplets FILE.set]\n"
         "                           [--save OUT.map] [--max-seconds SECONDS] [--allow-external]",
         "Compiles and runs an applet headless on a new map, with the default tileset and maplet\n"
         "set of the program folder. stdout gets the output pane (Writeln; Clr drops what came\n"
         "before), stderr the messages: compiler messages, the API's reports, then \"Execution\n"
         "Complete\" or the runtime error. readln, InputBox and InputQuery read a line from stdin;\n"
         "Confirm and TileSelect answer as cancelled.\n"
         "Exit status: 0 the run completed, 1 compile error or unreadable input,\n"
         "3 runtime error or time limit."},
        [a] { return runApplet(*a); });
    addPathArgument(command, "SCRIPT.tav", a->script, "the applet to run");
    addFileOption(command, "--map", "IN.map", a->map, "open this map first (MapName and MapPath follow it)");
    addFileOption(command, "--tileset", "FILE.vtl", a->tileset, "load this tileset instead of the default one");
    addFileOption(command, "--maplets", "FILE.set", a->maplets, "load this maplet set (for LevelRandom)");
    addFileOption(command, "--save", "OUT.map", a->save, "write the map there when the run has completed");
    addSecondsOption(command, "--max-seconds", a->maxSeconds, "stop the applet after this many seconds");
    command.add_flag("--allow-external", a->allowExternal, "let the applet call functions of shared libraries");
}

}  // namespace cli
