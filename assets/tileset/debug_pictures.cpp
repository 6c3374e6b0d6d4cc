// Draws the contact sheet, the test scenes and the zoomed tiles used to look at the default
// tileset while painting it.

#include "debug_pictures.h"

#include "png_writer.h"
#include "smart_members.h"
#include "tile_catalog.h"

#include <array>
#include <cctype>
#include <tuple>
#include <iostream>
#include <string>

namespace art {
namespace {

// 3 x 5 digits, one row per 3 bits.
constexpr std::array<std::array<int, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// Draws the decimal digits from left to right with x, y as the top left corner. The value must not
// be negative, because a minus sign has no entry in kDigits.
void drawNumber(Canvas& c, int x, int y, int value, int scale)
{
    std::string text = std::to_string(value);
    for (char ch : text) {
        const auto& glyph = kDigits[static_cast<std::size_t>(ch - '0')];
        // Bit value 4 is the left column, 2 the middle and 1 the right. The second row of the
        // digit 1 is 6, so it paints the left and middle columns.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[static_cast<std::size_t>(row)] & (4 >> col))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            c.set(x + col * scale + sx, y + row * scale + sy, hex(0x202020));
        // Three columns of digit and one blank column, so at scale 2 the next digit starts 8
        // pixels further on.
        x += 4 * scale;
    }
}

// Paints squares of 8 pixels in two light greys, so that the transparent parts of a tile blended
// on top stay recognisable.
void checkerboard(Canvas& c, int x0, int y0, int size)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            c.set(x0 + x, y0 + y, ((x / 8 + y / 8) % 2) ? hex(0xD8D8D8) : hex(0xF4F4F4));
}

// Which pixels of a tile the map keeps under a wall-section or diagonal mask.
bool keeps(int effect, int col, int row, int size)
{
    // For a size of 64, s is 21 and far is 42: the centre covers 22..41 in both directions and
    // each arm runs from the centre to one edge. The four corner blocks belong to no arm, so the
    // section masks always drop them.
    int s = size / 3, far = size - 1 - s;
    bool centreCol = col > s && col < far, centreRow = row > s && row < far;
    bool up = row <= s && centreCol, down = row >= far && centreCol;
    bool left = col <= s && centreRow, right = col >= far && centreRow;
    bool centre = centreCol && centreRow;
    switch (effect) {
    // Effects 19 and 20 split the tile along the diagonal from bottom left to top right. The
    // diagonal itself goes to 19, so together the two keep each pixel exactly once.
    case 19: return row + col < size;
    case 20: return row + col > size - 1;
    // Effect 23 is the full cross, 24 and 25 are the straight pieces, 26 to 29 have three arms and
    // 30 to 33 are the corners with two.
    case 23: return centre || up || down || left || right;
    case 24: return centre || left || right;
    case 25: return centre || up || down;
    case 26: return centre || up || left || right;
    case 27: return centre || down || left || right;
    case 28: return centre || up || down || left;
    case 29: return centre || up || down || right;
    case 30: return centre || up || left;
    case 31: return centre || up || right;
    case 32: return centre || down || left;
    case 33: return centre || down || right;
    default: return true;
    }
}

// One tile in a scene, positioned in cells rather than pixels. The order of a list of these
// matters, because later ones are painted over earlier ones.
struct Placement {
    int col, row;
    std::string name;
    // keeps() has no case for 0, so the whole tile is drawn.
    int effect = 0;
};

// Returns a pointer into the catalog's tiles, the first match if a name occurs twice. A missing
// name is reported and gives nullptr; callers then leave that tile out and still write the
// picture.
const TileArt* find(const TileCatalog& catalog, const std::string& name)
{
    for (const auto& t : catalog.tiles())
        if (t.name == name) return &t;
    std::cerr << "scene: no tile named \"" << name << "\"\n";
    return nullptr;
}

// ox and oy are a pixel offset added to the cell position. Pixels are blended, so what was placed
// in the cell before shows through transparent parts, and pixels outside the mask are left
// untouched.
void place(Canvas& scene, int ox, int oy, const TileArt& tile, int col, int row, int effect)
{
    const int n = kTileSize;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (keeps(effect, x, y, n)) scene.blend(ox + col * n + x, oy + row * n + y, tile.image.at(x, y));
}

// A patch laid out from a grid of corner values, the way the smart tool's pieces fit:
// each cell holds the member whose quarters match its four corners.
void smartPatch(Canvas& scene, int ox, int oy, const TileCatalog& catalog, const std::string& group, const std::string& ground,
                const std::vector<std::string>& corners)
{
    // Corners lie between cells, so there is one more of them than cells each way: 8 strings of 9
    // characters make 7 rows of 8 cells. The list must not be empty, and no string may be shorter
    // than the first.
    int rows = static_cast<int>(corners.size()) - 1, cols = static_cast<int>(corners[0].size()) - 1;
    const TileArt* floor = find(catalog, ground);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (floor) place(scene, ox, oy, *floor, c, r, 0);
            // Each corner marked # sets the bit of the quarter it touches. With the corners ".."
            // above and ".#" below, q is kSE alone, which selects the member filled only in its
            // lower right quarter.
            unsigned q = (corners[r][c] == '#' ? kNW : 0) | (corners[r][c + 1] == '#' ? kNE : 0) |
                         (corners[r + 1][c] == '#' ? kSW : 0) | (corners[r + 1][c + 1] == '#' ? kSE : 0);
            // Starts at 1 because member 0 is the tile that starts the group, not one of the
            // numbered pieces. A cell whose quarters match no member shows only the ground.
            for (int k = 1; k < kSmartGroupSize; ++k)
                if (kMemberQuarters[static_cast<std::size_t>(k)] == q)
                    if (const TileArt* t = find(catalog, group + " " + std::to_string(k))) place(scene, ox, oy, *t, c, r, 0);
        }
}

}  // namespace

void writeContactSheet(const TileCatalog& catalog, const std::filesystem::path& path)
{
    // The 18 extra rows hold a margin of 4 above the tile, a gap of 3, digits 10 high and 1 spare
    // row.
    const int cols = 12, cellW = kTileSize + 8, cellH = kTileSize + 18;
    // Cell 0 stands for the blank tile, which the catalog does not hold. Catalog entry i - 1 is
    // therefore tileset index i, and the printed numbers are tileset indexes.
    int count = catalog.size() + 1;
    // Rounds up, so 25 cells take 3 rows of 12.
    int rows = (count + cols - 1) / cols;
    Canvas sheet(cols * cellW, rows * cellH);
    sheet.fill(hex(0xFFFFFF));
    for (int i = 0; i < count; ++i) {
        int x = (i % cols) * cellW + 4, y = (i / cols) * cellH + 4;
        checkerboard(sheet, x, y, kTileSize);
        if (i > 0) {
            const Canvas& img = catalog.tiles()[static_cast<std::size_t>(i - 1)].image;
            for (int py = 0; py < kTileSize; ++py)
                for (int px = 0; px < kTileSize; ++px) sheet.blend(x + px, y + py, img.at(px, py));
        }
        drawNumber(sheet, x, y + kTileSize + 3, i, 2);
    }
    writePng(path, sheet);
}

void writeTestScenes(const TileCatalog& catalog, const std::filesystem::path& path)
{
    const int n = kTileSize;
    // Puts the suffix between stem and extension: "scenes.png" with "room" becomes
    // "scenes_room.png" in the same folder. Only such siblings are written, never the given path
    // itself.
    auto sibling = [&](const std::string& suffix) {
        std::filesystem::path p = path;
        p.replace_filename(path.stem().string() + "_" + suffix + ".png");
        return p;
    };
    // Each group over its ground, laid from a grid of corner values.
    std::vector<std::string> blob = {
        ".........", "..##.....", ".####..#.", ".#####.#.", "..####...", "...#.##..", "..#..##..", ".........",
    };
    std::vector<std::string> wide = {
        "..........", ".######...", ".#######..", ".##...##..", ".##.#.###.", ".##...##..", "..#####...", "..........",
    };
    // The tuples point at blob and wide instead of copying them, so both grids must stay alive for
    // the whole loop.
    for (auto [group, ground, corners] : std::vector<std::tuple<std::string, std::string, std::vector<std::string>*>>{
             {"Forest", "Grass", &blob}, {"Water", "Sand", &wide}, {"Mountains", "Grass", &wide}, {"Swamp", "Dirt", &blob}}) {
        int rows = static_cast<int>(corners->size()) - 1, cols = static_cast<int>((*corners)[0].size()) - 1;
        Canvas scene(n * cols, n * rows);
        smartPatch(scene, 0, 0, catalog, group, ground, *corners);
        std::string lower = group;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        writePng(sibling(lower), scene);
    }

    // A small room: floor, walls under the section masks, a door and furniture.
    Canvas room(n * 9, n * 7);
    room.fill(hex(0xFFFFFF));
    std::vector<Placement> items;
    // The floor goes in first, since the list is painted in order and would otherwise cover the
    // walls and furniture.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 9; ++c) items.push_back({c, r, c < 5 ? "Flagstone Floor" : "Wooden Planks"});
    // Columns 0 and 8 are left to the corner pieces below, and column 4 of the bottom wall stays
    // free for the door.
    for (int c = 1; c < 8; ++c) {
        items.push_back({c, 0, "Stone Wall Section", 24});
        if (c != 4) items.push_back({c, 6, "Stone Wall Section", 24});
    }
    for (int r = 1; r < 6; ++r) {
        items.push_back({0, r, "Stone Wall Section", 25});
        items.push_back({8, r, "Stone Wall Section", 25});
        // Row 3 is skipped to leave a passage through the partition.
        if (r != 3) items.push_back({5, r, "Brick Wall Section", 25});
    }
    // Painted over the straight stone sections already in these cells. Effect 27 adds an arm down
    // and 26 an arm up, to meet the partition in column 5.
    items.push_back({5, 0, "Brick Wall Section", 27});
    items.push_back({5, 6, "Brick Wall Section", 26});
    // Each corner keeps the two arms that point at its neighbours: effect 33 at the top left has
    // arms down and right.
    items.push_back({0, 0, "Stone Wall Section", 33});
    items.push_back({8, 0, "Stone Wall Section", 32});
    items.push_back({0, 6, "Stone Wall Section", 31});
    items.push_back({8, 6, "Stone Wall Section", 30});
    items.push_back({4, 6, "Wooden Door"});
    items.push_back({1, 1, "Stone Wall Diagonal", 19});
    for (auto [c, r, name] : std::vector<std::tuple<int, int, std::string>>{
             {2, 2, "Table"}, {2, 1, "Chair"}, {3, 3, "Barrel"}, {1, 4, "Chest"}, {3, 4, "Crate"}, {6, 1, "Bed"},
             {7, 2, "Bookshelf"}, {6, 4, "Rug"}, {7, 5, "Fireplace"}, {4, 1, "Torch"}, {2, 5, "Rubble"}, {6, 3, "Trap Marker"}})
        items.push_back({c, r, name});
    for (const auto& p : items)
        if (const TileArt* t = find(catalog, p.name)) place(room, 0, 0, *t, p.col, p.row, p.effect);
    writePng(sibling("room"), room);

    // Every wall material under every section mask and both diagonal masks, on a floor.
    const std::vector<std::string> materials = {"Stone", "Brick", "Dungeon", "Cave", "Log"};
    // One column per effect, in this order; the last, 0, shows the wall without a mask.
    const std::vector<int> effects = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 19, 20, 0};
    const int gap = 12;
    Canvas walls((n + gap) * static_cast<int>(effects.size()), (n + gap) * static_cast<int>(materials.size()));
    walls.fill(hex(0xFFFFFF));
    const TileArt* floor = find(catalog, "Sand");
    for (std::size_t r = 0; r < materials.size(); ++r)
        for (std::size_t e = 0; e < effects.size(); ++e) {
            int col = static_cast<int>(e), row = static_cast<int>(r);
            // The offset grows with the cell, so column 2 starts at 2 * n + 24 and the gaps stay
            // white.
            if (floor) place(walls, col * gap, row * gap, *floor, col, row, 0);
            int effect = effects[e];
            // The mask decides which variant of the material is looked up: diagonal, whole wall or
            // section.
            std::string suffix = effect == 19 || effect == 20 ? " Wall Diagonal" : (effect == 0 ? " Wall" : " Wall Section");
            if (const TileArt* t = find(catalog, materials[r] + suffix)) place(walls, col * gap, row * gap, *t, col, row, effect);
        }
    writePng(sibling("walls"), walls);
}

void writeZoom(const TileCatalog& catalog, const std::vector<int>& indexes, const std::filesystem::path& path)
{
    // Three screen pixels per tile pixel, plus a white border of 3 on each side.
    const int scale = 3, side = kTileSize * scale + 6;
    Canvas out(side * static_cast<int>(indexes.size()), side);
    out.fill(hex(0xFFFFFF));
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        int index = indexes[k];
        // Index 0 is the blank tile, which has no catalog entry. It and indexes past the end leave
        // their place white, so the other tiles keep their positions.
        if (index < 1 || index > catalog.size()) continue;
        const Canvas& img = catalog.tiles()[static_cast<std::size_t>(index - 1)].image;
        for (int y = 0; y < kTileSize * scale; ++y)
            for (int x = 0; x < kTileSize * scale; ++x) {
                int ox = static_cast<int>(k) * side + 3 + x, oy = 3 + y;
                // Squares of 24 magnified pixels are 8 tile pixels wide, as on the contact sheet.
                out.set(ox, oy, ((x / 24 + y / 24) % 2) ? hex(0xD8D8D8) : hex(0xF4F4F4));
                // Integer division repeats each tile pixel as a 3 x 3 block, without smoothing.
                out.blend(ox, oy, img.at(x / scale, y / scale));
            }
    }
    writePng(path, out);
}

}  // namespace art
