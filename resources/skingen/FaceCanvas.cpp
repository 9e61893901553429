/*
 * Draws window face bitmaps. A canvas owns an image of drawScale times the window size and keeps a
 * painter open on it from construction. panel, titleBand, groove and the control methods all paint
 * in the window's own coordinates; the control methods share controlBody, which picks the fill,
 * highlight and rim from the Look. finish ends the painter and flattens the picture onto an opaque
 * RGB32 image in which pixels below half alpha become the colour key, so nothing can be drawn
 * after it. The scale is one file-wide setting read only when a canvas is built, so setScale must
 * come before the canvases it should affect.
 */
#include "resources/skingen/FaceCanvas.h"

#include "resources/skingen/FacePalette.h"
#include "resources/skingen/FaceShapes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr qreal kControlRadius = 6;
constexpr qreal kKeyRadius = 5;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// Returns a square whose side is the shorter side less twice the inset, centred half a pixel past
// the rectangle's integer centre. For QRect(10, 10, 20, 16) the centre is (19, 17) and the side is
// 14, giving a square from (12.5, 10.5) to (26.5, 24.5).
QRectF centredSquare(const QRect& r, int inset)
{
    const qreal side = qMin(r.width(), r.height()) - 2 * inset;
    return QRectF(r.center().x() + 0.5 - side / 2, r.center().y() + 0.5 - side / 2, side, side);
}

}  // namespace

namespace {

// Shared by every canvas; only the constructor reads it, so changing it has no effect on canvases
// that already exist.
int drawScale = 1;

}  // namespace

void FaceCanvas::setScale(int scale) { drawScale = scale; }

int FaceCanvas::scale() { return drawScale; }

FaceCanvas::FaceCanvas(QSize size, ColorRef colourKey, int cornerRadius)
    : size_(size),
      image_(size * drawScale, QImage::Format_ARGB32_Premultiplied),
      colourKey_(colourKey),
      cornerRadius_(cornerRadius)
{
    image_.fill(Qt::transparent);
    // Every shape is drawn in the window's own coordinates; a 2x face has twice the pixels.
    image_.setDevicePixelRatio(drawScale);
    // The painter stays active until finish() ends it.
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void FaceCanvas::panel()
{
    const QRectF outer(0, 0, size_.width(), size_.height());
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(vertical(outer, FacePalette::PanelTop, FacePalette::PanelBottom));
    painter_.drawPath(rounded(outer, cornerRadius_));
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(FacePalette::RimShadow, 1));
    // The rim is drawn on half-pixel insets so each 1-pixel pen covers whole pixels. The shadow
    // goes on the outer pixel ring, and the rim, fading downward to alpha 110, goes one pixel
    // further in with its radius reduced by 1 so the two curves stay concentric.
    painter_.drawPath(rounded(outer.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius_));
    painter_.setPen(QPen(vertical(outer, FacePalette::Rim, withAlpha(FacePalette::Rim, 110)), 1));
    painter_.drawPath(rounded(outer.adjusted(1.5, 1.5, -1.5, -1.5), cornerRadius_ - 1));
}

void FaceCanvas::titleBand(int height)
{
    const QRectF outer(0, 0, size_.width(), size_.height());
    // The band starts 2 pixels in, inside the two rim lines, and ends at y = height, just above
    // the separator that runs along height + 0.5.
    const QRectF band(2, 2, size_.width() - 4, height - 2);
    painter_.save();
    // Clipping to the inner rounded outline makes the band's top corners follow the panel's
    // rounding instead of filling the corners square.
    painter_.setClipPath(rounded(outer.adjusted(2, 2, -2, -2), cornerRadius_ - 2));
    painter_.fillRect(band, vertical(band, FacePalette::TitleBand.lighter(115), FacePalette::TitleBand));
    painter_.restore();
    painter_.setPen(QPen(FacePalette::Separator, 1));
    painter_.drawLine(QPointF(2, height + 0.5), QPointF(size_.width() - 2, height + 0.5));
    // A faint line of the accent colour under the middle of the title.
    QLinearGradient accent(QPointF(size_.width() * 0.2, 0), QPointF(size_.width() * 0.8, 0));
    accent.setColorAt(0, withAlpha(FacePalette::Accent, 0));
    accent.setColorAt(0.5, withAlpha(FacePalette::Accent, 150));
    accent.setColorAt(1, withAlpha(FacePalette::Accent, 0));
    painter_.setPen(QPen(QBrush(accent), 1));
    // The accent line lies one pixel below the separator and spans the middle 60 % of the width,
    // matching the gradient that fades it out at both ends.
    painter_.drawLine(QPointF(size_.width() * 0.2, height + 1.5), QPointF(size_.width() * 0.8, height + 1.5));
}

void FaceCanvas::groove(const QRect& rect)
{
    // The half-pixel inset keeps the 1-pixel rim inside the rectangle and crisp on whole pixels.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter_.setPen(QPen(FacePalette::GrooveRim, 1));
    painter_.setBrush(FacePalette::Groove);
    painter_.drawPath(rounded(r, 4));
    painter_.setBrush(Qt::NoBrush);
}

void FaceCanvas::controlBody(const QRectF& shape, qreal radius, Look look)
{
    const QPainterPath path = rounded(shape, radius);
    // The Disabled look returns early, so it never receives the top highlight or the hover rings.
    if (look == Look::Disabled) {
        // Flat and sunk into the panel: no relief, a faint rim.
        painter_.setPen(QPen(FacePalette::Separator, 1));
        painter_.setBrush(FacePalette::DisabledBody);
        painter_.drawPath(path);
        painter_.setBrush(Qt::NoBrush);
        return;
    }
    painter_.setPen(Qt::NoPen);
    if (look == Look::Checked) {
        // The glow radius is 0.75 of the longer side; for an 80 by 24 control it is 60.
        QRadialGradient glow(shape.center(), qMax(shape.width(), shape.height()) * 0.75);
        glow.setColorAt(0, FacePalette::GlowCentre);
        glow.setColorAt(1, FacePalette::GlowEdge);
        painter_.setBrush(glow);
    } else {
        painter_.setBrush(vertical(shape, FacePalette::ControlTop, FacePalette::ControlBottom));
    }
    painter_.drawPath(path);

    // A thin highlight along the top edge gives the control some relief.
    painter_.setPen(QPen(withAlpha(Qt::white, look == Look::Checked ? 90 : 28), 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawLine(QPointF(shape.left() + radius, shape.top() + 1.5),
                      QPointF(shape.right() - radius, shape.top() + 1.5));

    const QColor rim = look == Look::Hover     ? FacePalette::Accent
                       : look == Look::Checked ? FacePalette::GlowCentre.lighter(120)
                                               : FacePalette::ControlRim;
    painter_.setPen(QPen(rim, look == Look::Hover ? 1.6 : 1));
    painter_.drawPath(path);
    if (look == Look::Hover) {
        // Hover adds a wide, faint ring 2 pixels inside the shape. Its radius is floored at 1, so
        // a radius of 5 becomes 3 and a radius of 2 becomes 1 rather than 0.
        painter_.setPen(QPen(withAlpha(FacePalette::Accent, 60), 3));
        painter_.drawPath(rounded(shape.adjusted(2, 2, -2, -2), qMax<qreal>(radius - 2, 1)));
    }
}

void FaceCanvas::barButton(const QRect& rect, Look look)
{
    controlBody(QRectF(rect).adjusted(1, 1, -1, -1), kControlRadius, look);
}

void FaceCanvas::iconButton(const QRect& rect, Pictogram symbol, Look look)
{
    // Icon buttons use a fixed radius of 5 whatever their size. The pictogram fills 56 % of the
    // square, so a square of 14 holds a 7.84 symbol.
    const QRectF square = centredSquare(rect, 1);
    controlBody(square, 5, look);
    const QColor colour = look == Look::Hover      ? FacePalette::Accent
                          : look == Look::Checked  ? FacePalette::AssignedLegend
                          : look == Look::Disabled ? FacePalette::DisabledSymbol
                                                   : FacePalette::Symbol;
    const qreal inner = square.width() * 0.56;
    drawPictogram(painter_, symbol,
                  QRectF(square.center().x() - inner / 2, square.center().y() - inner / 2, inner, inner), colour);
}

void FaceCanvas::keycap(const QRect& rect, const QString& legend, Look look)
{
    const QRectF skirt = QRectF(rect).adjusted(1, 1, -1, -1);
    controlBody(skirt, kKeyRadius, look);
    // The top face of the key sits a little above its skirt.
    const QRectF top = skirt.adjusted(3, 2, -3, -5);
    const QColor faceTop =
        look == Look::Checked ? FacePalette::GlowCentre.lighter(110) : FacePalette::ControlTop.lighter(112);
    const QColor faceBottom = look == Look::Checked ? FacePalette::GlowCentre : FacePalette::ControlTop;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(vertical(top, faceTop, faceBottom));
    painter_.drawPath(rounded(top, kKeyRadius - 1));
    painter_.setBrush(Qt::NoBrush);

    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    // Legends of up to two characters are drawn at 12 pixels and longer ones at 10, which helps
    // them fit the same keycap.
    font.setPixelSize(legend.size() <= 2 ? 12 : 10);
    font.setWeight(QFont::DemiBold);
    painter_.setFont(font);
    painter_.setPen(look == Look::Checked ? FacePalette::AssignedLegend : FacePalette::Legend);
    // The legend sits at the top left of the top face, inset 4 by 2, and stays on a single line.
    painter_.drawText(top.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, legend);
}

// An empty track is drawn as a plain groove; progressFill paints over the same rectangle when the
// bar is full.
void FaceCanvas::progressTrack(const QRect& rect) { groove(rect); }

void FaceCanvas::progressFill(const QRect& rect)
{
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter_.setPen(QPen(FacePalette::GlowEdge, 1));
    painter_.setBrush(vertical(r, FacePalette::GlowCentre, FacePalette::GlowEdge));
    painter_.drawPath(rounded(r, 4));
    painter_.setPen(QPen(withAlpha(Qt::white, 80), 1));
    // The highlight runs 2 pixels below the top and stops 4 pixels from each end, inside the
    // rounded corners of radius 4.
    painter_.drawLine(QPointF(r.left() + 4, r.top() + 2), QPointF(r.right() - 4, r.top() + 2));
    painter_.setBrush(Qt::NoBrush);
}

QImage FaceCanvas::finish()
{
    // The painter must be ended before the image is read and converted.
    painter_.end();
    const QImage drawn = image_.convertToFormat(QImage::Format_ARGB32);
    // The key is rebuilt from the ColorRef's channels so it can be compared with the blended
    // pixels.
    const QRgb key = qRgb(redOf(colourKey_), greenOf(colourKey_), blueOf(colourKey_));
    // Near-key colours must not show as a fringe, and no inside pixel may be cut out.
    const QRgb nudged = qRgb(qRed(key), qGreen(key) ^ 1, qBlue(key));
    const QColor backdrop = FacePalette::PanelBottom;
    // RGB32 has no alpha channel. The device pixel ratio is copied over, and FaceWriter::save
    // relies on it to tell 1x pictures from 2x ones.
    QImage face(drawn.size(), QImage::Format_RGB32);
    face.setDevicePixelRatio(image_.devicePixelRatio());
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Any pixel below half alpha counts as outside the window and becomes exactly the key,
            // which also removes the antialiased fringe along the panel's edge.
            if (a < 128) {
                out[x] = key;
                continue;
            }
            // The blend composites over the opaque PanelBottom colour, with integer division
            // truncating. For a = 200, c = 255 and b = 0 the result is 200.
            auto blend = [a](int c, int b) { return (c * a + b * (255 - a)) / 255; };
            const QRgb pixel = qRgb(blend(qRed(in[x]), backdrop.red()), blend(qGreen(in[x]), backdrop.green()),
                                    blend(qBlue(in[x]), backdrop.blue()));
            // A blended pixel that lands exactly on the key has the lowest bit of its green
            // channel flipped. With the key RGB(255, 0, 0), such a pixel is written as (255, 1,
            // 0).
            out[x] = (pixel & 0xFFFFFF) == (key & 0xFFFFFF) ? nudged : pixel;
        }
    }
    return face;
}
