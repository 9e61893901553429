/*
 * Converts a device's step count into a percent and draws the matching left part of the bar,
 * either copied from the checked image or filled with the accent colour.
 */
#include "skin/SkinProgressBar.h"

#include "skin/PixmapRect.h"

#include "device/WindowHandle.h"
#include "skin/CSkinDialog.h"
#include "windowtables/Palette.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

QRect SkinProgressBar::fullRect() { return toQRect(ProgressBarLayout::kFull); }

QRect SkinProgressBar::drawnRect() const
{
    return QRect(ProgressBarLayout::kLeft, ProgressBarLayout::kTop, width(), ProgressBarLayout::kHeight);
}

QRect SkinProgressBar::setSteps(std::uintptr_t steps)
{
    const QRect before = drawnRect();
    // Far beyond the whole only a faulty sender goes; keep the arithmetic in range.
    steps = std::min<std::uintptr_t>(steps, 1'000'000);
    // Integer division truncates, so a count short of the next whole percent rounds down.
    percent_ = static_cast<int>(steps * 100 / kProgressComplete);
    // The union always includes the full bar, so the returned area covers the whole bar plus any
    // part drawn beyond it when the percent exceeds 100.
    return fullRect().united(before).united(drawnRect());
}

void SkinProgressBar::paint(QPainter& painter, const QPixmap& checkedImage) const
{
    const QRect bar = drawnRect();
    // A percent of zero or below draws nothing.
    if (bar.width() <= 0) return;
    if (checkedImage.isNull())
        painter.fillRect(bar, toQColor(kSkinAccent));
    else
        painter.drawPixmap(QRectF(bar), checkedImage, pixmapRect(checkedImage, bar));
}
