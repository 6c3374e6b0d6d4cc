// Drawing the thumbnail grid: background, backdrop tile, the cell's tile blended over it,
// and the outline that marks the selection.

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "qtshared/thumbnail_grid.h"

// Paints just the cells that meet the area to be redrawn. paintEvent() fills that area, turns it
// into a range of rows and columns and calls paintCell() for each cell, which draws the backdrop
// tile, the cell's own tile and then the outline. The pixmaps come from scaledTile(), which scales
// a tile when first needed and keeps the result in scaled_, so scrolling back does not scale it
// again.
const QPixmap& ThumbnailGrid::scaledTile(std::size_t index)
{
    QPixmap& scaled = scaled_[index];
    if (scaled.isNull()) {
        // Nearest pixel, so small tiles show their pixels sharply at every size.
        scaled = QPixmap::fromImage(
            tiles_[index].scaled(cellSize_, cellSize_, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return scaled;
}

void ThumbnailGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int offset = verticalScrollBar()->value();
    const QRect dirty = event->rect();
    // The viewport is marked opaque, so Qt clears nothing beforehand and old pixels would stay in
    // empty cells without this fill.
    painter.fillRect(dirty, style_.background);
    // With 64-pixel cells and the bar at 100, a dirty area from y = 0 to 199 covers 100 / 64 = 1
    // to 299 / 64 = 4, so rows 1 to 4 are drawn.
    const int firstRow = std::max(0, (dirty.top() + offset) / cellSize_);
    const int lastRow = std::min(layout_.rows - 1, (dirty.bottom() + offset) / cellSize_);
    const int lastColumn = std::min(layout_.columns - 1, dirty.right() / cellSize_);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = std::max(0, dirty.left() / cellSize_); column <= lastColumn; ++column)
            paintCell(painter, column, row, QRect(column * cellSize_, row * cellSize_ - offset, cellSize_, cellSize_));
}

void ThumbnailGrid::paintCell(QPainter& painter, int column, int row, const QRect& cell)
{
    const auto tile = tilelib::tileAt(column, row, layout_, tiles_.size());
    if (!tile) return;  // an empty cell stays background
    if (tilelib::drawsBackdrop(backdropIndex_, tiles_.size())) painter.drawPixmap(cell.topLeft(), scaledTile(backdropIndex_));
    painter.drawPixmap(cell.topLeft(), scaledTile(*tile));
    // A tile is compared by index, a cell by place. A selected cell that holds no tile has already
    // returned above and shows no outline.
    const bool selected = style_.selection == Selection::Tile ? hasSelection_ && *tile == selectedTile_
                                                              : column == column_ && row == row_;
    outlineCell(painter, cell, selected);
}

void ThumbnailGrid::outlineCell(QPainter& painter, const QRect& cell, bool selected)
{
    if (style_.outline == Outline::EveryTile) {
        painter.setPen(selected ? Qt::red : Qt::white);
        // A one-pixel pen draws one pixel beyond a rectangle's width and height; shrunk by 1, the
        // lines of a 64-pixel cell fall on pixels 0 and 63.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    } else if (selected) {
        // A 2-pixel red frame just inside the cell's edges.
        const int left = cell.left(), top = cell.top();
        // Computed from the width because QRect::right() is one less than left + width. The
        // 2-pixel pen is centred on its path, so a path one pixel inside a 64-pixel cell covers
        // pixels 0 and 1 on one side, 62 and 63 on the other.
        const int right = left + cell.width(), bottom = top + cell.height();
        painter.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QPoint frame[] = {{left + 1, top + 1}, {right - 1, top + 1}, {right - 1, bottom - 1},
                                {left + 1, bottom - 1}, {left + 1, top + 1}};
        // The fifth point repeats the first, which closes the frame.
        painter.drawPolyline(frame, 5);
    }
    painter.setPen(Qt::black);
}
