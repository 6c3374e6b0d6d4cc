#pragma once
// A grid of tile thumbnails: every tile as a square cell, row by row, as many columns as
// the width holds (tilelib's grid layout), one cell selected at a time, and only a cell
// that holds a tile. Both programs show their tiles in one: the map editor's palette and
// the tileset editor's tile grid; how they differ is the grid's Style.

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <vector>

#include "tilelib/grid_layout.h"

class QMenu;

class ThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // What the selection is.
    enum class Selection {
        // A tile: none at first; it moves with its tile when the columns change and is picked
        // with the mouse only (the arrow keys scroll).
        Tile,
        // A cell: the first at first; it stays on its cell when tiles move under it or the
        // columns change (drawn back inside the grid when it shrank), and the arrow keys move it.
        Cell,
    };
    // How the cells are outlined.
    enum class Outline {
        EveryTile,  // one pixel along each tile cell's edge: red round the selected tile, white otherwise
        Selected,   // a red frame two pixels wide just inside the selected cell only
    };
    struct Style {
        QColor background;  // behind the tiles and in cells without one
        Outline outline;
        Selection selection;
        int scrollStepDivisor;  // one scroll step is the cell size divided by this
    };

    ThumbnailGrid(const Style& style, int cellSize, QWidget* parent = nullptr);

    // The tile images in tile order (index = tile index); lays the grid out again.
    void setTiles(std::vector<QImage> tiles);
    std::size_t tileCount() const { return tiles_.size(); }
    void setCellSize(int size);
    int cellSize() const { return cellSize_; }
    // A tile drawn behind every tile while it designates one other than tile 0.
    void setBackdropIndex(std::size_t index);
    std::size_t backdropIndex() const { return backdropIndex_; }
    // The pop-up menu shown over the grid; not owned.
    void setPopupMenu(QMenu* menu) { popup_ = menu; }

    tilelib::GridLayout layout() const { return layout_; }
    // The tile index of the selected cell; it can lie past the last tile after the tile
    // list shrank, and commands then leave it alone.
    std::size_t selectedIndex() const;
    bool hasSelection() const { return hasSelection_; }
    // Selects the cell at (column, row) when it holds a tile; returns whether it did.
    bool selectCell(int column, int row);
    // The cell at a point of the viewport, or false when there is none.
    bool cellAt(QPoint point, int& column, int& row) const;

    // Lays the cells out again for the current size and tile count, and repaints.
    void relayout();

    // Asked before a click selects a tile; false leaves the selection where it was.
    std::function<bool(std::size_t tile)> acceptPick;
    // The tool tip of the tile under the pointer (its name and index, say); none when unset.
    std::function<QString(std::size_t tile)> tileToolTip;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void paintCell(QPainter& painter, int column, int row, const QRect& cell);
    void outlineCell(QPainter& painter, const QRect& cell, bool selected);
    const QPixmap& scaledTile(std::size_t index);
    void scrollToSelection();

    Style style_;
    std::vector<QImage> tiles_;
    std::vector<QPixmap> scaled_;  // tiles at the cell size, made when first drawn
    int cellSize_;
    std::size_t backdropIndex_ = 0;
    tilelib::GridLayout layout_;
    bool hasSelection_;
    std::size_t selectedTile_ = 0;  // for Selection::Tile
    int column_ = 0;                // the selected cell
    int row_ = 0;
    QMenu* popup_ = nullptr;
};
