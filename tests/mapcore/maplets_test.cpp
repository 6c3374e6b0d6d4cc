// Maplet set files and the random map layouts built from them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "mapcore/maplets/maplet_set.h"
#include "mapcore/maplets/random_map.h"
#include "temp_folder.h"
#include "appbase/file_io.h"

using namespace mapcore;

namespace {

// The layout is indexed row first, [by][bx]. The separator goes before each code but the first, so
// a row reads "1 2 3" with no trailing space to upset the string comparisons.
std::string rowCodes(const Layout& layout, int by)
{
    std::ostringstream out;
    for (int bx = 0; bx < 6; ++bx) out << (bx ? " " : "") << layout[by][bx].position;
    return out.str();
}

}  // namespace

TEST(MapletSet, NewSetSavedAtOnce)
{
    TempFolder dir;
    MapletSet::createNew("default.vtl").save(dir / "new.set");
    auto bytes = fileBytes(dir / "new.set");
    // A fatal check, because the indexed reads below would run past the end of a shorter file. The
    // 81 maplets of 4898 bytes take the first 396738 bytes; the name and the three closing bytes
    // lie in the 260 after them.
    ASSERT_EQ(bytes.size(), 396998u);
    EXPECT_EQ(bytes[396738], 11);
    EXPECT_EQ(std::string(bytes.begin() + 396739, bytes.begin() + 396750), "default.vtl");
    EXPECT_EQ(bytes[396995], 1);
    EXPECT_EQ(bytes[396996], 1);
    EXPECT_EQ(bytes[396997], 8);
    // Fifteen non-zero bytes in the whole file: the length, the eleven letters and the three
    // closing bytes. So the maplets and the rest of the name field must all be zero.
    EXPECT_EQ(std::count_if(bytes.begin(), bytes.end(), [](auto b) { return b != 0; }), 1 + 11 + 3);
}

TEST(MapletSet, OffsetsAndSizeChecks)
{
    EXPECT_EQ(mapletOffset(1, 1), 0u);
    // Maplets lie by position first and number second, both counted from 1: (5, 1) has 4 * 9 = 36
    // maplets before it, and 36 * 4898 = 176328.
    EXPECT_EQ(mapletOffset(5, 1), 176328u);
    EXPECT_EQ(mapletOffset(9, 9), 391840u);
    EXPECT_EQ(positionName(9), "Lower Right");

    TempFolder dir;
    writeBytes(dir / "short.set", std::vector<std::uint8_t>(1000, 0));
    try {
        MapletSet::load(dir / "short.set");
        // Reached only when load returns instead of throwing. An exception of another type leaves
        // the try block and fails the test as well.
        ADD_FAILURE() << "a short set was read";
    } catch (const appbase::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("short.set"), std::string::npos);
    }
    auto set = MapletSet::createNew("x.vtl");
    set.maplet(9, 9)[4897] = 0x42;  // reserved bytes travel with the file
    set.save(dir / "a.set");
    EXPECT_EQ(MapletSet::load(dir / "a.set"), set);
}

TEST(RandomMap, LayoutsWithoutOpeningsMatchTheTable)
{
    const std::map<int, std::vector<std::string>> expected = {
        {1, {"1 2 2 2 2 3", "4 5 6 4 5 6", "4 8 5 5 8 6", "4 2 5 5 2 6", "4 5 6 4 5 6", "7 8 8 8 8 9"}},
        {2, {"1 2 2 2 2 3", "4 5 5 5 8 6", "4 5 9 7 2 6", "4 8 3 1 5 6", "4 2 5 5 5 6", "7 8 8 8 8 9"}},
        {3, {"1 2 2 2 2 3", "4 9 4 6 7 6", "4 2 5 5 2 6", "4 8 5 5 8 6", "4 3 4 6 1 6", "7 8 8 8 8 9"}},
        {4, {"1 2 2 2 2 3", "4 5 8 8 5 6", "4 5 2 2 5 6", "4 5 8 8 5 6", "4 5 2 2 5 6", "7 8 8 8 8 9"}},
        {5, {"1 2 2 2 2 3", "4 6 4 5 5 6", "4 5 9 7 5 6", "4 5 3 1 5 6", "4 5 5 6 4 6", "7 8 8 8 8 9"}},
        {6, {"1 2 2 2 2 3", "4 6 4 5 5 6", "4 5 8 8 5 6", "4 5 2 2 5 6", "4 5 5 6 4 6", "7 8 8 8 8 9"}},
        {7, {"1 2 2 2 2 3", "4 5 8 6 4 6", "4 6 1 5 5 6", "4 8 5 9 4 6", "4 2 5 2 5 6", "7 8 8 8 8 9"}},
        {8, {"1 2 2 2 2 3", "4 5 5 5 5 6", "4 6 4 6 4 6", "4 6 4 6 4 6", "4 5 5 5 5 6", "7 8 8 8 8 9"}},
        {9, {"1 2 2 2 2 3", "4 5 5 8 8 6", "4 5 5 2 2 6", "4 6 4 5 5 6", "4 6 4 5 5 6", "7 8 8 8 8 9"}},
    };
    RandomSource random;
    random.seed(1);
    for (const auto& [variant, rows] : expected) {
        Layout layout = buildLayout(variant, {}, random);
        for (int by = 0; by < 6; ++by) EXPECT_EQ(rowCodes(layout, by), rows[by]) << "V=" << variant << " by=" << by;
    }
}

TEST(RandomMap, AllOpeningsAndFreshNumbers)
{
    RandomSource random;
    random.seed(99);
    Layout layout = buildLayout(4, {true, true, true, true}, random);
    EXPECT_EQ(rowCodes(layout, 0), "1 2 3 1 2 3");
    EXPECT_EQ(rowCodes(layout, 5), "7 8 9 7 8 9");
    std::string left;
    for (int by = 0; by < 6; ++by) left += std::to_string(layout[by][0].position);
    EXPECT_EQ(left, "147147");

    for (int seed = 0; seed < 50; ++seed) {  // within a group no number repeats
        random.seed(static_cast<std::uint32_t>(seed));
        Layout l = randomLayout(random);
        std::map<int, std::set<int>> numbers;
        int entries = 0;
        for (const auto& row : l)
            for (const auto& e : row) {
                ASSERT_GE(e.position, 1);
                ASSERT_TRUE(e.number >= 1 && e.number <= 9);
                numbers[e.position].insert(e.number);
                ++entries;
            }
        // The sets drop repeats, so their sizes add up to the 36 entries only if no number came
        // twice under one position code. With nine numbers to draw from, no code may stand in more
        // than nine cells.
        int distinct = 0;
        for (const auto& [code, n] : numbers) distinct += static_cast<int>(n.size());
        EXPECT_EQ(distinct, entries) << "seed " << seed;
    }
}

TEST(RandomMap, ApplyCopiesWholeCellsAndInsertClipsAtTheEdge)
{
    MapletSet set;
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n) {
            auto m = set.maplet(p, n);
            for (int c = 0; c < 12; ++c)
                for (int r = 0; r < 12; ++r) {
                    // The values run from 11 to 99 and differ for every maplet, so a tile read
                    // back tells where it came from: 47 is position 4, number 7.
                    m[mapletCellOffset(c, r)] = static_cast<std::uint8_t>(p * 10 + n);
                    m[mapletCellOffset(c, r) + 33] = 0xEE;  // trailing cell bytes come along
                }
        }
    RandomSource random;
    random.seed(5);
    TMap level("keep");
    Layout layout = randomLayout(random);
    applyLayout(level, set, layout);
    EXPECT_EQ(level.title(), "keep");
    for (int by = 0; by < 6; ++by)
        for (int bx = 0; bx < 6; ++bx) {
            int expected = layout[by][bx].position * 10 + layout[by][bx].number;
            EXPECT_EQ(level.tileIndex(12 * bx + 11, 12 * by + 5, 0), expected);
            EXPECT_EQ(level.bytes()[cellOffset(12 * bx, 12 * by) + 33], 0xEE);
        }

    TMap target;
    // From (66, 70) a maplet of 12 by 12 cells has room only for columns 66 to 71 and rows 70 to
    // 71, hence the 6 * 2 cells counted below.
    insertMaplet(target, set, {66, 70, 66, 70}, random);
    int copied = 0;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) copied += target.tileIndex(x, y, 0) != 0;
    EXPECT_EQ(copied, 6 * 2);
    EXPECT_NE(target.tileIndex(71, 71, 0), 0);
    EXPECT_EQ(target.tileIndex(65, 71, 0), 0);
}

TEST(RandomMap, EveryMapletCanBeInserted)
{
    RandomSource random;
    random.seed(7);
    std::set<std::pair<int, int>> seen;
    // With 2000 draws for 81 pairs, missing one is very unlikely, and the seed fixes the sequence.
    // Both ends of the range must be included, or 81 pairs could not come up.
    for (int i = 0; i < 2000; ++i) seen.insert({random.between(1, 9), random.between(1, 9)});
    EXPECT_EQ(seen.size(), 81u);
}
