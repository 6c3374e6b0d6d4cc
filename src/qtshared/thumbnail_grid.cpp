// The thumbnail grid's layout, scrolling and selection by mouse and keys.

#include "qtshared/thumbnail_grid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

// Arranges the tiles in columns and rows and turns mouse and key input into a selection. New
// tiles, a new cell size and a resize all end in relayout(), which recomputes layout_, pulls a
// selected cell back inside and sets the scroll range. A point goes through cellAt() to a cell and
// through tilelib::tileAt() to a tile; clicks and arrow keys finish in selectCell(), which emits
// selectionChanged. Under Selection::Cell a selection exists from the start.
ThumbnailGrid::ThumbnailGrid(const Style& style, int cellSize, QWidget* parent)
    : QAbstractScrollArea(parent), style_(style), cellSize_(cellSize), hasSelection_(style.selection == Selection::Cell)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // every paint fills its area first
}

void ThumbnailGrid::setTiles(std::vector<QImage> tiles)
{
    tiles_ = std::move(tiles);
    // One null pixmap per tile, to be filled when first drawn. scaledTile() uses the same index
    // for both vectors, so their lengths must stay equal.
    scaled_.assign(tiles_.size(), QPixmap());
    relayout();
}

void ThumbnailGrid::setCellSize(int size)
{
    // Pixmaps made for the old size would not fill the new cells, so they are dropped and made
    // again on demand.
    if (size != cellSize_) scaled_.assign(tiles_.size(), QPixmap());
    cellSize_ = size;
    relayout();
}

void ThumbnailGrid::setBackdropIndex(std::size_t index)
{
    backdropIndex_ = index;
    viewport()->update();
}

std::size_t ThumbnailGrid::selectedIndex() const
{
    // A Tile selection is a stored index; a Cell selection is worked out from its place, so it can
    // name another tile once the columns change.
    return style_.selection == Selection::Tile ? selectedTile_ : tilelib::cellIndex(column_, row_, layout_.columns);
}

void ThumbnailGrid::relayout()
{
    // The whole area inside the frame: the viewport has already lost the bar's width when
    // the bar is shown, and the rule allows for the bar itself.
    const QRect area = contentsRect();
    layout_ = tilelib::layOutGrid(area.width(), area.height(), verticalScrollBar()->sizeHint().width(), cellSize_,
                                  tiles_.size());
    if (style_.selection == Selection::Cell) {
        // Like a grid control, the selected cell stays where it is unless the grid shrank past it.
        column_ = std::min(column_, layout_.columns - 1);
        row_ = std::min(row_, layout_.rows - 1);
    }
    const int visible = viewport()->height();
    // Ten rows of 64 pixels in a view 400 high give a range of 0 to 240, which brings the last
    // row's lower edge to the bottom of the view. A grid that fits gets 0.
    verticalScrollBar()->setRange(0, std::max(0, layout_.rows * cellSize_ - visible));
    verticalScrollBar()->setPageStep(std::max(1, visible));
    // A 64-pixel cell with divisor 4 scrolls by 16. The inner max keeps a divisor of 0 from
    // dividing by zero, the outer one keeps the step from becoming 0.
    verticalScrollBar()->setSingleStep(std::max(1, cellSize_ / std::max(1, style_.scrollStepDivisor)));
    viewport()->update();
}

// A cell without a tile changes nothing and emits nothing. Otherwise both forms of the selection
// are stored before the signal, so a listener that asks selectedIndex() gets the new one.
// Selecting the same cell again still emits.
bool ThumbnailGrid::selectCell(int column, int row)
{
    const auto tile = tilelib::tileAt(column, row, layout_, tiles_.size());
    if (!tile) return false;
    hasSelection_ = true;
    selectedTile_ = *tile;
    column_ = column;
    row_ = row;
    if (style_.selection == Selection::Cell) scrollToSelection();
    viewport()->update();
    emit selectionChanged();
    return true;
}

// The scroll offset turns a viewport point into a grid point: with 64-pixel cells and the bar at
// 100, y = 50 becomes 150 and so row 2. The outputs are also written for a cell outside the grid,
// so they count only when this returns true; even then the cell may hold no tile.
bool ThumbnailGrid::cellAt(QPoint point, int& column, int& row) const
{
    const int y = point.y() + verticalScrollBar()->value();
    // Tested before dividing, because -5 / 64 is 0 and would pass for the first cell.
    if (point.x() < 0 || y < 0) return false;
    column = point.x() / cellSize_;
    row = y / cellSize_;
    return column < layout_.columns && row < layout_.rows;
}

// Moves the bar the least distance that shows the whole row: a row from 320 to 384 in a view 300
// high, with the bar at 0, moves it to 84.
void ThumbnailGrid::scrollToSelection()
{
    const int top = row_ * cellSize_;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + cellSize_ > bar->value() + viewport()->height())
        bar->setValue(top + cellSize_ - viewport()->height());
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ThumbnailGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // The right button selects too, so a pop-up menu works on the tile under the mouse.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    int column = 0, row = 0;
    if (!cellAt(event->position().toPoint(), column, row)) return;
    const auto tile = tilelib::tileAt(column, row, layout_, tiles_.size());
    // The veto comes before anything changes and is asked about real tiles only. Arrow keys go
    // straight to selectCell() and do not ask it.
    if (!tile || (acceptPick && !acceptPick(*tile))) return;
    selectCell(column, row);
}

void ThumbnailGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (popup_)
        popup_->exec(event->globalPos());
    else
        QAbstractScrollArea::contextMenuEvent(event);
}

void ThumbnailGrid::keyPressEvent(QKeyEvent* event)
{
    int column = column_, row = row_;
    // A Tile grid switches on 0, which matches no arrow key, so its keys reach the base class and
    // scroll.
    switch (style_.selection == Selection::Cell ? event->key() : 0) {
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    selectCell(column, row);
}

bool ThumbnailGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !tileToolTip) return QAbstractScrollArea::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    int column = 0, row = 0;
    std::optional<std::size_t> tile;
    if (cellAt(help->pos(), column, row)) tile = tilelib::tileAt(column, row, layout_, tiles_.size());
    // A tip left from another tile must go when the pointer is over an empty place.
    if (!tile) {
        QToolTip::hideText();
        return true;
    }
    // The cell in viewport coordinates. Qt hides the tip when the pointer leaves this rectangle,
    // so a neighbouring tile gets its own.
    const QRect cell(column * cellSize_, row * cellSize_ - verticalScrollBar()->value(), cellSize_, cellSize_);
    QToolTip::showText(help->globalPos(), tileToolTip(*tile), viewport(), cell);
    return true;
}
