#pragma once

#include <QPixmap>
#include <QRect>
#include <QRectF>

// The part of a face pixmap that covers a rectangle of the window: for a face drawn at 2x
// (device pixel ratio 2) twice the window's coordinates, as QPainter reads source rectangles
// in the pixmap's own pixels.
inline QRectF pixmapRect(const QPixmap& pixmap, const QRect& windowRect)
{
    const qreal ratio = pixmap.devicePixelRatio();
    return QRectF(windowRect.x() * ratio, windowRect.y() * ratio, windowRect.width() * ratio,
                  windowRect.height() * ratio);
}
