#pragma once

#include "windowtables/SkinButton.h"
#include "windowtables/SkinColor.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

// The window tables' plain values as Qt takes them. Header only, so the skin generator, which
// links no window, draws from the tables with the same conversions the windows use.

inline QColor toQColor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline QRect toQRect(const SkinRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
inline QSize toQSize(const SkinSize& s) { return QSize(s.width, s.height); }
// A colour as a style sheet writes it: "rgb(255, 111, 0)".
inline QString toCssRgb(ColorRef c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
}

// A caption as QPainter draws it: "\r\n" line breaks become "\n".
inline QString toQtText(const std::u16string& caption)
{
    QString text = QString::fromStdU16String(caption);
    text.remove(QLatin1Char('\r'));
    return text;
}
