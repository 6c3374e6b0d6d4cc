// Repainting the map view and rendering a whole level with every cell holding eight
// layers of mixed effects, a quarter of them turned by angles that are not right angles.

#include <benchmark/benchmark.h>

#include <random>

#include "mapcore/render/cell_renderer.h"
#include "mapcore/render/compose_cell.h"

using namespace mapcore;

namespace {

// Times CellRenderer with a warm cache, the same renderer with its cache emptied, and ComposeCell
// called cell by cell with no renderer at all. The benchmarks share one generated tileset and one
// generated level, each built on first use and then kept. A renderer is given the tileset before
// it draws, and the warm cases render their region once ahead of the timed loop. Fixed seeds make
// art and level the same on each run.
constexpr int kTileSide = 64;
constexpr int kTiles = 64;

tilelib::Tileset makeTileset()
{
    auto tiles = tilelib::Tileset::createNew();
    std::mt19937 rng(11);
    for (int t = 1; t < kTiles; ++t) {
        bool object = t % 2 == 0;  // half of them objects on transparent ground
        auto image = tilelib::PngImage::blank(object ? tilelib::ColorType::RgbAlpha : tilelib::ColorType::Rgb, kTileSide,
                                              kTileSide);
        for (int y = 0; y < kTileSide; ++y) {
            for (int x = 0; x < kTileSide; ++x) {
                // Red is noise, the low 8 bits of each draw; the other two products fit a byte, as
                // 63 * 4 is 252.
                auto v = static_cast<std::uint8_t>(rng());
                image.setPixel(x, y, v, static_cast<std::uint8_t>(t * 4), static_cast<std::uint8_t>(x * 4));
            }
            if (object)
                for (int x = 0; x < kTileSide; ++x) {
                    int dx = x - 32, dy = y - 32;
                    // An opaque disc around (32, 32) with a half-transparent rim: at x = 58, y =
                    // 32 the sum is 26 * 26 = 676, past 576 but under 784, so alpha is 128.
                    image.alphaRow(y)[x] = dx * dx + dy * dy < 24 * 24 ? 255 : (dx * dx + dy * dy < 28 * 28 ? 128 : 0);
                }
        }
        tiles.appendTile(std::move(image), {});
    }
    return tiles;
}

TMap makeLevel()
{
    TMap level("bench");
    std::mt19937 rng(5);
    const int effects[] = {0, 0, 0, 5, 10, 12, 19, 20, 23, 25, 34, 38, 43, 46, 47};
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            for (int layer = 0; layer < kLayerCount; ++layer) {
                level.setTileIndex(x, y, layer, static_cast<std::uint16_t>(1 + rng() % (kTiles - 1)));
                level.setTileEffect(x, y, layer, static_cast<std::uint8_t>(effects[rng() % std::size(effects)]));
                // Gives 1, 5, 9 and so on up to 1 + 43 * 4 = 173. The value is odd, so it is never
                // a multiple of 90.
                if (rng() % 4 == 0) level.setTileRotation(x, y, layer, static_cast<std::uint8_t>(1 + rng() % 44 * 4));
            }
    return level;
}

const tilelib::Tileset& tileset()
{
    static const auto tiles = makeTileset();
    return tiles;
}

const TMap& level()
{
    static const auto l = makeLevel();
    return l;
}

// A 1920 x 1080 viewport: the cells it shows, composed into one picture.
void BM_ViewportRepaint(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    // Rounds up so that a partly visible cell counts: at size 32, 1080 pixels need (1080 + 31) /
    // 32 = 34 rows. The cap keeps the region on the level when the cells are too small to fill the
    // viewport.
    const int cols = std::min(kMapSize, (1920 + size - 1) / size), rows = std::min(kMapSize, (1080 + size - 1) / size);
    CellRenderer renderer;
    renderer.setTileset(&tileset());
    renderer.renderRegion(level(), 0, 0, cols - 1, rows - 1, size);  // what the first paint leaves in the cache
    for (auto _ : state) benchmark::DoNotOptimize(renderer.renderRegion(level(), 0, 0, cols - 1, rows - 1, size));
    state.counters["cells"] = cols * rows;
}

// The first paint after a tileset load or a zoom to a new size: nothing cached yet.
void BM_ViewportRepaintCold(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int cols = std::min(kMapSize, (1920 + size - 1) / size), rows = std::min(kMapSize, (1080 + size - 1) / size);
    CellRenderer renderer;
    renderer.setTileset(&tileset());
    for (auto _ : state) {
        // Must stay inside the loop, or only the first iteration would be cold; its own cost is
        // part of the time.
        renderer.invalidate();
        benchmark::DoNotOptimize(renderer.renderRegion(level(), 0, 0, cols - 1, rows - 1, size));
    }
}

void BM_WholeLevelAt32(benchmark::State& state)
{
    CellRenderer renderer;
    renderer.setTileset(&tileset());
    renderer.renderRegion(level(), 0, 0, kMapSize - 1, kMapSize - 1, 32);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.renderRegion(level(), 0, 0, kMapSize - 1, kMapSize - 1, 32));
}

// The reference compositor, everything worked out afresh, for comparison.
void BM_ViewportRepaintUncached(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int cols = std::min(kMapSize, (1920 + size - 1) / size), rows = std::min(kMapSize, (1080 + size - 1) / size);
    for (auto _ : state) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                tilelib::RgbSurface cell(size, size, tilelib::kWhite);
                // Cells are counted from 1 here but from 0 in renderRegion, hence the + 1.
                ComposeCell(level(), tileset(), x + 1, y + 1, cell);
                benchmark::DoNotOptimize(cell.data().data());
            }
    }
}

}  // namespace

BENCHMARK(BM_ViewportRepaint)->Arg(8)->Arg(32)->Arg(192)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewportRepaintCold)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeLevelAt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewportRepaintUncached)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(2);
