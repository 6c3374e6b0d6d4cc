#pragma once
// `SymbolGrid`: the tile palette, every tile of the loaded tileset in rows of as many
// columns as fit. Picking a cell asks the core whether it holds a tile.

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <vector>

#include "tilelib/tileset.h"

class TilePalette : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TilePalette(QWidget* parent = nullptr);

    // Called after every tileset load; the images are taken from `tileset`.
    void setTileset(const tilelib::Tileset& tileset);
    int cellSize() const { return cellSize_; }
    void setCellSize(int size);
    int columns() const { return columns_; }
    // The cell picked last, or -1.
    int selectedTile() const { return selected_; }
    void setSelectedTile(int tile);

    // Decides whether a picked tile index may be selected.
    std::function<bool(int tile)> onPick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layOut();

    std::vector<QImage> images_;
    int cellSize_ = 64;
    int columns_ = 1;
    int rows_ = 1;
    int selected_ = -1;
};
