// Tileset files byte for byte, damaged files, merging and the tile list's edits.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "png_fixtures.h"
#include "tilelib/byte_block.h"
#include "appbase/file_io.h"
#include "tilelib/tileset.h"

using namespace tilelib;
using fixtures::Bytes;
using fixtures::operator+;
namespace fs = std::filesystem;

namespace {

// Checks the tileset format down to single bytes, along with merging and edits of the tile list.
// The fixture gives each of its tests an own folder, and richFile assembles a complete file there
// from header, PNG images and records without going through Tileset::save. Tests load such bytes,
// or a damaged version of them, and compare fields, whole files or error messages. The plain tests
// at the record and list level work in memory and need no folder.
class TilesetFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // do not share files. Anything left by an earlier run that broke off is cleared first.
        dir_ = fs::temp_directory_path() /
               ("vellmark_tileset_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream closes on return, so the file is complete when the caller gets its path.
    fs::path write(const std::string& name, const Bytes& bytes)
    {
        fs::path p = dir_ / name;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    // Gives the message of the FileError, or an empty string if the load succeeds. Other
    // exceptions pass through and fail the test.
    std::string loadError(const fs::path& p)
    {
        try {
            Tileset::load(p);
        } catch (const appbase::FileError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

Bytes headerBytes(const TilesetHeader& h) { return Bytes(h.bytes().begin(), h.bytes().end()); }
Bytes recordBytes(const TTileProperties& p) { return Bytes(p.bytes().begin(), p.bytes().end()); }

// A hand-made file: header with every reserved byte set, records with stale name bytes.
Bytes richFile(int tiles, std::int32_t version, std::vector<PngImage>* images = nullptr)
{
    // Raw bytes are filled in first and the named fields are set afterwards, so that the setters
    // have the last word where the two overlap.
    TilesetHeader h = TilesetHeader::fresh();
    auto hb = h.mutableBytes();
    // The values follow the index and wrap at 256, so byte 678 holds 166. A byte that is moved or
    // cleared on the way through load and save therefore shows up.
    for (std::size_t i = 678; i < 714; ++i) hb[i] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 716; i < TilesetHeader::kSize; ++i) hb[i] = static_cast<std::uint8_t>(i * 3);
    hb[100] = 0x55;  // junk inside the signature field
    h.setVersion(version);
    h.setTileCount(static_cast<std::uint16_t>(tiles));
    // Setting a long name and then a short one leaves the end of the long one in the field behind
    // "Ann". Saving must carry those leftover bytes along unchanged.
    h.setAuthor("A long author name for stale bytes");
    h.setAuthor("Ann");
    h.setCopyright("(c) M\xfcller \x80");
    h.setWebsite("http://example.org");
    h.setEmail("ann@example.org");
    // This is higher than the IDs given below, so a test can tell a kept value from one computed
    // anew.
    h.setLastTileId(40);
    Bytes file = headerBytes(h);
    for (int i = 0; i < tiles; ++i) {
        // Width, alpha and seed change with the index, so swapped images are noticed. Even tiles
        // are RGBA, odd ones RGB.
        PngImage img = fixtures::patterned(8 + i, 8, i % 2 == 0, i);
        if (images) images->push_back(img);
        TTileProperties p;
        auto pb = p.mutableBytes();
        // The whole record gets a pattern before its fields are set, so bytes that no setter
        // touches are not zero.
        for (std::size_t k = 0; k < TTileProperties::kSize; ++k) pb[k] = static_cast<std::uint8_t>(k + i);
        p.setDefaultLayer(i % 8);
        p.setTileName("Name that leaves stale bytes behind");
        p.setTileName("T" + std::to_string(i));
        // IDs run 10, 13, 16 and so on, with gaps that renumbering would close.
        p.setTileId(static_cast<std::uint16_t>(10 + 3 * i));
        file = file + img.encode() + recordBytes(p);
    }
    return file;
}

}  // namespace

TEST_F(TilesetFiles, NewTilesetHoldsOnlyTheBlankTile)
{
    Tileset t = Tileset::createNew();
    ASSERT_EQ(t.tileCount(), 1u);
    EXPECT_EQ(t.header().signatureText(), "Vellmark-Tileset v2.0");
    // The signature text has 21 characters, so this is the byte right behind it, and signatureText
    // leaves it out.
    EXPECT_EQ(t.header().bytes()[21], 0x1A);
    EXPECT_EQ(t.header().version(), 2);
    EXPECT_EQ(t.header().lastTileId(), 1);
    EXPECT_EQ(t.props(0).tileName(), "Blank");
    EXPECT_EQ(t.props(0).tileId(), 1);
    const PngImage& blank = t.image(0);
    EXPECT_EQ(blank.width(), 32);
    EXPECT_EQ(blank.colorType(), ColorType::Rgb);
    for (auto b : blank.colorRow(17)) EXPECT_EQ(b, 255);

    fs::path p = dir_ / "blank.vtl";
    t.save(p);
    // A file is the 1116-byte header followed by an image and its 340-byte record for each tile,
    // with nothing between them.
    EXPECT_EQ(fs::file_size(p), 1116 + blank.encode().size() + 340);
    Tileset back = Tileset::load(p);
    EXPECT_EQ(back.header().tileCount(), 1);
    EXPECT_EQ(back.image(0), blank);
}

TEST_F(TilesetFiles, ReadWriteReproducesEveryByte)
{
    std::vector<PngImage> images;
    Bytes original = richFile(5, 2, &images);
    fs::path p = write("rich.vtl", original);
    Tileset t = Tileset::load(p);
    ASSERT_EQ(t.tileCount(), 5u);
    EXPECT_EQ(t.header().author(), "Ann");
    EXPECT_EQ(t.props(3).tileName(), "T3");
    EXPECT_EQ(t.props(3).defaultLayer(), 3);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(t.image(i), images[i]);

    fs::path out = dir_ / "copy.vtl";
    t.save(out);
    // Comparing whole files also covers bytes that no getter reaches: reserved ones, leftovers of
    // longer names and the junk in the signature field.
    EXPECT_EQ(appbase::readWholeFile(out), original);

    // Re-encoded images (after a change) still decode to the same pixels, and the
    // header and records stay byte for byte.
    for (std::size_t i = 0; i < 5; ++i) t.image(i).colorRow(0);
    t.save(out);
    Tileset again = Tileset::load(out);
    EXPECT_EQ(again.header(), t.header());
    EXPECT_EQ(again.tileProps(), t.tileProps());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(again.image(i), images[i]);
}

TEST_F(TilesetFiles, RecordFollowsAncillaryChunksAfterImageData)
{
    TilesetHeader h = TilesetHeader::fresh();
    h.setTileCount(2);
    // The record has no marker of its own and is found purely by where the PNG ends. If reading
    // stopped before the text or time chunk, the record would be filled with chunk bytes.
    Bytes png = fixtures::insertBeforeIend(fixtures::patterned(4, 4, true).encode(),
                                           fixtures::chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}) +
                                               fixtures::chunk("tIME", {0x07, 0xE8, 12, 31, 23, 59, 59}));
    TTileProperties a, b;
    a.setTileName("first");
    a.setTileId(7);
    b.setTileName("second");
    b.setHidden(true);
    // The same image comes twice, so a wrong end of the first one would also upset the second.
    Bytes file = headerBytes(h) + png + recordBytes(a) + png + recordBytes(b);
    Tileset t = Tileset::load(write("text.vtl", file));
    ASSERT_EQ(t.tileCount(), 2u);
    EXPECT_EQ(t.props(0), a);
    EXPECT_EQ(t.props(1), b);
    EXPECT_TRUE(t.props(1).hidden());
}

TEST_F(TilesetFiles, VersionOneIsRenumberedWhenSaved)
{
    Tileset t = Tileset::load(write("v1.vtl", richFile(4, 1)));
    t.save(dir_ / "v2.vtl");
    EXPECT_EQ(t.header().version(), 2);
    // The file had IDs 10, 13, 16 and 19 and a last ID of 40. Saving numbers the tiles 1 to 4 in
    // order and changes the tileset in memory as well as the file.
    EXPECT_EQ(t.header().lastTileId(), 4);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t.props(i).tileId(), i + 1);
    Tileset saved = Tileset::load(dir_ / "v2.vtl");
    EXPECT_EQ(saved.header().version(), 2);
    EXPECT_EQ(saved.props(3).tileId(), 4);

    // A version-2 file keeps its IDs, gaps included, and its LastTileId.
    Tileset v2 = Tileset::load(write("gaps.vtl", richFile(3, 2)));
    v2.save(dir_ / "gaps2.vtl");
    EXPECT_EQ(v2.header().lastTileId(), 40);
    // The third tile keeps 10 + 3 * 2 = 16, and the last ID stays at 40 although no tile uses it.
    EXPECT_EQ(v2.props(2).tileId(), 16);
}

TEST_F(TilesetFiles, SaveSetsTheTileCount)
{
    Tileset t = Tileset::createNew();
    t.appendTile(fixtures::patterned(4, 4, false), TTileProperties{});
    t.save(dir_ / "two.vtl");
    // Saving brings the header's count in line with the list, in memory too, so it can be relied
    // on after a save.
    EXPECT_EQ(t.header().tileCount(), 2);
    EXPECT_EQ(Tileset::load(dir_ / "two.vtl").tileCount(), 2u);
}

TEST_F(TilesetFiles, FailedSaveChangesNothing)
{
    // A version 1 file is used on purpose, because saving it would renumber tiles and raise the
    // version. If save changed the tileset before the file was written, the comparison with the
    // copy would show it.
    Tileset t = Tileset::load(write("v1.vtl", richFile(2, 1)));
    Tileset before = t;
    EXPECT_THROW(t.save(dir_ / "no such folder" / "x.vtl"), appbase::FileError);
    EXPECT_EQ(t.header(), before.header());
    EXPECT_EQ(t.tileProps(), before.tileProps());
    EXPECT_EQ(t.tileCount(), 2u);
}

TEST(TileProperties, NamesAreCutAt128Characters)
{
    TTileProperties p;
    p.setTileName(std::string(128, 'x'));
    EXPECT_EQ(p.tileName(), std::string(128, 'x'));
    // 132 characters go in and the first 128 remain. Names that are too long are cut without an
    // error.
    p.setTileName(std::string(129, 'y') + "zzz");
    EXPECT_EQ(p.tileName(), std::string(128, 'y'));
    // The field starts with its length in one byte, and the characters follow.
    EXPECT_EQ(p.bytes()[TTileProperties::kTileNameOffset], 128);
    EXPECT_EQ(p.bytes()[137], 0) << "the padding byte after the name is not written";
    p.setTileName("ab");
    EXPECT_EQ(p.tileName(), "ab");
    // "ab" occupies offsets 1 and 2 of the field. Offset 3 still holds the third character of the
    // earlier name, since a setter writes just the new length and characters.
    EXPECT_EQ(p.bytes()[TTileProperties::kTileNameOffset + 3], 'y') << "stale bytes stay";

    TilesetHeader h;
    h.setAuthor(std::string(40, 'a'));
    EXPECT_EQ(h.author().size(), 32u);
    EXPECT_EQ(h.bytes()[TilesetHeader::kCopyrightOffset], 0) << "the next field is untouched";
}

TEST(TileProperties, RecordLayout)
{
    TTileProperties p;
    for (auto b : p.bytes()) EXPECT_EQ(b, 0);
    p.setDefaultLayer(-2);
    p.setTileId(0xABCD);
    p.setSmartGroupStart(true);
    // Numbers are stored low byte first. -2 as a 32-bit value is FE FF FF FF in bytes 0 to 3, and
    // ID 0xABCD becomes CD, AB at 138 and 139.
    EXPECT_EQ(p.bytes()[0], 0xFE);
    EXPECT_EQ(p.bytes()[3], 0xFF);
    EXPECT_EQ(p.bytes()[5], 1);
    EXPECT_EQ(p.bytes()[138], 0xCD);
    EXPECT_EQ(p.bytes()[139], 0xAB);

    std::stringstream io;
    p.writeTo(io);
    EXPECT_EQ(io.str().size(), 340u);
    TTileProperties q;
    EXPECT_EQ(q.readFrom(io), 340u);
    EXPECT_EQ(q, p);
    std::istringstream shortIn(std::string(10, '\x07'));
    // A short read is reported through the returned count, not by an exception, so callers must
    // compare it with 340. The ten bytes that did arrive are already in the record.
    EXPECT_EQ(q.readFrom(shortIn), 10u);
    EXPECT_EQ(q.bytes()[9], 7);
    EXPECT_EQ(q.bytes()[138], 0xCD) << "bytes past the end keep their old values";
}

TEST_F(TilesetFiles, DamagedFilesNameFileAndTileAndKeepTheOldTileset)
{
    Bytes good = richFile(3, 2);
    const std::size_t headerEnd = 1116;
    // Encoding the first tile's image again with the same size, alpha and seed gives its length in
    // the file, and with it the offset of the second tile.
    const std::size_t firstPng = fixtures::patterned(8, 8, true, 0).encode().size();
    const std::size_t secondStart = headerEnd + firstPng + 340;
    // Forty bytes take in the signature and IHDR, 33 together, and seven of the eight header bytes
    // of the next chunk.
    Bytes cutSecondPng(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(secondStart + 40));
    Bytes cutRecord(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(headerEnd + firstPng + 100));
    Bytes foreignPng = good;
    // One wrong byte in the signature is enough for the image not to be taken as a PNG.
    foreignPng[secondStart] = 'G';
    Bytes absurd = good;
    {
        Bytes png(good.begin() + static_cast<std::ptrdiff_t>(secondStart),
                  good.begin() + static_cast<std::ptrdiff_t>(secondStart + 40));
        // The 40 bytes copied out include the whole IHDR that withDimensions patches. The length
        // stays the same, so they go back in place without moving anything behind them.
        Bytes patched = fixtures::withDimensions(png, 100000, 100000);
        std::copy(patched.begin(), patched.end(), absurd.begin() + static_cast<std::ptrdiff_t>(secondStart));
    }
    // The file ends exactly between two tiles. Nothing is cut in half, and just the header's count
    // of 3 shows that tiles are absent.
    Bytes missingTile(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(secondStart));

    // A damaged file with the phrases its message must contain besides the file's path.
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::string> mentions;
    };
    // The last case passes for a header because no signature is checked first: its count field
    // reads 0x4D4D from two 'M' bytes, which is 19789, and loading then fails at tile 0.
    const Case cases[] = {
        {"short_header.vtl", Bytes(good.begin(), good.begin() + 500), {"ends inside the tileset header", "500 of 1116"}},
        {"empty.vtl", {}, {"ends inside the tileset header"}},
        {"cut_png.vtl", cutSecondPng, {"tile 1 of 3", "cut short"}},
        {"cut_record.vtl", cutRecord, {"tile 0 of 3", "ends inside the tile record", "100 of 340"}},
        {"foreign_png.vtl", foreignPng, {"tile 1 of 3", "not a PNG image"}},
        {"absurd.vtl", absurd, {"tile 1 of 3", "100000 x 100000 pixels refused", "16384 pixels per side"}},
        {"missing_tile.vtl", missingTile, {"tile 1 of 3", "ends before this tile"}},
        {"foreign.vtl", Bytes(3000, 'M'), {"tile 0 of 19789", "not a PNG image"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tileset current = Tileset::createNew();
        fs::path p = write(c.name, c.bytes);
        std::string message;
        try {
            Tileset loaded = Tileset::load(p);
            // Loading into a separate object and swapping afterwards is what protects the current
            // tileset: when load throws, the swap is never reached.
            current.swap(loaded);
        } catch (const appbase::FileError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(p.string()), std::string::npos) << message;
        for (const auto& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
        EXPECT_EQ(current.tileCount(), 1u);
        EXPECT_EQ(current.props(0).tileName(), "Blank");

        // A second tile makes the list longer than a new one, so a failed merge that reset or
        // shortened it would be noticed.
        current.appendTile(fixtures::patterned(2, 2, false), TTileProperties{});
        EXPECT_THROW(current.mergeLoad(p), appbase::FileError);
        EXPECT_EQ(current.tileCount(), 2u) << "a failed merge adds nothing";
        // Merging takes over the file's header when it succeeds, so after a failure the old value
        // must still be there.
        EXPECT_EQ(current.header().lastTileId(), 1);
    }
    EXPECT_NE(loadError(dir_ / "absent.vtl").find("absent.vtl"), std::string::npos);
}

TEST_F(TilesetFiles, MergeAppendsTilesAndTakesTheHeader)
{
    fs::path p = write("rich.vtl", richFile(2, 2));
    Tileset t = Tileset::createNew();
    t.mergeLoad(p);
    // The two loaded tiles go behind the Blank tile, and existing tiles keep their positions.
    ASSERT_EQ(t.tileCount(), 3u);
    EXPECT_EQ(t.props(0).tileName(), "Blank");
    EXPECT_EQ(t.props(1).tileName(), "T0");
    EXPECT_EQ(t.props(2).tileName(), "T1");
    EXPECT_EQ(t.header().author(), "Ann");
    EXPECT_EQ(t.header().tileCount(), 2) << "the header is the file's until saved";
}

TEST(Tileset, TileListEditsKeepImagesAndRecordsTogether)
{
    Tileset t = Tileset::createNew();
    TTileProperties a, b;
    a.setTileName("a");
    b.setTileName("b");
    t.appendTile(fixtures::patterned(2, 2, false, 1), a);
    // Inserting at 1 puts the new tile there and moves "a" to 2. The images differ in width, 2 and
    // 3, so each check of name and width shows that both lists moved alike.
    t.insertTile(1, fixtures::patterned(3, 3, false, 2), b);
    EXPECT_EQ(t.props(1).tileName(), "b");
    EXPECT_EQ(t.image(1).width(), 3);
    t.swapTiles(1, 2);
    EXPECT_EQ(t.props(1).tileName(), "a");
    EXPECT_EQ(t.image(1).width(), 2);
    // After the swap "a" is at 1, so removing it moves "b" down from 2 to 1.
    t.removeTile(1);
    EXPECT_EQ(t.tileCount(), 2u);
    EXPECT_EQ(t.props(1).tileName(), "b");
    // With two tiles in the list, 5 and 9 are past the end for removing and inserting, and both
    // must throw instead of being moved to the nearest valid place.
    EXPECT_THROW(t.removeTile(5), std::out_of_range);
    EXPECT_THROW(t.insertTile(9, PngImage{}, a), std::out_of_range);
}
