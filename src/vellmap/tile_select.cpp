// Lays out the modal tile strip and returns the tile picked, if any.

#include "tile_select.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "qtshared/qt_images.h"

// Offers the tiles as one row of icons and waits for a choice. choose() rebuilds the row on each
// call, so the same dialog can be used again after the tileset has changed. Items are added in
// tile order, which is what makes the row number of the list the tile index. OK and a double click
// both end the dialog as accepted.
TTileSelect::TTileSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName("TTileSelect");
    setWindowTitle("Tile Selector");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    tileGrid_ = new QListWidget(this);
    tileGrid_->setObjectName("TileGrid");
    tileGrid_->setViewMode(QListView::IconMode);
    tileGrid_->setFlow(QListView::LeftToRight);
    tileGrid_->setWrapping(false);
    tileGrid_->setIconSize(QSize(64, 64));
    tileGrid_->setGridSize(QSize(66, 66));
    tileGrid_->setMovement(QListView::Static);
    // Without wrapping the icons scroll sideways, so the height must hold one 66-pixel cell and
    // the scroll bar. With a bar 16 high this gives 66 + 16 + 6 = 88.
    tileGrid_->setFixedHeight(66 + tileGrid_->horizontalScrollBar()->sizeHint().height() + 6);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tileGrid_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tileGrid_);
    layout->addWidget(buttons);
    resize(600, height());
    setMinimumWidth(300);
}

int TTileSelect::choose(const tilelib::Tileset& tileset, const QString& caption)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Tile Selector") : caption);
    tileGrid_->clear();
    for (const auto& image : tileset.tileImages()) {
        // scaled() ignores the aspect ratio by default, so a tile that is not square is stretched
        // to fill 64 x 64.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(toQImage(image).scaled(64, 64))), QString());
        tileGrid_->addItem(item);
    }
    // Preselecting the first tile means that OK without a click returns tile 0.
    if (tileGrid_->count() > 0) tileGrid_->setCurrentRow(0);
    if (exec() != QDialog::Accepted) return 0;
    // currentRow() is -1 in an empty list, which becomes 0. Callers therefore get 0 for the first
    // tile, for a cancelled dialog and for an empty tileset alike.
    return std::max(0, tileGrid_->currentRow());
}
