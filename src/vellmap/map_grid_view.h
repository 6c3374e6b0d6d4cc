#pragma once
// `DrawGrid1`: the current level as a 72 x 72 grid of composed cells, with range
// selection by dragging and the selection frame. It shows what the core composes. The
// middle button drags the view, Ctrl + wheel asks for a zoom, and thin cell lines can be
// drawn over the cells (on screen only).

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <optional>

#include "mapcore/view/grid_selection.h"

class MapGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Composes the cells of columns x0..x1 and rows y0..y1 (0-based, inclusive) at the
    // given cell size into one image, column x0 / row y0 at its top-left.
    using RegionRenderer = std::function<QImage(int x0, int y0, int x1, int y1, int cellSize)>;

    MapGridView(mapcore::GridSelection& selection, QWidget* parent = nullptr);

    void setRenderer(RegionRenderer renderer);
    int cellSize() const { return cellSize_; }
    void setCellSize(int size);
    // The next setCellSize keeps the cell under this viewport point where it is (a wheel
    // zoom); without one it keeps the top-left cell.
    void setZoomAnchor(QPoint viewportPos) { zoomAnchor_ = viewportPos; }
    bool showsGrid() const { return showGrid_; }
    void setShowGrid(bool show);
    void refreshAll();
    void refreshCells(const mapcore::GridSelection& cells);

    // The cell under a viewport position, clamped to the grid.
    QPoint cellAt(const QPoint& viewportPos) const;

signals:
    // The mouse was released over the grid after the selection was updated.
    void released(Qt::MouseButton button);
    void selectionChanged();
    // The cell under the pointer (0-based), or (-1, -1) when the pointer left the grid.
    void hoveredCellChanged(QPoint cell);
    // Ctrl + wheel: steps > 0 zoom in, < 0 zoom out, around the viewport point.
    void zoomRequested(int steps, QPoint viewportPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    QRect cellRect(int x, int y) const;  // in viewport coordinates
    void drawSelectionFrames(QPainter& painter, int x0, int y0, int x1, int y1);
    void drawGridLines(QPainter& painter, int x0, int y0, int x1, int y1);
    void hover(QPoint viewportPos);

    mapcore::GridSelection& selection_;
    RegionRenderer renderer_;
    int cellSize_ = 32;
    QPoint anchor_;
    bool dragging_ = false;
    bool panning_ = false;
    QPoint panFrom_;
    QPoint hovered_{-1, -1};
    std::optional<QPoint> zoomAnchor_;
    int wheelAngle_ = 0;  // eighths of a degree not yet turned into a zoom step
    bool showGrid_ = false;
};
