// The legend of the maplet drawings: each character becomes a floor, wall, door or object on
// its layers, with the tiles found by name.

#include "maplet_painter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "mapcore/maplets/maplet_set.h"
#include "mapcore/model/level.h"

namespace maplets {

namespace {

enum class Ground { Rock, Floor, Carpet, Water, Lava, Beneath };

// One character of the drawings. `Beneath` takes the floor of the cells around it, so a
// chair in a carpeted room stands on the carpet.
struct Glyph {
    char symbol;
    Ground ground;
    const char* object = nullptr;
    const char* marker = nullptr;
};

constexpr Glyph kLegend[] = {
    {'#', Ground::Rock},
    {'.', Ground::Floor},
    {',', Ground::Carpet},
    {'~', Ground::Water},
    {'=', Ground::Lava},
    // Doors, turned to follow the wall they sit in.
    {'D', Ground::Beneath, "Wooden Door"},
    {'I', Ground::Beneath, "Iron Door"},
    {'E', Ground::Beneath, "Double Door"},
    {'L', Ground::Beneath, "Locked Door"},
    {'N', Ground::Beneath, "Stone Door"},
    {'O', Ground::Beneath, "Open Door"},
    {'P', Ground::Beneath, "Portcullis"},
    {'A', Ground::Beneath, "Archway"},
    {'C', Ground::Beneath, "Curtain Doorway"},
    {'S', Ground::Beneath, "Secret Door", "Secret Door Marker"},
    // Ways up and down.
    {'<', Ground::Beneath, "Stairs Up"},
    {'>', Ground::Beneath, "Stairs Down"},
    {'@', Ground::Beneath, "Spiral Stairs"},
    {'H', Ground::Beneath, "Ladder"},
    // Furniture and fittings.
    {'t', Ground::Beneath, "Table"},
    {'o', Ground::Beneath, "Round Table"},
    {'h', Ground::Beneath, "Chair"},
    {'b', Ground::Beneath, "Bench"},
    {'j', Ground::Beneath, "Stool"},
    {'B', Ground::Beneath, "Bed"},
    {'U', Ground::Beneath, "Blue Bed"},
    {'c', Ground::Beneath, "Chest"},
    {'Q', Ground::Beneath, "Open Chest"},
    {'r', Ground::Beneath, "Barrel"},
    {'x', Ground::Beneath, "Crate"},
    {'k', Ground::Beneath, "Bookshelf"},
    {'d', Ground::Beneath, "Desk"},
    {'w', Ground::Beneath, "Wardrobe"},
    {'T', Ground::Beneath, "Throne"},
    {'a', Ground::Beneath, "Altar"},
    {'s', Ground::Beneath, "Statue"},
    {'p', Ground::Beneath, "Pillar"},
    {'q', Ground::Beneath, "Broken Pillar"},
    {'f', Ground::Beneath, "Fireplace"},
    {'!', Ground::Beneath, "Torch"},
    {'*', Ground::Beneath, "Brazier"},
    {'g', Ground::Beneath, "Candelabra"},
    {'V', Ground::Beneath, "Campfire"},
    {'W', Ground::Beneath, "Well"},
    {'F', Ground::Beneath, "Fountain"},
    {'Z', Ground::Beneath, "Sarcophagus"},
    {'n', Ground::Beneath, "Coffin"},
    {'v', Ground::Beneath, "Anvil"},
    {'u', Ground::Beneath, "Cauldron"},
    {'R', Ground::Beneath, "Weapon Rack"},
    {'K', Ground::Beneath, "Sacks"},
    {'l', Ground::Beneath, "Lever"},
    {'X', Ground::Beneath, "Bones"},
    {'m', Ground::Beneath, "Rubble"},
    {'G', Ground::Beneath, "Rug"},
    {'J', Ground::Beneath, "Trap Door"},
    {'0', Ground::Beneath, "Pit"},
    {'z', Ground::Beneath, "Puddle"},
    // Nature.
    {'1', Ground::Beneath, "Tree Stump"},
    {'2', Ground::Beneath, "Oak Tree"},
    {'3', Ground::Beneath, "Small Tree"},
    {'4', Ground::Beneath, "Pine Tree"},
    {'5', Ground::Beneath, "Dead Tree"},
    {'6', Ground::Beneath, "Bush"},
    {'7', Ground::Beneath, "Flowering Bush"},
    {'8', Ground::Beneath, "Boulder"},
    {'9', Ground::Beneath, "Rocks"},
    {'Y', Ground::Beneath, "Fallen Log"},
    {';', Ground::Beneath, "Mushrooms"},
    {'"', Ground::Beneath, "Tall Grass"},
    {'+', Ground::Beneath, "Flowers"},
    // Hidden markers for the game master.
    {'^', Ground::Beneath, nullptr, "Trap Marker"},
    {'$', Ground::Beneath, nullptr, "Hidden Treasure Marker"},
    {'_', Ground::Beneath, nullptr, "Pressure Plate Marker"},
    {'?', Ground::Beneath, nullptr, "Ambush Marker"},
    {'%', Ground::Beneath, nullptr, "Monster Marker"},
};

const Glyph* glyphOf(char symbol)
{
    for (const auto& g : kLegend)
        if (g.symbol == symbol) return &g;
    return nullptr;
}

constexpr int kSide = mapcore::kMapletSide;
constexpr std::uint8_t kQuarterTurn = mapcore::storedRotation(90);

class Painter {
public:
    Painter(const MapletArt& art, const TileLookup& tiles, std::span<std::uint8_t> maplet)
        : art_(art), tiles_(tiles), maplet_(maplet)
    {
    }

    void paint()
    {
        checkShape();
        std::fill(maplet_.begin(), maplet_.end(), std::uint8_t{0});
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) paintCell(c, r);
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("maplet \"" + art_.title + "\" (position " + std::to_string(art_.position) +
                                 ", number " + std::to_string(art_.number) + "): " + what);
    }

    void checkShape() const
    {
        for (int r = 0; r < kSide; ++r) {
            const auto& row = art_.rows[static_cast<std::size_t>(r)];
            if (row.size() != static_cast<std::size_t>(kSide))
                fail("row " + std::to_string(r) + " has " + std::to_string(row.size()) + " cells instead of 12");
            for (char ch : row)
                if (!glyphOf(ch)) fail(std::string("unknown character '") + ch + "' in row " + std::to_string(r));
        }
    }

    char at(int c, int r) const
    {
        if (c < 0 || r < 0 || c >= kSide || r >= kSide) return '#';
        return art_.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
    bool rock(int c, int r) const { return at(c, r) == '#'; }

    void put(int c, int r, const TileRef& tile, std::uint8_t rotation = 0, std::uint8_t effect = 0)
    {
        std::size_t slot = mapcore::mapletCellOffset(c, r) + static_cast<std::size_t>(tile.layer) * mapcore::kSlotLength;
        maplet_[slot] = static_cast<std::uint8_t>(tile.index & 0xff);
        maplet_[slot + 1] = static_cast<std::uint8_t>(tile.index >> 8);
        maplet_[slot + 2] = rotation;
        maplet_[slot + 3] = effect;
    }
    void put(int c, int r, const std::string& name, std::uint8_t rotation = 0, std::uint8_t effect = 0)
    {
        try {
            put(c, r, tiles_.require(name), rotation, effect);
        } catch (const std::runtime_error& e) {
            fail(e.what());
        }
    }

    // Rock shows as wall where it borders open ground, and all round the corridor mouths
    // (a neighbouring block's corridor may end there). Rock deeper inside stays blank, so
    // the rooms and passages read like a drawn dungeon plan.
    bool rockShowsAsWall(int c, int r) const
    {
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                int nc = c + dc, nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= kSide || nr >= kSide) continue;
                if (!rock(nc, nr)) return true;
            }
        bool onEdge = c == 0 || r == 0 || c == kSide - 1 || r == kSide - 1;
        int along = (c == 0 || c == kSide - 1) ? r : c;
        return onEdge && along >= 4 && along <= 7;
    }

    // Caves are rounded off: a rock cell that juts into open ground with two open sides
    // meeting at a corner gets a diagonal wall over floor instead of a square block. The
    // outer ring stays square, so the corridor mouths are not disturbed.
    bool paintCaveCorner(int c, int r)
    {
        if (c == 0 || r == 0 || c == kSide - 1 || r == kSide - 1) return false;
        bool n = !rock(c, r - 1), s = !rock(c, r + 1), w = !rock(c - 1, r), e = !rock(c + 1, r);
        if (n + s + w + e != 2 || n == s || w == e) return false;
        if (rock(c + (e ? 1 : -1), r + (s ? 1 : -1))) return false;
        // The diagonal tile keeps the triangle away from the open sides: masks 19 and 20
        // split along the anti-diagonal; a quarter turn moves the kept half round.
        constexpr std::uint8_t kKeepUpperLeft = 19, kKeepLowerRight = 20;
        std::uint8_t effect = s ? kKeepUpperLeft : kKeepLowerRight;
        std::uint8_t rotation = (s && e) || (n && w) ? 0 : kQuarterTurn;
        paintGround(c, r, groundBeneath(c, r));
        put(c, r, art_.wall + " Wall Diagonal", rotation, effect);
        return true;
    }

    Ground groundBeneath(int c, int r) const
    {
        int floor = 0, carpet = 0, water = 0, lava = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                char ch = at(c + dc, r + dr);
                floor += ch == '.';
                carpet += ch == ',';
                water += ch == '~';
                lava += ch == '=';
            }
        if (carpet > floor) return Ground::Carpet;
        if (floor == 0 && carpet == 0) {
            if (water > 0) return Ground::Water;
            if (lava > 0) return Ground::Lava;
        }
        return Ground::Floor;
    }

    void paintGround(int c, int r, Ground ground)
    {
        switch (ground) {
        case Ground::Rock:
            if (art_.wall == "Cave" && paintCaveCorner(c, r)) return;
            if (rockShowsAsWall(c, r)) put(c, r, art_.wall + " Wall");
            return;
        case Ground::Floor: put(c, r, art_.floor); return;
        case Ground::Carpet: put(c, r, art_.altFloor); return;
        case Ground::Water: put(c, r, "Still Water"); return;
        case Ground::Lava: put(c, r, "Lava"); return;
        case Ground::Beneath: paintGround(c, r, groundBeneath(c, r)); return;
        }
    }

    // Doors lie across the cell from left to right; one whose passage runs east-west
    // (a door in a wall running north-south) is turned a quarter.
    std::uint8_t rotationFor(const Glyph& g, int c, int r) const
    {
        std::string_view name = g.object;
        bool door = (name.find("Door") != std::string_view::npos && name != "Trap Door") || name == "Archway" ||
                    name == "Portcullis";
        if (!door) return 0;
        auto ground = [&](int x, int y) {
            const Glyph* n = glyphOf(at(x, y));
            return n->ground != Ground::Rock && (n->ground != Ground::Beneath || !n->object);
        };
        int northSouth = ground(c, r - 1) + ground(c, r + 1);
        int eastWest = ground(c - 1, r) + ground(c + 1, r);
        return eastWest > northSouth ? kQuarterTurn : 0;
    }

    void paintCell(int c, int r)
    {
        const Glyph& g = *glyphOf(at(c, r));
        paintGround(c, r, g.ground);
        if (g.object) put(c, r, g.object, rotationFor(g, c, r));
        if (g.marker) put(c, r, g.marker);
    }

    const MapletArt& art_;
    const TileLookup& tiles_;
    std::span<std::uint8_t> maplet_;
};

}  // namespace

void paintMaplet(const MapletArt& art, const TileLookup& tiles, std::span<std::uint8_t> maplet)
{
    Painter(art, tiles, maplet).paint();
}

}  // namespace maplets
