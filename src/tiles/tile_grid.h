#pragma once
// TileGrid: every tile of the tileset as a square cell, row by row, as many columns as the
// width holds. One cell is selected at a time, and only a cell that holds a tile; the
// selection is a cell, not a tile, so it stays put when tiles move under it. An optional
// backdrop tile is drawn behind every tile, showing through transparent parts.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>

#include <vector>

#include "tilesetdoc/grid_layout.h"

class QMenu;

class TileGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TileGrid(QWidget* parent = nullptr);

    // The tile images in tile order (index = tile index).
    void setTiles(std::vector<QImage> tiles);
    std::size_t tileCount() const { return tiles_.size(); }
    void setCellSize(int size);
    int cellSize() const { return cellSize_; }
    void setBackdropIndex(std::size_t index);
    std::size_t backdropIndex() const { return backdropIndex_; }
    // The pop-up menu shown over the grid; not owned.
    void setPopupMenu(QMenu* menu) { popup_ = menu; }

    tilesetdoc::GridLayout layout() const { return layout_; }
    int selectedColumn() const { return column_; }
    int selectedRow() const { return row_; }
    // The tile index of the selected cell; it can lie past the last tile after the tile
    // list shrank, and commands then leave it alone.
    std::size_t selectedIndex() const { return tilesetdoc::tileIndexAt(column_, row_, layout_.columns); }
    // Selects the cell at (column, row) when it holds a tile; returns whether it did.
    bool selectCell(int column, int row);
    // The cell at a point of the viewport, or false when there is none.
    bool cellAt(QPoint point, int& column, int& row) const;

    // Lays the cells out again for the current width and tile count, and repaints.
    void relayout();

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void paintCell(QPainter& painter, int column, int row, const QRect& cell);
    const QPixmap& scaledTile(std::size_t index);
    void scrollToSelection();

    std::vector<QImage> tiles_;
    std::vector<QPixmap> scaled_;  // tiles at the cell size, made when first drawn
    int cellSize_ = tilesetdoc::kStartCellSize;
    std::size_t backdropIndex_ = 0;
    tilesetdoc::GridLayout layout_;
    int column_ = 0;
    int row_ = 0;
    QMenu* popup_ = nullptr;
};
