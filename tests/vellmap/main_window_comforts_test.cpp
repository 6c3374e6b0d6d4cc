// The map editor's main window, offscreen: the question before closing, the history dock,
// the status fields, Show Grid and the wheel zoom.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "mapcore/document/level_commands.h"
#include "message_box_answers.h"
#include "vellmap/main_window.h"
#include "vellmap/map_grid_view.h"

namespace {

// Each test gets a fresh document and a shown window. The window works on `app`, so `app` is
// declared first and destroyed last.
class Comforts : public ::testing::Test {
protected:
    Comforts() : app(appbase::ProgramFolder("/tmp")), window(app)
    {
        QSettings("Vellmark", "vellmap").clear();
        // Mouse positions and item rectangles mean something only once the window is laid out,
        // hence the event pass after showing it.
        window.show();
        QApplication::processEvents();
    }

    // The name must be that of an existing label, as the result of the lookup is not checked; the
    // same holds for action().
    QString field(const char* name) { return window.findChild<QLabel*>(name)->text(); }
    QAction* action(const char* name) { return window.findChild<QAction*>(name); }

    mapcore::AppState app;
    Twinviewform window;
};

}  // namespace

TEST_F(Comforts, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    app.generateRandomMap();  // an unsaved change that leaves MapModified alone
    // Writes to the level directly rather than through an editing command, so the question must
    // come from comparing or tracking the map's content.
    app.document().level().setTileIndex(3, 3, 0, 2);

    // The helper cancels first and answers No second; the order matters, since after No the window
    // is closed.
    expectCloseQuestion(window, action("FileExitItem"), "The Current Map Has Been Modified. Do You Want To Save?");
}

TEST_F(Comforts, HistoryDockListsChangesAndAClickGoesBack)
{
    action("History")->trigger();
    auto* list = window.findChild<QListWidget*>("HistoryList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(action("History")->text(), "History");

    mapcore::addLevel(app.document());
    mapcore::addLevel(app.document());
    // The list starts with one entry for the initial state, and the two additions make three. Row
    // 1 is thus the state after the first addition, when the map had two levels.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("Add Level \u2014 Level 2"));

    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(app.document().levels().size(), 2u);
    // Going back adds an entry instead of dropping later ones: the count rises from 3 to 4 and the
    // new last row, 3, becomes current. The state with three levels stays in the list.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(list->item(3)->text().startsWith("Restored: Add Level"));
}

TEST_F(Comforts, StatusFieldsFollowThePointerLevelZoomAndSelection)
{
    auto* grid = window.findChild<MapGridView*>("DrawGrid1");
    // With cells of 32 pixels this is x 69 and y 133, so column 69 / 32 = 2 and row 133 / 32 = 4.
    // The extra 5 pixels keep the point off the cell's edge.
    QTest::mouseMove(grid->viewport(), QPoint(2 * 32 + 5, 4 * 32 + 5));
    EXPECT_EQ(field("CellField"), "Cell 3, 5");  // counted from 1, as applets count
    EXPECT_EQ(field("CellSizeField"), "Cells 32 px");
    EXPECT_EQ(field("SelectionField"), "Selection 1 x 1");
    EXPECT_EQ(field("LevelField"), "Level 1 of 1");

    // The drag runs from cell 0, 0 to cell 3, 1 and both ends belong to the selection: 3 - 0 + 1 =
    // 4 wide and 1 - 0 + 1 = 2 high.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(grid->viewport(), QPoint(3 * 32 + 5, 1 * 32 + 5));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(3 * 32 + 5, 1 * 32 + 5));
    EXPECT_EQ(field("SelectionField"), "Selection 4 x 2");

    // Adding a level also makes it the current one. The command that selects a level counts from
    // 0, the status field from 1.
    mapcore::addLevel(app.document());
    EXPECT_EQ(field("LevelField"), "Level 2 of 2");
    mapcore::selectLevel(app.document(), 0);
    EXPECT_EQ(field("LevelField"), "Level 1 of 2");

    action("ZoomIn")->trigger();
    EXPECT_EQ(field("CellSizeField"), "Cells 48 px");
}

TEST_F(Comforts, CtrlWheelZoomsAroundThePointer)
{
    auto* grid = window.findChild<MapGridView*>("DrawGrid1");
    grid->resize(400, 300);
    // Sends a wheel turn at a fixed point; sendEvent delivers it at once, so the result can be
    // checked on the next line. Qt reports 120 for one notch of an ordinary wheel.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QPointF at(100, 100);
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(app.document().cellSize(), 48);
    // The view has to scroll for this: without scrolling, 100 / 48 would put cell 2 under the
    // pointer.
    EXPECT_EQ(grid->cellAt(QPoint(100, 100)), QPoint(3, 3));  // 100 / 32 = cell 3 stays under the pointer
    // Two notches in one event count as two steps, from 48 by way of 32 to 16.
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(app.document().cellSize(), 16);
    wheel(60, Qt::ControlModifier);  // half a notch: not yet
    EXPECT_EQ(app.document().cellSize(), 16);
    // The earlier 60 was kept, and 60 + 60 = 120 makes a full notch, so the size goes from 16 to
    // 32.
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(app.document().cellSize(), 32);
    wheel(120, Qt::NoModifier);  // scrolls instead
    EXPECT_EQ(app.document().cellSize(), 32);
}

TEST_F(Comforts, ShowGridIsOffAtFirstAndRemembered)
{
    auto* grid = window.findChild<MapGridView*>("DrawGrid1");
    EXPECT_FALSE(action("ShowGrid")->isChecked());
    EXPECT_FALSE(grid->showsGrid());
    action("ShowGrid")->trigger();
    EXPECT_TRUE(grid->showsGrid());

    // Built while the first window is still open; nobody touches its action, so both its check
    // mark and its view must take up the remembered state during construction.
    Twinviewform second(app);
    EXPECT_TRUE(second.findChild<QAction*>("ShowGrid")->isChecked());
    EXPECT_TRUE(second.findChild<MapGridView*>("DrawGrid1")->showsGrid());
}

TEST_F(Comforts, RotationSliderShowsItsAngle)
{
    // Setting the value emits the slider's signal directly, so the label is up to date without an
    // event pass.
    window.findChild<QSlider*>("Angle")->setValue(135);
    EXPECT_EQ(window.findChild<QLabel*>("AngleValue")->text(), QString::fromUtf8("135\u00B0"));
}
