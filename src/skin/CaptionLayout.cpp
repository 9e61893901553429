#include "skin/CaptionLayout.h"

#include "windowtables/SkinTextFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Room left between a caption and a control beside it.
constexpr int kGapToControl = 2;
constexpr int kRowIndent = 2;
// The pixel along a button's edge that its face draws its rim in.
constexpr int kButtonRim = 1;

QRect rectOf(const SkinRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

int lineLeft(const QRect& box, int advance, std::uint32_t format)
{
    if (format & SkinTextFormat::Center) return box.left() + (box.width() - advance) / 2;
    if (format & SkinTextFormat::Right) return box.left() + box.width() - advance;
    return box.left();
}

}  // namespace

QRect CaptionLayout::textBox(const SkinButton& record, const SkinButton* host, const std::vector<QRect>& covered)
{
    QRect box = rectOf(!record.captionBox.empty() ? record.captionBox : host != nullptr ? host->rect : record.rect);
    // On a button the text keeps inside its rim at the sides (the rows: inkMarginOf()).
    if (onButton(record, host)) box.adjust(kButtonRim, 0, -kButtonRim, 0);
    for (const QRect& control : covered) {
        if (!control.intersects(box)) continue;
        // A control on the right half takes the rest to the right, one on the left the rest to
        // the left; one over the middle leaves nothing.
        if (control.center().x() >= box.center().x())
            box.setRight(std::min(box.right(), control.left() - kGapToControl - 1));
        else
            box.setLeft(std::max(box.left(), control.right() + kGapToControl + 1));
    }
    return box;
}

bool CaptionLayout::onButton(const SkinButton& record, const SkinButton* host)
{
    return host != nullptr || !record.captionBox.empty();
}

int CaptionLayout::inkMarginOf(const SkinButton& record, const SkinButton* host)
{
    // The line fits the button; its ink keeps a pixel from the rim the face draws along the edge.
    return onButton(record, host) ? kButtonRim + 1 : 1;
}

FontFit::Placement CaptionLayout::placementOf(const SkinButton& record, const SkinButton* host, std::uint32_t format,
                                              bool multiLine)
{
    if (multiLine) return FontFit::Placement::Top;  // vertical flags work on single lines only
    const bool asked = (format & SkinTextFormat::SingleLine) && (format & SkinTextFormat::VCenter);
    return onButton(record, host) || !record.isLabel || asked ? FontFit::Placement::Centred : FontFit::Placement::Top;
}

CaptionLayout::Placed CaptionLayout::place(const SkinButton& record, const SkinButton* host, const QString& text,
                                           std::uint32_t format, const QFont& nominal,
                                           const std::vector<QRect>& covered)
{
    Placed placed;
    placed.box = textBox(record, host, covered);
    // A list row's text keeps off the edge of its highlight.
    if (!record.isLabel && !(format & (SkinTextFormat::Center | SkinTextFormat::Right)))
        placed.box.setLeft(placed.box.left() + kRowIndent);
    if (placed.box.isEmpty() || text.isEmpty()) return placed;
    const bool multiLine = text.contains(QLatin1Char('\n'));
    const FontFit::Fit fit = FontFit::inBox(nominal, text, placed.box.size(),
                                            placementOf(record, host, format, multiLine), inkMarginOf(record, host));
    placed.font = fit.font;
    placed.lines = fit.text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(fit.font);
    const int spacing = FontFit::extentOf(fit.font, text).lineSpacing;
    int baseline = placed.box.top() + fit.firstBaseline;
    for (const QString& line : placed.lines) {
        placed.origins.emplace_back(lineLeft(placed.box, metrics.horizontalAdvance(line), format), baseline);
        baseline += spacing;
    }
    return placed;
}

void CaptionLayout::draw(QPainter& painter, const Placed& placed)
{
    if (placed.box.isEmpty()) return;
    painter.save();
    painter.setFont(placed.font);
    for (std::size_t i = 0; i < placed.origins.size(); ++i)
        painter.drawText(placed.origins[i], placed.lines[static_cast<qsizetype>(i)]);
    painter.restore();
}
