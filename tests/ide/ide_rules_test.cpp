// The IDE's fixed rules: caption, line colours, where the editor scrolls to show a line.

#include <gtest/gtest.h>

#include "mapcore/ide/ide_rules.h"

using mapcore::LineMark;

// The folder is stripped but the extension stays. An empty path drops the dash along with the
// name, and the run suffix goes last in either form.
TEST(IdeRules, CaptionNamesTheFileWithoutFolderAndTheRun)
{
    EXPECT_EQ(mapcore::ideCaption({}, false), "Tavric Script");
    EXPECT_EQ(mapcore::ideCaption({}, true), "Tavric Script (Running)");
    EXPECT_EQ(mapcore::ideCaption("/home/gm/Scripts/room.tav", false), "Tavric Script - room.tav");
    EXPECT_EQ(mapcore::ideCaption("/home/gm/Scripts/room.tav", true), "Tavric Script - room.tav (Running)");
}

TEST(IdeRules, LineColours)
{
    constexpr std::uint32_t white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF;
    struct Case {
        bool breakpoint, current;
        LineMark mark;
        std::uint32_t text, background;
    };
    // Each row goes through two functions, from the two flags to a mark and from the mark to its
    // colours. A line with both flags gets the breakpoint colours swapped: red text on white
    // instead of white on red.
    for (const Case& c : {Case{true, false, LineMark::Breakpoint, white, red}, Case{false, true, LineMark::Current, white, blue},
                          Case{true, true, LineMark::CurrentBreakpoint, red, white}}) {
        EXPECT_EQ(mapcore::lineMark(c.breakpoint, c.current), c.mark);
        auto colours = mapcore::coloursOf(c.mark);
        // This has to stop the test, because the two checks after it dereference the optional.
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->text, c.text);
        EXPECT_EQ(colours->background, c.background);
    }
    EXPECT_EQ(mapcore::lineMark(false, false), LineMark::None);
    EXPECT_FALSE(mapcore::coloursOf(LineMark::None));  // the editor's own colours
}

TEST(IdeRules, TheExecutingRowIsBroughtToTheMiddleOnlyWhenNearTheEdges)
{
    struct Case {
        // A row that needs scrolling goes half a window below the new top: row 12 gives 12 - 10 =
        // 2, row 30 gives 20 and row 100 gives 90. Row 30 is still visible from top 11 but counts
        // as too near the edge. Row 1 from top 40 would give -9, so the result is held at 1.
        int row, top, visible, newTop;
    };
    // 20 visible rows from row 11: rows 13 to 29 show without scrolling.
    for (const Case& c : {Case{13, 11, 20, 11}, Case{29, 11, 20, 11}, Case{12, 11, 20, 2}, Case{30, 11, 20, 20},
                          Case{100, 1, 20, 90}, Case{3, 1, 20, 1}, Case{1, 40, 20, 1}}) {
        EXPECT_EQ(mapcore::topRowShowing(c.row, c.top, c.visible), c.newTop) << "row " << c.row << " from top " << c.top;
    }
}

TEST(IdeRules, ScriptDialogsFilterTavFilesInTheScriptsFolder)
{
    auto spec = mapcore::scriptDialogSpec("/opt/vellmark/Scripts");
    EXPECT_EQ(spec.filter, "Tavric Script Files|*.tav");
    // The extension has no dot here, unlike the pattern in the filter.
    EXPECT_EQ(spec.defaultExtension, "tav");
    EXPECT_EQ(spec.initialFolder, std::filesystem::path("/opt/vellmark/Scripts"));
}

TEST(IdeRules, MessagesPointIntoTheMainFile)
{
    struct Case {
        const char* message;
        int row, column;  // 0: points nowhere
    };
    // The file name must match up to the bracket, so room.tav.bak does not pass for room.tav. A
    // runtime error at [0:0] has no position, a message that gives only a line gets column 1, and
    // a message cut off after its opening tag gives none.
    for (const Case& c : {Case{"[Error] room.tav(12:5): Unknown identifier 'Foo'", 12, 5},
                          Case{"[Hint] room.tav(3:1): Variable 'x' never used", 3, 1},
                          Case{"[Error] walls.inc(12:5): Unknown identifier 'Foo'", 0, 0},  // another file
                          Case{"[Error] room.tav.bak(2:1): x", 0, 0},
                          Case{"Runtime Error: Division by zero at [4:9] bytecode pos:0:14", 4, 9},
                          Case{"Runtime Error: Out of memory at [0:0] bytecode pos:0:0", 0, 0},
                          Case{"Index Out Of Range In Line 7: MapSet(0,5,0,0,TileIndex,3);", 7, 1},
                          Case{"Compilation Successful", 0, 0}, Case{"[Error", 0, 0}}) {
        auto position = mapcore::positionOfMessage(c.message, "room.tav");
        // An absent position is compared as row 0, so the rows with 0 also prove that nothing was
        // found.
        EXPECT_EQ(position ? position->row : 0, c.row) << c.message;
        if (position) {
            EXPECT_EQ(position->column, c.column) << c.message;
        }
    }
}
