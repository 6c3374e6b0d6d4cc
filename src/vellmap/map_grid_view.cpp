// Paints the composed cells of the current level and turns mouse drags into the grid
// selection.

#include "map_grid_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "mapcore/model/level.h"

namespace {
constexpr int kCells = mapcore::kMapSize;
}

MapGridView::MapGridView(mapcore::GridSelection& selection, QWidget* parent)
    : QAbstractScrollArea(parent), selection_(selection)
{
    setObjectName("DrawGrid1");
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    updateScrollBars();
}

void MapGridView::setRenderer(RegionRenderer renderer)
{
    renderer_ = std::move(renderer);
    refreshAll();
}

void MapGridView::setCellSize(int size)
{
    if (size == cellSize_ || size <= 0) return;
    // Keep the cell at the top-left corner in view across the zoom.
    int firstX = horizontalScrollBar()->value() / cellSize_;
    int firstY = verticalScrollBar()->value() / cellSize_;
    cellSize_ = size;
    updateScrollBars();
    horizontalScrollBar()->setValue(firstX * cellSize_);
    verticalScrollBar()->setValue(firstY * cellSize_);
    refreshAll();
}

void MapGridView::refreshAll() { viewport()->update(); }

void MapGridView::refreshCells(const mapcore::GridSelection& cells)
{
    QRect area = cellRect(cells.left, cells.top).united(cellRect(cells.right, cells.bottom));
    viewport()->update(area);
}

QRect MapGridView::cellRect(int x, int y) const
{
    return QRect(x * cellSize_ - horizontalScrollBar()->value(), y * cellSize_ - verticalScrollBar()->value(),
                 cellSize_, cellSize_);
}

QPoint MapGridView::cellAt(const QPoint& pos) const
{
    int x = (pos.x() + horizontalScrollBar()->value()) / cellSize_;
    int y = (pos.y() + verticalScrollBar()->value()) / cellSize_;
    return {std::clamp(x, 0, kCells - 1), std::clamp(y, 0, kCells - 1)};
}

void MapGridView::updateScrollBars()
{
    int total = kCells * cellSize_;
    QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, total - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, total - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(cellSize_);
    verticalScrollBar()->setSingleStep(cellSize_);
}

void MapGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Scrolling moves the pixels already shown; only the uncovered strip is composed.
void MapGridView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void MapGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QRect exposed = event->rect();
    int ox = horizontalScrollBar()->value();
    int oy = verticalScrollBar()->value();
    int x0 = std::max(0, (exposed.left() + ox) / cellSize_);
    int y0 = std::max(0, (exposed.top() + oy) / cellSize_);
    int x1 = std::min(kCells - 1, (exposed.right() + ox) / cellSize_);
    int y1 = std::min(kCells - 1, (exposed.bottom() + oy) / cellSize_);

    // Beyond the last column and row lies the window's background.
    painter.fillRect(exposed, palette().color(QPalette::Dark));
    if (x0 > x1 || y0 > y1) return;

    QPoint origin = cellRect(x0, y0).topLeft();
    if (renderer_) {
        painter.drawImage(origin, renderer_(x0, y0, x1, y1, cellSize_));
    } else {
        painter.fillRect(QRect(origin, QSize((x1 - x0 + 1) * cellSize_, (y1 - y0 + 1) * cellSize_)), Qt::white);
    }
    drawSelectionFrames(painter, x0, y0, x1, y1);
}

void MapGridView::drawSelectionFrames(QPainter& painter, int x0, int y0, int x1, int y1)
{
    painter.setPen(QPen(Qt::black, 0));
    for (int x = std::max(x0, selection_.left); x <= std::min(x1, selection_.right); ++x) {
        for (int y = std::max(y0, selection_.top); y <= std::min(y1, selection_.bottom); ++y) {
            // One pixel inside on the left and top, on the last pixel on the right and bottom.
            QRect r = cellRect(x, y);
            int left = r.left() + 1, top = r.top() + 1;
            int right = r.left() + cellSize_ - 1, bottom = r.top() + cellSize_ - 1;
            painter.drawLine(left, top, right - 1, top);
            painter.drawLine(right, top, right, bottom - 1);
            painter.drawLine(right, bottom, left + 1, bottom);
            painter.drawLine(left, bottom, left, top + 1);
        }
    }
}

void MapGridView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects; the right button acts on the selection as it stands.
    if (event->button() != Qt::LeftButton) return;
    QPoint cell = cellAt(event->position().toPoint());
    auto old = selection_;
    anchor_ = cell;
    dragging_ = true;
    selection_ = mapcore::GridSelection::spanning(cell.x(), cell.y(), cell.x(), cell.y());
    refreshCells(old);
    refreshCells(selection_);
    emit selectionChanged();
}

void MapGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) return;
    QPoint cell = cellAt(event->position().toPoint());
    auto next = mapcore::GridSelection::spanning(anchor_.x(), anchor_.y(), cell.x(), cell.y());
    if (next == selection_) return;
    auto old = selection_;
    selection_ = next;
    refreshCells(old);
    refreshCells(selection_);
    emit selectionChanged();
}

void MapGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    dragging_ = false;
    emit released(event->button());
}
