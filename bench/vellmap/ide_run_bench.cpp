// A tight applet loop run headless (the script session alone, as vellmap-cli runs it)
// against the same loop run from the script IDE window, which handles the windows' events
// while the applet runs. The IDE's run should take at most twice the headless time.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <stdexcept>

#include "../mapcore/headless_applets.h"
#include "mapcore/api/script_session.h"
#include "vellmap/ide_editor.h"
#include "vellmap/main_window.h"
#include "vellmap/script_editor.h"

namespace {

const char* kTightLoop =
    "var i, x: Integer;\n"
    "begin\n"
    "  x := 0;\n"
    "  for i := 1 to 3000000 do\n"
    "    x := x + i mod 7;\n"
    "end.";

void BM_TightLoopHeadless(benchmark::State& state)
{
    NoPrompts prompts;
    NoDialogs host;
    mapcore::AppState app(appbase::ProgramFolder("/nonexistent"));
    mapcore::ScriptSession session(app, prompts, host);
    if (!session.compile(kTightLoop)) throw std::runtime_error(session.console().messages().at(0));
    for (auto _ : state)
        if (session.execute() != mapcore::RunOutcome::Completed) throw std::runtime_error("the loop failed");
}
BENCHMARK(BM_TightLoopHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

// Run Last from the main window: compiling, running with the windows' events, the messages.
void BM_TightLoopInTheIde(benchmark::State& state)
{
    mapcore::AppState app(appbase::ProgramFolder("/nonexistent"));
    Twinviewform window(app);
    window.show();
    auto* ide = window.findChild<Teditor*>("Teditor");
    ide->show();
    QApplication::processEvents();
    ide->editor()->setText(kTightLoop);
    QAction* runLast = window.findChild<QAction*>("RunLastScript");
    for (auto _ : state) {
        runLast->trigger();
        if (ide->ide().session().console().messages().back() != mapcore::kExecutionComplete)
            throw std::runtime_error("the loop failed");
    }
}
BENCHMARK(BM_TightLoopInTheIde)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
