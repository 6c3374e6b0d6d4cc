// Draws the IDE's run and debug icons at the tool bar's sizes.

#include "ide_icons.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The palette all shapes share. Green, red and dark grey each mark one thing, while blue serves
// Pause and both step arrows.
const QColor kGreen(40, 150, 60), kRed(200, 40, 40), kBlue(40, 80, 170), kDark(60, 60, 70);

// A step: a blue stroke ending in an arrow head, onto the dark dot of the next statement.
void drawStep(QPainter& p, const QPainterPath& stroke, QPointF tip, QPointF back, qreal headWidth)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stroke);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // d runs from back to tip, and n is d turned by 90 degrees, so the head's two base corners lie
    // on either side of back. TraceInto gives d = (0, 6) and n = (-6, 0), scaled to (-4.5, 0): the
    // base runs from x 7.5 to 16.5 at y 10, so headWidth is half the full width.
    QPointF d = tip - back;
    QPointF n(-d.y(), d.x());
    qreal length = std::hypot(n.x(), n.y());
    // With tip equal to back there is no direction, and the test avoids dividing by zero.
    if (length > 0) n *= headWidth / length;
    p.drawPolygon(QPolygonF{tip, back + n, back - n});
    p.setBrush(kDark);
    p.drawEllipse(QPointF(12, 19.5), 2.6, 2.6);
}

// Draws on a 24-unit square.
void draw(QPainter& p, DebugIcon which)
{
    p.setPen(Qt::NoPen);
    switch (which) {
    case DebugIcon::Play:
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{QPointF(6, 3), QPointF(21, 12), QPointF(6, 21)});
        break;
    case DebugIcon::Pause:
        p.setBrush(kBlue);
        p.drawRect(QRectF(5, 4, 5, 16));
        p.drawRect(QRectF(14, 4, 5, 16));
        break;
    case DebugIcon::Stop:
        p.setBrush(kRed);
        p.drawRect(QRectF(5, 5, 14, 14));
        break;
    case DebugIcon::StepOver: {
        QPainterPath arc;
        arc.moveTo(4, 14);
        arc.cubicTo(5, 3, 18, 3, 19, 11);
        drawStep(p, arc, QPointF(20, 15), QPointF(18.5, 9), 3.5);
        break;
    }
    case DebugIcon::TraceInto: {
        QPainterPath down;
        down.moveTo(12, 3);
        down.lineTo(12, 12);
        drawStep(p, down, QPointF(12, 16), QPointF(12, 10), 4.5);
        break;
    }
    }
}

}  // namespace

QIcon debugIcon(DebugIcon which)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new QPixmap holds undefined pixels, so it is cleared before anything is painted.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the 24-unit square onto the pixmap: at size 48 the factor is 2, and Play's tip at
        // (21, 12) lands on (42, 24). The 24.0 keeps the division fractional; in integers 16 / 24
        // would be 0.
        p.scale(size / 24.0, size / 24.0);
        draw(p, which);
        icon.addPixmap(pixmap);
    }
    return icon;
}
