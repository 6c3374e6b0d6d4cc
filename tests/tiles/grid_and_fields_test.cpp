// The tile grid's layout and zoom rules, and the property dialogs' fields and limits.

#include <gtest/gtest.h>

#include "png_fixtures.h"
#include "tilesetdoc/grid_layout.h"
#include "tilesetdoc/tileset_document.h"

using namespace tilesetdoc;

TEST(GridLayout, ColumnsFromWidthRowsFromTiles)
{
    struct Case {
        int width, cell;
        std::size_t tiles;
        GridLayout expected;
    };
    const Case cases[] = {
        {600, 96, 13, {6, 3}},  // the last row: one tile and five empty cells
        {600, 96, 12, {6, 2}},
        {600, 96, 1, {6, 1}},
        {600, 96, 0, {6, 1}},
        {50, 96, 5, {1, 5}},   // narrower than one cell: still one column
        {0, 32, 2, {1, 2}},
        {624, 224, 7, {2, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutGrid(c.width, c.cell, c.tiles), c.expected) << c.width << "/" << c.cell << "/" << c.tiles;
    EXPECT_EQ(tileIndexAt(2, 2, 6), 14u);
}

TEST(GridLayout, BackdropOnlyWhileItDesignatesANonBlankTile)
{
    EXPECT_FALSE(drawsBackdrop(0, 10));  // the blank tile never serves as backdrop
    EXPECT_TRUE(drawsBackdrop(5, 10));
    EXPECT_FALSE(drawsBackdrop(5, 5));   // tiles removed: no backdrop, the index is kept
    EXPECT_TRUE(drawsBackdrop(5, 6));    // and comes back when tiles are added again
}

TEST(GridLayout, ZoomStepsBy32Between32And224)
{
    std::vector<int> in{kStartCellSize};
    for (int i = 0; i < 5; ++i) in.push_back(zoomedIn(in.back()));
    EXPECT_EQ(in, (std::vector<int>{96, 128, 160, 192, 224, 224}));
    std::vector<int> out{224};
    while (zoomedOut(out.back()) != out.back()) out.push_back(zoomedOut(out.back()));
    EXPECT_EQ(out, (std::vector<int>{224, 192, 160, 128, 96, 64, 32}));
}

TEST(TileFieldsTest, ShowIdAndSizeAndStoreNameCutTo128)
{
    TilesetDocument doc;
    TileFields f = doc.tileFields(0);
    EXPECT_EQ(f.name, "Blank");
    EXPECT_EQ(f.tileId, 1);
    EXPECT_EQ(f.caption, "Tile Properties (32x32)");

    f.name = std::string(130, 'x') + "\xc3\xa9";  // UTF-8 from the edit
    f.layer = 7;
    f.hidden = true;
    f.smartGroupStart = true;
    doc.storeTileFields(0, f);
    const auto& p = doc.tileset().props(0);
    EXPECT_EQ(p.tileName(), std::string(128, 'x'));
    EXPECT_EQ(p.defaultLayer(), 7);
    EXPECT_TRUE(p.hidden());
    EXPECT_TRUE(p.smartGroupStart());
    EXPECT_EQ(p.tileId(), 1);  // read only

    f.name = "Caf\xc3\xa9";
    doc.storeTileFields(0, f);
    EXPECT_EQ(doc.tileset().props(0).tileName(), "Caf\xe9");
    EXPECT_EQ(doc.tileFields(0).name, "Caf\xc3\xa9");
}

TEST(TileFieldsTest, ALayerOutsideTheChoicesIsKeptUnlessOneIsChosen)
{
    tilelib::TTileProperties p;
    p.setDefaultLayer(12);
    TileFields f = tileFields(p, fixtures::patterned(4, 2, false));
    EXPECT_EQ(f.layer, -1);
    EXPECT_EQ(f.caption, "Tile Properties (4x2)");
    storeTileFields(p, f);
    EXPECT_EQ(p.defaultLayer(), 12);
    f.layer = 3;
    storeTileFields(p, f);
    EXPECT_EQ(p.defaultLayer(), 3);
}

TEST(TilesetFieldsTest, EachTextIsStoredCutToItsFieldsRoom)
{
    TilesetDocument doc;
    TilesetFields f{std::string(40, 'a'), std::string(200, 'c'), std::string(129, 'w'), std::string(150, 'e')};
    doc.storeTilesetFields(f);
    const auto& h = doc.tileset().header();
    EXPECT_EQ(h.author(), std::string(32, 'a'));
    EXPECT_EQ(h.copyright(), std::string(128, 'c'));
    EXPECT_EQ(h.website(), std::string(128, 'w'));
    EXPECT_EQ(h.email(), std::string(128, 'e'));  // the dialog allows 32, the field holds 128
    EXPECT_EQ(doc.tilesetFields().author, std::string(32, 'a'));
}
