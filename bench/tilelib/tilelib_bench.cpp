// Speed of the tile library's hot paths: loading a tileset, rotating a tile, and drawing
// tiles onto a surface as the cell compositor does.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "appbase/file_io.h"
#include "tilelib/image_xform.h"
#include "tilelib/rgb_surface.h"
#include "tilelib/tileset.h"

using namespace tilelib;
namespace fs = std::filesystem;

namespace {

// A tile with some structure (gradients, a border, a transparent corner), so that it
// compresses like drawn art rather than like noise or a flat colour.
PngImage makeTile(int side, int seed)
{
    PngImage img = PngImage::blank(ColorType::RgbAlpha, side, side);
    for (int y = 0; y < side; ++y) {
        auto c = img.colorRow(y);
        auto a = img.alphaRow(y);
        for (int x = 0; x < side; ++x) {
            bool border = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            // The cast wraps at 256, so the gradient starts at a different shade per seed: x = 5
            // with seed 100 gives 720, stored as 208.
            c[3 * x] = static_cast<std::uint8_t>(border ? 20 : (x * 4 + seed * 7));
            c[3 * x + 1] = static_cast<std::uint8_t>(border ? 20 : (y * 4 + seed * 3));
            // Bit 2 of x ^ y makes a checkerboard of 4-pixel squares, which also runs through the
            // border: (4, 0) gets 200, (4, 4) gets 90 + seed % 50.
            c[3 * x + 2] = static_cast<std::uint8_t>(((x ^ y) & 4) ? 200 : 90 + seed % 50);
            a[x] = (x + y < side / 4) ? 0 : 255;
        }
    }
    return img;
}

const fs::path& tilesetOf1000()
{
    // The lambda runs on the first call only; later callers get the path of the file already
    // saved.
    static const fs::path path = [] {
        fs::path p = fs::temp_directory_path() / "vellmark_bench_1000.vtl";
        Tileset t = Tileset::createNew();
        for (int i = 1; i < 1000; ++i) {
            TTileProperties props;
            props.setTileName("Tile " + std::to_string(i));
            t.appendTile(makeTile(32, i), props);
        }
        t.save(p);
        return p;
    }();
    return path;
}

void BM_LoadTileset1000(benchmark::State& state)
{
    const fs::path& path = tilesetOf1000();
    for (auto _ : state) {
        Tileset t = Tileset::load(path);
        benchmark::DoNotOptimize(t.tileCount());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["fileBytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_LoadTileset1000)->Unit(benchmark::kMillisecond);

void BM_ParseTileset1000FromMemory(benchmark::State& state)
{
    // Reads the file before the loop, so the gap to BM_LoadTileset1000 shows what file access
    // costs.
    const std::vector<std::uint8_t> bytes = appbase::readWholeFile(tilesetOf1000());
    for (auto _ : state) {
        Tileset t = Tileset::parse(bytes, "memory");
        benchmark::DoNotOptimize(t.tileCount());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParseTileset1000FromMemory)->Unit(benchmark::kMillisecond);

void BM_SaveTileset1000Changed(benchmark::State& state)
{
    Tileset t = Tileset::load(tilesetOf1000());
    const fs::path out = fs::temp_directory_path() / "vellmark_bench_save.vtl";
    for (auto _ : state) {
        state.PauseTiming();
        // Repeated for each iteration with the timer stopped, so that only the save is measured.
        for (std::size_t i = 0; i < t.tileCount(); ++i) t.image(i).colorRow(0);  // force re-encoding
        state.ResumeTiming();
        t.save(out);
    }
    fs::remove(out);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SaveTileset1000Changed)->Unit(benchmark::kMillisecond);

void BM_RotateImage64By45(benchmark::State& state)
{
    const PngImage source = makeTile(64, 1);
    for (auto _ : state) {
        // RotateImage changes its argument, so each iteration needs a fresh copy, or the turns
        // would add up. The copy is timed too; BM_CopyImage64 measures it alone, to be subtracted.
        PngImage img = source;
        RotateImage(img, 45);
        benchmark::DoNotOptimize(img.colorData().data());
    }
}
BENCHMARK(BM_RotateImage64By45)->Unit(benchmark::kMicrosecond);

void BM_CopyImage64(benchmark::State& state)
{
    const PngImage source = makeTile(64, 1);
    for (auto _ : state) {
        PngImage img = source;
        benchmark::DoNotOptimize(img.colorData().data());
    }
}
BENCHMARK(BM_CopyImage64)->Unit(benchmark::kMicrosecond);

// One cell's worth of compositor drawing: a rotated 46 x 46 RGBA tile scaled into a cell.
void BM_DrawImageBlended(benchmark::State& state)
{
    const int cell = static_cast<int>(state.range(0));
    PngImage tile = makeTile(32, 3);
    // Turned once, outside the loop, so that only drawing is timed. The side grows from 32 to 46
    // because the diagonal, 32 * 1.414, is about 45.3.
    RotateImage(tile, 45);
    RgbSurface surface(cell, cell, kWhite);
    for (auto _ : state) {
        // The surface is not cleared in between: from the second iteration on, the tile is drawn
        // over its own earlier picture.
        surface.drawImage(tile, {0, 0, cell, cell});
        benchmark::DoNotOptimize(surface.data().data());
    }
    // Counts target pixels, not tiles, so that rates compare across cell sizes: 64 gives 4096
    // items per iteration.
    state.SetItemsProcessed(state.iterations() * cell * cell);
}
BENCHMARK(BM_DrawImageBlended)->Arg(32)->Arg(64)->Arg(192)->Unit(benchmark::kMicrosecond);

}  // namespace
