#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// How many pixels of a picture inside a rectangle pass a test: a window's text, ink or highlight
// measured as a person sees it, in the picture grab() gives.
class PixelCount {
public:
    static int matching(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);
    // Pixels brighter (in grey) than `grey`: light text on the dark faces.
    static int brighterThan(const QImage& image, const QRect& area, int grey);
};
