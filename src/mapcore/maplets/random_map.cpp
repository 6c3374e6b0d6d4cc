// Builds random 6 x 6 maplet layouts and copies maplets into a level.

#include "random_map.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

namespace mapcore {

namespace {

// Plans a level as 6 x 6 maplets and stamps the plan into the grid. randomLayout draws a variant
// and openings, buildLayout fills the plan group by group through LayoutBuilder, and applyLayout
// copies the chosen maplets; insertMaplet needs no plan and drops a single one. Order matters in
// buildLayout: corners and openings are placed before the edges fill what is free, and the centre
// takes the rest.
struct Block {
    int bx, by;
};

// Hands out numbers 1..9 without repeats within one group of layout steps.
class NumberPool {
public:
    explicit NumberPool(RandomSource& random) : random_(random) {}
    // Draws again until the number is unused. A tenth call on one pool would never return, so a
    // group may place at most nine blocks.
    int fresh()
    {
        int n;
        do n = random_.between(1, 9);
        while (std::find(used_.begin(), used_.end(), n) != used_.end());
        used_.push_back(n);
        return n;
    }

private:
    RandomSource& random_;
    std::vector<int> used_;
};

class LayoutBuilder {
public:
    LayoutBuilder(int variant, RandomSource& random) : variant_(variant), random_(random) {}

    // Must come before the first set, which needs the pool. Each group has its own position code,
    // so a new pool may repeat numbers without any maplet appearing twice in the layout.
    void beginGroup(int code)
    {
        code_ = code;
        pool_.emplace(random_);
    }
    // Overwrites whatever the block held; the layout is indexed row first, so by comes before bx.
    void set(Block b) { layout[b.by][b.bx] = {code_, pool_->fresh()}; }
    void setIfFree(Block b)
    {
        if (layout[b.by][b.bx].position == 0) set(b);
    }
    void setWhen(std::initializer_list<int> variants, std::initializer_list<Block> blocks)
    {
        if (std::find(variants.begin(), variants.end(), variant_) == variants.end()) return;
        for (Block b : blocks) set(b);
    }
    void setWhen(bool condition, Block b)
    {
        if (condition) set(b);
    }

    Layout layout{};

private:
    int variant_;
    RandomSource& random_;
    int code_ = 0;
    std::optional<NumberPool> pool_;
};

}  // namespace

// The variant must be 1..9. Each of these fills at least eight of the 16 inner blocks before the
// centre group, which leaves at most eight for its pool; any other variant would leave all 16 and
// exhaust the nine numbers.
Layout buildLayout(int v, const Openings& o, RandomSource& random)
{
    LayoutBuilder b(v, random);

    b.beginGroup(1);  // Upper Left
    b.set({0, 0});
    b.setWhen({2, 5}, {{3, 3}});
    b.setWhen({3}, {{4, 4}});
    b.setWhen({7}, {{2, 2}});
    // An opening puts two corner pieces in the middle of an edge. With o.top the top row gets
    // positions 1, 2, 3, 1, 2, 3 instead of 1, 2, 2, 2, 2, 3.
    b.setWhen(o.top, {3, 0});
    b.setWhen(o.left, {0, 3});

    b.beginGroup(7);  // Lower Left
    b.set({0, 5});
    b.setWhen({2, 5}, {{3, 2}});
    b.setWhen({3}, {{4, 1}});
    b.setWhen(o.bottom, {3, 5});
    b.setWhen(o.left, {0, 2});

    b.beginGroup(3);  // Upper Right
    b.set({5, 0});
    b.setWhen({2, 5}, {{2, 3}});
    b.setWhen({3}, {{1, 4}});
    b.setWhen(o.top, {2, 0});
    b.setWhen(o.right, {5, 3});

    b.beginGroup(9);  // Lower Right
    b.set({5, 5});
    b.setWhen({2, 5}, {{2, 2}});
    b.setWhen({3}, {{1, 1}});
    b.setWhen({7}, {{3, 3}});
    b.setWhen(o.bottom, {2, 5});
    b.setWhen(o.right, {5, 2});

    b.beginGroup(2);  // Upper Center
    // Runs after the corner groups so that their opening pieces at (2, 0) and (3, 0) are kept.
    for (Block e : {Block{1, 0}, {2, 0}, {3, 0}, {4, 0}}) b.setIfFree(e);
    b.setWhen({1}, {{1, 3}, {4, 3}});
    b.setWhen({2}, {{1, 4}, {4, 2}});
    b.setWhen({3}, {{1, 2}, {4, 2}});
    b.setWhen({4}, {{2, 4}, {3, 4}, {2, 2}, {3, 2}});
    b.setWhen({6}, {{2, 3}, {3, 3}});
    b.setWhen({7}, {{3, 4}, {1, 4}});
    b.setWhen({9}, {{3, 2}, {4, 2}});

    b.beginGroup(8);  // Lower Center
    for (Block e : {Block{1, 5}, {2, 5}, {3, 5}, {4, 5}}) b.setIfFree(e);
    b.setWhen({1}, {{1, 2}, {4, 2}});
    b.setWhen({2}, {{1, 3}, {4, 1}});
    b.setWhen({3}, {{1, 3}, {4, 3}});
    b.setWhen({4}, {{2, 3}, {3, 3}, {2, 1}, {3, 1}});
    b.setWhen({6}, {{2, 2}, {3, 2}});
    b.setWhen({7}, {{2, 1}, {1, 3}});
    b.setWhen({9}, {{3, 1}, {4, 1}});

    b.beginGroup(4);  // Left
    for (Block e : {Block{0, 1}, {0, 2}, {0, 3}, {0, 4}}) b.setIfFree(e);
    b.setWhen({1}, {{3, 1}, {3, 4}});
    b.setWhen({3}, {{2, 1}, {2, 4}});
    b.setWhen({5, 6}, {{2, 1}, {4, 4}});
    b.setWhen({7}, {{4, 3}, {4, 1}});
    b.setWhen({8}, {{2, 2}, {2, 3}, {4, 2}, {4, 3}});
    b.setWhen({9}, {{2, 3}, {2, 4}});

    b.beginGroup(6);  // Right
    for (Block e : {Block{5, 1}, {5, 2}, {5, 3}, {5, 4}}) b.setIfFree(e);
    b.setWhen({1}, {{2, 1}, {2, 4}});
    b.setWhen({3}, {{3, 1}, {3, 4}});
    b.setWhen({5, 6}, {{1, 1}, {3, 4}});
    b.setWhen({7}, {{1, 2}, {3, 1}});
    b.setWhen({8}, {{1, 2}, {1, 3}, {3, 2}, {3, 3}});
    b.setWhen({9}, {{1, 3}, {1, 4}});

    b.beginGroup(5);  // Center
    for (int bx = 1; bx <= 4; ++bx)
        for (int by = 1; by <= 4; ++by) b.setIfFree({bx, by});
    return b.layout;
}

Layout randomLayout(RandomSource& random)
{
    // The draws share one source, so changing their order changes the map that a given random
    // sequence yields.
    int variant = random.between(1, 9);
    Openings o;
    o.top = random.below(6) == 0;
    o.bottom = random.below(6) == 0;
    o.left = random.below(6) == 0;
    o.right = random.below(6) == 0;
    return buildLayout(variant, o, random);
}

void applyLayout(TMap& level, const MapletSet& set, const Layout& layout)
{
    auto grid = level.grid();
    for (int by = 0; by < 6; ++by) {
        for (int bx = 0; bx < 6; ++bx) {
            const auto& entry = layout[by][bx];
            // Every entry must be filled: position 0 would give an offset far outside the set.
            auto maplet = set.maplet(entry.position, entry.number);
            // Maplet and level both store a column's cells one after another, so twelve cells go
            // in one copy of 408 bytes. Column 3 of block (2, 1) lands in level column 27 from row
            // 12.
            for (int c = 0; c < kMapletSide; ++c)
                std::copy_n(maplet.begin() + mapletCellOffset(c, 0), kMapletColumnLength,
                            grid.begin() + cellOffset(12 * bx + c, 12 * by));
        }
    }
}

void insertMaplet(TMap& level, const MapletSet& set, const GridSelection& at, RandomSource& random)
{
    int position = random.between(1, 9);
    int number = random.between(1, 9);
    auto maplet = set.maplet(position, number);
    auto grid = level.grid();
    for (int c = 0; c < kMapletSide; ++c)
        for (int r = 0; r < kMapletSide; ++r) {
            int x = at.left + c, y = at.top + r;
            // Cells are copied singly because the bottom edge can cut a column: with at.top 65
            // only r 0..6 fit. The selection's left and top must not be negative.
            if (x >= kMapSize || y >= kMapSize) continue;
            std::copy_n(maplet.begin() + mapletCellOffset(c, r), kCellLength, grid.begin() + cellOffset(x, y));
        }
}

}  // namespace mapcore
