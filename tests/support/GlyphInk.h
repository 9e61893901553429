#pragma once

// Test aid: where a window drew text, found as a person would see it: the pixels that differ
// between what the window shows and what it shows without the text (its face bitmap, or the same
// control left empty). Used to check that glyphs are whole: their ink keeps off the edges of the
// row or button they belong to, where a cut glyph would end.
#include "windowtables/SkinButton.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace glyphink {

// Pixels that differ by more than this in some channel count as ink.
inline constexpr int kInkThreshold = 40;

inline bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > kInkThreshold || std::abs(qGreen(a) - qGreen(b)) > kInkThreshold ||
           std::abs(qBlue(a) - qBlue(b)) > kInkThreshold;
}

// The bounding box of the ink within an area of two pictures of the same place; null when none.
inline QRect inkBox(const QImage& shown, const QImage& without, const QRect& area)
{
    QRect ink;
    const QRect inside = area.intersected(shown.rect()).intersected(without.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (differs(shown.pixel(x, y), without.pixel(x, y))) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Whether ink stays at least `margin` pixel rows away from the top and bottom edges of a row
// (and columns from its sides): none in the first or last `margin` rows.
inline bool clearOfEdges(const QRect& ink, const QRect& row, int margin = 1)
{
    return !ink.isNull() && ink.top() >= row.top() + margin && ink.bottom() <= row.bottom() - margin &&
           ink.left() >= row.left() && ink.right() <= row.right();
}

inline QString describe(const QRect& r)
{
    return r.isNull() ? QStringLiteral("no ink")
                      : QStringLiteral("x %1..%2, y %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

inline QImage grabOf(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The window grabbed with one record's captions taken away: what shows where its text goes.
inline QImage grabWithoutCaption(QWidget& window, SkinButton& record)
{
    const auto captions = record.captions;
    record.captions.clear();
    const QImage bare = grabOf(window);
    record.captions = captions;
    return bare;
}

// For every label of a window's table that is a button's caption and has text in the language:
// its ink must be centred on the button (within two pixels) and keep inside the button's rim.
// Returns what is wrong, one line per label; empty when all are right.
inline QStringList captionsOffTheirButtons(QWidget& window, std::vector<SkinButton>& table, const std::string& language)
{
    QStringList wrong;
    const QImage shown = grabOf(window);
    for (SkinButton& label : table) {
        if (!label.isLabel || label.captionOn <= 0 || label.caption(language).empty()) continue;
        const SkinButton* button = findRecord(table, label.captionOn);
        if (button == nullptr) continue;
        const QRect rect(button->rect.left, button->rect.top, button->rect.width(), button->rect.height());
        const QRect ink = inkBox(shown, grabWithoutCaption(window, label), rect.adjusted(-2, -2, 2, 2));
        const QPoint off = ink.center() - rect.center();
        if (!clearOfEdges(ink, rect.adjusted(1, 1, -1, -1)) || std::abs(off.x()) > 2 || std::abs(off.y()) > 2)
            wrong << QStringLiteral("%1 \"%2\": ink %3 on button %4")
                         .arg(label.id)
                         .arg(QString::fromStdU16String(label.caption(language)), describe(ink), describe(rect));
    }
    return wrong;
}

}  // namespace glyphink
