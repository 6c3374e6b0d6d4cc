// Lays out the tileset editor's About box.

#include "about_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A small picture of a tile grid: a few tiles, one of them framed as selected.
QPixmap gridPicture()
{
    constexpr int cell = 22, cells = 3;
    // Three cells of 22 plus 2 make 68 pixels a side, leaving a margin around the tiles.
    QPixmap pixmap(cell * cells + 2, cell * cells + 2);
    // A new pixmap has undefined contents, so it is cleared first; the gaps then show the dialog
    // behind.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // One colour for each of the 9 cells. The loop indexes this table up to cells * cells - 1, so
    // a larger grid needs more entries.
    const QColor colours[] = {{120, 170, 90}, {110, 150, 200}, {190, 160, 110}, {150, 150, 150}, {90, 130, 70},
                              {200, 200, 200}, {160, 120, 80}, {100, 140, 190}, {130, 180, 100}};
    for (int i = 0; i < cells * cells; ++i) {
        // For i = 5 the column is 2 and the row 1, so the square starts at (45, 23). Its side of
        // 21 leaves a one-pixel gap.
        QRect r(1 + (i % cells) * cell, 1 + (i / cells) * cell, cell - 1, cell - 1);
        p.fillRect(r, colours[i]);
    }
    p.setPen(QPen(Qt::red, 2));
    // Frames the middle tile, whose corner is at (23, 23).
    p.drawRect(QRect(1 + cell, 1 + cell, cell - 2, cell - 2));
    return pixmap;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(tr("About"));

    auto* picture = new QLabel(this);
    picture->setPixmap(gridPicture());
    picture->setAlignment(Qt::AlignTop);

    auto* product = new QLabel(tr("Vellmark Pro Tileset Editor"), this);
    product->setObjectName("ProductName");
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    product->setFont(bold);
    auto* version = new QLabel(tr("Version 1.2.0.0"), this);
    version->setObjectName("Version");

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    // The stretch takes up the spare height, so the two lines stay at the top beside the picture.
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->setCenterButtons(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
