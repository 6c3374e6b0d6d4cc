// Writes the manual's example maps and draws its effect pictures.

#include "manual_art.h"

#include <functional>
#include <stdexcept>

#include "mapcore/maplets/maplet_set.h"
#include "mapcore/maplets/random_map.h"
#include "mapcore/model/map_file.h"
#include "mapcore/model/map_header.h"
#include "mapcore/output/image_writer.h"
#include "mapcore/render/cell_renderer.h"
#include "mapcore/render/effects.h"
#include "mapcore/tools/smart_tool.h"
#include "mapcore/util/random_source.h"

namespace manual {

namespace fs = std::filesystem;
using mapcore::TMap;

// Keeps a reference, not a copy, so the tileset has to outlive the TileNames object.
TileNames::TileNames(const tilelib::Tileset& tileset) : tileset_(tileset) {}

// Searches from index 0 upward and returns the first match, so of two tiles with the same name the
// lower index wins. Each call walks the list again.
std::uint16_t TileNames::operator()(std::string_view name) const
{
    for (std::size_t i = 0; i < tileset_.tileCount(); ++i)
        if (tileset_.props(i).tileName() == name) return static_cast<std::uint16_t>(i);
    throw std::runtime_error("the default tileset has no tile named \"" + std::string(name) + "\"");
}

// Goes through operator(), so a missing name throws here as well. The layer counts from 0, which
// is why the manual's tile list adds 1 to it.
int TileNames::defaultLayer(std::string_view name) const { return tileset_.props((*this)(name)).defaultLayer(); }

namespace {

// Layers as the default tileset files its tiles.
enum Layer { kFloor = 0, kRugs = 1, kWalls = 2, kNature = 3, kThings = 4, kMarkers = 7 };

// Switches hidden objects on, so the marker tiles of the examples get drawn; a level meant to hide
// them has to switch this off again.
TMap newLevel(const std::string& title, int id)
{
    TMap level(title);
    level.setShowHidden(true);
    level.setLevelId(static_cast<std::uint16_t>(id));
    return level;
}

// x and y 1-based, as applets and the renderer count.
void put(TMap& level, int x, int y, int layer, std::uint16_t tile, int effect = mapcore::kPlainEffect, int degrees = 0)
{
    // The level's own cells count from 0, so put(level, 1, 1, ...) writes cell 0,0. Tile, effect
    // and rotation are all written, so a second put on the same layer replaces the first one
    // completely; the other layers of the cell keep what they have.
    level.setTileIndex(x - 1, y - 1, layer, tile);
    level.setTileEffect(x - 1, y - 1, layer, static_cast<std::uint8_t>(effect));
    level.setTileRotation(x - 1, y - 1, layer, mapcore::storedRotation(degrees));
}

// Both corners belong to the rectangle: 3,3 to 11,9 covers 9 by 7 cells. The tiles get the plain
// effect and no rotation.
void fill(TMap& level, int x1, int y1, int x2, int y2, int layer, std::uint16_t tile)
{
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) put(level, x, y, layer, tile);
}

int effect(std::string_view name) { return mapcore::effectCodeNamed(name).value(); }

// The wall piece of an edge cell of the rectangle: its arms reach the walls beside it.
int wallEffect(int x, int y, int left, int top, int right, int bottom)
{
    // The corners must be tested before the edges, because a corner cell also lies on the top or
    // bottom row. In a room from 3,3 to 11,9 the cell 3,3 gets the lower right piece, whose arms
    // run right and down, while 4,3 falls through to the horizontal one.
    if (x == left && y == top) return effect("EffectMaskLowerRightSection");
    if (x == right && y == top) return effect("EffectMaskLowerLeftSection");
    if (x == left && y == bottom) return effect("EffectMaskUpperRightSection");
    if (x == right && y == bottom) return effect("EffectMaskUpperLeftSection");
    if (y == top || y == bottom) return effect("EffectMaskHorizontalSection");
    // Callers pass edge cells only, so what is left here lies on the left or right side.
    return effect("EffectMaskVerticalSection");
}

void writeMap(const fs::path& file, const std::vector<TMap>& levels)
{
    auto header = mapcore::MapHeader::forNewMap(static_cast<int>(levels.size()), 32);
    // Uses the number of levels as the last id, which fits levels numbered from 1 upward, such as
    // the three of firstRoom.
    header.setLastLevelId(static_cast<std::uint16_t>(levels.size()));
    mapcore::writeMapFile(file, header, levels);
}

// The room of the getting-started chapter, in the three steps the chapter takes.
std::vector<TMap> firstRoom(const TileNames& tile)
{
    // The render jobs for this map show columns 2 to 12 and rows 2 to 10, one cell of margin
    // around the room. Moving or resizing it means changing those regions in writeExampleMaps too.
    const int left = 3, top = 3, right = 11, bottom = 9;
    TMap floor = newLevel("Floor", 1);
    fill(floor, left, top, right, bottom, kFloor, tile("Flagstone Floor"));

    // Each step starts as a copy of the one before, so the floor shows up unchanged under the
    // walls. The copy also carries the title and id, hence the two calls that follow.
    TMap walls = floor;
    walls.setTitle("Walls");
    walls.setLevelId(2);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (x == left || x == right || y == top || y == bottom)
                put(walls, x, y, kWalls, tile("Stone Wall Section"), wallEffect(x, y, left, top, right, bottom));

    TMap furnished = walls;
    furnished.setTitle("Furnished");
    furnished.setLevelId(3);
    // Column 7 for walls at 3 and 11, the middle of the bottom wall.
    const int doorX = (left + right) / 2;
    // Tile 0 is the blank tile, so this takes the wall piece out of the doorway. The door goes on
    // another layer and would otherwise stand on top of the wall.
    put(furnished, doorX, bottom, kWalls, 0);
    put(furnished, doorX, bottom, kThings, tile("Wooden Door"));
    put(furnished, 7, 5, kRugs, tile("Rug"));
    put(furnished, 7, 5, kThings, tile("Table"));
    put(furnished, 6, 5, kThings, tile("Chair"), mapcore::kPlainEffect, 270);
    put(furnished, 8, 5, kThings, tile("Chair"), mapcore::kPlainEffect, 90);
    put(furnished, 4, 4, kThings, tile("Chest"));
    put(furnished, 10, 4, kThings, tile("Bookshelf"));
    put(furnished, 4, 8, kThings, tile("Barrel"));
    put(furnished, 10, 8, kThings, tile("Torch"));
    return {floor, walls, furnished};
}

// One cell growing layer by layer.
std::vector<TMap> layerStack(const TileNames& tile)
{
    // The loops start one column later each time, so column 1 has the floor alone, column 2 adds
    // the rug, column 3 the table and column 4 the marker. Read from left to right, the row shows
    // one cell being built up.
    TMap level = newLevel("Layers", 1);
    for (int x = 1; x <= 4; ++x) put(level, x, 1, kFloor, tile("Flagstone Floor"));
    for (int x = 2; x <= 4; ++x) put(level, x, 1, kRugs, tile("Rug"));
    for (int x = 3; x <= 4; ++x) put(level, x, 1, kThings, tile("Round Table"));
    put(level, 4, 1, kMarkers, tile("Hidden Treasure Marker"));
    return {level};
}

std::vector<TMap> rotations(const TileNames& tile)
{
    TMap level = newLevel("Rotation", 1);
    const int angles[] = {0, 45, 90, 180, 270};
    // One angle to a column, so 180 degrees lands in column 4. The count must agree with the
    // length of the array and with the five columns of the render job.
    for (int i = 0; i < 5; ++i) {
        put(level, i + 1, 1, kFloor, tile("Wooden Planks"));
        put(level, i + 1, 1, kThings, tile("Chair"), mapcore::kPlainEffect, angles[i]);
    }
    return {level};
}

// The water group after one click, after a second click two cells to the right, and a
// lake of several clicks; a forest beside it.
std::vector<TMap> smartAreas(const TileNames& tile)
{
    const int water = tile("Water"), forest = tile("Forest");
    // Takes the layer from the group's first tile in the tileset. Only water and forest are told
    // apart: any other start tile would be put on the forest's layer.
    auto click = [&](TMap& level, int start, int x, int y) {
        mapcore::placeSmartGroup(level, x, y, {start, tile.defaultLayer(start == water ? "Water" : "Forest"),
                                               mapcore::kPlainEffect});
    };
    std::vector<TMap> levels;
    // Each level starts empty and repeats the earlier clicks before adding its own, so the
    // pictures build on one another: one click, then two, then seven, of which three are forest.
    for (int step = 0; step < 3; ++step) {
        TMap level = newLevel("Smart " + std::to_string(step + 1), step + 1);
        level.setBackground(tile("Grass"));
        click(level, water, 4, 4);
        if (step >= 1) click(level, water, 6, 4);
        if (step >= 2) {
            click(level, water, 5, 6);
            click(level, water, 3, 6);
            click(level, forest, 9, 3);
            click(level, forest, 9, 5);
            click(level, forest, 11, 4);
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

std::vector<TMap> smartMembers(const TileNames& tile)
{
    TMap level = newLevel("Members", 1);
    level.setBackground(tile("Grass"));
    // Relies on the sixteen members of a smart group lying one after another from its start tile:
    // the third member is Forest + 2 and goes to column 3. The tile list of the manual counts
    // groups the same way.
    for (int k = 0; k < 16; ++k) put(level, k + 1, 1, kNature, static_cast<std::uint16_t>(tile("Forest") + k));
    return {level};
}

// A hidden marker shown and not shown.
std::vector<TMap> hiddenTiles(const TileNames& tile)
{
    TMap shown = newLevel("Shown", 1);
    fill(shown, 1, 1, 4, 2, kFloor, tile("Dark Flagstones"));
    put(shown, 2, 1, kMarkers, tile("Trap Marker"));
    put(shown, 3, 2, kMarkers, tile("Monster Marker"));
    put(shown, 4, 1, kThings, tile("Chest"));
    // Copied after all tiles are placed, so both pictures have the same cells and differ only in
    // whether hidden objects are shown.
    TMap notShown = shown;
    notShown.setTitle("Not shown");
    notShown.setShowHidden(false);
    return {shown, notShown};
}

std::vector<TMap> backgroundTile(const TileNames& tile)
{
    TMap level = newLevel("Background", 1);
    // No floor tiles are put down; the grass around the four objects comes from the background
    // setting alone.
    level.setBackground(tile("Grass"));
    put(level, 2, 2, kNature, tile("Oak Tree"));
    put(level, 5, 3, kNature, tile("Pine Tree"));
    put(level, 7, 2, kNature, tile("Boulder"));
    put(level, 3, 4, kNature, tile("Flowers"));
    return {level};
}

// Every tile of the tileset, sixteen to a row, as the palette would show them.
std::vector<TMap> tilesetOverview(const tilelib::Tileset& tileset)
{
    TMap level = newLevel("Tiles", 1);
    // Starts at 1 because tile 0 is blank, which leaves the first cell of the picture empty.
    for (std::size_t i = 1; i < tileset.tileCount(); ++i) {
        // Tile 17 goes to column 2 of row 2. The index itself decides the place, so a tile's
        // number can be worked out from the picture.
        int x = static_cast<int>(i % 16) + 1, y = static_cast<int>(i / 16) + 1;
        // Tiles whose row would lie below the map's edge are left out.
        if (y <= mapcore::kMapSize) put(level, x, y, kFloor, static_cast<std::uint16_t>(i));
    }
    return {level};
}

std::vector<TMap> randomLevel(const std::string& mapletSet)
{
    auto set = mapcore::MapletSet::load(mapletSet);
    mapcore::RandomSource random;
    // A fixed seed makes each build draw the same numbers, so the picture doesn't change from run
    // to run.
    random.seed(20260612);
    TMap level = newLevel("Random", 1);
    mapcore::applyLayout(level, set, mapcore::randomLayout(random));
    TMap maplet = newLevel("Maplet", 2);
    // The second level shows a single maplet by itself: number 1 of position 1.
    auto cells = set.maplet(1, 1);
    for (int c = 0; c < mapcore::kMapletSide; ++c)
        for (int r = 0; r < mapcore::kMapletSide; ++r)
            for (int layer = 0; layer < mapcore::kLayerCount; ++layer) {
                // A maplet cell holds four bytes per layer: tile low byte, tile high byte, half
                // the rotation in degrees, effect. Tile 300 is stored as 44 and 1, giving 44 +
                // 256; a stored rotation of 45 is passed on as 90 degrees.
                std::size_t slot = mapcore::mapletCellOffset(c, r) + 4 * layer;
                put(maplet, c + 1, r + 1, layer, static_cast<std::uint16_t>(cells[slot] | (cells[slot + 1] << 8)),
                    cells[slot + 3], cells[slot + 2] * 2);
            }
    return {level, maplet};
}

}  // namespace

std::vector<RenderJob> writeExampleMaps(const tilelib::Tileset& tileset, const std::string& mapletSet,
                                        const fs::path& folder)
{
    fs::create_directories(folder);
    TileNames tile(tileset);
    // A tile name the tileset lacks throws out of these calls. The maps written so far stay in the
    // folder, but no list of jobs is returned.
    writeMap(folder / "first_room.map", firstRoom(tile));
    writeMap(folder / "layers.map", layerStack(tile));
    writeMap(folder / "rotation.map", rotations(tile));
    writeMap(folder / "smart.map", smartAreas(tile));
    writeMap(folder / "smart_members.map", smartMembers(tile));
    writeMap(folder / "hidden.map", hiddenTiles(tile));
    writeMap(folder / "background.map", backgroundTile(tile));
    writeMap(folder / "tileset.map", tilesetOverview(tileset));
    writeMap(folder / "random.map", randomLevel(mapletSet));
    // Rounds up so that a partly filled last row is still in the picture: 33 tiles need 3 rows, 32
    // need 2.
    const int overviewRows = static_cast<int>((tileset.tileCount() + 15) / 16);
    // Levels count from 0 in the order they were written, while columns and rows count from 1 and
    // include both ends. The job for room_walls.png takes the second level of first_room.map, 11
    // by 9 cells at 32 pixels, so 352 by 288. File names here must match the writeMap calls above.
    return {
        {"first_room.map", 0, 2, 2, 12, 10, 32, "room_floor.png"},
        {"first_room.map", 1, 2, 2, 12, 10, 32, "room_walls.png"},
        {"first_room.map", 2, 2, 2, 12, 10, 32, "room_furnished.png"},
        {"layers.map", 0, 1, 1, 4, 1, 64, "layer_stack.png"},
        {"rotation.map", 0, 1, 1, 5, 1, 64, "rotation.png"},
        {"smart.map", 0, 1, 1, 8, 7, 32, "smart_one_click.png"},
        {"smart.map", 1, 1, 1, 8, 7, 32, "smart_two_clicks.png"},
        {"smart.map", 2, 1, 1, 12, 8, 32, "smart_lake.png"},
        {"smart_members.map", 0, 1, 1, 16, 1, 32, "smart_members.png"},
        {"hidden.map", 0, 1, 1, 4, 2, 48, "hidden_shown.png"},
        {"hidden.map", 1, 1, 1, 4, 2, 48, "hidden_not_shown.png"},
        {"background.map", 0, 1, 1, 8, 5, 32, "background.png"},
        {"tileset.map", 0, 1, 1, 16, overviewRows, 32, "default_tileset.png"},
        {"random.map", 0, 1, 1, 72, 72, 8, "random_level.png"},
        {"random.map", 1, 1, 1, 12, 12, 16, "maplet.png"},
    };
}

std::string renderList(const std::vector<RenderJob>& jobs)
{
    // The walls of the first room become "first_room.map 1 2,2,12,10 32 room_walls.png". Blanks
    // separate the fields, so neither file name may contain one.
    std::string text;
    for (const auto& j : jobs)
        text += j.map + " " + std::to_string(j.level) + " " + std::to_string(j.x1) + "," + std::to_string(j.y1) + "," +
                std::to_string(j.x2) + "," + std::to_string(j.y2) + " " + std::to_string(j.cell) + " " + j.picture +
                "\n";
    return text;
}

void drawEffectPictures(const tilelib::Tileset& tileset, const fs::path& folder)
{
    fs::create_directories(folder);
    TileNames tile(tileset);
    mapcore::CellRenderer renderer;
    renderer.setTileset(&tileset);
    constexpr int kCell = 64;
    for (const auto& e : mapcore::kEffects) {
        // A tile that shows what the family does: furniture is placed, walls are masked,
        // a carpet turns transparent over the floor, a fountain is zoomed.
        const char* sample = "Chest";
        // Effects of the Position and Tiled families match none of these tests and keep the chest.
        if (e.family == mapcore::EffectFamily::Mask) sample = "Brick Wall";
        if (e.family == mapcore::EffectFamily::Transparency) sample = "Red Carpet";
        if (e.family == mapcore::EffectFamily::Zoom) sample = "Fountain";
        // A fresh level for each effect, so nothing of the previous sample shows through.
        TMap level = newLevel("Effect", 1);
        level.setBackground(tile("Sandstone Slabs"));
        put(level, 1, 1, kThings, tile(sample), e.code);
        // The region counts from 0 and includes both ends, so it is the single cell that put
        // addressed as 1,1.
        auto picture = renderer.renderRegion(level, 0, 0, 0, 0, kCell);
        // The manual's effect table builds the same file name from the code, so the two have to
        // change together.
        mapcore::writeImage(picture, folder / ("effect_" + std::to_string(e.code) + ".png"), mapcore::ImageFormat::Png);
    }
}

}  // namespace manual
