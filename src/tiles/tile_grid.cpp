// The tile grid's layout, scrolling, selection, zoom and keys.

#include "tile_grid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

TileGrid::TileGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName("TileGrid");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // A neutral grey behind the tiles, so that white tiles (the blank one) and transparent
    // parts stand out from the empty cells.
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, QColor(200, 203, 208));
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void TileGrid::setTiles(std::vector<QImage> tiles)
{
    tiles_ = std::move(tiles);
    scaled_.assign(tiles_.size(), QPixmap());
    relayout();
}

void TileGrid::setCellSize(int size)
{
    if (size == cellSize_) return;
    cellSize_ = size;
    scaled_.assign(tiles_.size(), QPixmap());
    relayout();
}

void TileGrid::setBackdropIndex(std::size_t index)
{
    backdropIndex_ = index;
    viewport()->update();
}

void TileGrid::relayout()
{
    // Columns come from the whole width; when the rows need a scroll bar, from what it leaves.
    const int width = this->width(), height = this->height();
    layout_ = tilesetdoc::layoutGrid(width, cellSize_, tiles_.size());
    const bool scrolls = layout_.rows * cellSize_ > height;
    if (scrolls) layout_ = tilesetdoc::layoutGrid(width - verticalScrollBar()->sizeHint().width(), cellSize_, tiles_.size());

    // Like a grid control, the selected cell stays where it is unless the grid shrank past it.
    column_ = std::min(column_, layout_.columns - 1);
    row_ = std::min(row_, layout_.rows - 1);

    verticalScrollBar()->setRange(0, std::max(0, layout_.rows * cellSize_ - height));
    verticalScrollBar()->setPageStep(std::max(1, height));
    verticalScrollBar()->setSingleStep(std::max(1, cellSize_ / 2));
    viewport()->update();
}

bool TileGrid::selectCell(int column, int row)
{
    if (column < 0 || row < 0 || column >= layout_.columns || row >= layout_.rows) return false;
    if (tilesetdoc::tileIndexAt(column, row, layout_.columns) >= tiles_.size()) return false;
    column_ = column;
    row_ = row;
    scrollToSelection();
    viewport()->update();
    emit selectionChanged();
    return true;
}

bool TileGrid::cellAt(QPoint point, int& column, int& row) const
{
    const int y = point.y() + verticalScrollBar()->value();
    if (point.x() < 0 || y < 0) return false;
    column = point.x() / cellSize_;
    row = y / cellSize_;
    return column < layout_.columns && row < layout_.rows;
}

void TileGrid::scrollToSelection()
{
    const int top = row_ * cellSize_;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + cellSize_ > bar->value() + viewport()->height())
        bar->setValue(top + cellSize_ - viewport()->height());
}

void TileGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void TileGrid::scrollContentsBy(int, int) { viewport()->update(); }

void TileGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    int column = 0, row = 0;
    // The right button selects too, so the pop-up menu works on the tile under the mouse.
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) &&
        cellAt(event->position().toPoint(), column, row))
        selectCell(column, row);
}

void TileGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (popup_) popup_->exec(event->globalPos());
}

void TileGrid::keyPressEvent(QKeyEvent* event)
{
    int column = column_, row = row_;
    switch (event->key()) {
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    selectCell(column, row);
}
