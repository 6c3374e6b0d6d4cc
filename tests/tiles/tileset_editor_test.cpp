// The tileset editor's window, offscreen: what only the widgets decide (caption, menus and
// keys, the grid's selection rule and layout, zoom, backdrop, dialog limits).

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>

#include "message_box_answers.h"
#include "qtshared/thumbnail_grid.h"
#include "tiles/property_editor.h"
#include "tiles/tileset_editor.h"
#include "tiles/tileset_properties.h"
#include "tilelib/tileset.h"
#include "../qtshared/menu_texts.h"

namespace {


// A tileset of `count` tiles (the blank one included), each a distinct colour.
tilelib::Tileset tilesetOf(std::size_t count)
{
    // createNew() already holds the blank tile, so the loop starts at 1: a count of 13 appends 12
    // tiles, and a count of 0 or 1 gives just the blank one.
    tilelib::Tileset t = tilelib::Tileset::createNew();
    for (std::size_t i = 1; i < count; ++i)
        t.appendTile(tilelib::PngImage::blank(tilelib::ColorType::Rgb, 8, 8), tilelib::TTileProperties{});
    return t;
}

}  // namespace

TEST(TilesetEditorWindow, StartsWithTheBlankTileAndCountsItInTheCaption)
{
    // The path does not exist, and the window must still come up with a usable new tileset.
    TTilesetEditor window("/nonexistent");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Vellmark Pro Tileset Editor (1 Tiles)");
    EXPECT_EQ(window.grid()->cellSize(), 96);
    EXPECT_EQ(window.grid()->tileCount(), 1u);
    // The window has to be shown before this check, because a child of an unshown window reports
    // itself invisible whatever its own state.
    EXPECT_FALSE(window.progressBar()->isVisible());
}

TEST(TilesetEditorWindow, MenusInOrderAndCtrlOIsZoomOut)
{
    TTilesetEditor window("/nonexistent");
    EXPECT_EQ(menuTexts(menuNamed(window, "&File")),
              (QStringList{"New", "Open", "Merge...", "-", "Save", "Save As...", "-", "&Export...", "-", "Properties",
                           "-", "E&xit"}));
    EXPECT_EQ(menuTexts(menuNamed(window, "&Tile")),
              (QStringList{"Add", "Insert", "Remove", "-", "Move Up", "Move Down", "-", "Rotate Right", "Rotate Left",
                           "-", "Properties"}));
    EXPECT_EQ(menuTexts(menuNamed(window, "View")), (QStringList{"Zoom In", "Zoom Out", "-", "Set Backdrop"}));
    EXPECT_EQ(menuTexts(menuNamed(window, "&Help")), (QStringList{"Help Index", "-", "About..."}));
    // Actions are looked up by object name, so renaming one breaks this test even if its caption
    // stays. The assertion below stops the test before a null pointer is used.
    auto* zoomOut = window.findChild<QAction*>("ZoomOut");
    ASSERT_NE(zoomOut, nullptr);
    EXPECT_EQ(zoomOut->shortcut(), QKeySequence("Ctrl+O"));
    // Ctrl+O belongs to Zoom Out. If Open carried it too, Qt would treat the key as ambiguous and
    // trigger neither action.
    EXPECT_TRUE(window.findChild<QAction*>("Open")->shortcut().isEmpty());
    EXPECT_EQ(window.findChild<QAction*>("Add")->toolTip(), "Add New PNG File To The Current Tileset.");
}

TEST(TilesetEditorWindow, OnlyCellsHoldingATileCanBeSelected)
{
    TTilesetEditor window("/nonexistent");
    window.show();
    ThumbnailGrid* grid = window.grid();
    grid->resize(600, 400);
    auto& doc = window.document();
    tilelib::Tileset t = tilesetOf(13);
    // Load through a file so the window is refreshed the way a user's Open does it.
    const auto file = std::filesystem::temp_directory_path() / ("vellmark_tiles_window_" + std::to_string(getpid()) + ".vtl");
    // The process id in the name keeps test programs running side by side from writing over one
    // another's file.
    t.save(file);
    QtEditorPrompts unused(nullptr);
    ASSERT_TRUE(doc.openFile(file, unused));
    // The file has been read by now, and the rest of the test works on the loaded document.
    std::filesystem::remove(file);
    grid->resize(600, 400);
    // A width of 600 holds 6 whole columns of 96 pixels, and 13 tiles then need 3 rows. That makes
    // 18 cells, of which indexes 13 to 17 hold no tile.
    EXPECT_EQ(grid->layout(), (tilelib::GridLayout{6, 3}));

    // Column 3 of row 1 is index 1 * 6 + 3 = 9. The extra 10 pixels put the click inside the cell
    // instead of on its edge.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(96 * 3 + 10, 96 * 1 + 10));
    EXPECT_EQ(grid->selectedIndex(), 9u);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(96 * 2 + 10, 96 * 2 + 10));  // index 14: empty
    // A click on an empty cell keeps the previous selection; it does not clear it.
    EXPECT_EQ(grid->selectedIndex(), 9u);
    // The arguments are column, then row: (0, 2) is index 2 * 6 + 0 = 12, the last tile.
    EXPECT_TRUE(grid->selectCell(0, 2));
    EXPECT_EQ(grid->selectedIndex(), 12u);

    // The selection is a cell: after Move Up it shows the other tile.
    const auto idBefore = doc.tileset().props(12).tileId();
    ASSERT_TRUE(doc.moveUp(grid->selectedIndex()));
    EXPECT_EQ(grid->selectedIndex(), 12u);
    EXPECT_EQ(doc.tileset().props(11).tileId(), idBefore);
}

TEST(TilesetEditorWindow, ZoomStepsAndBackdropFollowTheTileCount)
{
    TTilesetEditor window("/nonexistent");
    window.show();
    // From 96 the cells grow by 32 a step. The repeated 224 shows that a further step at the upper
    // limit changes nothing.
    for (int expected : {128, 160, 192, 224, 224}) {
        window.zoomIn();
        EXPECT_EQ(window.grid()->cellSize(), expected);
    }
    // Six steps lead from 224 down to 32, so the last two of the eight test the lower limit.
    for (int i = 0; i < 8; ++i) window.zoomOut();
    EXPECT_EQ(window.grid()->cellSize(), 32);

    window.setBackdrop();  // the blank tile: no backdrop
    EXPECT_EQ(window.grid()->backdropIndex(), 0u);
}

TEST(TilesetDialogs, LimitsAndTheTileIdHint)
{
    TTilesetProperties tileset;
    EXPECT_EQ(tileset.findChild<QLineEdit*>("EMail")->maxLength(), 32);
    EXPECT_EQ(tileset.findChild<QLineEdit*>("Name")->maxLength(), 32);
    EXPECT_EQ(tileset.findChild<QLineEdit*>("Copyright")->maxLength(), 128);

    // A longer address already stored survives OK when the edit is left alone.
    tilesetdoc::TilesetFields fields{"a", "c", "w", std::string(100, 'e')};
    // A line edit cuts its text to the maximum length, here 100 characters to 32, so store()
    // cannot simply read an untouched field back.
    tileset.load(fields);
    tilesetdoc::TilesetFields out;
    tileset.store(out);
    EXPECT_EQ(out.email, std::string(100, 'e'));

    TPropertyEditor editor;
    // 4711 is the tile's id, which the dialog shows as the tool tip of the name label.
    tilesetdoc::TileFields tile{"Blank", 2, true, false, 4711, "Tile Properties (32x32)"};
    editor.load(tile);
    EXPECT_EQ(editor.findChild<QLabel*>("Name")->toolTip(), "4711");
    EXPECT_EQ(editor.windowTitle(), "Tile Properties (32x32)");
    tilesetdoc::TileFields back;
    editor.store(back);
    EXPECT_EQ(back.name, "Blank");
    EXPECT_EQ(back.layer, 2);
    EXPECT_TRUE(back.hidden);
}

TEST(TilesetEditorWindow, ClosingWithUnsavedChangesAsks)
{
    TTilesetEditor window("/tmp");
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.close());  // nothing to lose: no question
    // The accepted close above hid the window, so it must be shown again before the second
    // attempt.
    window.show();

    // Changing the author is enough to count as unsaved work.
    window.document().storeTilesetFields({"Author", "", "", ""});
    expectCloseQuestion(window, window.findChild<QAction*>("Exit"),
                        "The Current Tileset Has Been Modified. Do You Want To Save?");
}

TEST(TilesetEditorWindow, TilesShowTheirNameAndIndexAsToolTip)
{
    TTilesetEditor window("/tmp");
    EXPECT_EQ(window.grid()->tileToolTip(0), "Blank\nTile 0");
}
