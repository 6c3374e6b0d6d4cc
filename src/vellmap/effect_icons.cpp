// Draws the effect bar's icons from the core's effect geometry.

#include "effect_icons.h"

#include <QPainter>
#include <vector>

#include "mapcore/render/effects.h"

namespace {

// Paints an effect's icon by running the core's effect code on a small sample tile. effectIcon
// lays a checkerboard so that transparency shows, then either marks the quarter a zoom effect
// enlarges or draws the masked sample into each target rectangle. maskedSample supplies the tile
// in both cases.
constexpr int kSize = 22;

// A sample tile: a warm gradient with a dark border, so placement and rotation show.
QColor sampleColour(int x, int y, int n)
{
    bool border = x == 0 || y == 0 || x == n - 1 || y == n - 1;
    if (border) return QColor(60, 40, 20);
    // Red falls from top to bottom and green rises from left to right: with n = 20, the pixel at
    // (10, 10) gets red 170 and green 150.
    return QColor(200 - 60 * y / n, 120 + 60 * x / n, 40);
}

QImage maskedSample(int effect, int n)
{
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(n) * n, 255);
    // The effect runs on an all-white, opaque tile, so a channel that comes back as 0 marks a
    // pixel the effect blackened; other pixels take the sample's colour.
    std::vector<std::uint8_t> colour(alpha.size() * 3, 255);
    mapcore::applyAlphaEffect(effect, n, n, alpha, colour);
    QImage image(n, n, QImage::Format_ARGB32);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::size_t p = static_cast<std::size_t>(y) * n + x;
            QColor c = colour[3 * p] == 0 ? QColor(0, 0, 0) : sampleColour(x, y, n);
            c.setAlpha(alpha[p]);
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

void drawCheckerboard(QPainter& p, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); y += 4)
        for (int x = r.left(); x <= r.right(); x += 4)
            p.fillRect(QRect(x, y, 4, 4).intersected(r), ((x + y) / 4) % 2 ? QColor(205, 205, 205) : Qt::white);
}

}  // namespace

QIcon effectIcon(int effect)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // A one-pixel margin is left for the frame, which makes the cell 20 pixels wide.
    const QRect cell(1, 1, kSize - 2, kSize - 2);
    const int n = cell.width();
    drawCheckerboard(p, cell);

    tilelib::Rect quarter;
    if (mapcore::zoomQuarter(effect, n, quarter)) {
        // The whole tile, faint, with the quarter that fills the cell outlined.
        p.setOpacity(0.45);
        p.drawImage(cell.topLeft(), maskedSample(mapcore::kPlainEffect, n));
        p.setOpacity(1.0);
        QRect q(cell.left() + quarter.left, cell.top() + quarter.top, quarter.width(), quarter.height());
        // Source and target have the same size, so the quarter is repeated at full strength
        // exactly over its faint copy.
        p.drawImage(q, maskedSample(mapcore::kPlainEffect, n), QRect(quarter.left, quarter.top, quarter.width(), quarter.height()));
        p.setPen(QPen(QColor(20, 60, 160), 1));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle's size, so
        // it is shrunk by one to stay on the quarter.
        p.drawRect(q.adjusted(0, 0, -1, -1));
    } else {
        QImage tile = maskedSample(effect, n);
        for (const auto& r : mapcore::targetRects(effect, n).all())
            p.drawImage(QRect(cell.left() + r.left, cell.top() + r.top, r.width(), r.height()), tile);
    }
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // Growing the cell by one at the top left puts the frame on pixels 0 and 21, the icon's
    // outermost ones.
    p.drawRect(cell.adjusted(-1, -1, 0, 0));
    return QIcon(pixmap);
}
