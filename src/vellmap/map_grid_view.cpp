// Paints the composed cells of the current level and turns mouse drags into the grid
// selection.

#include "map_grid_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "mapcore/model/level.h"

namespace {
// Shows a scrollable square grid of cells and edits a selection that belongs to the caller.
// Painting works out which cells the exposed area touches, asks the renderer for them as one
// image, then draws grid lines and selection frames on top. Mouse handlers turn viewport points
// into cells, update the shared selection, repaint the old and new areas and emit signals. Zooming
// by wheel is only requested here: the receiver is expected to set an anchor and then call
// setCellSize(). Conversions between cells and pixels combine cellSize_ with the scroll bar
// values, so the scroll ranges must be updated whenever the cell size or viewport changes.
constexpr int kCells = mapcore::kMapSize;
}

// The selection is held by reference and written by the mouse handlers, so it must outlive this
// view.
MapGridView::MapGridView(mapcore::GridSelection& selection, QWidget* parent)
    : QAbstractScrollArea(parent), selection_(selection)
{
    setObjectName("DrawGrid1");
    // Qt then skips erasing the background, which works because paintEvent() first fills the whole
    // exposed rectangle.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);  // the status bar shows the cell under the pointer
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
    // The anchor is consumed even when the size turns out to be unchanged, so a stale point cannot
    // affect a later zoom.
    std::optional<QPoint> anchor = std::exchange(zoomAnchor_, std::nullopt);
    if (size == cellSize_ || size <= 0) return;
    // Keep the point under the pointer where it is, or else the top-left cell in view.
    QPoint at = anchor.value_or(QPoint(0, 0));
    // The position is kept in cells, with a fraction. Going from 32 to 64 pixels with the bar at
    // 100 and the pointer at 60 gives x = 160 / 32 = 5, and the bar moves to 5 * 64 - 60 = 260.
    double x = (horizontalScrollBar()->value() + at.x()) / double(cellSize_);
    double y = (verticalScrollBar()->value() + at.y()) / double(cellSize_);
    // Without an anchor the view aligns to a whole cell: a bar at 100 with 32-pixel cells gives
    // 3.125, cut to 3, so at 64 pixels the bar goes to 192.
    if (!anchor) {
        x = std::floor(x);
        y = std::floor(y);
    }
    cellSize_ = size;
    // The ranges must grow before the values are set, because a scroll bar clamps its value to its
    // current range.
    updateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(x * cellSize_)) - at.x());
    verticalScrollBar()->setValue(static_cast<int>(std::lround(y * cellSize_)) - at.y());
    refreshAll();
    // The cell under the pointer can differ after the zoom, for example where the scroll range
    // stopped the view from following.
    if (anchor) hover(*anchor);
}

void MapGridView::setShowGrid(bool show)
{
    showGrid_ = show;
    refreshAll();
}

void MapGridView::refreshAll() { viewport()->update(); }

void MapGridView::refreshCells(const mapcore::GridSelection& cells)
{
    // The two corner cells are enough, since their union covers everything between them.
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
    // Clamping lets a drag that leaves the grid go on selecting up to the edge row or column.
    return {std::clamp(x, 0, kCells - 1), std::clamp(y, 0, kCells - 1)};
}

void MapGridView::updateScrollBars()
{
    int total = kCells * cellSize_;
    QSize page = viewport()->size();
    // With 72 cells of 32 pixels the grid is 2304 wide, so an 800-pixel viewport scrolls from 0 to
    // 1504. A viewport larger than the grid gets the range 0 to 0.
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
    // With 32-pixel cells, the bar at 40 and pixels 0 to 99 exposed, x0 = 40 / 32 = 1 and x1 = 139
    // / 32 = 4. Both ends are inclusive.
    int x0 = std::max(0, (exposed.left() + ox) / cellSize_);
    int y0 = std::max(0, (exposed.top() + oy) / cellSize_);
    int x1 = std::min(kCells - 1, (exposed.right() + ox) / cellSize_);
    int y1 = std::min(kCells - 1, (exposed.bottom() + oy) / cellSize_);

    // Beyond the last column and row lies the window's background.
    painter.fillRect(exposed, palette().color(QPalette::Dark));
    // Happens when only the area past the last column or row is exposed.
    if (x0 > x1 || y0 > y1) return;

    // Can be negative, as the first cell may be partly scrolled out: in the example above it is 32
    // - 40 = -8. The painter clips the excess.
    QPoint origin = cellRect(x0, y0).topLeft();
    if (renderer_) {
        painter.drawImage(origin, renderer_(x0, y0, x1, y1, cellSize_));
    } else {
        painter.fillRect(QRect(origin, QSize((x1 - x0 + 1) * cellSize_, (y1 - y0 + 1) * cellSize_)), Qt::white);
    }
    // Grid lines come before the frames so that they cannot cover the selection.
    if (showGrid_) drawGridLines(painter, x0, y0, x1, y1);
    drawSelectionFrames(painter, x0, y0, x1, y1);
}

void MapGridView::drawGridLines(QPainter& painter, int x0, int y0, int x1, int y1)
{
    // One pixel wide: a faint light line with dark dashes over it, so that the lines read
    // on dark stone and on light sand alike without hiding the tiles.
    const QPen pens[] = {QPen(QColor(255, 255, 255, 80), 0), QPen(QColor(0, 0, 0, 120), 0, Qt::DashLine)};
    QRect first = cellRect(x0, y0), last = cellRect(x1, y1);
    for (const QPen& pen : pens) {
        painter.setPen(pen);
        // Each line lies on the left edge of its cell, so one extra step is needed to close the
        // right side of the last column.
        for (int x = x0; x <= x1 + 1; ++x) {
            int px = first.left() + (x - x0) * cellSize_;
            painter.drawLine(px, first.top(), px, last.bottom());
        }
        for (int y = y0; y <= y1 + 1; ++y) {
            int py = first.top() + (y - y0) * cellSize_;
            painter.drawLine(first.left(), py, last.right(), py);
        }
    }
}

void MapGridView::drawSelectionFrames(QPainter& painter, int x0, int y0, int x1, int y1)
{
    painter.setPen(QPen(Qt::black, 0));
    // Limited to the cells being painted, so a large selection costs no more than the exposed part
    // of it.
    for (int x = std::max(x0, selection_.left); x <= std::min(x1, selection_.right); ++x) {
        for (int y = std::max(y0, selection_.top); y <= std::min(y1, selection_.bottom); ++y) {
            // One pixel inside on the left and top, on the last pixel on the right and bottom.
            QRect r = cellRect(x, y);
            int left = r.left() + 1, top = r.top() + 1;
            int right = r.left() + cellSize_ - 1, bottom = r.top() + cellSize_ - 1;
            // Each stroke stops one pixel before the corner where the next begins, so no pixel is
            // drawn twice. For a 32-pixel cell at 0 the frame runs from 1 to 31.
            painter.drawLine(left, top, right - 1, top);
            painter.drawLine(right, top, right, bottom - 1);
            painter.drawLine(right, bottom, left + 1, bottom);
            painter.drawLine(left, bottom, left, top + 1);
        }
    }
}

void MapGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    // Only the left button selects; the right button acts on the selection as it stands.
    if (event->button() != Qt::LeftButton) return;
    QPoint cell = cellAt(event->position().toPoint());
    // The previous area is remembered because its frames have to be painted over once the
    // selection has moved.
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
    QPoint pos = event->position().toPoint();
    if (panning_) {
        QPoint moved = pos - panFrom_;
        // Moving the reference point makes each event scroll only by the distance since the last
        // one.
        panFrom_ = pos;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
    }
    hover(pos);
    if (!dragging_) return;
    QPoint cell = cellAt(pos);
    auto next = mapcore::GridSelection::spanning(anchor_.x(), anchor_.y(), cell.x(), cell.y());
    // Moves within one cell change nothing, so they cause neither a repaint nor a signal.
    if (next == selection_) return;
    auto old = selection_;
    selection_ = next;
    refreshCells(old);
    refreshCells(selection_);
    emit selectionChanged();
}

void MapGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        panning_ = false;
        viewport()->unsetCursor();
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    dragging_ = false;
    // Also sent for the right button, which leaves the selection as it was; the receiver can tell
    // the two apart by the argument.
    emit released(event->button());
}

void MapGridView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One step per notch; a touchpad's small deltas add up to one.
    wheelAngle_ += event->angleDelta().y();
    // The division drops the fraction and the remainder is carried over. With 120 per step, three
    // deltas of 50 add up to 150, which gives one step and leaves 30.
    int steps = wheelAngle_ / QWheelEvent::DefaultDeltasPerStep;
    wheelAngle_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) emit zoomRequested(steps, event->position().toPoint());
    event->accept();
}

void MapGridView::hover(QPoint viewportPos)
{
    QPoint cell(-1, -1);
    int x = horizontalScrollBar()->value() + viewportPos.x();
    int y = verticalScrollBar()->value() + viewportPos.y();
    // Unlike cellAt(), this does not clamp: a point beyond the last cell gives (-1, -1) instead of
    // the nearest cell.
    if (viewport()->rect().contains(viewportPos) && x < kCells * cellSize_ && y < kCells * cellSize_)
        cell = QPoint(x / cellSize_, y / cellSize_);
    if (cell == hovered_) return;
    hovered_ = cell;
    emit hoveredCellChanged(cell);
}

bool MapGridView::viewportEvent(QEvent* event)
{
    // No mouse move arrives once the pointer has left, so the hovered cell is reset here.
    if (event->type() == QEvent::Leave && hovered_ != QPoint(-1, -1)) {
        hovered_ = QPoint(-1, -1);
        emit hoveredCellChanged(hovered_);
    }
    return QAbstractScrollArea::viewportEvent(event);
}
