// Lays out the maplet editor and passes its clicks and choices to the core.

#include "geo_edit_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "mapcore/maplets/maplet_editing.h"
#include "qtshared/qt_images.h"

namespace {
constexpr int kCell = 32;
}

// `GeoGrid`: 12 x 12 cells of 32 pixels with range selection by dragging.
class MapletGrid : public QWidget {
public:
    explicit MapletGrid(mapcore::AppState& app, QWidget* parent) : QWidget(parent), app_(app)
    {
        setObjectName("GeoGrid");
        setFixedSize(mapcore::kMapletSide * kCell, mapcore::kMapletSide * kCell);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const auto& set = app_.mapletSet();
        auto maplet = set.maplet(std::clamp(set.editorPosition(), 1, 9), std::clamp(set.editorNumber(), 1, 9));
        for (int c = 0; c < mapcore::kMapletSide; ++c)
            for (int r = 0; r < mapcore::kMapletSide; ++r) {
                QRect cell(c * kCell, r * kCell, kCell, kCell);
                p.drawImage(cell.topLeft(), toQImage(mapcore::composeMapletCell(maplet, c, r, app_.tileset(), kCell)));
                if (selection_.contains(c, r)) {
                    p.setPen(Qt::black);
                    p.drawRect(cell.adjusted(1, 1, -2, -2));
                }
            }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            anchor_ = cellAt(e->position().toPoint());
            selection_ = mapcore::GridSelection::spanning(anchor_.x(), anchor_.y(), anchor_.x(), anchor_.y());
            update();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton)) return;
        QPoint cell = cellAt(e->position().toPoint());
        selection_ = mapcore::GridSelection::spanning(anchor_.x(), anchor_.y(), cell.x(), cell.y());
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        app_.paintMaplet(selection_);  // any button
        update();
    }

private:
    static QPoint cellAt(QPoint pos)
    {
        return {std::clamp(pos.x() / kCell, 0, mapcore::kMapletSide - 1), std::clamp(pos.y() / kCell, 0, mapcore::kMapletSide - 1)};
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
    bar->addAction(geoNew);
    bar->addAction(geoOpen);
    bar->addAction(geoSave);

    layerBox_ = new QComboBox(this);
    layerBox_->setObjectName("LayerBox");
    for (int i = 1; i <= 8; ++i) layerBox_->addItem(QString("Layer %1").arg(i));
    layerBox_->addItem("Auto-Layering");
    positionBox_ = new QComboBox(this);
    positionBox_->setObjectName("PositionBox");
    for (int p = 1; p <= 9; ++p) {
        auto name = mapcore::positionName(p);
        positionBox_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    positionBox_->setToolTip("Select The Position For This GeoSet Section.");
    positionBox_->setStatusTip(" Select The Position For This GeoSet Section.");
    sectionBox_ = new QComboBox(this);
    sectionBox_->setObjectName("SectionBox");
    for (int n = 1; n <= 9; ++n) sectionBox_->addItem(QString::number(n));
    sectionBox_->setToolTip("Select The Number For This GeoSet Section.");
    sectionBox_->setStatusTip(" Select The Number For This GeoSet Section.");

    geoSymbolGrid_ = new QListWidget(this);
    geoSymbolGrid_->setObjectName("GeoSymbolGrid");
    geoSymbolGrid_->setIconSize(QSize(kCell, kCell));
    geoSymbolGrid_->setFixedWidth(kCell + 40);
    geoGrid_ = new MapletGrid(app_, this);

    connect(positionBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        app_.mapletSet().setEditorPosition(i + 1);
        geoGrid_->update();
    });
    connect(sectionBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        app_.mapletSet().setEditorNumber(i + 1);
        geoGrid_->update();
    });
    connect(layerBox_, &QComboBox::currentIndexChanged, this, [this](int i) { app_.mapletSet().setEditorLayer(i); });
    connect(geoSymbolGrid_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) app_.setEditorTile(row);
    });

    auto* lists = new QHBoxLayout;
    for (auto [label, box] : {std::pair{"Layer", layerBox_}, {"Position", positionBox_}, {"Number", sectionBox_}}) {
        lists->addWidget(new QLabel(tr(label), this));
        lists->addWidget(box);
    }
    lists->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(geoSymbolGrid_);
    body->addWidget(geoGrid_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(lists);
    layout->addLayout(body);
}

void TGeoEditForm::fillTileList()
{
    QSignalBlocker block(geoSymbolGrid_);
    geoSymbolGrid_->clear();
    for (const auto& image : app_.tileset().tileImages())
        geoSymbolGrid_->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(toQImage(image).scaled(kCell, kCell))), {}));
    if (app_.editorTile() < geoSymbolGrid_->count()) geoSymbolGrid_->setCurrentRow(app_.editorTile());
}

void TGeoEditForm::setChanged(bool resetLayer)
{
    const auto& set = app_.mapletSet();
    QSignalBlocker a(positionBox_), b(sectionBox_), c(layerBox_);
    positionBox_->setCurrentIndex(std::clamp(set.editorPosition(), 1, 9) - 1);
    sectionBox_->setCurrentIndex(std::clamp(set.editorNumber(), 1, 9) - 1);
    if (resetLayer) layerBox_->setCurrentIndex(std::clamp(set.editorLayer(), 0, 8));
    fillTileList();
    geoGrid_->update();
}

void TGeoEditForm::showEditor()
{
    setChanged(true);
    exec();
}
