// make_default_tileset: paints the default tileset and writes it as a tileset file.
//
//   make_default_tileset OUTPUT.vtl [--sheet SHEET.png] [--scenes SCENES.png] [--list] [--check]
//
// --sheet writes a contact sheet of all tiles with their indexes, --scenes a few test
// scenes composed from them, --list the tile table (index, layer, flags, name), and
// --check reports seams between smart-group members (exit 1 when there are any).

#include "debug_pictures.h"
#include "edge_check.h"
#include "png_writer.h"
#include "smart_members.h"
#include "tile_catalog.h"
#include "vtl_writer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::string output, sheet, scenes, zoomPath;
    std::vector<int> zoom;
    bool list = false, check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << "usage: make_default_tileset OUTPUT.vtl [--sheet SHEET.png] [--scenes SCENES.png] [--list] [--check]\n";
            return 0;
        }
        // An option that lacks its value fails this length test and ends in the
        // unexpected-argument branch.
        if ((a == "--sheet" || a == "--scenes") && i + 1 < argc) {
            (a == "--sheet" ? sheet : scenes) = argv[++i];
        } else if (a == "--zoom" && i + 2 < argc) {
            // Debug aid: --zoom PATH.png 12,40,41 magnifies those tiles.
            zoomPath = argv[++i];
            std::string list = argv[++i];
            // For "12,40" the first pass reads 12 and moves p past the comma; the second finds no
            // comma, and substr clips the oversized length to the end of the text. atoi turns an
            // empty or non-numeric entry into 0.
            for (std::size_t p = 0; p < list.size();) {
                std::size_t q = list.find(',', p);
                zoom.push_back(std::atoi(list.substr(p, q - p).c_str()));
                p = q == std::string::npos ? list.size() : q + 1;
            }
        } else if (a == "--check") {
            check = true;
        } else if (a == "--list") {
            list = true;
        } else if (!a.empty() && a[0] != '-' && output.empty()) {
            output = a;
        } else {
            std::cerr << "make_default_tileset: unexpected argument \"" << a << "\"\n";
            return 2;
        }
    }
    if (output.empty() && sheet.empty() && scenes.empty() && zoomPath.empty() && !list && !check) {
        std::cerr << "usage: make_default_tileset OUTPUT.vtl [--sheet SHEET.png] [--scenes SCENES.png] [--list] [--check]\n";
        return 2;
    }
    try {
        art::TileCatalog catalog = art::paintDefaultTiles();
        if (list) {
            // Printed numbers start at 1, so number 1 is tiles()[0]; the check loop below counts
            // from 0.
            int index = 1;
            for (const auto& t : catalog.tiles())
                std::cout << index++ << '\t' << t.layer << '\t' << (t.hidden ? "Hidden " : "")
                          << (t.smartGroupStart ? "SmartGroupStart " : "") << '\t' << t.name << '\n';
        }
        if (!sheet.empty()) art::writeContactSheet(catalog, sheet);
        if (!scenes.empty()) art::writeTestScenes(catalog, scenes);
        if (!zoomPath.empty()) art::writeZoom(catalog, zoom, zoomPath);
        if (check) {
            int faults = 0;
            for (int start = 0; start < catalog.size(); ++start) {
                if (!catalog.tiles()[static_cast<std::size_t>(start)].smartGroupStart) continue;
                // Member 0 is the group's start tile. The others must follow it directly in the
                // catalog, because the member number is simply added to start.
                auto pixel = [&](int member, int x, int y) {
                    art::Rgba c = catalog.tiles()[static_cast<std::size_t>(start + member)].image.at(x, y);
                    // Clamping comes first to keep the cast in range: 1.2 would give 306, which
                    // wraps to 50 in a byte. 0.5 gives 127.5 and rounds to 128.
                    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(art::clamp01(v) * 255)); };
                    return art::Pixel8{b(c.r), b(c.g), b(c.b), b(c.a)};
                };
                for (const auto& f : art::smartEdgeFaults(pixel, art::kTileSize)) {
                    std::cerr << catalog.tiles()[static_cast<std::size_t>(start)].name << ": " << f << '\n';
                    ++faults;
                }
            }
            if (faults) return 1;
        }
        if (!output.empty()) art::writeTileset(catalog, output);
    } catch (const std::exception& e) {
        std::cerr << "make_default_tileset: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
