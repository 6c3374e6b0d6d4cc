// The change history on a 10-level map: the time one recorded change costs (a snapshot
// that compares every level with the previous entry and copies the changed one), the time
// the unsaved-changes check and a jump take, and the memory N entries hold with shared
// level blocks (counter "MiB"), against the 64 MiB limit.

#include <benchmark/benchmark.h>

#include "appbase/prompts.h"
#include "mapcore/document/level_commands.h"
#include "mapcore/document/map_document.h"

using namespace mapcore;

namespace {

struct NoPrompts : appbase::Prompts {
    appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
    void showError(std::string_view) override {}
};

// A map of `levels` levels, every cell of every level holding a tile, the fifth current.
void fill(MapDocument& doc, int levels)
{
    NoPrompts prompts;
    doc.newMap(prompts);
    for (int i = 1; i < levels; ++i) addLevel(doc);
    for (auto& level : doc.levels())
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) level.setTileIndex(x, y, 0, static_cast<std::uint16_t>(1 + (x + y) % 50));
    selectLevel(doc, 4);
    doc.recordChange("Fill");
}

void change(MapDocument& doc, int step)
{
    doc.level().setTileIndex(step % kMapSize, (step / kMapSize) % kMapSize, 1, static_cast<std::uint16_t>(step));
}

void BM_RecordChangeOnTenLevels(benchmark::State& state)
{
    MapDocument doc;
    fill(doc, 10);
    int step = 0;
    for (auto _ : state) {
        change(doc, ++step);
        doc.recordChange("Draw Tool");
    }
    state.counters["entries"] = static_cast<double>(doc.history().entries().size());
    state.counters["MiB"] = static_cast<double>(doc.history().memoryUsed()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RecordChangeOnTenLevels)->Unit(benchmark::kMicrosecond);

// Memory held by N entries, each changing one level of ten.
void BM_HistoryMemory(benchmark::State& state)
{
    const auto entries = static_cast<int>(state.range(0));
    std::size_t used = 0, kept = 0;
    for (auto _ : state) {
        MapDocument doc;
        fill(doc, 10);
        for (int i = 0; i < entries; ++i) {
            change(doc, i + 1);
            doc.recordChange("Draw Tool");
        }
        used = doc.history().memoryUsed();
        kept = doc.history().entries().size();
    }
    state.counters["MiB"] = static_cast<double>(used) / (1024.0 * 1024.0);
    state.counters["entries_kept"] = static_cast<double>(kept);
    state.counters["MiB_unshared"] = static_cast<double>(kept) * 10 * kLevelDataLength / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryMemory)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worst case: a saved map, every level compared with the saved state.
void BM_UnsavedChangesCheck(benchmark::State& state)
{
    MapDocument doc;
    fill(doc, static_cast<int>(state.range(0)));
    NoPrompts prompts;
    auto file = std::filesystem::temp_directory_path() / "vellmark-history-bench.map";
    doc.saveMap(file, prompts);
    std::filesystem::remove(file);
    for (auto _ : state) benchmark::DoNotOptimize(doc.unsavedChanges());
}
BENCHMARK(BM_UnsavedChangesCheck)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RestoreOnTenLevels(benchmark::State& state)
{
    MapDocument doc;
    fill(doc, 10);
    change(doc, 1);
    doc.recordChange("Draw Tool");
    std::uint64_t ids[2] = {doc.history().entries()[1].id, doc.history().entries()[2].id};
    int which = 0;
    for (auto _ : state) doc.restoreFromHistory(ids[which ^= 1]);
}
BENCHMARK(BM_RestoreOnTenLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
