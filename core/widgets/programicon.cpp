#include "core/widgets/programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv::core {

namespace {

// A blue tile with a white ring and the two ends of a link through it: a gateway between two
// sides. Drawn in a 64-unit square and scaled, so each size is sharp.
QPixmap drawn(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x2f, 0x7d, 0xd1));
    tile.setColorAt(1, QColor(0x14, 0x4a, 0x8c));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    QPen ring(Qt::white, 7);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(17, 17, 30, 30));

    p.setPen(QPen(QColor(0xff, 0xc8, 0x3d), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 32), QPointF(20, 32));
    p.drawLine(QPointF(44, 32), QPointF(56, 32));
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawn(size));
    return icon;
}

} // namespace orv::core
