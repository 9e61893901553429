// Faces of the key mapping window, three per page: page p has its background at
// 107 + 3 (p - 1), its hover image one after it and its checked image two after it. Each page's
// faces show the tabs with that page's tab selected, the bar buttons, and the page's own
// records, all drawn from the window's table.
#include "resources/skingen/FaceCanvas.h"
#include "resources/skingen/FacePalette.h"
#include "resources/skingen/FaceShapes.h"
#include "resources/skingen/FaceWriter.h"
#include "skin/ToQt.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"
#include "windowtables/Palette.h"
#include "windowtables/SkinStyle.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

// This window's title band is 40 pixels tall, shorter than in the other windows drawn here.
constexpr int kTitleBandHeight = 40;
// The sheet under the tabs that holds a page's controls.
const QRectF kSheet(8.5, 80.5, 568, 232);
const QRectF kTitleIcon(14, 9, 24, 24);

const QColor kSheetTop = toQColor(kKeyMapSheetTop);
const QColor kSheetBottom = toQColor(kKeyMapSheetBottom);
const QColor kTabTop = toQColor(kKeyMapTabTop);
const QColor kTabBottom = toQColor(kKeyMapTabBottom);
const QColor kPlate = toQColor(kKeyMapPlate);
// Painted over a row's groove on hover: white at alpha 24.
const QColor kRowHover(255, 255, 255, 24);
const QColor kRowSelectedTop = toQColor(kKeyMapRowSelectedTop);
const QColor kRowSelectedBottom = toQColor(kKeyMapRowSelectedBottom);
const QColor kDeepGlowTop = toQColor(kKeyMapDeepGlowTop);
const QColor kDeepGlowBottom = toQColor(kKeyMapDeepGlowBottom);
const QColor kRecordIdle = toQColor(kKeyMapRecordIdle);
const QColor kRecordUnable = toQColor(kKeyMapRecordUnable);
const QColor kRecordHover = toQColor(kKeyMapRecordHover);
const QColor kRecordingTop = toQColor(kKeyMapRecordingTop);
const QColor kRecordingBottom = toQColor(kKeyMapRecordingBottom);
const QColor kRecordingRim = toQColor(kKeyMapRecordingRim);
const QColor kRecordingDot = toQColor(kKeyMapRecordingDot);
const QColor kDecoration = toQColor(kKeyMapDecoration);

// Pictograms of the choice buttons, with the badge that tells apart the pairs and the locks.
enum class Badge { None, Plus, Minus, Lock, Gear };
// Links a record id to the pictogram and badge drawn on its choice button.
struct ChoiceArt {
    int id;
    Pictogram symbol;
    Badge badge;
};
// clang-format off
constexpr ChoiceArt kChoiceArt[] = {
    {401, Pictogram::MusicNote, Badge::None}, {402, Pictogram::PlayPause, Badge::None},
    {403, Pictogram::Stop, Badge::None},      {404, Pictogram::Next, Badge::None},
    {405, Pictogram::Previous, Badge::None},  {406, Pictogram::VolumeDown, Badge::None},
    {407, Pictogram::VolumeUp, Badge::None},  {408, Pictogram::Mute, Badge::None},
    {409, Pictogram::Back, Badge::None},      {410, Pictogram::Forward, Badge::None},
    {411, Pictogram::CircleCross, Badge::None}, {412, Pictogram::Refresh, Badge::None},
    {413, Pictogram::Star, Badge::None},      {414, Pictogram::Search, Badge::None},
    {415, Pictogram::Mail, Badge::None},      {416, Pictogram::Home, Badge::None},
    {417, Pictogram::Computer, Badge::None},  {418, Pictogram::Calculator, Badge::None},
    {602, Pictogram::Keyboard, Badge::Lock},  {604, Pictogram::Swap, Badge::None},
    {608, Pictogram::Windows, Badge::Lock},   {611, Pictogram::Mouse, Badge::Minus},
    {612, Pictogram::Mouse, Badge::Plus},     {613, Pictogram::Layers, Badge::None},
    {614, Pictogram::Keyboard, Badge::Gear},  {615, Pictogram::Sparkle, Badge::None},
    {616, Pictogram::Meteor, Badge::None},    {617, Pictogram::Ripple, Badge::None},
    {618, Pictogram::Sun, Badge::Minus},      {619, Pictogram::Sun, Badge::Plus},
    {622, Pictogram::Bulb, Badge::None},      {623, Pictogram::Wave, Badge::None},
    {624, Pictogram::Palette, Badge::None},   {625, Pictogram::Wave, Badge::Plus},
    {626, Pictogram::Wave, Badge::Minus},     {627, Pictogram::Sunset, Badge::None},
    {628, Pictogram::ColourWheel, Badge::None},
    {701, Pictogram::Alarm, Badge::None},     {702, Pictogram::Moon, Badge::None},
    {703, Pictogram::Power, Badge::None},
};
// clang-format on

std::optional<ChoiceArt> artOf(int id)
{
    // This is a linear search, in which the first entry with the id wins. An id that is not in the
    // table gives nullopt, and control() then falls through to its other cases.
    const auto it =
        std::find_if(std::begin(kChoiceArt), std::end(kChoiceArt), [id](const ChoiceArt& a) { return a.id == id; });
    if (it == std::end(kChoiceArt)) return std::nullopt;
    return *it;
}

// Badge::None maps to no symbol, so choiceButton stops after drawing the icon button.
std::optional<Pictogram> badgeSymbol(Badge badge)
{
    switch (badge) {
    case Badge::Plus:
        return Pictogram::Plus;
    case Badge::Minus:
        return Pictogram::Minus;
    case Badge::Lock:
        return Pictogram::Lock;
    case Badge::Gear:
        return Pictogram::Gear;
    case Badge::None:
        break;
    }
    return std::nullopt;
}

// Chooses colours the same way iconButton does, so a badge always matches the symbol beneath it.
QColor symbolColour(Look look)
{
    if (look == Look::Disabled) return FacePalette::DisabledSymbol;
    return look == Look::Hover     ? FacePalette::Accent
           : look == Look::Checked ? FacePalette::AssignedLegend
                                   : FacePalette::Symbol;
}

// A tab: rounded at the top, open at the bottom where it meets the sheet.
QPainterPath tabShape(const QRectF& r, qreal radius)
{
    // The path is left open, running from the bottom left up, across and down to the bottom right.
    // Filling closes it implicitly, but stroking leaves the bottom edge undrawn where the tab
    // meets the sheet.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
    path.lineTo(r.right(), r.bottom());
    return path;
}

// Returns the smallest rectangle holding both records, used to span a list from its first row to
// its last.
QRectF unionOf(const SkinRect& a, const SkinRect& b) { return QRectF(toQRect(a)).united(QRectF(toQRect(b))); }

// One face bitmap of one page, every control in one look.
class KeyMapFace {
public:
    // page_ keeps a reference to what KeyMapPages::of returns, so that object must outlive the
    // face. Each KeyMapFace draws once, because draw() ends in finish(), which closes the canvas's
    // painter.
    KeyMapFace(KeyMapPageId page, Look look)
        : page_(KeyMapPages::of(page)),
          look_(look),
          face_(toQSize(KeyMapTable::kFaceSize), SkinStyle::of(SkinWindow::KeyMapSettings).colourKey)
    {
    }

    // Layers are painted in order, each over the ones before it: panel, title, sheet, decorations,
    // then controls. Moving decorations after the controls would cover controls with groove
    // frames.
    QImage draw()
    {
        face_.panel();
        face_.titleBand(kTitleBandHeight);
        drawPictogram(p(), Pictogram::Keyboard, kTitleIcon, FacePalette::Symbol);
        sheet();
        decorations();
        // Only records the page shows are drawn, and records flagged isLabel get nothing.
        for (const SkinButton& b : KeyMapTable::records())
            if (KeyMapPages::shows(page_.id, b.id) && !b.isLabel) control(b);
        return face_.finish();
    }

private:
    QPainter& p() { return face_.painter(); }

    void sheet()
    {
        // The sheet's half-pixel origin puts its 1-pixel outline on whole pixels.
        p().setPen(QPen(FacePalette::Separator, 1));
        p().setBrush(vertical(kSheet, kSheetTop, kSheetBottom));
        p().drawPath(rounded(kSheet, 8));
        p().setBrush(Qt::NoBrush);
    }

    // What the page shows besides its records: list frames, the text box, group rules.
    void decorations()
    {
        const KeyMapListLayout& list = page_.list;
        // A firstCollectionRow of zero means the page has no list. A page with a collection list
        // gets a second framed list when firstActionRow is positive; otherwise it gets a groove 4
        // pixels larger than the combination's text box.
        if (list.firstCollectionRow > 0) {
            listFrame(list.firstCollectionRow, page_.collectionBar);
            if (list.firstActionRow > 0)
                listFrame(list.firstActionRow, page_.actionBar);
            else
                face_.groove(toQRect(KeyMapControlPlace::comboText).adjusted(-4, -4, 4, 4));
        }
        switch (page_.id) {
        case KeyMapPageId::Multimedia:
            // Each rule is given its left end, right end and y.
            rule(46, 531, 147);
            rule(46, 531, 231);
            break;
        case KeyMapPageId::Mouse:
            drawPictogram(p(), Pictogram::Mouse, QRectF(330, 122, 140, 140), kDecoration);
            break;
        case KeyMapPageId::Function:
            rule(36, 456, 108);
            rule(36, 456, 216);
            break;
        default:
            break;
        }
    }

    // The sunken frame around a list's rows and its scroll bar.
    void listFrame(int firstRowId, const KeyMapBar& bar)
    {
        const SkinRect first = recordRect(firstRowId);
        // The last row's id is the first plus rows - 1; with rows = 5 and a first row of 300, the
        // last is 304.
        const SkinRect last = recordRect(firstRowId + page_.list.rows - 1);
        const QRectF rows = unionOf(first, last);
        // The frame spans the rows and the list's scroll bar, 2 pixels larger on every side.
        // toAlignedRect then rounds it out to whole pixels, because groove takes an integer
        // rectangle.
        face_.groove(rows.united(QRectF(toQRect(bar.rect))).adjusted(-2, -2, 2, 2).toAlignedRect());
    }

    void rule(int left, int right, int y)
    {
        // A rule fades from a lightened separator at its left end to full transparency at its
        // right. It is drawn on y + 0.5 so it covers one whole pixel row.
        QLinearGradient fade(QPointF(left, 0), QPointF(right, 0));
        fade.setColorAt(0, FacePalette::Separator.lighter(130));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        p().setPen(QPen(QBrush(fade), 1));
        p().drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
    }

    static SkinRect recordRect(int id)
    {
        const SkinButton* b = findRecord(KeyMapTable::records(), id);
        // An id missing from the table gives a default SkinRect instead of a null dereference.
        return b ? b->rect : SkinRect{};
    }

    void control(const SkinButton& b)
    {
        const QRect r = toQRect(b.rect);
        const int id = b.id;
        // The checks run in a fixed order: tabs, close, list rows, choice art, the named controls,
        // hidden text rows, choices and finally plain bars. An id matching several cases takes the
        // first. A tab is selected when the page it opens is the page being drawn.
        if (id >= KeyMapId::FirstTab && id <= KeyMapId::LastTab) return tab(r, KeyMapPages::ofTab(id) == page_.id);
        if (id == KeyMapId::Close) return face_.iconButton(r, Pictogram::Close, look_);
        if (page_.list.holdsCollectionRow(id) || page_.list.holdsActionRow(id)) return listRow(r);
        if (const auto art = artOf(id))
            return page_.id == KeyMapPageId::Power ? powerButton(r, art->symbol) : choiceButton(r, *art);
        switch (id) {
        case KeyMapId::UniquesChoice:
        case KeyMapId::ComboChoice:
            // These two radios share a fixed centre height of 112.5, sitting 10 pixels right of
            // their record's left edge.
            return radio(QPointF(r.left() + 10, 112.5), 6);
        case KeyMapId::TimesPlay:
        case KeyMapId::AutoDelay:
        case KeyMapId::PlayWhileHeld:
        case KeyMapId::PlayToggle:
        case KeyMapId::RecordedDelays:
            return radio(QRectF(r).center(), 6);
        case KeyMapId::PressKeyPlate:
        case KeyMapId::DelayPlate:
            return plate(r);
        case KeyMapId::CaptureSingle:
        case KeyMapId::RecordCombo:
        case KeyMapId::RecordMacro:
        case KeyMapId::RecordEmulation:
            return recordButton(r);
        default:
            break;
        }
        // The rows under the combination's text box never show; everything else is a bar.
        if (id >= KeyMapId::FirstComboTextRow && id < KeyMapId::FirstComboTextRow + 6) return;
        // Records among the page's choices get a text button, whose checked look is a deep glow;
        // any other record is a plain bar.
        if (page_.choices.holds(id)) return textButton(r);
        face_.barButton(r, look_);
    }

    void tab(const QRect& r, bool selected)
    {
        // A selected tab's shape reaches 1.5 pixels further down than an unselected one.
        const QRectF shape = QRectF(r).adjusted(1.5, 0.5, -1.5, selected ? 1.5 : 0);
        const QPainterPath path = tabShape(shape, 6);
        p().setPen(Qt::NoPen);
        p().setBrush(selected ? vertical(shape, kSheetTop.lighter(135), kSheetTop)
                              : vertical(shape, kTabTop, kTabBottom));
        p().drawPath(path);
        p().setBrush(Qt::NoBrush);
        // Tabs light up only for Hover; Checked and Disabled faces draw them as in Normal, apart
        // from which tab is selected.
        const bool lit = look_ == Look::Hover;
        p().setPen(QPen(lit        ? FacePalette::Accent
                        : selected ? FacePalette::ControlRim
                                   : FacePalette::Separator,
                        lit ? 1.6 : 1));
        p().drawPath(path);
        if (selected) {
            // The open page's tab carries the accent along its top.
            p().setPen(QPen(FacePalette::Accent, 2));
            p().drawLine(QPointF(shape.left() + 5, shape.top() + 1.5), QPointF(shape.right() - 5, shape.top() + 1.5));
        }
    }

    void listRow(const QRect& r)
    {
        const QRectF s = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
        p().setPen(Qt::NoPen);
        // Normal and Disabled rows paint nothing and leave the list's groove showing.
        if (look_ == Look::Hover) {
            p().setBrush(kRowHover);
            p().drawPath(rounded(s, 2));
        } else if (look_ == Look::Checked) {
            p().setBrush(vertical(s, kRowSelectedTop, kRowSelectedBottom));
            p().drawPath(rounded(s, 2));
        }
        p().setBrush(Qt::NoBrush);
    }

    void radio(QPointF centre, qreal radius)
    {
        // A radio lights for both Hover and Checked, but only Checked adds the inner dot, of
        // radius 0.55 × 6 = 3.3.
        const bool lit = look_ == Look::Hover || look_ == Look::Checked;
        p().setPen(QPen(lit ? FacePalette::Accent : FacePalette::ControlRim, lit ? 1.5 : 1));
        p().setBrush(FacePalette::Groove);
        p().drawEllipse(centre, radius, radius);
        if (look_ == Look::Checked) {
            p().setPen(Qt::NoPen);
            p().setBrush(FacePalette::GlowCentre);
            p().drawEllipse(centre, radius * 0.55, radius * 0.55);
        }
        p().setBrush(Qt::NoBrush);
    }

    // A button without an action: the same in every look, so it never seems to respond.
    void plate(const QRect& r)
    {
        p().setPen(QPen(FacePalette::Separator, 1));
        p().setBrush(kPlate);
        p().drawPath(rounded(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4));
        p().setBrush(Qt::NoBrush);
    }

    void recordButton(const QRect& r)
    {
        // The dot is 11 pixels square, 8 pixels in from the left and roughly centred vertically.
        const QRectF dot(r.left() + 8, r.center().y() - 5, 11, 11);
        // Every look but Checked is a bar button with the dot in the look's colour. Checked
        // replaces the bar with the recording body, so barButton is not called for it.
        if (look_ != Look::Checked) {
            face_.barButton(r, look_);
            const QColor colour = look_ == Look::Hover      ? kRecordHover
                                  : look_ == Look::Disabled ? kRecordUnable
                                                            : kRecordIdle;
            drawPictogram(p(), Pictogram::RecordDot, dot, colour);
            return;
        }
        // Recording: a dark red body behind the green "Stop Rec".
        const QRectF s = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
        p().setPen(QPen(kRecordingRim, 1.2));
        p().setBrush(vertical(s, kRecordingTop, kRecordingBottom));
        p().drawPath(rounded(s, 6));
        p().setBrush(Qt::NoBrush);
        drawPictogram(p(), Pictogram::RecordDot, dot, kRecordingDot);
    }

    // A button whose caption the window draws: chosen, it glows deep orange so the light
    // caption stays readable.
    void textButton(const QRect& r)
    {
        // A checked text button's corners are capped at half its height: a body 10 pixels tall
        // after the inset gets radius 5 and turns into a pill.
        if (look_ != Look::Checked) return face_.barButton(r, look_);
        const QRectF s = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
        p().setPen(QPen(FacePalette::GlowCentre, 1.2));
        p().setBrush(vertical(s, kDeepGlowTop, kDeepGlowBottom));
        p().drawPath(rounded(s, qMin<qreal>(6, s.height() / 2)));
        p().setBrush(Qt::NoBrush);
    }

    void powerButton(const QRect& r, Pictogram symbol)
    {
        textButton(r);
        // A checked power button draws its symbol in Legend rather than AssignedLegend, because it
        // sits on the deep glow body.
        const QColor colour = look_ == Look::Hover     ? FacePalette::Accent
                              : look_ == Look::Checked ? FacePalette::Legend
                                                       : FacePalette::Symbol;
        const qreal side = KeyMapArt::kPowerSymbolSize;
        drawPictogram(p(), symbol,
                      QRectF(r.left() + KeyMapArt::kPowerSymbolLeft, r.center().y() - side / 2, side, side), colour);
    }

    void choiceButton(const QRect& r, const ChoiceArt& art)
    {
        face_.iconButton(r, art.symbol, look_);
        const auto badge = badgeSymbol(art.badge);
        if (!badge) return;
        // A small disc at the lower right, knocked out of the symbol beneath.
        const qreal side = std::min(r.width(), r.height()) - 2;
        const QPointF centre(r.left() + r.width() / 2.0 + side * 0.24, r.top() + r.height() / 2.0 + side * 0.22);
        const qreal radius = side * 0.19;
        p().setPen(QPen(symbolColour(look_), 1));
        // The filled disc covers the part of the symbol beneath it before the badge is drawn.
        p().setBrush(look_ == Look::Checked ? FacePalette::GlowCentre : FacePalette::ControlBottom);
        p().drawEllipse(centre, radius, radius);
        p().setBrush(Qt::NoBrush);
        const qreal inner = radius * 1.3;
        drawPictogram(p(), *badge, QRectF(centre.x() - inner / 2, centre.y() - inner / 2, inner, inner),
                      symbolColour(look_));
    }

    const KeyMapPage& page_;
    Look look_;
    FaceCanvas face_;
};

}  // namespace

void drawKeyMapFaces(FaceWriter& out)
{
    // Each page gets three faces, plus a fourth only when its disabledImage id is positive. Each
    // face uses a fresh KeyMapFace, because draw() finishes its canvas.
    for (KeyMapPageId id : KeyMapPages::kAll) {
        const KeyMapPage& page = KeyMapPages::of(id);
        out.save(page.backgroundImage, KeyMapFace(id, Look::Normal).draw());
        out.save(page.hoverImage, KeyMapFace(id, Look::Hover).draw());
        out.save(page.checkedImage, KeyMapFace(id, Look::Checked).draw());
        if (page.disabledImage > 0) out.save(page.disabledImage, KeyMapFace(id, Look::Disabled).draw());
    }
}
