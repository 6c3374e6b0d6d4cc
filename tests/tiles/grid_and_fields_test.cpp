// The tile grid's zoom rule, and the property dialogs' fields and limits.

#include <gtest/gtest.h>

#include "png_fixtures.h"
#include "tilesetdoc/tile_grid_rules.h"
#include "tilesetdoc/tileset_document.h"

using namespace tilesetdoc;

// Checks the zoom steps of the grid and the round trip of properties through the dialog structs.
// tileFields turns a record into editable values, and storeTileFields writes them back, converting
// the UTF-8 name to single-byte text and cutting it to its room. The document's versions take a
// tile index, while the free functions work on a bare record.
TEST(TileGridZoom, StepsBy32Between32And224)
{
    std::vector<int> in{kStartCellSize};
    for (int i = 0; i < 5; ++i) in.push_back(zoomedIn(in.back()));
    // Five steps from 96 reach 224 after four, and the fifth stays there.
    EXPECT_EQ(in, (std::vector<int>{96, 128, 160, 192, 224, 224}));
    // The loop ends when zoomedOut returns its own argument, so the lower limit has to map to
    // itself.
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

    // The 130 x's already exceed the room of 128, so the cut drops two of them and the accented
    // letter.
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
    // A layer of -1 means that no choice was made, so storing it leaves the 12 in the record.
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
