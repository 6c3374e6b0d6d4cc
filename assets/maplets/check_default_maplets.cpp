// check_default_maplets TILESET.vtl SET: checks the built default maplet set as the map
// editor will use it. Loads it the way the program does, checks each maplet's corridor
// mouths and inner connections, then builds every layout the random map generator can
// make (each variant with each combination of openings, for several draws of the
// numbers) and checks that each level is one connected dungeon with a closed outer
// border. Prints every fault; exit 1 when there is one.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "connectivity.h"
#include "mapcore/maplets/maplet_set.h"
#include "mapcore/maplets/random_map.h"
#include "tile_lookup.h"
#include "walkability.h"

namespace {

int faults = 0;

void fault(const std::string& what)
{
    std::cerr << "FAIL: " << what << '\n';
    ++faults;
}

void checkRecord(const std::filesystem::path& path, const mapcore::MapletSet& set, std::size_t tileCount)
{
    if (std::filesystem::file_size(path) != mapcore::kMapletSetLength) fault("the file is not 396998 bytes long");
    if (set.tilesetName() != "default.vtl") fault("TilesetName is \"" + set.tilesetName() + "\"");
    if (set.editorPosition() != 1 || set.editorNumber() != 1 || set.editorLayer() != 8)
        fault("editor fields are not 1, 1, 8");
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n) {
            auto maplet = set.maplet(p, n);
            bool drawn = false;
            for (int c = 0; c < mapcore::kMapletSide; ++c)
                for (int r = 0; r < mapcore::kMapletSide; ++r)
                    for (int layer = 0; layer < mapcore::kLayerCount; ++layer) {
                        std::size_t at = mapcore::mapletCellOffset(c, r) + static_cast<std::size_t>(layer) * 4;
                        unsigned tile = maplet[at] | (maplet[at + 1] << 8);
                        drawn |= tile != 0;
                        if (tile >= tileCount) fault("maplet " + std::to_string(p) + "/" + std::to_string(n) +
                                                     " uses tile " + std::to_string(tile) + ", beyond the tileset");
                    }
            if (!drawn) fault("maplet " + std::to_string(p) + "/" + std::to_string(n) + " is empty");
        }
}

// Each maplet on its own: corridor mouths exactly where its position needs them, and
// its walkable cells in one piece.
void checkMaplets(const mapcore::MapletSet& set, const maplets::Walkability& walk)
{
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n)
            for (const auto& problem : maplets::mapletProblems(set.maplet(p, n), p, walk))
                fault("maplet " + std::to_string(p) + "/" + std::to_string(n) + ": " + problem);
}

std::string describe(int variant, const mapcore::Openings& o, std::uint32_t seed)
{
    return "variant " + std::to_string(variant) + " openings " + (o.top ? "T" : "-") + (o.bottom ? "B" : "-") +
           (o.left ? "L" : "-") + (o.right ? "R" : "-") + " seed " + std::to_string(seed);
}

// Every variant with every combination of openings; the numbers from several seeds.
void checkLayouts(const mapcore::MapletSet& set, const maplets::Walkability& walk)
{
    mapcore::TMap level("Check");
    int levels = 0;
    for (int variant = 1; variant <= 9; ++variant)
        for (int mask = 0; mask < 16; ++mask)
            for (std::uint32_t seed = 1; seed <= 6; ++seed) {
                mapcore::Openings o{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
                mapcore::RandomSource random;
                random.seed(seed * 7919u + static_cast<std::uint32_t>(variant * 16 + mask));
                mapcore::applyLayout(level, set, mapcore::buildLayout(variant, o, random));
                ++levels;
                auto problems = maplets::levelProblems(level, walk);
                for (const auto& p : problems) fault(describe(variant, o, seed) + ": " + p);
            }
    std::cout << levels << " levels checked\n";
}

// The check must be able to fail: a centre maplet with its corridor mouths walled up
// leaves a level in pieces.
void checkTheCheck(mapcore::MapletSet set, const maplets::Walkability& walk, const maplets::TileLookup& tiles)
{
    auto wall = tiles.require("Stone Wall");
    for (int n = 1; n <= 9; ++n) {
        auto maplet = set.maplet(5, n);
        for (int i : {5, 6})
            for (auto [c, r] : {std::pair{i, 0}, {i, 11}, {0, i}, {11, i}}) {
                std::size_t at = mapcore::mapletCellOffset(c, r) + 2 * 4;
                maplet[at] = static_cast<std::uint8_t>(wall.index & 0xff);
                maplet[at + 1] = static_cast<std::uint8_t>(wall.index >> 8);
            }
    }
    mapcore::TMap level("Broken");
    mapcore::RandomSource random;
    random.seed(1);
    mapcore::applyLayout(level, set, mapcore::buildLayout(1, {}, random));
    if (maplets::levelProblems(level, walk).empty()) fault("walled-up centre maplets were not noticed");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: check_default_maplets TILESET.vtl SET\n";
        return 2;
    }
    try {
        auto tileset = tilelib::Tileset::load(argv[1]);
        maplets::TileLookup tiles(tileset);
        maplets::Walkability walk(tiles);
        auto set = mapcore::MapletSet::load(argv[2]);
        checkRecord(argv[2], set, tileset.tileCount());
        checkMaplets(set, walk);
        checkLayouts(set, walk);
        checkTheCheck(set, walk, tiles);
    } catch (const std::exception& e) {
        fault(e.what());
    }
    if (faults) {
        std::cerr << faults << " fault(s)\n";
        return 1;
    }
    std::cout << "default maplet set OK\n";
    return 0;
}
