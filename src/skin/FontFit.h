#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// Fonts sized to the space a text has. The shared fonts are nominal: font n asks for n pixels.
// Painting a caption asks here for the largest pixel size, up to the nominal one, at which the
// ink of the text, and of the tallest and deepest letters ("Q", "g", a CJK character) of the
// faces, stays clear of the first and last pixel rows of its box, so no glyph is cut and none
// touches an edge; the text is then placed by its ink, not by the faces' line boxes (a CJK
// fallback's line box is half as tall again as its size and would shrink every row for air).
// For a width it shrinks a little further, and only after that elides. An edit, which lays out
// its own line, also keeps the line box of the font's own face inside it.
//
// Faces are measured as Qt lays the text out: the font's own face and every fallback face that
// draws a character of it. The CJK fallback always counts, so English and Chinese texts of one
// font and box get one size.
class FontFit {
public:
    // Shrinking for width stops here; a text still too wide is elided.
    static constexpr int kSmallestPixelSize = 8;
    static constexpr int kWidthShrink = 2;

    enum class Placement { Top, Centred };

    // Where lines of a text sit in a font: the shared line box of the faces drawing it, and how
    // far ink reaches above (inkAbove > 0) and below the baseline.
    struct Extent {
        int ascent = 0;
        int descent = 0;
        int lineSpacing = 0;
        int inkAbove = 0;
        int inkBelow = 0;
        int height() const { return ascent + descent; }
    };

    // A text laid out in a box: the font to draw it in, the text (elided if it had to be) and
    // the baseline of its first line, counted from the box's top.
    struct Fit {
        QFont font;
        QString text;
        int firstBaseline = 0;
        bool fits = false;  // false: even the smallest size is too tall for the box
    };

    // The pixel size a font asks for (its point size converted where it has no pixel size).
    static int pixelSizeOf(const QFont& font);
    static Extent extentOf(const QFont& font, const QString& text);

    // The font for `lines` lines of the text in a box this high, their ink at least inkMargin
    // pixel rows from its top and bottom edges.
    static QFont forHeight(const QFont& font, const QString& text, int height, int lines = 1,
                           Placement placement = Placement::Centred, int inkMargin = 1);
    // The text's lines ("\n" between them) in a box: height first, then width (shrinking by at
    // most kWidthShrink, never under kSmallestPixelSize), then eliding what is still too wide.
    static Fit inBox(const QFont& font, const QString& text, QSize box, Placement placement, int inkMargin = 1);
    // The largest size whose widest line of the text is no wider than `width`; `font` itself
    // when it is narrow enough.
    static QFont forWidth(const QFont& font, const QString& text, int width);

    // The font for a one-line edit of this size that must show the sample whole (five digits
    // of a delay, a name): the edit centres its line and keeps a margin and a caret beside it.
    static QFont forEdit(const QFont& font, const QString& sample, QSize edit);
    // The font in which the text, wrapped at its spaces, fits a box.
    static QFont forWrapped(const QFont& font, const QString& text, QSize box);

    // Rows from the top of the first line's ink to the bottom of the last line's.
    static int inkHeight(const Extent& extent, int lines);
    // Where the first baseline of `lines` lines of this extent goes in a box this high: their
    // ink centred, or starting inkMargin rows from the top.
    static int firstBaseline(const Extent& extent, int height, int lines, Placement placement, int inkMargin = 1);
    // Whether those lines fit the box with their ink clear of its first and last inkMargin
    // pixel rows.
    static bool fitsHeight(const Extent& extent, int height, int lines, Placement placement, int inkMargin = 1);
};
