// The main window's status fields (cell under the pointer, level, cell size, selection),
// View > Show Grid and the zoom by Ctrl + mouse wheel.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include "main_window.h"
#include "map_grid_view.h"
#include "mapcore/view/zoom.h"
#include "tilelib/cp1252.h"

namespace {

// Remembered settings of vellmap; the core keeps none.
QSettings settings() { return QSettings("Vellmark", "vellmap"); }
// The slash makes View a group in the settings, with ShowGrid as a key inside it.
constexpr const char* kShowGridKey = "View/ShowGrid";

// The minimum width is measured from the widest expected text plus 8 pixels, so the fields do not
// shift while the numbers change. A longer text can still widen its field. Permanent widgets are
// not covered by the temporary hints of menus and buttons.
QLabel* permanentField(QStatusBar* bar, const char* name, const QString& tip, const QString& widest)
{
    auto* field = new QLabel(bar);
    field->setObjectName(name);
    field->setToolTip(tip);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + 8);
    bar->addPermanentWidget(field);
    return field;
}

}  // namespace

void Twinviewform::createStatusFields()
{
    QStatusBar* bar = statusBar();
    status_.cell = permanentField(bar, "CellField", tr("The cell under the pointer, counted 1..72 as applets count"),
                                  tr("Cell 72, 72"));
    status_.level = permanentField(bar, "LevelField", tr("The level shown and edited"), tr("Level 10 of 10"));
    status_.cellSize = permanentField(bar, "CellSizeField", tr("Cell size of the map view (Ctrl + wheel zooms)"),
                                      tr("Cells 192 px"));
    status_.selection = permanentField(bar, "SelectionField", tr("Size of the selection in cells"),
                                       tr("Selection 72 x 72"));
    // The grid must exist by now. Its signals keep the cell and selection fields current, while
    // the level and cell size fields follow the document's callbacks.
    connect(grid_, &MapGridView::hoveredCellChanged, this, &Twinviewform::showHoveredCell);
    connect(grid_, &MapGridView::selectionChanged, this, &Twinviewform::showSelectionField);
    connect(grid_, &MapGridView::zoomRequested, this, &Twinviewform::zoomAround);
    // Starts with an empty field, as no cell is under the pointer yet.
    showHoveredCell(QPoint(-1, -1));
    showLevelField();
    showCellSizeField();
    showSelectionField();
}

// Cells arrive counted from 0 and are shown from 1: (0, 0) becomes "Cell 1, 1" and (71, 71)
// becomes "Cell 72, 72".
void Twinviewform::showHoveredCell(QPoint cell)
{
    if (!status_.cell) return;
    status_.cell->setText(cell.x() < 0 ? QString() : tr("Cell %1, %2").arg(cell.x() + 1).arg(cell.y() + 1));
}

// The index counts from 0, so index 2 of ten levels reads "Level 3 of 10". The tool tip carries
// the title and is rewritten along with the number.
void Twinviewform::showLevelField()
{
    if (!status_.level) return;
    const auto& doc = app_.document();
    status_.level->setText(tr("Level %1 of %2").arg(doc.currentLevel() + 1).arg(doc.levels().size()));
    status_.level->setToolTip(tr("The level shown and edited: %1")
                                  .arg(QString::fromStdString(tilelib::cp1252ToUtf8(doc.level().title()))));
}

void Twinviewform::showCellSizeField()
{
    if (status_.cellSize) status_.cellSize->setText(tr("Cells %1 px").arg(app_.document().cellSize()));
}

void Twinviewform::showSelectionField()
{
    if (!status_.selection) return;
    const auto& cells = app_.selection();
    status_.selection->setText(tr("Selection %1 x %2").arg(cells.width()).arg(cells.height()));
}

void Twinviewform::createShowGrid()
{
    actions_.showGrid = makeAction(this, "ShowGrid", tr("Show Grid"), tr(" Draw Thin Lines Between The Cells Of The Map View."));
    actions_.showGrid->setCheckable(true);
    bool shown = settings().value(kShowGridKey, false).toBool();
    // Set before the connection below, so restoring the state does not write the setting back. For
    // the same reason the grid has to be told separately.
    actions_.showGrid->setChecked(shown);
    grid_->setShowGrid(shown);
    connect(actions_.showGrid, &QAction::toggled, this, [this](bool on) {
        grid_->setShowGrid(on);
        settings().setValue(kShowGridKey, on);
    });
}

void Twinviewform::zoomAround(int steps, QPoint viewportPos)
{
    // The wheel zooms as the View menu does, one of the ten sizes per notch; a notch past
    // the smallest or largest size does nothing.
    auto& doc = app_.document();
    // Counts towards zero from either side: 3 runs as 3, 2, 1 and -2 as -2, -1.
    for (; steps != 0; steps += steps > 0 ? -1 : 1) {
        int next = steps > 0 ? mapcore::mapZoomIn(doc.cellSize()) : mapcore::mapZoomOut(doc.cellSize());
        // At the end of the range the next size equals the current one, and the steps left over
        // are dropped.
        if (next == doc.cellSize()) break;
        // The anchor has to be set before the document zooms, because cellSizeChanged() then
        // resizes the grid.
        grid_->setZoomAnchor(viewportPos);
        steps > 0 ? doc.zoomIn() : doc.zoomOut();
    }
}
