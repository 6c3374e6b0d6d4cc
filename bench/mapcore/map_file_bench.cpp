// Reading and writing a 200-level map (about 35 MB), next to copying the same file with cp.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mapcore/model/map_file.h"

namespace fs = std::filesystem;
using namespace mapcore;

namespace {

// Measures writeMapFile and readMapFile on one generated map. bigMap builds it in memory;
// sourceFile writes it to disk once, on first use, and the read and cp cases share that file,
// while the write case has a target of its own. Each case prepares its data before its loop and
// reports throughput from the size of the file it handled.
constexpr int kLevels = 200;

const fs::path& benchFolder()
{
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / "vellmark-bench-map";
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

MapContents bigMap()
{
    MapContents map{MapHeader::forNewMap(kLevels, 32), {}};
    for (int k = 0; k < kLevels; ++k) {
        TMap level("Level " + std::to_string(k + 1));
        // Fills a single layer per level, chosen by k % 8: level k = 10 uses layer 2, where cell
        // (3, 4) gets 3 * 4 + 10 = 22.
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) level.setTileIndex(x, y, k % 8, static_cast<std::uint16_t>(x * y + k));
        map.levels.push_back(std::move(level));
    }
    return map;
}

const fs::path& sourceFile()
{
    static const fs::path path = [] {
        fs::path p = benchFolder() / "source.map";
        auto map = bigMap();
        writeMapFile(p, map.header, map.levels);
        return p;
    }();
    return path;
}

void BM_WriteMap200Levels(benchmark::State& state)
{
    auto map = bigMap();
    fs::path target = benchFolder() / "written.map";
    for (auto _ : state) writeMapFile(target, map.header, map.levels);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(target)));
}

void BM_ReadMap200Levels(benchmark::State& state)
{
    const auto& source = sourceFile();
    for (auto _ : state) {
        // The map dies at the end of the loop body, so freeing its levels is timed along with the
        // read.
        auto map = readMapFile(source);
        benchmark::DoNotOptimize(map.levels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source)));
}

// The first map a process opens gets fresh pages from the system.
void BM_ReadMap200LevelsColdMemory(benchmark::State& state)
{
    const auto& source = sourceFile();
    for (auto _ : state) {
        state.PauseTiming();
        releaseCachedLevelBlocks();
        state.ResumeTiming();
        auto map = readMapFile(source);
        benchmark::DoNotOptimize(map.levels.data());
        state.PauseTiming();
        // Empties the map while the timer is stopped, so that freeing the levels is not counted,
        // unlike in BM_ReadMap200Levels. It also comes before the next release of cached blocks.
        map = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source)));
}

void BM_CopyWithCp(benchmark::State& state)
{
    const auto& source = sourceFile();
    // The quotes keep a path with spaces in one piece for the shell, whose start is part of the
    // measured time.
    std::string command = "cp '" + source.string() + "' '" + (benchFolder() / "copied.map").string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source)));
}

}  // namespace

BENCHMARK(BM_WriteMap200Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMap200Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMap200LevelsColdMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond);
