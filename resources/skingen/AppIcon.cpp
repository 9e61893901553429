/*
 * Draws the application icon as a square picture of a given size, and writes one copy for each
 * size in SkinImages::kAppIconSizes through the writer's named saves. Each icon is a rounded tile
 * with a vertical gradient, and a glowing keycap sits in its middle. From 32 pixels up the keycap
 * also carries the letters "VT". Painting happens on a premultiplied image, and the result is
 * converted to straight ARGB before it is returned.
 */
#include "resources/skingen/AppIcon.h"

#include "resources/skingen/FacePalette.h"
#include "resources/skingen/FaceWriter.h"
#include "skin/ToQt.h"
#include "windowtables/Palette.h"
#include "windowtables/SkinImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient panel(tile.topLeft(), tile.bottomLeft());
    panel.setColorAt(0, toQColor(kIconTileTop));
    panel.setColorAt(1, toQColor(kIconTileBottom));
    // The rim width grows with the size but never drops below one pixel: at 16 it is 1, at 256 it
    // is 256 / 64 = 4.
    p.setPen(QPen(FacePalette::Rim, qMax(1.0, s / 64)));
    p.setBrush(panel);
    p.drawRoundedRect(tile, s * 0.2, s * 0.2);

    // The keycap: skirt, then its top face, glowing in the program's orange.
    const QRectF skirt(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
    QRadialGradient glow(skirt.center(), s * 0.45);
    glow.setColorAt(0, FacePalette::GlowCentre);
    glow.setColorAt(1, FacePalette::GlowEdge);
    p.setPen(QPen(FacePalette::GlowCentre.lighter(125), qMax(1.0, s / 80)));
    p.setBrush(glow);
    p.drawRoundedRect(skirt, s * 0.08, s * 0.08);
    // The top face is inset more at the bottom than at the top, so it sits high on the skirt. At
    // size 64 the skirt is 38.4 square, and the top face is 38.4 - 7.68 = 30.72 wide and 38.4 -
    // 8.96 = 29.44 tall.
    const QRectF top = skirt.adjusted(s * 0.06, s * 0.04, -s * 0.06, -s * 0.1);
    QLinearGradient face(top.topLeft(), top.bottomLeft());
    face.setColorAt(0, FacePalette::GlowCentre.lighter(118));
    face.setColorAt(1, FacePalette::GlowCentre);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(top, s * 0.06, s * 0.06);

    // Letters appear only from 32 pixels up; at 32 their pixel size is qRound(7.04) = 7.
    if (size >= 32) {
        QFont letters;
        letters.setFamilies({QStringLiteral("DejaVu Sans")});
        letters.setPixelSize(qRound(s * 0.22));
        letters.setWeight(QFont::Black);
        p.setFont(letters);
        p.setPen(FacePalette::AssignedLegend);
        p.drawText(top, Qt::AlignCenter, QStringLiteral("VT"));
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void drawAppIcons(FaceWriter& out)
{
    // saveNamed writes only on a writer of scale 1, so a 2x writer still draws these icons but
    // writes no file for them.
    for (int size : SkinImages::kAppIconSizes) out.saveNamed(QStringLiteral("icon-%1").arg(size), drawAppIcon(size));
}
