// Paints the tile palette and turns clicks into picked tiles.

#include "tile_palette.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "mapcore/view/zoom.h"
#include "qtshared/qt_images.h"

// Draws a tileset as a scrolling grid and turns clicks into a selected tile. A new tileset, cell
// size or widget size leads to layOut(), which gets the columns and rows from mapcore and sets the
// scroll range in pixels. Painting and clicking both add the scroll value to y and look the cell
// up with paletteTileAt(), so a click selects the tile drawn under it.
TilePalette::TilePalette(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName("SymbolGrid");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt no longer clears the background before painting, so paintEvent() must fill the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TilePalette::setTileset(const tilelib::Tileset& tileset)
{
    images_.clear();
    images_.reserve(tileset.tileCount());
    for (const auto& image : tileset.tileImages()) images_.push_back(toQImage(image));
    layOut();
}

// The size must be above zero, because painting and clicking divide by it.
void TilePalette::setCellSize(int size)
{
    cellSize_ = size;
    layOut();
}

// Sets the selection directly, without asking onPick; only a mouse click does that.
void TilePalette::setSelectedTile(int tile)
{
    selected_ = tile;
    viewport()->update();
}

void TilePalette::layOut()
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Our viewport already lost the bar's width when the bar is shown; measure the whole area.
    const int width = contentsRect().width(), height = contentsRect().height();
    auto layout = mapcore::layOutPalette(width, height, scrollBar, cellSize_, static_cast<int>(images_.size()));
    columns_ = layout.columns;
    rows_ = layout.rows;
    // Ten rows of 64 pixels in a viewport 500 high give a range of 0 to 140. When all rows fit,
    // the difference is negative and the range becomes 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, rows_ * cellSize_ - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(cellSize_);
    viewport()->update();
}

void TilePalette::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void TilePalette::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), Qt::white);
    const int offset = verticalScrollBar()->value();
    const int firstRow = (event->rect().top() + offset) / cellSize_;
    const int lastRow = std::min(rows_ - 1, (event->rect().bottom() + offset) / cellSize_);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < columns_; ++col) {
            QRect cell(col * cellSize_, row * cellSize_ - offset, cellSize_, cellSize_);
            int index = mapcore::paletteTileAt(col, row, columns_, static_cast<int>(images_.size()));
            if (index < 0) continue;  // stays white
            p.drawImage(cell, images_[static_cast<std::size_t>(index)]);
            p.setPen(index == selected_ ? Qt::red : Qt::white);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 63 x
            // 63 outlines a 64 x 64 cell without reaching into its neighbours.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

void TilePalette::mousePressEvent(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    int col = pos.x() / cellSize_, row = (pos.y() + verticalScrollBar()->value()) / cellSize_;
    int index = mapcore::paletteTileAt(col, row, columns_, static_cast<int>(images_.size()));
    if (index < 0) return;  // a white cell cannot be picked
    // Without an onPick each tile is accepted. When it refuses, the earlier selection stays.
    if (onPick && !onPick(index)) return;
    setSelectedTile(index);
}
