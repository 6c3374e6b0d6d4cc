// The sample applets of the Scripts folder, each run through vellmap-cli on a real map
// (a random dungeon from the default maplet set) with the default tileset.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "cli_runner.h"
#include "mapcore/model/map_file.h"
#include "temp_folder.h"
#include "tilelib/tileset.h"

namespace fs = std::filesystem;
using mapcore::TMap;

namespace {

// For each test a two-level dungeon is generated into a temporary folder and kept in memory as it
// was before the applet. The applet then runs on that file and saves to a second one, and the test
// compares the two maps cell by cell and checks the printed lines. Tiles are looked up by name in
// the default tileset, which is loaded once and shared by the tests. Cells, layers and levels
// count from 0 in the map classes but from 1 in what the applets print.
class SampleApplets : public ::testing::Test {
protected:
    // Runs once before the first test, so tile() and open() can rely on the tileset being there.
    static void SetUpTestSuite()
    {
        tileset_ = new tilelib::Tileset(tilelib::Tileset::load(programFolder() / "Tilesets" / "default.vtl"));
    }
    static void TearDownTestSuite()
    {
        delete tileset_;
        tileset_ = nullptr;
    }

    SampleApplets()
    {
        // The fixed seed gives each test the same dungeon, so limits such as "more than 20 pieces"
        // do not vary with the map.
        auto r = runCli({"generate", "--maplets", (programFolder() / "Maplets" / "default.set").string(), "-o",
                         real(), "--levels", "2", "--seed", "11"});
        // An ASSERT macro returns from its function with a value, which a constructor does not
        // allow, so this is an EXPECT.
        EXPECT_EQ(r.status, 0) << r.err;
        before_ = mapcore::readMapFile(real());
    }

    // Returns the index of the first tile with this name. An unknown name fails the test and gives
    // -1, so a renamed tile shows up here by name.
    static int tile(const std::string& name)
    {
        for (std::size_t i = 0; i < tileset_->tileCount(); ++i)
            if (tileset_->props(i).tileName() == name) return static_cast<int>(i);
        ADD_FAILURE() << "no tile " << name;
        return -1;
    }
    static std::string applet(const std::string& name) { return (programFolder() / "Scripts" / name).string(); }
    std::string real() const { return (dir / "real.map").string(); }
    std::string saved() const { return (dir / "saved.map").string(); }

    // Runs the applet on the real map and reads back what --save wrote.
    mapcore::MapContents runOnRealMap(const std::string& name, const std::string& input = {})
    {
        // Saving under another name leaves real.map as it was generated, so a test can run an
        // applet again from the same start.
        CliResult r = runCli({"run", applet(name), "--map", real(), "--save", saved(), "--max-seconds", "60"}, input);
        EXPECT_EQ(r.status, 0) << r.err;
        // An exact match, so a single message such as an index out of range fails the test even
        // though the run itself ends with 0.
        EXPECT_EQ(r.err, "Compilation Successful\nExecution Complete\n");
        // Replaced by each run, so a test must check it before it runs another applet.
        output_ = linesOf(r.out);
        return mapcore::readMapFile(saved());
    }

    // A cell is open when it has ground other than water or lava and layers 1 to 6 are empty.
    // Layer 7 is not looked at, so a marker there does not close the cell.
    static bool open(const TMap& level, int x, int y)
    {
        int ground = level.tileIndex(x, y, 0);
        if (ground == 0 || ground == tile("Still Water") || ground == tile("Lava")) return false;
        for (int layer = 1; layer <= 6; ++layer)
            if (level.tileIndex(x, y, layer) != 0) return false;
        return true;
    }

    // Static because the suite's set-up and tear-down run without a test object; owned by the
    // class and freed in TearDownTestSuite.
    static tilelib::Tileset* tileset_;
    TempFolder dir;
    mapcore::MapContents before_;
    std::vector<std::string> output_;  // stdout of the last run
};

tilelib::Tileset* SampleApplets::tileset_ = nullptr;

}  // namespace

TEST_F(SampleApplets, EachStartsWithACommentSayingWhatItDoes)
{
    int applets = 0;
    for (const auto& entry : fs::directory_iterator(programFolder() / "Scripts")) {
        if (entry.path().extension() != ".tav") continue;
        ++applets;
        std::ifstream in(entry.path());
        // The extra parentheses keep the compiler from reading this line as the declaration of a
        // function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.rfind("{ ", 0), 0u) << entry.path();
        // Up to the first closing brace, which ends the comment in Pascal; without one the whole
        // text is taken.
        auto header = text.substr(0, text.find('}'));
        EXPECT_GT(header.size(), 200u) << entry.path();
    }
    // Has to change when an applet is added or removed. It also fails on an empty folder, where
    // the loop would check nothing.
    EXPECT_EQ(applets, 6);
}

TEST_F(SampleApplets, FillFloorFillsLayerOneOfTheCurrentLevel)
{
    auto after = runOnRealMap("fill_floor.tav");
    // 5184 is 72 times 72, the whole level.
    EXPECT_EQ(output_, std::vector<std::string>{"Filled 5184 cells of level 1 with tile " +
                                                  std::to_string(tile("Flagstone Floor")) + "."});
    const TMap& level = after.levels[0];
    for (int x = 0; x < 72; ++x)
        for (int y = 0; y < 72; ++y) {
            // An ASSERT stops at the first wrong cell, where an EXPECT could report thousands.
            ASSERT_EQ(level.tileIndex(x, y, 0), tile("Flagstone Floor"));
            ASSERT_EQ(level.tileRotation(x, y, 0), 0);
            ASSERT_EQ(level.tileEffect(x, y, 0), 0);
            for (int layer = 1; layer < 8; ++layer)
                ASSERT_EQ(level.tileIndex(x, y, layer), before_.levels[0].tileIndex(x, y, layer));
        }
    EXPECT_EQ(after.levels[1], before_.levels[1]);
}

TEST_F(SampleApplets, ScatterPutsRocksAndBushesOnOpenGroundOnly)
{
    auto after = runOnRealMap("scatter_nature.tav");
    const std::set<int> pieces{tile("Rocks"), tile("Boulder"), tile("Bush"), tile("Flowering Bush")};
    int placed = 0;
    for (int x = 0; x < 72; ++x)
        for (int y = 0; y < 72; ++y) {
            const TMap &was = before_.levels[0], &is = after.levels[0];
            // A changed tile on layer 3 is what marks a placed piece, so the places need not be
            // known beforehand.
            if (is.tileIndex(x, y, 3) == was.tileIndex(x, y, 3)) continue;
            ++placed;
            EXPECT_TRUE(open(was, x, y)) << x << "," << y;
            EXPECT_TRUE(pieces.count(is.tileIndex(x, y, 3))) << is.tileIndex(x, y, 3);
            // Pieces are turned in steps of 45 degrees.
            EXPECT_EQ(is.tileRotation(x, y, 3) % 45, 0);
            for (int layer : {0, 1, 2, 4, 5, 6, 7}) EXPECT_EQ(is.tileIndex(x, y, layer), was.tileIndex(x, y, layer));
        }
    // Without a lower bound an applet that places nothing would pass the checks in the loop.
    EXPECT_GT(placed, 20);
    // The applet's own count has to agree with the cells found changed.
    EXPECT_NE(output_.at(0).find("Scattered " + std::to_string(placed) + " rocks and bushes"), std::string::npos);
    EXPECT_EQ(after.levels[1], before_.levels[1]);
}

TEST_F(SampleApplets, RoomHasWallSectionsAndADoor)
{
    auto after = runOnRealMap("rectangular_room.tav");
    // The door stands in the middle of the bottom wall: halfway between 32 and 40 is 36.
    EXPECT_EQ(output_, std::vector<std::string>{"Room from 32,33 to 40,39 with its door at 36,39."});
    const TMap& level = after.levels[0];
    const int wall = tile("Stone Wall Section");
    // Takes the cell as the applet prints it and subtracts 1 for the map classes, so 32,33 is
    // looked up at (31, 32).
    auto wallAt = [&](int x, int y, int effect) {  // 1-based cell
        EXPECT_EQ(level.tileIndex(x - 1, y - 1, 2), wall) << x << "," << y;
        EXPECT_EQ(level.tileEffect(x - 1, y - 1, 2), effect) << x << "," << y;
    };
    wallAt(32, 33, 33);  // corners join the walls beside them
    wallAt(40, 33, 32);
    wallAt(32, 39, 31);
    wallAt(40, 39, 30);
    // Horizontal runs carry effect 24 and vertical ones 25.
    wallAt(35, 33, 24);  // runs
    wallAt(37, 39, 24);
    wallAt(32, 36, 25);
    wallAt(40, 34, 25);
    // Door cell 36,39 counted from 0. The wall layer is empty here and the door lies on layer 4.
    EXPECT_EQ(level.tileIndex(35, 38, 2), 0);  // the door gap
    EXPECT_EQ(level.tileIndex(35, 38, 4), tile("Wooden Door"));
    // The inside of the room, one cell in from each wall and still counted from 1.
    for (int x = 33; x <= 39; ++x)
        for (int y = 34; y <= 38; ++y) {
            EXPECT_EQ(level.tileIndex(x - 1, y - 1, 0), tile("Flagstone Floor"));
            EXPECT_EQ(level.tileIndex(x - 1, y - 1, 2), 0);
        }
    // This is cell 31,33 counted from 1, directly left of the corner at 32,33.
    EXPECT_EQ(level.tileIndex(30, 32, 0), before_.levels[0].tileIndex(30, 32, 0));  // outside stays
}

TEST_F(SampleApplets, FogCoversLayerEightAndKeepsMarkersUnlessTold)
{
    auto after = runOnRealMap("fog_of_war.tav");
    const int fog = tile("Cave Wall");
    int covered = 0, kept = 0;
    for (int x = 0; x < 72; ++x)
        for (int y = 0; y < 72; ++y) {
            int was = before_.levels[0].tileIndex(x, y, 7);
            int is = after.levels[0].tileIndex(x, y, 7);
            // Fog goes where the layer was empty; a cell that already held a tile has to keep it.
            // Each cell falls into one of the two counts that the printed lines must match.
            if (was == 0) {
                ASSERT_EQ(is, fog);
                ++covered;
            } else {
                ASSERT_EQ(is, was);  // the CLI answers the question about markers as cancelled
                ++kept;
            }
        }
    EXPECT_GT(kept, 0);  // the real map has markers on Layer 8
    EXPECT_EQ(output_, (std::vector<std::string>{"Covered " + std::to_string(covered) + " cells with fog.",
                                                   std::to_string(kept) + " cells kept what they hold on Layer 8."}));
    EXPECT_TRUE(after.levels[0].layerVisible(7));
}

TEST_F(SampleApplets, DungeonGeneratorAddsDressedFloors)
{
    // The input answers the applet's question for the number of floors, and 3 on top of the
    // existing two make five levels.
    auto after = runOnRealMap("dungeon_generator.tav", "3\n");
    ASSERT_EQ(after.levels.size(), 5u);
    EXPECT_EQ(output_.at(0), "Added 3 dungeon floors as levels 3 to 5.");
    auto count = [&](const TMap& level, int layer, int t) {
        int n = 0;
        // The comparison adds 1 for each cell that holds the tile and 0 for the others.
        for (int x = 0; x < 72; ++x)
            for (int y = 0; y < 72; ++y) n += level.tileIndex(x, y, layer) == t;
        return n;
    };
    // Indices 2 to 4 are the added floors, with IDs 3 to 5.
    for (int i = 2; i < 5; ++i) {
        const TMap& level = after.levels[static_cast<std::size_t>(i)];
        EXPECT_GT(level.usedCellCount(), 2000) << i;
        EXPECT_EQ(level.levelId(), i + 1);
        // The first added floor is not asked for stairs up, nor the last one for stairs down.
        if (i > 2) {
            EXPECT_GE(count(level, 1, tile("Stairs Up")), 1) << i;  // a way back up
        }
        if (i < 4) {
            EXPECT_GE(count(level, 1, tile("Stairs Down")), 1) << i;  // and on down
        }
        // The three kinds are added together, since their mix on a floor may differ.
        EXPECT_GT(count(level, 4, tile("Torch")) + count(level, 4, tile("Bones")) + count(level, 4, tile("Rubble")), 10);
    }
    EXPECT_EQ(after.levels[0], before_.levels[0]);

    // Cancelled question (end of input): three floors.
    after = runOnRealMap("dungeon_generator.tav");
    // The run starts again from the unchanged real.map with two levels, so five means three more
    // and not six.
    EXPECT_EQ(after.levels.size(), 5u);
}

TEST_F(SampleApplets, TileReportCountsEveryLevelAndSavesBesideTheMap)
{
    // The returned map is not needed, since the result is a text file beside the input map.
    runOnRealMap("tile_report.tav");
    // Named after the map: real.map gives real-tiles.txt.
    auto report = dir / "real-tiles.txt";
    EXPECT_EQ(output_, std::vector<std::string>{"The report is in " + report.string() + "."});
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("Tiles used in real\n\nLevel 1 (ID 1): ", 0), 0u) << text;
    // Builds the block expected for each level from the map as generated and looks for it as one
    // piece, so a missing, extra or misplaced line inside it fails.
    for (std::size_t l = 0; l < 2; ++l) {
        // Ordered by tile number, which is also the order the report has to list them in.
        std::map<int, int> counts;
        int slots = 0;
        for (int x = 0; x < 72; ++x)
            for (int y = 0; y < 72; ++y)
                for (int layer = 0; layer < 8; ++layer)
                    if (int t = before_.levels[l].tileIndex(x, y, layer)) {
                        // Counts layers and not cells: a cell with tiles on two layers adds 2 to
                        // the slots. Index 0 means an empty layer and is left out.
                        ++counts[t];
                        ++slots;
                    }
        std::ostringstream expected;
        expected << "Level " << l + 1 << " (ID " << l + 1 << "): " << before_.levels[l].usedCellCount() << " cells used, "
                 << slots << " tiles placed\n";
        for (auto [t, n] : counts) expected << "  tile " << t << ": " << n << "\n";
        EXPECT_NE(text.find(expected.str()), std::string::npos) << expected.str() << "\nin\n" << text;
    }
}
