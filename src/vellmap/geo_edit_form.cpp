// Lays out the maplet editor and passes its clicks and choices to the core.

#include "geo_edit_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "mapcore/maplets/maplet_editing.h"
#include "qtshared/qt_images.h"
#include "qtshared/thumbnail_grid.h"
#include "qtshared/tile_tool_tip.h"

namespace {
// Builds the dialog in which a maplet is drawn: a tile list, boxes for layer, position and number,
// and a grid to drag over. Apart from the drag range, the editing state lives in AppState and its
// maplet set. The controls write to it, the grid reads it on each paint, and releasing the mouse
// passes the range to paintMaplet. setChanged goes the other way and copies that state into the
// controls, which showEditor does before it runs the dialog.
constexpr int kCell = 32;      // the tiles' cells, and the maplet's cells at their smallest comfortable size
constexpr int kMinCell = 20;   // the maplet's cells in the smallest dialog
}

// `GeoGrid`: 12 x 12 square cells, as large as the space allows and centred in it, with
// range selection by dragging.
class MapletGrid : public QWidget {
public:
    explicit MapletGrid(mapcore::AppState& app, QWidget* parent) : QWidget(parent), app_(app)
    {
        setObjectName("GeoGrid");
        setMinimumSize(mapcore::kMapletSide * kMinCell, mapcore::kMapletSide * kMinCell);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {mapcore::kMapletSide * kCell, mapcore::kMapletSide * kCell}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const auto& set = app_.mapletSet();
        // The set's position and number are clamped to 1..9 on each paint, so a value outside that
        // range still selects a maplet to show.
        auto maplet = set.maplet(std::clamp(set.editorPosition(), 1, 9), std::clamp(set.editorNumber(), 1, 9));
        const int cell = cellSize();
        for (int c = 0; c < mapcore::kMapletSide; ++c)
            for (int r = 0; r < mapcore::kMapletSide; ++r) {
                QRect rect(origin() + QPoint(c * cell, r * cell), QSize(cell, cell));
                // The cell is composed at its final size, so the image needs no scaling when
                // drawn.
                p.drawImage(rect.topLeft(), toQImage(mapcore::composeMapletCell(maplet, c, r, app_.tileset(), cell)));
                if (selection_.contains(c, r)) {
                    p.setPen(Qt::black);
                    // The outline sits one pixel inside the cell: in a 32-pixel cell it runs from
                    // pixel 1 to pixel 30.
                    p.drawRect(rect.adjusted(1, 1, -2, -2));
                }
            }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            anchor_ = cellAt(e->position().toPoint());
            // A press starts with a range of one cell, so a click without dragging paints just
            // that cell.
            selection_ = mapcore::GridSelection::spanning(anchor_.x(), anchor_.y(), anchor_.x(), anchor_.y());
            update();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton)) return;
        QPoint cell = cellAt(e->position().toPoint());
        // The range is rebuilt from the fixed anchor on each move, so it shrinks again when the
        // pointer comes back.
        selection_ = mapcore::GridSelection::spanning(anchor_.x(), anchor_.y(), cell.x(), cell.y());
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // The range outlives the drag and only the left button changes it, so a click with another
        // button paints the previous range again, with whatever tile and layer are chosen by then.
        app_.paintMaplet(selection_);  // any button
        update();
    }

private:
    // The shorter side decides, and cells stay whole pixels: a 400 x 380 widget gives 380 / 12 =
    // 31. The grid is then 372 pixels wide, and origin() returns (14, 4).
    int cellSize() const { return std::max(kMinCell, std::min(width(), height()) / mapcore::kMapletSide); }
    QPoint origin() const
    {
        const int side = cellSize() * mapcore::kMapletSide;
        return {std::max(0, (width() - side) / 2), std::max(0, (height() - side) / 2)};
    }
    QPoint cellAt(QPoint pos) const
    {
        QPoint at = (pos - origin()) / cellSize();
        // Positions outside the grid count as the nearest edge cell, so a drag may leave the grid
        // and still give a valid range.
        return {std::clamp(at.x(), 0, mapcore::kMapletSide - 1), std::clamp(at.y(), 0, mapcore::kMapletSide - 1)};
    }

    mapcore::AppState& app_;
    mapcore::GridSelection selection_;
    QPoint anchor_;
};

TGeoEditForm::TGeoEditForm(mapcore::AppState& app, QAction* geoNew, QAction* geoOpen, QAction* geoSave, QWidget* parent)
    : QDialog(parent), app_(app)
{
    setObjectName("TGeoEditForm");
    setWindowTitle("Maplet Editor");

    auto* bar = new QToolBar(this);
    // The three actions come from the caller, so these buttons share their triggers, texts and
    // enabled state with every other place that shows them.
    bar->addAction(geoNew);
    bar->addAction(geoOpen);
    bar->addAction(geoSave);

    // The tiles in as many columns as the width holds; one column when narrow.
    const ThumbnailGrid::Style style{Qt::white, ThumbnailGrid::Outline::EveryTile, ThumbnailGrid::Selection::Tile, 1};
    geoSymbolGrid_ = new ThumbnailGrid(style, kCell, this);
    geoSymbolGrid_->setObjectName("GeoSymbolGrid");
    geoSymbolGrid_->setMinimumWidth(kCell + 24);
    geoSymbolGrid_->setToolTip(tr("The tile to draw with. The blank tile (the first) under Auto-Layering erases."));
    // The pick is stored in AppState, which lets fillTileList select the same tile again after the
    // list has been replaced.
    geoSymbolGrid_->acceptPick = [this](std::size_t tile) {
        app_.setEditorTile(static_cast<int>(tile));
        return true;
    };
    geoSymbolGrid_->tileToolTip = [this](std::size_t tile) { return tileToolTip(app_.tileset(), tile); };
    geoGrid_ = new MapletGrid(app_, this);

    auto* body = new QSplitter(Qt::Horizontal, this);
    body->setChildrenCollapsible(false);
    body->addWidget(geoSymbolGrid_);
    body->addWidget(geoGrid_);
    // When the dialog is resized, the grid's side of the splitter takes twice the share of the
    // tile list.
    body->setStretchFactor(0, 1);
    body->setStretchFactor(1, 2);
    body->setSizes({5 * kCell + 24, mapcore::kMapletSide * kCell + 40});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(createLists());
    layout->addWidget(body, 1);
    setMinimumSize(480, 400);
    resize(760, 580);
}

QLayout* TGeoEditForm::createLists()
{
    layerBox_ = new QComboBox(this);
    layerBox_->setObjectName("LayerBox");
    // Items 0 to 7 are the layers and item 8 is Auto-Layering; the item index itself is what the
    // set stores as its layer.
    for (int i = 1; i <= 8; ++i) layerBox_->addItem(QString("Layer %1").arg(i));
    layerBox_->addItem("Auto-Layering");
    layerBox_->setToolTip(tr("The layer the tile is drawn on. Auto-Layering puts each tile on its own default "
                             "layer, and the blank tile then empties all layers of a cell."));
    positionBox_ = new QComboBox(this);
    positionBox_->setObjectName("PositionBox");
    for (int p = 1; p <= 9; ++p) {
        auto name = mapcore::positionName(p);
        // The name is handed over with its length, so it needs no terminating null.
        positionBox_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    positionBox_->setToolTip(tr("Where in a random map this maplet may go: a corner, an edge or the centre.\n"
                                "Generate Random Map puts Upper Left maplets in the upper left corner, and so on."));
    positionBox_->setStatusTip(" Select The Position For This GeoSet Section.");
    sectionBox_ = new QComboBox(this);
    sectionBox_->setObjectName("SectionBox");
    for (int n = 1; n <= 9; ++n) sectionBox_->addItem(QString::number(n));
    sectionBox_->setToolTip(tr("Which of the nine maplets of this position to edit (1 to 9).\n"
                               "A random map picks among the nine for every block of its position."));
    sectionBox_->setStatusTip(" Select The Number For This GeoSet Section.");

    // Connected only after the boxes are filled: adding the first item to an empty combo box
    // changes its index from -1 to 0, and that signal would overwrite the set's position or number
    // with 1.
    connect(positionBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Items count from 0 and positions from 1, so item 4 selects position 5. The number box
        // below works the same way.
        app_.mapletSet().setEditorPosition(i + 1);
        geoGrid_->update();
    });
    connect(sectionBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        app_.mapletSet().setEditorNumber(i + 1);
        geoGrid_->update();
    });
    // No repaint here, since the grid's picture does not depend on the chosen layer.
    connect(layerBox_, &QComboBox::currentIndexChanged, this, [this](int i) { app_.mapletSet().setEditorLayer(i); });

    auto* lists = new QHBoxLayout;
    for (auto [label, box] : {std::pair{"Layer", layerBox_}, {"Position", positionBox_}, {"Number", sectionBox_}}) {
        auto* caption = new QLabel(tr(label), this);
        caption->setToolTip(box->toolTip());
        caption->setBuddy(box);
        lists->addWidget(caption);
        lists->addWidget(box);
        lists->addSpacing(8);
    }
    lists->addStretch();
    return lists;
}

void TGeoEditForm::fillTileList()
{
    std::vector<QImage> images;
    images.reserve(app_.tileset().tileCount());
    for (const auto& image : app_.tileset().tileImages()) images.push_back(toQImage(image));
    geoSymbolGrid_->setTiles(std::move(images));
    auto tile = static_cast<std::size_t>(app_.editorTile());
    int columns = geoSymbolGrid_->layout().columns;
    // A tile index past the end of the new list selects nothing; a negative one becomes huge in
    // the cast above and is skipped too. With 5 columns, tile 13 is column 3, row 2.
    if (tile < geoSymbolGrid_->tileCount())
        geoSymbolGrid_->selectCell(static_cast<int>(tile % columns), static_cast<int>(tile / columns));
}

void TGeoEditForm::setChanged(bool resetLayer)
{
    const auto& set = app_.mapletSet();
    // Without the blockers each setCurrentIndex would write back into the set. A stored position
    // of 0 is shown as the first item but stays 0 in the set.
    QSignalBlocker a(positionBox_), b(sectionBox_), c(layerBox_);
    positionBox_->setCurrentIndex(std::clamp(set.editorPosition(), 1, 9) - 1);
    sectionBox_->setCurrentIndex(std::clamp(set.editorNumber(), 1, 9) - 1);
    // Without resetLayer the box keeps the layer it shows.
    if (resetLayer) layerBox_->setCurrentIndex(std::clamp(set.editorLayer(), 0, 8));
    fillTileList();
    geoGrid_->update();
}

void TGeoEditForm::showEditor()
{
    // The state is copied in before exec, which blocks until the dialog closes, because set and
    // tiles may have changed since it was last shown.
    setChanged(true);
    exec();
}
