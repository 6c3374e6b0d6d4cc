// Decoding and encoding PNG images, finding the end of a datastream, and clear errors for
// damaged ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "png_fixtures.h"
#include "tilelib/png_image.h"
#include "tilelib/png_stream.h"

using namespace tilelib;
using fixtures::Bytes;
using fixtures::operator+;

namespace {

// Exercises PngImage through its public calls, mostly on bytes from the fixtures. Pixel tests
// decode an image, compare rows and often encode and decode once more, while stream tests place
// other bytes behind a PNG and check where reading stopped. The failure tests damage good bytes
// and look for a phrase in the message that errorOf returns, so they depend on the wording of the
// library's errors.
std::string asString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Returns the message of the ImageError, or an empty string when decoding succeeds, in which case
// a search for a phrase fails the test. Exceptions of other types pass through and fail it too.
std::string errorOf(const Bytes& bytes)
{
    try {
        PngImage::decode(bytes);
    } catch (const ImageError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(PngImage, BlankIsBlackAndTransparent)
{
    auto rgba = PngImage::blank(ColorType::RgbAlpha, 5, 3);
    EXPECT_EQ(rgba.width(), 5);
    EXPECT_EQ(rgba.height(), 3);
    EXPECT_EQ(rgba.colorType(), ColorType::RgbAlpha);
    for (int y = 0; y < 3; ++y) {
        for (auto b : rgba.colorRow(y)) EXPECT_EQ(b, 0);
        ASSERT_EQ(rgba.alphaRow(y).size(), 5u);
        for (auto a : rgba.alphaRow(y)) EXPECT_EQ(a, 0);
    }
    auto rgb = PngImage::blank(ColorType::Rgb, 2, 2);
    EXPECT_FALSE(rgb.hasAlpha());
    // Without an alpha channel alphaRow gives an empty range, so callers can loop over it without
    // asking hasAlpha first.
    EXPECT_TRUE(rgb.alphaRow(0).empty());
}

TEST(PngImage, EncodeDecodeKeepsPixelsForRgbAndRgba)
{
    for (bool alpha : {false, true}) {
        PngImage img = fixtures::patterned(17, 9, alpha);
        // An odd width and differing sides make swapped dimensions or a wrong row length show up
        // in the comparison.
        PngImage back = PngImage::decode(img.encode());
        EXPECT_EQ(back, img) << "alpha " << alpha;
        EXPECT_EQ(back.colorType(), alpha ? ColorType::RgbAlpha : ColorType::Rgb);
    }
}

TEST(PngImage, ColorRowIsBlueGreenRed)
{
    // One red pixel, written by libpng as R, G, B.
    PngImage img = PngImage::decode(fixtures::encodeRaw(1, 1, 2, 8, {200, 100, 50}));
    auto row = img.colorRow(0);
    EXPECT_EQ(row[0], 50);
    EXPECT_EQ(row[1], 100);
    EXPECT_EQ(row[2], 200);
    // setPixel takes red, green, blue while the row stores them reversed, so red 1 ends up at
    // index 2 and blue 3 at index 0.
    img.setPixel(0, 0, 1, 2, 3);
    EXPECT_EQ(img.colorRow(0)[0], 3);
    EXPECT_EQ(img.colorRow(0)[2], 1);
}

TEST(PngImage, StreamLoadStopsRightAfterIend)
{
    PngImage a = fixtures::patterned(4, 4, true, 1);
    PngImage b = fixtures::patterned(3, 2, false, 2);
    Bytes bytesA = a.encode();
    // Two images and a tail stand back to back in one stream. A loader that read ahead without
    // stepping back would make the second load start in the wrong place.
    std::istringstream in(asString(bytesA + b.encode() + Bytes{'t', 'a', 'i', 'l'}));
    EXPECT_EQ(PngImage::load(in), a);
    // The position must equal the first image's length exactly, as tileset files continue with
    // other data right behind the PNG.
    EXPECT_EQ(static_cast<std::size_t>(in.tellg()), bytesA.size());
    EXPECT_EQ(PngImage::load(in), b);
    std::string rest(4, '\0');
    in.read(rest.data(), 4);
    EXPECT_EQ(rest, "tail");
}

TEST(PngImage, AncillaryChunksAfterImageDataAreConsumed)
{
    Bytes plain = fixtures::patterned(4, 4, false).encode();
    Bytes text = fixtures::chunk("tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
    Bytes time = fixtures::chunk("tIME", {0x07, 0xE8, 1, 2, 3, 4, 5});
    Bytes png = fixtures::insertBeforeIend(plain, text + time);
    // The 100 filler bytes must not count: the length ends after IEND's CRC, with the two added
    // chunks included.
    EXPECT_EQ(pngDatastreamLength(png + Bytes(100, 0xEE)), png.size());
    std::istringstream in(asString(png + Bytes{'X'}));
    EXPECT_EQ(PngImage::load(in), PngImage::decode(plain));
    EXPECT_EQ(in.get(), 'X');
}

TEST(PngImage, UnchangedImageEncodesAsLoadedBytes)
{
    Bytes plain = fixtures::patterned(4, 4, true).encode();
    // The text chunk makes these bytes differ from what a fresh encoding of the pixels would give,
    // so equality below shows that the loaded bytes themselves were kept.
    Bytes png = fixtures::insertBeforeIend(plain, fixtures::chunk("tEXt", {'a', 0, 'b'}));
    PngImage img = PngImage::decode(png);
    PngImage copy = img;
    EXPECT_EQ(copy.encode(), png);
    copy.setPixel(0, 0, 9, 9, 9);
    // After a pixel changes, the kept bytes no longer describe the image, so encode has to produce
    // new ones.
    EXPECT_NE(copy.encode(), png);
    EXPECT_EQ(img.encode(), png) << "a copy is independent of the original";
    EXPECT_EQ(PngImage::decode(copy.encode()), copy);
}

TEST(PngImage, ColourTypesAreKeptAsStored)
{
    // One stored format with the type and first pixel expected after decoding. The pixel has three
    // entries, or four when alpha is set.
    struct Case {
        const char* name;
        Bytes png;
        ColorType type;
        bool alpha;
        Bytes firstPixelBgra;  // alpha only when present
    };
    // Samples become 8-bit blue, green, red. Bit pattern 0x80 sets the first 1-bit pixel, giving
    // 255. Index 1 in the palette {1, 2, 3}, {4, 5, 6} gives 6, 5, 4. A tRNS entry of 77 becomes
    // the alpha of index 0, 16-bit 0x1234 becomes 0x12, and an RGB pixel equal to the tRNS colour
    // gets alpha 0.
    const Case cases[] = {
        {"grey", fixtures::encodeRaw(2, 1, 0, 8, {10, 20}), ColorType::Grey, false, {10, 10, 10}},
        {"grey 1-bit", fixtures::encodeRaw(8, 1, 0, 1, {0x80}), ColorType::Grey, false, {255, 255, 255}},
        {"grey alpha", fixtures::encodeRaw(1, 1, 4, 8, {30, 40}), ColorType::GreyAlpha, true, {30, 30, 30, 40}},
        {"palette", fixtures::encodeRaw(2, 1, 3, 8, {1, 0}, {1, 2, 3, 4, 5, 6}), ColorType::Palette, false, {6, 5, 4}},
        {"palette tRNS", fixtures::encodeRaw(2, 1, 3, 8, {0, 1}, {1, 2, 3, 4, 5, 6}, {77}), ColorType::Palette, true,
         {3, 2, 1, 77}},
        {"rgb 16-bit", fixtures::encodeRaw(1, 1, 2, 16, {0x12, 0x34, 0xFF, 0xFF, 0x80, 0x00}), ColorType::Rgb, false,
         {0x80, 0xFF, 0x12}},
        {"rgb tRNS", fixtures::encodeRaw(1, 1, 2, 8, {9, 8, 7}, {}, {0, 9, 0, 8, 0, 7}), ColorType::Rgb, true,
         {7, 8, 9, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PngImage img = PngImage::decode(c.png);
        EXPECT_EQ(img.colorType(), c.type);
        // This must stop the test on a mismatch, because the alpha row is indexed below.
        ASSERT_EQ(img.hasAlpha(), c.alpha);
        auto row = img.colorRow(0);
        EXPECT_EQ(Bytes(row.begin(), row.begin() + 3), Bytes(c.firstPixelBgra.begin(), c.firstPixelBgra.begin() + 3));
        if (c.alpha) {
            EXPECT_EQ(img.alphaRow(0)[0], c.firstPixelBgra[3]);
        }
        // Written again after a change, the image decodes to the same pixels and type.
        PngImage changed = img;
        // No value is written here; asking for a writable row is itself the change meant.
        changed.colorRow(0);
        PngImage back = PngImage::decode(changed.encode());
        EXPECT_EQ(back, img);
    }
}

TEST(PngImage, AddAlphaChannel)
{
    PngImage rgb = fixtures::patterned(3, 3, false);
    PngImage rgba = rgb;
    rgba.addAlphaChannel();
    EXPECT_EQ(rgba.colorType(), ColorType::RgbAlpha);
    for (int y = 0; y < 3; ++y) {
        for (auto a : rgba.alphaRow(y)) EXPECT_EQ(a, 255);
        // The colour bytes must stay as they were; the new channel is filled with 255, which is
        // opaque.
        EXPECT_TRUE(std::ranges::equal(rgba.colorRow(y), rgb.colorRow(y)));
    }
    PngImage grey = PngImage::decode(fixtures::encodeRaw(1, 1, 0, 8, {5}));
    grey.addAlphaChannel();
    EXPECT_EQ(grey.colorType(), ColorType::GreyAlpha);
    // A transparent colour marked by the file stays transparent.
    PngImage keyed = PngImage::decode(fixtures::encodeRaw(2, 1, 2, 8, {9, 8, 7, 1, 1, 1}, {}, {0, 9, 0, 8, 0, 7}));
    keyed.addAlphaChannel();
    EXPECT_EQ(keyed.colorType(), ColorType::RgbAlpha);
    // The first pixel, 9, 8, 7, equals the marked colour and has alpha 0. The second, 1, 1, 1,
    // does not match and is opaque. Adding a channel must keep this difference instead of filling
    // in 255.
    EXPECT_EQ(keyed.alphaRow(0)[0], 0);
    EXPECT_EQ(keyed.alphaRow(0)[1], 255);
    EXPECT_EQ(PngImage::decode(keyed.encode()), keyed);
}

TEST(PngImage, DamagedDatastreamsGiveClearErrors)
{
    Bytes good = fixtures::patterned(8, 8, true).encode();
    EXPECT_NE(errorOf(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}).find("not a PNG image"), std::string::npos);
    // Empty input has no signature either and gets the same message rather than a separate one.
    EXPECT_NE(errorOf({}).find("not a PNG image"), std::string::npos);
    // Cut short anywhere after the signature: inside a chunk header, data or CRC.
    for (std::size_t cut = 8; cut < good.size(); cut += 3) {
        Bytes part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_NE(errorOf(part).find("cut short"), std::string::npos) << "cut at " << cut;
    }
    // A damaged chunk type.
    Bytes badType = good;
    // The signature takes 8 bytes and IHDR 25, so the next chunk starts at 33 and its type at 37,
    // after four length bytes. Chunk types consist of ASCII letters, which 0x01 is not.
    badType[8 + 25 + 4] = 0x01;  // first byte of the chunk type after IHDR
    EXPECT_NE(errorOf(badType).find("invalid chunk type"), std::string::npos);
    // A corrupted image data byte is caught by the decoder.
    Bytes badData = good;
    // XOR with 0xFF alters the byte whatever its value. Offset 47 lies six bytes into the data of
    // the chunk after IHDR, whose data starts at 41.
    badData[12 + 25 + 10] ^= 0xFF;
    EXPECT_NE(errorOf(badData).find("damaged PNG image"), std::string::npos);
}

TEST(PngImage, AbsurdDimensionsAreRefusedBeforeDecoding)
{
    Bytes good = fixtures::patterned(8, 8, false).encode();
    // The pairs 16385 x 1 and 1 x 16385 are one past the side limit. 16384 x 16384 keeps to that
    // limit on both sides and must still be refused, so the total pixel count is bounded as well.
    for (auto [w, h] : {std::pair{100000u, 100000u}, {16385u, 1u}, {1u, 16385u}, {16384u, 16384u}}) {
        std::string message = errorOf(fixtures::withDimensions(good, w, h));
        EXPECT_NE(message.find(std::to_string(w) + " x " + std::to_string(h) + " pixels refused"), std::string::npos)
            << message;
        EXPECT_NE(message.find("16384 pixels per side"), std::string::npos);
    }
    // The limits hold for images made in memory too, not just for decoded ones.
    EXPECT_THROW(PngImage::blank(ColorType::Rgb, 20000, 2), ImageError);

    // Within the limits, but a few bytes of image data can never fill 8000 x 8000 pixels.
    std::string message = errorOf(fixtures::withDimensions(good, 8000, 8000));
    EXPECT_NE(message.find("cannot hold 8000 x 8000 pixels"), std::string::npos) << message;

    // A flat image compresses about a thousand to one, and still loads.
    PngImage flat = PngImage::blank(ColorType::Grey, 1500, 1500);
    EXPECT_EQ(PngImage::decode(flat.encode()).width(), 1500);
}

TEST(PngImage, HugeChunkLengthsNeedNoAllocation)
{
    Bytes good = fixtures::patterned(2, 2, false).encode();
    Bytes head(good.begin(), good.begin() + 33);  // signature and IHDR
    // A chunk that claims nearly 2 GiB, followed by just a few bytes.
    Bytes huge = head + Bytes{0x7F, 0xFF, 0xFF, 0xF0, 'I', 'D', 'A', 'T', 1, 2, 3};
    EXPECT_NE(errorOf(huge).find("PNG image larger than"), std::string::npos);
    // Here the claim is 0x00FFFFF0, about 16 MiB. It passes the size limit, and the error is that
    // the data ends early.
    Bytes big = head + Bytes{0x00, 0xFF, 0xFF, 0xF0, 'I', 'D', 'A', 'T', 1, 2, 3};
    EXPECT_NE(errorOf(big).find("cut short"), std::string::npos);
    // A stream must fail on the same input, although the loader gets no buffer whose size it could
    // compare with the claim.
    std::istringstream in(asString(big));
    EXPECT_THROW(PngImage::load(in), ImageError);
    // A PNG chunk length may be at most 0x7FFFFFFF, so this one is invalid in itself and gets its
    // own message.
    Bytes beyond = head + Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'I', 'D', 'A', 'T'};
    EXPECT_NE(errorOf(beyond).find("beyond the PNG limit"), std::string::npos);
}

TEST(PngImage, LoadFileNamesTheFile)
{
    auto path = std::filesystem::temp_directory_path() / "vellmark_not_a_png.png";
    {
        // The inner block closes the stream, so the bytes are on disk before the file is loaded.
        std::ofstream out(path, std::ios::binary);
        out << "hello";
    }
    try {
        PngImage::loadFile(path);
        FAIL() << "no error";
    } catch (const ImageError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    PngImage img = fixtures::patterned(6, 5, true);
    // Saving replaces the five-byte text file at the same path, which the load that follows would
    // otherwise trip over.
    img.saveFile(path);
    EXPECT_EQ(PngImage::loadFile(path), img);
    std::filesystem::remove(path);
}
