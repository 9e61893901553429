#include "skin/FontFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace {

// Letters that reach furthest above and below the baseline in most Latin faces: every line
// keeps room for them, so rows of one list share a size whatever they hold.
const QString kInkSample = QStringLiteral("Qgjpy");
const QString kFaceSample = kInkSample + QStringLiteral("\u56FD");
// Layouts are asked for at every paint; the same few texts come back again and again.
constexpr qsizetype kCacheLimit = 4096;
// What a line edit keeps beside its text: two pixels of margin at either side and the caret.
constexpr int kEditMargins = 2 + 2 + 1;

QFont atPixelSize(const QFont& font, int pixelSize)
{
    QFont sized(font);
    sized.setPixelSize(std::max(pixelSize, 1));
    return sized;
}

QFont onlyFamily(const QFont& font, const QString& family)
{
    QFont face(font);
    face.setFamilies({family});
    return face;
}

// The families whose faces draw a text in a font, as Qt lays it out: the font's own face and
// the fallbacks it takes for characters that face lacks. The sample's Chinese character brings
// in the CJK fallback, so that every text of a font gets one size, Chinese or not.
QStringList facesDrawing(const QFont& font, const QString& text)
{
    QTextLayout layout(kFaceSample + text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (!family.isEmpty() && !families.contains(family)) families << family;
    }
    if (families.isEmpty()) families << font.family();
    return families;
}

QString cacheKey(const QFont& font, const QString& text)
{
    return font.key() + QLatin1Char('|') + font.families().join(QLatin1Char(',')) + QLatin1Char('|') + text;
}

// The rows a text's ink covers as it is really drawn, relative to its baseline: the glyph
// metrics leave out the pixel that hinting and antialiasing add at the bottom of a descender.
QRect renderedInk(const QFont& font, const QString& text)
{
    const int size = std::max(FontFit::pixelSizeOf(font), 1);
    const int baseline = 2 * size;
    QImage canvas(QFontMetrics(font).horizontalAdvance(text) + 2 * size, 4 * size, QImage::Format_Alpha8);
    canvas.fill(0);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.drawText(size, baseline, text);
    painter.end();
    int top = canvas.height();
    int bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar* row = canvas.constScanLine(y);
        if (std::any_of(row, row + canvas.width(), [](uchar alpha) { return alpha != 0; })) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (bottom < 0) return {};
    return QRect(0, top - baseline, 1, bottom - top + 1);
}

int widestLine(const QFont& font, const QStringList& lines)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

int FontFit::pixelSizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

FontFit::Extent FontFit::extentOf(const QFont& font, const QString& text)
{
    static QHash<QString, Extent> cache;
    const QString key = cacheKey(font, text);
    if (const auto it = cache.constFind(key); it != cache.cend()) return *it;

    Extent extent;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& family : facesDrawing(font, line)) {
        const QFontMetrics face(onlyFamily(font, family));
        extent.ascent = std::max(extent.ascent, face.ascent());
        extent.descent = std::max(extent.descent, face.descent());
    }
    // Lines follow one another at the spacing of the font's own face; a fallback face's line
    // box is mostly air (the CJK face's is half as tall again as its size).
    extent.lineSpacing = QFontMetrics(font).lineSpacing();
    const QRect ink = renderedInk(font, kFaceSample + line);
    extent.inkAbove = -ink.top();
    extent.inkBelow = ink.bottom();

    if (cache.size() >= kCacheLimit) cache.clear();
    cache.insert(key, extent);
    return extent;
}

int FontFit::inkHeight(const Extent& extent, int lines)
{
    return extent.inkAbove + (lines - 1) * extent.lineSpacing + extent.inkBelow + 1;
}

int FontFit::firstBaseline(const Extent& extent, int height, int lines, Placement placement, int inkMargin)
{
    // The ink, not the faces' line boxes, is what must sit in the box: a text is placed by the
    // letters it can hold, so a row takes the font its number names wherever that fits.
    const int top = placement == Placement::Centred ? (height - inkHeight(extent, lines)) / 2 : inkMargin;
    return top + extent.inkAbove;
}

bool FontFit::fitsHeight(const Extent& extent, int height, int lines, Placement placement, int inkMargin)
{
    const int first = firstBaseline(extent, height, lines, placement, inkMargin);
    const int last = first + (lines - 1) * extent.lineSpacing;
    // The rows along the box's edges (its edge, a button's rim) stay free of ink.
    return first - extent.inkAbove >= inkMargin && last + extent.inkBelow <= height - 1 - inkMargin;
}

QFont FontFit::forHeight(const QFont& font, const QString& text, int height, int lines, Placement placement,
                         int inkMargin)
{
    for (int size = pixelSizeOf(font); size > 1; --size) {
        const QFont sized = atPixelSize(font, size);
        if (fitsHeight(extentOf(sized, text), height, lines, placement, inkMargin)) return sized;
    }
    return atPixelSize(font, 1);
}

QFont FontFit::forWidth(const QFont& font, const QString& text, int width)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int nominal = pixelSizeOf(font);
    for (int size = nominal; size >= std::min(nominal, kSmallestPixelSize); --size) {
        const QFont sized = atPixelSize(font, size);
        if (widestLine(sized, lines) <= width) return sized;
    }
    return atPixelSize(font, std::min(nominal, kSmallestPixelSize));
}

FontFit::Fit FontFit::inBox(const QFont& font, const QString& text, QSize box, Placement placement, int inkMargin)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const int count = static_cast<int>(lines.size());
    const QFont tall = forHeight(font, text, box.height(), count, placement, inkMargin);
    const int high = pixelSizeOf(tall);
    const int smallest = std::min(high, std::max(kSmallestPixelSize, high - kWidthShrink));

    Fit fit;
    fit.font = atPixelSize(font, smallest);
    for (int size = high; size >= smallest; --size) {
        const QFont sized = atPixelSize(font, size);
        if (widestLine(sized, lines) <= box.width()) {
            fit.font = sized;
            break;
        }
    }
    const QFontMetrics metrics(fit.font);
    for (QString& line : lines)
        if (metrics.horizontalAdvance(line) > box.width()) line = metrics.elidedText(line, Qt::ElideRight, box.width());
    fit.text = lines.join(QLatin1Char('\n'));
    const Extent extent = extentOf(fit.font, text);
    fit.firstBaseline = firstBaseline(extent, box.height(), count, placement, inkMargin);
    fit.fits = fitsHeight(extent, box.height(), count, placement, inkMargin);
    return fit;
}

QFont FontFit::forEdit(const QFont& font, const QString& sample, QSize edit)
{
    // The edit centres its line by the line box of the font's own face.
    QFont sized = forHeight(font, sample, edit.height());
    while (pixelSizeOf(sized) > 1 && QFontMetrics(sized).height() > edit.height())
        sized = atPixelSize(sized, pixelSizeOf(sized) - 1);
    return forWidth(sized, sample, edit.width() - kEditMargins);
}

QFont FontFit::forWrapped(const QFont& font, const QString& text, QSize box)
{
    const int nominal = pixelSizeOf(font);
    for (int size = nominal; size > kSmallestPixelSize; --size) {
        const QFont sized = atPixelSize(font, size);
        const QRect needed =
            QFontMetrics(sized).boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, text);
        if (needed.height() <= box.height() && needed.width() <= box.width()) return sized;
    }
    return atPixelSize(font, std::min(nominal, kSmallestPixelSize));
}
