// Lays a smart group's patch around a cell and upgrades the members already beside it.

#include "smart_tool.h"

#include <array>

namespace mapcore {
namespace {

// Paints a 3 x 3 patch of a smart group by treating each member tile as a set of covered quarters.
// The centre becomes the full tile, then the four sides and the four corners are picked so that
// their covered quarters meet those of the cells around the patch. SmartRun reads and writes the
// level directly, so each step sees what earlier steps placed; the sides must be settled before
// the corners, which look at them. Cells two steps away are only read, never changed.
enum Quarter : unsigned { NW = 1, NE = 2, SW = 4, SE = 8 };

// The quarters of a cell that each member's area covers.
constexpr std::array<unsigned, 16> kCoverage = {
    0,                // 0: the start tile, never placed
    NW | NE,          // 1: upper half
    SW | SE,          // 2: lower half
    NW | SW,          // 3: left half
    NE | SE,          // 4: right half
    SW,               // 5: outer corners
    NW,               // 6
    NE,               // 7
    SE,               // 8
    NW | NE | SE,     // 9: inner corners
    NE | SW | SE,     // 10
    NW | NE | SW,     // 11
    NW | SW | SE,     // 12
    NW | NE | SW | SE,  // 13: full
    NW | SE,          // 14: opposite corners
    NE | SW,          // 15
};

// This is also the answer for cells outside the map, see member().
constexpr int kFull = 13;
constexpr int kNoMember = -1;

class SmartRun {
public:
    SmartRun(TMap& level, const SmartPlacement& p) : level_(level), p_(p) {}

    static bool inside(int c, int r) { return c >= 1 && c <= kMapSize && r >= 1 && r <= kMapSize; }

    int member(int c, int r) const
    {
        // Treating the outside as full lets an area run on to the map's edge. For a centre at y =
        // 2, the side in row 1 sees row 0 as covered and becomes 13 instead of the lower half 2.
        if (!inside(c, r)) return kFull;
        int k = static_cast<int>(level_.tileIndex(c - 1, r - 1, p_.slot)) - p_.startTile;
        // The start tile itself (k = 0) and tiles of other groups count as no member, so they
        // cover nothing.
        return k >= 1 && k <= 15 ? k : kNoMember;
    }

    bool covers(int c, int r, unsigned quarter) const
    {
        int k = member(c, r);
        // The test for kNoMember must come first, because -1 cannot index the table.
        return k != kNoMember && (kCoverage[k] & quarter);
    }
    bool has(int c, int r, unsigned a, unsigned b) const { return covers(c, r, a) && covers(c, r, b); }
    bool hasNot(int c, int r, unsigned a, unsigned b) const { return covers(c, r, a) && !covers(c, r, b); }

    void put(int c, int r, int k)
    {
        // Patch cells beyond the edge are dropped, so callers need not clip the patch.
        if (!inside(c, r)) return;
        // Indexes are 16 bits wide in the level; the rotation already there stays.
        level_.setTileIndex(c - 1, r - 1, p_.slot, static_cast<std::uint16_t>(p_.startTile + k));
        level_.setTileEffect(c - 1, r - 1, p_.slot, static_cast<std::uint8_t>(p_.effect));
    }

private:
    TMap& level_;
    const SmartPlacement& p_;
};

// Each side starts as the half facing the centre and grows if the cell beyond it covers quarters
// on their shared edge. Above the centre, that is 2 (SW and SE); a neighbour covering only SW adds
// NW and gives 12, one covering only SE adds NE and gives 10, and one covering both gives 13. The
// conditions exclude each other, and the cells they read are not written here.
void placeCentreAndSides(SmartRun& s, int x, int y)
{
    s.put(x, y, 13);
    s.put(x, y - 1, 2);
    if (s.has(x, y - 2, SW, SE)) s.put(x, y - 1, 13);
    if (s.hasNot(x, y - 2, SW, SE)) s.put(x, y - 1, 12);
    if (s.hasNot(x, y - 2, SE, SW)) s.put(x, y - 1, 10);
    s.put(x + 1, y, 3);
    if (s.has(x + 2, y, NW, SW)) s.put(x + 1, y, 13);
    if (s.hasNot(x + 2, y, NW, SW)) s.put(x + 1, y, 11);
    if (s.hasNot(x + 2, y, SW, NW)) s.put(x + 1, y, 12);
    s.put(x, y + 1, 1);
    if (s.has(x, y + 2, NW, NE)) s.put(x, y + 1, 13);
    if (s.hasNot(x, y + 2, NW, NE)) s.put(x, y + 1, 11);
    if (s.hasNot(x, y + 2, NE, NW)) s.put(x, y + 1, 9);
    s.put(x - 1, y, 4);
    if (s.has(x - 2, y, NE, SE)) s.put(x - 1, y, 13);
    if (s.hasNot(x - 2, y, NE, SE)) s.put(x - 1, y, 9);
    if (s.hasNot(x - 2, y, SE, NE)) s.put(x - 1, y, 10);
}

// Later puts override earlier ones, so the order of the tests is part of the rule. The corner
// starts as 8, just the SE quarter touching the centre. The two sides can each extend it to a
// half, and cells outside the patch can then add or withhold the NW quarter.
void placeUpperLeft(SmartRun& s, int x, int y)
{
    const int px = x - 1, py = y - 1;
    s.put(px, py, 8);
    // The side above the centre covers its left quarters only if it became 12 or 13; the corner
    // then needs its whole right half. If the cell above covers both lower quarters and the left
    // one only NE, NW is added as well, giving 9.
    if (s.has(x, y - 1, NW, SW)) {
        s.put(px, py, 4);
        if (s.has(x - 1, y - 2, SW, SE) && s.hasNot(x - 2, y - 1, NE, SE)) s.put(px, py, 9);
    }
    if (s.has(x - 1, y, NW, NE)) {
        s.put(px, py, 2);
        if (s.has(x - 2, y - 1, NE, SE) && s.hasNot(x - 1, y - 2, SW, SE)) s.put(px, py, 12);
    }
    // When both sides reach the corner it is filled, replacing either half chosen above. If both
    // outer cells cover only SE on the shared edge, NW stays open and the result is 10.
    if (s.has(x, y - 1, NW, SW) && s.has(x - 1, y, NW, NE)) {
        s.put(px, py, 13);
        if (s.hasNot(x - 2, y - 1, SE, NE) && s.hasNot(x - 1, y - 2, SE, SW)) s.put(px, py, 10);
    }
    // Reading the member back shows that no side extended the corner. With, say, 7 to the left and
    // 5 above, both neighbours touch NW, so 8 becomes 14, two opposite quarters. Off the map the
    // member reads as 13 and this is skipped.
    if (s.member(px, py) == 8 && s.hasNot(x - 2, y - 1, NE, SE) && s.hasNot(x - 1, y - 2, SW, SE)) s.put(px, py, 14);
}

// The same scheme as the upper-left corner, mirrored: the start is SW (5), the halves are 3 and 2,
// and the quarter in question is NE. Adding it gives 11 or 10, leaving it out of the full tile
// gives 12, and a diagonal contact gives 15.
void placeUpperRight(SmartRun& s, int x, int y)
{
    const int qx = x + 1, qy = y - 1;
    s.put(qx, qy, 5);
    if (s.has(x, y - 1, NE, SE)) {
        s.put(qx, qy, 3);
        if (s.has(x + 1, y - 2, SW, SE) && s.hasNot(x + 2, y - 1, NW, SW)) s.put(qx, qy, 11);
    }
    if (s.has(x + 1, y, NW, NE)) {
        s.put(qx, qy, 2);
        if (s.has(x + 2, y - 1, NW, SW) && s.hasNot(x + 1, y - 2, SE, SW)) s.put(qx, qy, 10);
    }
    if (s.has(x, y - 1, NE, SE) && s.has(x + 1, y, NW, NE)) {
        s.put(qx, qy, 13);
        if (s.hasNot(x + 2, y - 1, SW, NW) && s.hasNot(x + 1, y - 2, SW, SE)) s.put(qx, qy, 12);
    }
    if (s.member(qx, qy) == 5 && s.hasNot(x + 2, y - 1, NW, SW) && s.hasNot(x + 1, y - 2, SE, SW)) s.put(qx, qy, 15);
}

// Here the corner starts as NW (6), and SE is the quarter farthest from the centre. It is added to
// the halves as 12 or 9, left out of the full tile as 11, and joined diagonally as 14.
void placeLowerRight(SmartRun& s, int x, int y)
{
    const int rx = x + 1, ry = y + 1;
    s.put(rx, ry, 6);
    if (s.has(x, y + 1, NE, SE)) {
        s.put(rx, ry, 3);
        if (s.hasNot(x + 2, y + 1, SW, NW) && s.has(x + 1, y + 2, NW, NE)) s.put(rx, ry, 12);
    }
    if (s.has(x + 1, y, SW, SE)) {
        s.put(rx, ry, 1);
        if (s.has(x + 2, y + 1, NW, SW) && s.hasNot(x + 1, y + 2, NE, NW)) s.put(rx, ry, 9);
    }
    if (s.has(x, y + 1, NE, SE) && s.has(x + 1, y, SW, SE)) {
        s.put(rx, ry, 13);
        if (s.hasNot(x + 2, y + 1, NW, SW) && s.hasNot(x + 1, y + 2, NW, NE)) s.put(rx, ry, 11);
    }
    if (s.member(rx, ry) == 6 && s.hasNot(x + 2, y + 1, SW, NW) && s.hasNot(x + 1, y + 2, NE, NW)) s.put(rx, ry, 14);
}

// Here the corner starts as NE (7), and SW is the outer quarter: 10 or 11 with it added to a half,
// 9 for the full tile without it, 15 for the diagonal pair.
void placeLowerLeft(SmartRun& s, int x, int y)
{
    const int sx = x - 1, sy = y + 1;
    s.put(sx, sy, 7);
    if (s.has(x, y + 1, NW, SW)) {
        s.put(sx, sy, 4);
        if (s.has(x - 1, y + 2, NW, NE) && s.hasNot(x - 2, y + 1, SE, NE)) s.put(sx, sy, 10);
    }
    if (s.has(x - 1, y, SW, SE)) {
        s.put(sx, sy, 1);
        if (s.hasNot(x - 1, y + 2, NW, NE) && s.has(x - 2, y + 1, NE, SE)) s.put(sx, sy, 11);
    }
    if (s.has(x, y + 1, NW, SW) && s.has(x - 1, y, SW, SE)) {
        s.put(sx, sy, 13);
        if (s.hasNot(x - 2, y + 1, NE, SE) && s.hasNot(x - 1, y + 2, NE, NW)) s.put(sx, sy, 9);
    }
    if (s.member(sx, sy) == 7 && s.hasNot(x - 2, y + 1, SE, NE) && s.hasNot(x - 1, y + 2, NW, NE)) s.put(sx, sy, 15);
}

}  // namespace

void placeSmartGroup(TMap& level, int x, int y, const SmartPlacement& placement)
{
    SmartRun run(level, placement);
    // This must run first, since every corner tests the two sides next to it. The corners do not
    // read one another, so their own order does not affect the result.
    placeCentreAndSides(run, x, y);
    placeUpperLeft(run, x, y);
    placeUpperRight(run, x, y);
    placeLowerRight(run, x, y);
    placeLowerLeft(run, x, y);
}

}  // namespace mapcore
