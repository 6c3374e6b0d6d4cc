// Applets on the map API, headless: filling a whole level (three MapSet calls a cell, as the
// fill-floor sample does), scanning every slot of a level with Map (as the tile report does),
// and range reports in a loop (each builds its message from the executing line).

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "mapcore/api/script_session.h"
#include "headless_applets.h"

namespace {

void runApplet(benchmark::State& state, const char* source)
{
    NoPrompts prompts;
    NoDialogs host;
    mapcore::AppState app(appbase::ProgramFolder("/nonexistent"));
    mapcore::ScriptSession session(app, prompts, host);
    if (!session.compile(source)) throw std::runtime_error(session.console().messages().at(0));
    for (auto _ : state) {
        if (session.execute() != mapcore::RunOutcome::Completed) throw std::runtime_error("the applet failed");
        session.console().clearMessages();
    }
}

void BM_FillLevel(benchmark::State& state)
{
    runApplet(state,
              "var x, y: Integer;\n"
              "begin\n"
              "  for x := 1 to MapSize do\n"
              "    for y := 1 to MapSize do\n"
              "    begin\n"
              "      MapSet(x, y, 0, 0, TileIndex, 0);\n"
              "      MapSet(x, y, 0, 0, TileRotation, 90);\n"
              "      MapSet(x, y, 0, 0, TileEffect, EffectPositionFull);\n"
              "    end;\n"
              "end.");
    state.SetItemsProcessed(state.iterations() * 72 * 72 * 3);
}
BENCHMARK(BM_FillLevel)->Unit(benchmark::kMillisecond);

void BM_ScanLevel(benchmark::State& state)
{
    runApplet(state,
              "var x, y, l, used: Integer;\n"
              "begin\n"
              "  used := 0;\n"
              "  for x := 1 to MapSize do\n"
              "    for y := 1 to MapSize do\n"
              "      for l := 0 to 7 do\n"
              "        if Map(x, y, 0, l, TileIndex) <> 0 then used := used + 1;\n"
              "end.");
    state.SetItemsProcessed(state.iterations() * 72 * 72 * 8);
}
BENCHMARK(BM_ScanLevel)->Unit(benchmark::kMillisecond);

void BM_RangeReports(benchmark::State& state)
{
    runApplet(state,
              "var i: Integer;\n"
              "begin\n"
              "  for i := 1 to 1000 do\n"
              "    MapSet(0, 1, 0, 0, TileIndex, 1);  { column 0 is off the map }\n"
              "end.");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RangeReports)->Unit(benchmark::kMillisecond);

}  // namespace
