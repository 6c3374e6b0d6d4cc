// The tile palette at the left of the main window and the Tiles menu.

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "main_window.h"
#include "mapcore/view/zoom.h"
#include "palette_form.h"
#include "qtshared/qt_images.h"
#include "qtshared/thumbnail_grid.h"
#include "qtshared/tile_tool_tip.h"
#include "tile_select.h"

// Builds the tile palette panel and the Tiles menu, and links both to app_, which holds the
// tileset and the tool state. A click in the grid goes through acceptPick to app_, and the other
// editing controls are then refreshed from the tool state. Zooming changes the cell size first and
// then refits the splitter, because the fitted width depends on that size. tilesetChanged()
// refills the grid from the tileset app_ holds. createPalette() must run before the actions can
// fire, since their handlers use palette_ and paletteForm_, and createTilesActions() must run
// before addTilesMenu().
QWidget* Twinviewform::createPalette()
{
    symbolPanel_ = new QFrame(this);
    symbolPanel_->setObjectName("SymbolPanel");
    symbolPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(symbolPanel_);
    layout->setContentsMargins(4, 4, 4, 4);
    // White cells, each tile outlined in white and the picked one in red. The selection is
    // the picked tile, and only the tool state decides whether a tile may be picked.
    const ThumbnailGrid::Style style{Qt::white, ThumbnailGrid::Outline::EveryTile, ThumbnailGrid::Selection::Tile, 1};
    palette_ = new ThumbnailGrid(style, mapcore::kPaletteStartSize, symbolPanel_);
    palette_->setObjectName("SymbolGrid");
    layout->addWidget(palette_);
    palette_->acceptPick = [this](std::size_t tile) {
        bool picked = app_.pickPaletteTile(static_cast<int>(tile));
        // A successful pick may have altered the tool state, so the buttons, layer box and slider
        // are read again from app_.
        if (picked) syncToolControls();
        return picked;
    };
    // The tileset is fetched on each call, so the tips follow a newly loaded one without being set
    // up again.
    palette_->tileToolTip = [this](std::size_t tile) { return tileToolTip(app_.tileset(), tile); };
    paletteForm_ = new TPaletteForm(this);
    tileSelect_ = new TTileSelect(this);
    return symbolPanel_;
}

void Twinviewform::createTilesActions()
{
    // The cell size is set before the snap, because snapPalette() reads it back from palette_. The
    // handlers below copy this local lambda, so it stays usable after the function returns.
    auto zoom = [this](int size) {
        palette_->setCellSize(size);
        snapPalette();
    };
    actions_.tilesetZoomIn = makeAction(this, "TilesetZoomIn", tr("Zoom In"), tr("View Tileset At Increased Detail."));
    actions_.tilesetZoomIn->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
    connect(actions_.tilesetZoomIn, &QAction::triggered, this,
            [this, zoom] { zoom(mapcore::paletteZoomIn(palette_->cellSize())); });
    actions_.tilesetZoomOut = makeAction(this, "TilesetZoomOut", tr("Zoom Out"), tr("View Tileset At Decreased Detail."));
    actions_.tilesetZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    connect(actions_.tilesetZoomOut, &QAction::triggered, this,
            [this, zoom] { zoom(mapcore::paletteZoomOut(palette_->cellSize())); });
    actions_.tilesetDefault =
        makeAction(this, "TilesetDefault", tr("Default"), tr(" Load The Default Tileset. (default.vtl)"));
    connect(actions_.tilesetDefault, &QAction::triggered, this, [this] { app_.loadTileset("", prompts_); });
    actions_.tilesetCustom = makeAction(this, "TilesetCustom", tr("Load Custom..."), tr(" Load A Custom Tileset."));
    connect(actions_.tilesetCustom, &QAction::triggered, this, [this] {
        // Only a cancelled dialog stops the load. An accepted dialog with no file selected still
        // passes its empty name on.
        if (auto name = paletteForm_->choose(app_.folder().tilesets())) app_.loadTileset(*name, prompts_);
    });
}

void Twinviewform::addTilesMenu()
{
    QMenu* tiles = menuBar()->addMenu(tr("Tiles"));
    tiles->addAction(actions_.tilesetZoomIn);
    tiles->addAction(actions_.tilesetZoomOut);
    tiles->addSeparator();
    tiles->addAction(actions_.tilesetDefault);
    tiles->addAction(actions_.tilesetCustom);
}

void Twinviewform::snapPalette()
{
    // The panel snaps to whole columns of cells (plus its frame and the scroll bar).
    QList<int> sizes = splitter_->sizes();
    // Needs a splitter with at least two panes, the palette first.
    int snapped = mapcore::snappedPaletteWidth(sizes[0], palette_->cellSize());
    if (snapped == sizes[0]) return;
    int total = sizes[0] + sizes[1];
    // The map pane absorbs the difference, so the total stays the same: with panes of 210 and 600
    // and a snapped width of 200, the new sizes are 200 and 610.
    splitter_->setSizes({snapped, std::max(0, total - snapped)});
}

void Twinviewform::tilesetChanged()
{
    std::vector<QImage> images;
    images.reserve(app_.tileset().tileCount());
    // The order is kept, so a cell's index in the grid is the tile index that acceptPick and
    // tileToolTip receive.
    for (const auto& image : app_.tileset().tileImages()) images.push_back(toQImage(image));
    palette_->setTiles(std::move(images));
}
