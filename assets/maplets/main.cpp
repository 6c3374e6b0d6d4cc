// make_default_maplets: draws the default maplet set for the default tileset.
//
//   make_default_maplets TILESET.vtl OUTPUT.set [--preview SEED PICTURE.png]...
//                        [--sheet PICTURE.png] [--cell PIXELS]
//
// The maplets are drawn in characters (maplet_art_*.cpp) and painted with the tileset's
// tiles looked up by name. Every maplet is checked before the set is written: corridor
// mouths where the joining rule wants them, closed sides on the map border, and all its
// walkable cells connected. --preview writes a random level built from the set as
// Generate Random Map would build it for that seed; --sheet writes all 81 maplets.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "connectivity.h"
#include "maplet_art.h"
#include "maplet_painter.h"
#include "previews.h"
#include "tile_lookup.h"
#include "walkability.h"

namespace {

constexpr const char* kUsage =
    "usage: make_default_maplets TILESET.vtl OUTPUT.set [--preview SEED PICTURE.png]... [--sheet PICTURE.png] "
    "[--cell PIXELS]\n";

struct Options {
    std::filesystem::path tileset, output, sheet;
    std::vector<std::pair<std::uint32_t, std::filesystem::path>> previews;
    int cellSize = 16;
};

bool parse(int argc, char** argv, Options& o)
{
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--preview" && i + 2 < argc) {
            o.previews.emplace_back(static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10)), argv[i + 2]);
            i += 2;
        } else if (a == "--sheet" && i + 1 < argc) {
            o.sheet = argv[++i];
        } else if (a == "--cell" && i + 1 < argc) {
            o.cellSize = std::atoi(argv[++i]);
        } else if (!a.empty() && a[0] != '-') {
            plain.push_back(a);
        } else {
            return false;
        }
    }
    if (plain.size() != 2 || o.cellSize < 2 || o.cellSize > 64) return false;
    o.tileset = plain[0];
    o.output = plain[1];
    return true;
}

// Paints all 81 maplets and reports every rule they break on stderr; returns the number
// of faults.
int buildSet(mapcore::MapletSet& set, const maplets::TileLookup& tiles, const maplets::Walkability& walk)
{
    int faults = 0;
    for (const auto& art : maplets::defaultMapletArt()) {
        auto maplet = set.maplet(art.position, art.number);
        maplets::paintMaplet(art, tiles, maplet);
        for (const auto& problem : maplets::mapletProblems(maplet, art.position, walk)) {
            std::cerr << "make_default_maplets: maplet \"" << art.title << "\" (position " << art.position
                      << ", number " << art.number << "): " << problem << '\n';
            ++faults;
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        auto tileset = tilelib::Tileset::load(options.tileset);
        maplets::TileLookup tiles(tileset);
        maplets::Walkability walk(tiles);
        auto set = mapcore::MapletSet::createNew("default.vtl");
        int faults = buildSet(set, tiles, walk);
        // The pictures are written even when a drawing is faulty: they show what is wrong.
        for (const auto& [seed, path] : options.previews)
            maplets::writeLevelPreview(set, tileset, seed, options.cellSize, path);
        if (!options.sheet.empty()) maplets::writeMapletSheet(set, tileset, options.cellSize, options.sheet);
        if (faults) throw std::runtime_error(std::to_string(faults) + " fault(s) in the maplet drawings");
        set.save(options.output);
    } catch (const std::exception& e) {
        std::cerr << "make_default_maplets: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
