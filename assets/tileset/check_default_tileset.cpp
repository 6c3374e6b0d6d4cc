// Test of the generated default tileset, read back through the tile library as the
// programs read it:
//  - it loads, starts with the blank tile, has at least 120 tiles with names, layers
//    0..7, unique IDs issued up to LastTileId;
//  - hidden markers are flagged hidden and sit on the top layer;
//  - at least four smart groups: a flagged start tile followed by 15 members named after
//    the group, none of them flagged, all of one size;
//  - members that the smart tool can put side by side join without seams.
//
//   check_default_tileset PATH/default.vtl

#include "edge_check.h"
#include "smart_members.h"

#include "appbase/file_io.h"
#include "tilelib/tileset.h"

#include <exception>
#include <iostream>
#include <set>
#include <string>

namespace {

int failures = 0;

void expect(bool ok, const std::string& what)
{
    if (ok) return;
    std::cerr << "FAILED: " << what << '\n';
    ++failures;
}

void checkSmartGroup(const tilelib::Tileset& tileset, std::size_t start)
{
    std::string group = tileset.props(start).tileName();
    if (start + art::kSmartGroupSize > tileset.tileCount()) {
        expect(false, group + ": the group runs past the end of the tileset");
        return;
    }
    int size = tileset.image(start + 1).width();
    for (int k = 1; k < art::kSmartGroupSize; ++k) {
        const auto& props = tileset.props(start + static_cast<std::size_t>(k));
        const auto& image = tileset.image(start + static_cast<std::size_t>(k));
        std::string name = group + " " + std::to_string(k);
        expect(props.tileName() == name, "tile " + std::to_string(start + k) + " should be \"" + name + "\"");
        expect(!props.smartGroupStart(), name + " must not start a group");
        expect(props.defaultLayer() == tileset.props(start).defaultLayer(), name + " should share the group's layer");
        expect(image.width() == size && image.height() == size, name + " should be " + std::to_string(size) + " pixels square");
    }
    if (failures) return;
    auto pixel = [&](int member, int x, int y) {
        const auto& image = tileset.image(start + static_cast<std::size_t>(member));
        auto colour = image.colorRow(y);
        std::size_t i = static_cast<std::size_t>(x);
        std::uint8_t alpha = image.hasAlpha() ? image.alphaRow(y)[i] : 255;   // the full member is stored opaque
        return art::Pixel8{colour[i * 3 + 2], colour[i * 3 + 1], colour[i * 3], alpha};
    };
    for (const auto& fault : art::smartEdgeFaults(pixel, size)) expect(false, group + ": " + fault);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: check_default_tileset PATH/default.vtl\n";
        return 2;
    }
    try {
        tilelib::Tileset tileset = tilelib::Tileset::load(argv[1]);
        std::size_t count = tileset.tileCount();
        expect(count >= 120, "at least 120 tiles, found " + std::to_string(count));
        expect(tileset.header().tileCount() == count, "the header's tile count matches the tiles");
        if (count == 0) return 1;

        const auto& blank = tileset.image(0);
        expect(tileset.props(0).tileName() == "Blank" && tileset.props(0).tileId() == 1, "tile 0 is \"Blank\" with ID 1");
        expect(blank.width() == 32 && blank.colorType() == tilelib::ColorType::Rgb, "the blank tile is 32 x 32 RGB");

        std::set<int> ids;
        std::size_t groups = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const auto& p = tileset.props(i);
            std::string where = "tile " + std::to_string(i) + " \"" + p.tileName() + "\"";
            expect(!p.tileName().empty(), where + " has a name");
            expect(p.defaultLayer() >= 0 && p.defaultLayer() <= 7, where + " has a layer 0..7");
            expect(ids.insert(p.tileId()).second, where + " has a unique ID");
            expect(p.tileId() <= tileset.header().lastTileId(), where + " has an ID up to LastTileId");
            if (p.hidden()) expect(p.defaultLayer() == 7, where + " is a hidden marker on the top layer");
            if (p.smartGroupStart()) {
                ++groups;
                checkSmartGroup(tileset, i);
            }
        }
        expect(groups >= 4, "at least four smart groups, found " + std::to_string(groups));
        bool anyHidden = false;
        for (std::size_t i = 0; i < count; ++i) anyHidden = anyHidden || tileset.props(i).hidden();
        expect(anyHidden, "hidden markers are flagged hidden");
    } catch (const std::exception& e) {
        std::cerr << "FAILED: " << e.what() << '\n';
        return 1;
    }
    if (failures) return 1;
    std::cout << "default tileset OK\n";
    return 0;
}
