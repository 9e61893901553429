#pragma once

#include "skin/FontFit.h"
#include "windowtables/SkinButton.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <vector>

class QPainter;

// Where and how large a record's caption is drawn, so that every glyph shows whole:
// - a label that is a button's caption (captionOn) is centred on that button's rectangle, which
//   may be larger than its own (its own still serves hit testing), or in its captionBox where
//   a pictogram or a radio dot takes part of the button;
// - the text stays out of child controls (edits, lists) that cover part of its rectangle;
// - the font is the record's, shrunk where the box is lower or narrower than its lines need
//   (FontFit); what is still too wide is elided;
// - one line on a button or in a list row is centred vertically; other labels keep the top
//   placement of their text format.
class CaptionLayout {
public:
    struct Placed {
        QRect box;
        QFont font;
        QStringList lines;
        std::vector<QPoint> origins;  // where each line's baseline starts
    };

    // The rectangle the caption is laid out in: its captionBox, else the button's, else the
    // record's own; less the parts that the covering controls take.
    static QRect textBox(const SkinButton& record, const SkinButton* host, const std::vector<QRect>& covered);
    // The caption laid out: format is the record's text format (SkinTextFormat) as the window
    // honours it, nominal the record's shared font.
    static Placed place(const SkinButton& record, const SkinButton* host, const QString& text, std::uint32_t format,
                        const QFont& nominal, const std::vector<QRect>& covered);
    // Draws a laid-out caption with the painter's pen; nothing for an empty box.
    static void draw(QPainter& painter, const Placed& placed);

    // Whether the record's caption is drawn on a button (its own or one it names).
    static bool onButton(const SkinButton& record, const SkinButton* host);
    // How many pixel rows along the text box's top and bottom stay free of ink.
    static int inkMarginOf(const SkinButton& record, const SkinButton* host);
    // Vertical placement of a record's caption.
    static FontFit::Placement placementOf(const SkinButton& record, const SkinButton* host, std::uint32_t format,
                                          bool multiLine);
};
