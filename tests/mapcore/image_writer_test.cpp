// Picture files: BMP rows land bottom-up, a JPEG is complete to its last marker, and every
// format refuses a read-only target and leaves nothing behind when abandoned.

#include <gtest/gtest.h>

#include "appbase/file_io.h"
#include "mapcore/output/image_writer.h"
#include "temp_folder.h"

using namespace mapcore;
namespace fs = std::filesystem;

namespace {

// A 2 x 3 picture whose rows differ: row y is red 10 + 100 * y.
tilelib::RgbSurface rows3()
{
    tilelib::RgbSurface s(2, 3);
    for (int y = 0; y < 3; ++y) s.fillRect({0, y, 2, y + 1}, {static_cast<std::uint8_t>(10 + 100 * y), 0, 0});
    return s;
}

}  // namespace

TEST(ImageWriter, BmpRowsArriveTopDownAndLandBottomUp)
{
    TempFolder dir;
    auto writer = openImageWriter(dir / "p.bmp", ImageFormat::Bmp, 2, 3);
    auto picture = rows3();
    for (int y = 0; y < 3; ++y) {  // one band per row, as the renderer sends them
        tilelib::RgbSurface band(2, 1);
        band.copyFrom(picture, {0, y, 2, y + 1}, 0, 0);
        writer->writeRows(band);
    }
    writer->finish();
    auto bytes = fileBytes(dir / "p.bmp");
    ASSERT_EQ(bytes.size(), 54u + 3 * 8);  // rows of 6 bytes padded to 8
    EXPECT_EQ(bytes[54 + 2], 210);         // the file's first row is the picture's last (red byte)
    EXPECT_EQ(bytes[54 + 8 + 2], 110);
    EXPECT_EQ(bytes[54 + 16 + 2], 10);
}

TEST(ImageWriter, JpegEndsWithItsEndMarker)
{
    TempFolder dir;
    tilelib::RgbSurface big(300, 200, tilelib::kWhite);  // enough to pass the output buffer more than once
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) big.setPixel(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13), 5});
    writeImage(big, dir / "p.jpg", ImageFormat::Jpeg);
    auto bytes = fileBytes(dir / "p.jpg");
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
}

TEST(ImageWriter, ReadOnlyTargetsAreRefusedAndAbandonedPicturesLeaveNothing)
{
    for (auto [name, format] : {std::pair{"p.bmp", ImageFormat::Bmp}, {"p.jpg", ImageFormat::Jpeg}, {"p.png", ImageFormat::Png}}) {
        TempFolder dir;
        {
            auto writer = openImageWriter(dir / name, format, 2, 3);
            writer->writeRows(rows3());
        }  // never finished
        EXPECT_EQ(entriesIn(dir.path()), 0) << name;

        const std::vector<std::uint8_t> old = {1, 2, 3};
        writeBytes(dir / name, old);
        fs::permissions(dir / name, fs::perms::owner_read);
        EXPECT_THROW(writeImage(rows3(), dir / name, format), appbase::FileError) << name;
        EXPECT_EQ(fileBytes(dir / name), old) << name;
        EXPECT_EQ(entriesIn(dir.path()), 1) << name;
    }
}
