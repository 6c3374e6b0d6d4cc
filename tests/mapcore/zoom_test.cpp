// Zoom steps of the map and palette, and the palette panel's snapping.

#include <gtest/gtest.h>

#include "mapcore/document/map_document.h"
#include "mapcore/view/zoom.h"
#include "scripted_prompts.h"

using namespace mapcore;

TEST(Zoom, MapSizesStepThroughTheTable)
{
    const int sizes[] = {8, 16, 32, 48, 64, 80, 96, 112, 128, 192};
    for (int i = 0; i + 1 < 10; ++i) {
        EXPECT_EQ(mapZoomIn(sizes[i]), sizes[i + 1]);
        EXPECT_EQ(mapZoomOut(sizes[i + 1]), sizes[i]);
    }
    EXPECT_EQ(mapZoomIn(192), 192);
    EXPECT_EQ(mapZoomIn(100), 192);  // off-table sizes jump to the end
    EXPECT_EQ(mapZoomOut(8), 8);
    EXPECT_EQ(mapZoomOut(100), 8);
}

TEST(Zoom, PaletteSizes)
{
    EXPECT_EQ(paletteZoomIn(32), 64);
    EXPECT_EQ(paletteZoomIn(64), 128);
    EXPECT_EQ(paletteZoomIn(96), 128);
    EXPECT_EQ(paletteZoomOut(128), 64);
    EXPECT_EQ(paletteZoomOut(64), 32);
    EXPECT_EQ(paletteZoomOut(32), 32);
}

TEST(Zoom, ZoomMarksTheMapModifiedAndStoresTheSize)
{
    MapDocument doc;
    ScriptedPrompts prompts;
    doc.newMap(prompts);
    doc.zoomIn();
    EXPECT_EQ(doc.cellSize(), 48);
    EXPECT_EQ(doc.header().cellSize(), 48);
    EXPECT_TRUE(doc.modified());
    prompts.answers = {appbase::Answer::No};
    doc.newMap(prompts);  // the zoom alone makes New ask
    EXPECT_EQ(prompts.questions.size(), 1u);
}

TEST(PaletteLayout, SplitterSnapsToWholeColumns)
{
    EXPECT_EQ(snappedPaletteWidth(10, 64), 34);
    EXPECT_EQ(snappedPaletteWidth(70, 64), 99);
    EXPECT_EQ(snappedPaletteWidth(150, 64), 164);
}

TEST(PaletteLayout, StartsWithRoomForFiveSmallColumns)
{
    // A snapped width, at least five 32-pixel columns plus frame and scroll bar.
    for (int screen : {800, 1280, 1600, 1920, 2560}) {
        int width = startPaletteWidth(screen, 64);
        EXPECT_EQ(snappedPaletteWidth(width, 64), width) << screen;
        EXPECT_GE(width - 34, 5 * 32) << screen;
    }
    EXPECT_EQ(startPaletteWidth(1600, 64), 229);  // three 64-pixel columns, six of 32
    EXPECT_GT(startPaletteWidth(2560, 64), startPaletteWidth(1600, 64));
}
