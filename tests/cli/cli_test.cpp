// vellmap-cli as a user runs it: exit codes, messages, and what it writes.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "mapcore/maplets/maplet_set.h"
#include "mapcore/model/map_file.h"
#include "mapcore/render/compose_cell.h"
#include "tilelib/png_image.h"
#include "tilelib/tileset.h"

// Calls the tool with real files in a temporary folder and checks its exit status, its messages
// and the files it writes. The map, tileset and maplet libraries prepare the input and read back
// the results, so the tool's output is compared with what the libraries compute themselves. Status
// 1 stands for a file or level that cannot be used, and 2 for an option value that is not
// accepted.
TEST(Cli, NewAndInfo)
{
    TempFolder dir;
    auto path = (dir / "a.map").string();
    EXPECT_EQ(runCli({"new", path}).status, 0);
    auto info = runCli({"info", path});
    EXPECT_EQ(info.status, 0);
    // Searches the raw text, so the spacing after the colon and inside the array counts as well.
    EXPECT_NE(info.out.find("\"levelCount\": 1"), std::string::npos);
    EXPECT_NE(info.out.find("\"signature\": \"Vellmark-Map v1.0\""), std::string::npos);
    EXPECT_NE(info.out.find("\"layerVisible\": [true, true, true, true, true, true, true, true]"), std::string::npos);
}

TEST(Cli, BadFilesFailWithTheirName)
{
    TempFolder dir;
    writeBytes(dir / "short.map", std::vector<std::uint8_t>(700, 0));
    // The first file exists but holds 700 zero bytes, which is no map; the second does not exist.
    // Both must be named on stderr, with nothing on stdout.
    for (std::string name : {"short.map", "none.map"}) {
        auto r = runCli({"info", (dir / name).string()});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

TEST(Cli, RenderComposesCellsLikeTheView)
{
    TempFolder dir;
    auto tiles = tilelib::Tileset::createNew();
    auto red = tilelib::PngImage::blank(tilelib::ColorType::RgbAlpha, 16, 16);
    for (int y = 0; y < 16; ++y) {
        // Green rises with x and alpha with y, so a wrongly turned or placed tile changes the
        // pixels. The largest values, 150 and 240, still fit a byte.
        for (int x = 0; x < 16; ++x) red.setPixel(x, y, 220, static_cast<std::uint8_t>(x * 10), 0);
        std::ranges::fill(red.alphaRow(y), static_cast<std::uint8_t>(y * 16));
    }
    tiles.appendTile(red, {});
    tiles.save(dir / "t.vtl");

    auto header = mapcore::MapHeader::forNewMap(2, 16);
    std::vector<mapcore::TMap> levels(2, mapcore::TMap("L"));
    levels[1].setTileIndex(2, 1, 0, 1);  // 1-based cell (3, 2)
    levels[1].setTileEffect(2, 1, 0, 5);
    levels[1].setTileRotation(2, 1, 0, 20);
    mapcore::writeMapFile(dir / "m.map", header, levels);

    auto out = (dir / "r.png").string();
    // Levels count from 0 here, so 1 picks the second. The region gives both corners, inclusive:
    // columns 2 to 4 and rows 2 to 3, so 3 x 2 cells of 24 pixels make 72 x 48.
    auto r = runCli({"render", (dir / "m.map").string(), "--tileset", (dir / "t.vtl").string(), "--level", "1", "--cell",
                  "24", "--region", "2,2,4,3", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    auto picture = tilelib::PngImage::loadFile(out);
    ASSERT_EQ(picture.width(), 3 * 24);
    ASSERT_EQ(picture.height(), 2 * 24);

    tilelib::RgbSurface cell(24, 24, tilelib::kWhite);
    mapcore::ComposeCell(levels[1], tiles, 3, 2, cell);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Cell (3, 2) lies in the region's first row, so y needs no shift, while x moves by
            // one cell, 24 pixels.
            auto row = picture.colorRow(y);  // the cell is the second column of the region
            auto expected = cell.pixel(x, y);
            // Rows are stored as blue, green, red, so red is at offset 2 of each pixel.
            ASSERT_EQ(row[3 * (24 + x) + 2], expected.r) << x << "," << y;
            ASSERT_EQ(row[3 * (24 + x) + 1], expected.g);
            ASSERT_EQ(row[3 * (24 + x)], expected.b);
        }

    // The map has levels 0 and 1, so 2 is one past the end.
    EXPECT_EQ(runCli({"render", (dir / "m.map").string(), "--tileset", (dir / "t.vtl").string(), "--level", "2", "-o", out})
                  .status,
              1);
}

TEST(Cli, BmpAndJpegOutputs)
{
    TempFolder dir;
    auto tiles = tilelib::Tileset::createNew();
    tiles.save(dir / "t.vtl");
    ASSERT_EQ(runCli({"new", (dir / "m.map").string()}).status, 0);
    // The capital "PNG" checks that the extension's letter case does not matter.
    for (std::string ext : {"bmp", "jpg", "jpeg", "PNG"}) {
        auto out = (dir / ("r." + ext)).string();
        auto r = runCli({"render", (dir / "m.map").string(), "--tileset", (dir / "t.vtl").string(), "--cell", "8",
                      "--region", "1,1,3,2", "-o", out});
        ASSERT_EQ(r.status, 0) << ext << r.err;
        auto bytes = fileBytes(out);
        if (ext == "bmp") {
            // Three cells of 8 pixels are 24 wide and two are 16 high. A row of 72 bytes is a
            // multiple of four and needs no padding, so the size is 54 + 1152 = 1206.
            ASSERT_EQ(bytes.size(), 54u + 16 * (24 * 3));  // 24 px rows of 72 bytes, 16 rows
            EXPECT_EQ(bytes[0], 'B');
            EXPECT_EQ(bytes[28], 24);  // bits per pixel
        } else if (ext == "PNG") {
            EXPECT_EQ(bytes[1], 'P');
        } else {
            // A JPEG file starts with the bytes FF D8.
            EXPECT_EQ(bytes[0], 0xFF);
            EXPECT_EQ(bytes[1], 0xD8);
        }
    }
}

TEST(Cli, GenerateIsReproducibleWithASeed)
{
    TempFolder dir;
    auto set = mapcore::MapletSet::createNew("default.vtl");
    // Each maplet is marked in its first byte with p * 10 + n, from 11 to 99, so dividing a
    // generated tile index by 10 gives back p.
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n) set.maplet(p, n)[0] = static_cast<std::uint8_t>(p * 10 + n);
    set.save(dir / "s.set");
    auto a = (dir / "a.map").string(), b = (dir / "b.map").string();
    ASSERT_EQ(runCli({"generate", "--maplets", (dir / "s.set").string(), "-o", a, "--levels", "3", "--seed", "42"}).status, 0);
    ASSERT_EQ(runCli({"generate", "--maplets", (dir / "s.set").string(), "-o", b, "--levels", "3", "--seed", "42"}).status, 0);
    // Equal seeds must give files that match byte for byte, header included.
    EXPECT_EQ(fileBytes(a), fileBytes(b));
    auto map = mapcore::readMapFile(a);
    ASSERT_EQ(map.levels.size(), 3u);
    EXPECT_EQ(map.levels[2].title(), "Level 3");
    EXPECT_EQ(map.levels[0].tileIndex(0, 0, 0) / 10, 1);  // the upper-left block is always "Upper Left"
    // Cell (60, 60) begins the last 12-cell block in both directions, which is filled from the
    // maplets with p = 9.
    EXPECT_EQ(map.levels[1].tileIndex(60, 60, 0) / 10, 9);

    EXPECT_EQ(runCli({"generate", "--maplets", (dir / "s.set").string(), "-o", a, "--levels", "0"}).status, 2);
    EXPECT_EQ(runCli({"generate", "--maplets", (dir / "none.set").string(), "-o", a}).status, 1);
}
