// Draws the program's icon at any size.

#include "program_icon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap programPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The parchment sheet.
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(3, 3, 58, 58), 7, 7);
    p.fillPath(sheet, QColor(241, 226, 192));
    p.setPen(QPen(QColor(120, 80, 40), 2.5));
    p.drawPath(sheet);

    // A grid of map cells.
    const QRectF grid(10, 10, 44, 44);
    const double cell = grid.width() / 4;
    p.setPen(QPen(QColor(190, 165, 125), 0.8));
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(grid.left() + i * cell, grid.top()), QPointF(grid.left() + i * cell, grid.bottom()));
        p.drawLine(QPointF(grid.left(), grid.top() + i * cell), QPointF(grid.right(), grid.top() + i * cell));
    }

    // A pool in one corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 190));
    p.drawEllipse(QRectF(grid.left() + 2.5 * cell, grid.top() + 2.5 * cell, 1.4 * cell, 1.4 * cell));

    // The walls of a room, with a door gap, and the door.
    p.setPen(QPen(QColor(70, 60, 55), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF a(grid.left() + 0.5 * cell, grid.top() + 0.5 * cell);
    const double w = 2.2 * cell, h = 2.0 * cell;
    QPainterPath walls;
    walls.moveTo(a.x() + 0.9 * cell, a.y() + h);
    walls.lineTo(a.x(), a.y() + h);
    walls.lineTo(a);
    walls.lineTo(a.x() + w, a.y());
    walls.lineTo(a.x() + w, a.y() + h);
    walls.lineTo(a.x() + 1.5 * cell, a.y() + h);
    p.drawPath(walls);
    p.setPen(QPen(QColor(160, 100, 40), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(a.x() + 0.95 * cell, a.y() + h), QPointF(a.x() + 1.45 * cell, a.y() + h - 0.45 * cell));

    // A red mark: the spot the players are heading for.
    p.setPen(QPen(QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF x(a.x() + 1.1 * cell, a.y() + 0.95 * cell);
    p.drawLine(x + QPointF(-4, -4), x + QPointF(4, 4));
    p.drawLine(x + QPointF(-4, 4), x + QPointF(4, -4));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(programPicture(size));
    return icon;
}
