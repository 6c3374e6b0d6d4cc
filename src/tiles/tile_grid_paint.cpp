// Drawing the tile grid: background, backdrop tile, the cell's tile blended over it, and
// the selection's red frame inside the selected cell.

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "tile_grid.h"

const QPixmap& TileGrid::scaledTile(std::size_t index)
{
    QPixmap& scaled = scaled_[index];
    if (scaled.isNull()) {
        // Nearest pixel, so small tiles show their pixels sharply at every zoom.
        scaled = QPixmap::fromImage(
            tiles_[index].scaled(cellSize_, cellSize_, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return scaled;
}

void TileGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int offset = verticalScrollBar()->value();
    const QRect dirty = event->rect();
    painter.fillRect(dirty, viewport()->palette().base());
    const int firstRow = std::max(0, (dirty.top() + offset) / cellSize_);
    const int lastRow = std::min(layout_.rows - 1, (dirty.bottom() + offset) / cellSize_);
    const int lastColumn = std::min(layout_.columns - 1, dirty.right() / cellSize_);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = std::max(0, dirty.left() / cellSize_); column <= lastColumn; ++column)
            paintCell(painter, column, row, QRect(column * cellSize_, row * cellSize_ - offset, cellSize_, cellSize_));
}

void TileGrid::paintCell(QPainter& painter, int column, int row, const QRect& cell)
{
    const std::size_t index = tilesetdoc::tileIndexAt(column, row, layout_.columns);
    if (index >= tiles_.size()) return;  // an empty cell stays background
    if (tilesetdoc::drawsBackdrop(backdropIndex_, tiles_.size())) painter.drawPixmap(cell.topLeft(), scaledTile(backdropIndex_));
    painter.drawPixmap(cell.topLeft(), scaledTile(index));

    if (column == column_ && row == row_) {
        // A 2-pixel red frame just inside the cell's edges.
        const int left = cell.left(), top = cell.top();
        const int right = left + cell.width(), bottom = top + cell.height();
        painter.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QPoint frame[] = {{left + 1, top + 1}, {right - 1, top + 1}, {right - 1, bottom - 1},
                                {left + 1, bottom - 1}, {left + 1, top + 1}};
        painter.drawPolyline(frame, 5);
        painter.setPen(Qt::black);
    }
}
