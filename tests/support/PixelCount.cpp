/*
 * Counts the pixels of an image inside a rectangle that pass a predicate, with a grey-threshold
 * shortcut built on it.
 */
#include "tests/support/PixelCount.h"

int PixelCount::matching(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    // Clipping to the image keeps pixel() in bounds; an area wholly outside the image counts 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

int PixelCount::brighterThan(const QImage& image, const QRect& area, int grey)
{
    // qGray weights green most and blue least, so equal channel values do not give equal greys.
    return matching(image, area, [grey](QRgb p) { return qGray(p) > grey; });
}
