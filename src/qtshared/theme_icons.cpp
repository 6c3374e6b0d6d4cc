// Looks up tool-bar icons in the icon theme and draws a glyph when the theme has none.

#include "theme_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawnIcon(const QString& glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF frame(1, 1, size - 2, size - 2);
    p.setPen(QPen(QColor(70, 80, 95), 1.2));
    p.setBrush(QColor(236, 240, 245));
    p.drawRoundedRect(frame, size * 0.18, size * 0.18);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? size * 2 / 5 : size * 3 / 5);
    p.setFont(font);
    p.setPen(QColor(40, 60, 90));
    p.drawText(frame, Qt::AlignCenter, glyph);
    return pixmap;
}

}  // namespace

QIcon themeIcon(const QString& themeName, const QString& glyph)
{
    // Without a desktop session Qt knows no theme; Adwaita ships with the GTK runtime.
    static const bool fallbackSet = [] {
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
            QIcon::setFallbackThemeName("Adwaita");
        return true;
    }();
    (void)fallbackSet;
    QIcon icon = QIcon::fromTheme(themeName);
    if (!icon.isNull()) return icon;
    QIcon drawn;
    for (int size : {16, 22, 24, 32, 48}) drawn.addPixmap(drawnIcon(glyph, size));
    return drawn;
}
