// Reading and writing .map files byte for byte, and refusing damaged ones.

#include <gtest/gtest.h>

#include <random>

#include "mapcore/model/map_file.h"
#include "temp_folder.h"
#include "tilelib/byte_block.h"
#include "appbase/file_io.h"

using namespace mapcore;

namespace {

// Writes maps to disk and checks bytes at fixed offsets, then feeds whole, random and damaged
// files to the reader. A file is a header of 1180 bytes followed by one block of 176740 bytes per
// level, so the second level starts at 177920. The levels built here are numbered from 1 in both
// title and id and have hidden items shown, like those of a new map.
std::vector<TMap> newMapLevels(int count)
{
    std::vector<TMap> levels;
    for (int k = 1; k <= count; ++k) {
        TMap level("Level " + std::to_string(k));
        level.setShowHidden(true);
        level.setLevelId(static_cast<std::uint16_t>(k));
        levels.push_back(level);
    }
    return levels;
}

}  // namespace

TEST(MapFile, NewMapHasTheDocumentedBytes)
{
    TempFolder dir;
    auto header = MapHeader::forNewMap(1, 32);
    writeMapFile(dir / "new.map", header, newMapLevels(1));
    auto bytes = fileBytes(dir / "new.map");
    ASSERT_EQ(bytes.size(), 177920u);

    // The 17 characters and the closing 0x1A make 18 bytes; the rest, up to offset 252, must be
    // zero.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 18), "Vellmark-Map v1.0\x1A");
    EXPECT_TRUE(std::all_of(bytes.begin() + 18, bytes.begin() + 252, [](auto b) { return b == 0; }));
    EXPECT_EQ(tilelib::i32At(bytes, 252), 1);
    EXPECT_EQ(tilelib::u16At(bytes, 256), 1);
    EXPECT_EQ(bytes[258], 32);
    // Each name takes 33 bytes, a length byte and 32 characters, so the eighth starts at 259 + 231
    // = 490.
    for (int layer = 0; layer < 8; ++layer)
        EXPECT_EQ(tilelib::shortStringAt(bytes, 259 + 33 * layer, 32), "Layer " + std::to_string(layer + 1));
    EXPECT_EQ(tilelib::u16At(bytes, 780), 1);

    // The grid comes first in a level: 72 x 72 cells of 34 bytes make 176256, and the title
    // follows.
    const std::size_t levelHeader = 1180 + 176256;
    EXPECT_EQ(tilelib::shortStringAt(bytes, levelHeader, 64), "Level 1");
    // The title takes 65 bytes with its length byte, so the eight visibility bytes start right
    // after it.
    for (int layer = 0; layer < 8; ++layer) EXPECT_EQ(bytes[levelHeader + 65 + layer], 1);
    EXPECT_EQ(bytes[levelHeader + 73], 1);                // ShowHidden
    EXPECT_EQ(tilelib::u16At(bytes, levelHeader + 84), 1);  // LevelId
}

TEST(MapFile, LevelsAreWrittenInListOrder)
{
    TempFolder dir;
    auto levels = newMapLevels(2);
    // Only the second level gets this tile, so finding it at the start of the second block proves
    // the order.
    levels[1].setTileIndex(0, 0, 0, 0xBEEF);
    writeMapFile(dir / "two.map", MapHeader::forNewMap(2, 32), levels);
    auto bytes = fileBytes(dir / "two.map");
    ASSERT_EQ(bytes.size(), 354660u);
    EXPECT_EQ(tilelib::shortStringAt(bytes, 1180 + 176256, 64), "Level 1");
    EXPECT_EQ(tilelib::shortStringAt(bytes, 1180 + 176740 + 176256, 64), "Level 2");
    EXPECT_EQ(tilelib::u16At(bytes, 1180 + 176740), 0xBEEF);
}

TEST(MapFile, RoundTripIsByteIdenticalWithForeignSignatureAndReservedBytes)
{
    TempFolder dir;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> original(1180 + 2 * 176740);
    for (auto& b : original) b = static_cast<std::uint8_t>(rng());
    // A foreign signature is accepted when the sizes fit, and it must be written back unchanged.
    std::fill(original.begin(), original.begin() + 20, 'Z');  // not the map signature
    // The count has to agree with the two blocks that follow; a random one would not.
    tilelib::setU16At(original, 256, 2);
    original[258] = 48;
    writeBytes(dir / "odd.map", original);

    auto map = readMapFile(dir / "odd.map");
    ASSERT_EQ(map.levels.size(), 2u);
    EXPECT_EQ(map.header.signatureText().substr(0, 20), std::string(20, 'Z'));
    writeMapFile(dir / "copy.map", map.header, map.levels);
    EXPECT_EQ(fileBytes(dir / "copy.map"), original);
}

TEST(MapFile, DamagedFilesAreRefusedWithTheFileNamed)
{
    TempFolder dir;
    // Builds a file that passes the checks: signature, a count of 1 and one zeroed level. The
    // variants below each spoil one thing, so each meets its own message.
    auto good = [] {
        std::vector<std::uint8_t> bytes(1180 + 176740, 0);
        auto sig = std::string("Vellmark-Map v1.0\x1A");
        std::copy(sig.begin(), sig.end(), bytes.begin());
        tilelib::setU16At(bytes, 256, 1);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    auto noLevels = good();
    tilelib::setU16At(noLevels, 256, 0);
    auto shortLevel = good();
    // Leaves 1000 bytes of the only level.
    shortLevel.resize(1180 + 1000);
    auto shortHeader = good();
    // The signature survives the cut at 600, so the complaint is about length and not about the
    // kind of file.
    shortHeader.resize(600);
    auto twoDeclared = good();
    tilelib::setU16At(twoDeclared, 256, 2);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::vector<Case> cases = {
        {"empty.map", {}, "not a Vellmark map"},
        {"png.map", png, "not a Vellmark map"},
        {"header.map", shortHeader, "cut short"},
        {"none.map", noLevels, "declares no levels"},
        {"level.map", shortLevel, "cut short"},
        {"two.map", twoDeclared, "declares 2 levels but holds 1"},
    };
    for (const auto& c : cases) {
        writeBytes(dir / c.name, c.bytes);
        try {
            readMapFile(dir / c.name);
            // Records a failure without ending the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was read";
        } catch (const appbase::FileError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.name), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
    EXPECT_THROW(readMapFile(dir / "missing.map"), appbase::FileError);
    // The path of a folder must give the same error type as a missing file.
    EXPECT_THROW(readMapFile(dir.path()), appbase::FileError);
}

TEST(MapFile, TrailingBytesAfterTheLastLevelAreIgnored)
{
    TempFolder dir;
    writeMapFile(dir / "a.map", MapHeader::forNewMap(1, 32), newMapLevels(1));
    auto bytes = fileBytes(dir / "a.map");
    // The header's count decides how many levels are read, so the ten extra bytes are not taken
    // for a second, broken level.
    bytes.resize(bytes.size() + 10, 0xAB);
    writeBytes(dir / "a.map", bytes);
    EXPECT_EQ(readMapFile(dir / "a.map").levels.size(), 1u);
}
