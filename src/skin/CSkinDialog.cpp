/*
 * Runs a frameless dialog drawn from skin bitmaps and a table of SkinButton records, with virtual
 * hooks whose defaults do nothing. The first time the dialog is shown, setVisible calls
 * openWindow, which runs initDialog and then applyFace to size, shape and centre the window. Each
 * paint draws the face or a plain panel, then, for each shown button, its key-light frame, state
 * image and caption, then paintOver and the focus ring, and finally clears the colour-keyed
 * cut-out. Pointer events go through hitTest, which records lastMousePoint and hover flags; a
 * press and a release both on buttons call press, and so buttonClicked or disabledButtonClicked.
 * Tab moves focusedId_ through the focusable buttons, and Space presses the focused one.
 */
#include "skin/CSkinDialog.h"

#include "platform/AppResources.h"
#include "platform/QtMessageSink.h"
#include "platform/WindowRegistry.h"
#include "skin/CaptionLayout.h"
#include "skin/PixmapRect.h"
#include "skin/SkinDialogAccessible.h"
#include "windowtables/Palette.h"
#include "windowtables/SkinTextFormat.h"

#include <QAccessible>
#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// The right and bottom bands where the hit test reports the window's edges.
constexpr int kEdgeBand = 6;
// Width in pixels of the key-light frame drawn just outside a button's rect.
constexpr int kFrameThickness = 2;
constexpr ColorRef kTextControlColour = kSkinAccent;

// Without a face: dark panel, a lighter rim, the buttons outlined so they can be found.
const QColor kPlainFace = toQColor(kSkinDark);
const QColor kPlainRim(64, 64, 70);
const QColor kPlainButton(90, 90, 98);
const QColor kPlainAccent = toQColor(kSkinAccent);
const QColor kDisabledVeil(redOf(kSkinDisabledPanel), greenOf(kSkinDisabledPanel), blueOf(kSkinDisabledPanel), 200);
constexpr int kPlainMargin = 12;
const QSize kPlainMinimum(240, 120);

// The window's shape: every pixel of the face except those of exactly the colour key.
QBitmap shapeOf(const QImage& face, const QColor& key)
{
    // Converting to RGB32 first means every pixel, whatever the source format, is compared as
    // opaque RGB against key.rgb(). MaskOutColor gives 0 to the key pixels and 1 to all the
    // others.
    QImage mask = face.convertToFormat(QImage::Format_RGB32).createMaskFromColor(key.rgb(), Qt::MaskOutColor);
    // Bit 1 marks a pixel that stays; say so explicitly, as QBitmap reads the bits by colour.
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return QBitmap::fromImage(mask);
}

}  // namespace

// The button table gets style.tableSize records. The registry handle taken here is released in the
// destructor.
CSkinDialog::CSkinDialog(const SkinStyle& style, const std::string& language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      buttonTable(static_cast<std::size_t>(style.tableSize)),
      style_(style),
      language_(language),
      handle_(WindowRegistry::add(this))
{
    // Both installs run for every dialog constructed.
    QtMessageSink::install();
    SkinDialogAccessible::install();
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);  // a click on a painted button leaves a text control its focus
    // The paint event covers every pixel itself, with the face or the plain panel, so Qt need not
    // clear the widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // A mask shapes what X11 shows, but on Wayland only where input goes: the parts cut by the
    // colour key are also painted fully transparent, so no key colour shows anywhere.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("VornicTamsk"));
}

CSkinDialog::~CSkinDialog() { WindowRegistry::remove(handle_); }

// --- opening ---------------------------------------------------------------------------------

void CSkinDialog::setVisible(bool visible)
{
    // The window is built only on its first showing; hiding it and showing it again keeps what was
    // set up then.
    if (visible && !opened_) openWindow();
    QDialog::setVisible(visible);
}

void CSkinDialog::openWindow()
{
    opened_ = true;
    // opening_ stays true while initDialog and applyFace run, so an endDialog called from them is
    // deferred rather than run before the modal loop exists.
    opening_ = true;
    initDialog();
    applyFace();
    opening_ = false;
}

void CSkinDialog::applyFace()
{
    // Size and shape come from the 1x face; what is cleared when painting, from the face that
    // is painted, in its own pixels (a 2x face's rounded corners are finer).
    const int id = imageIds().background;
    // Size and mask use bitmap(); the painted face uses sharpBitmap() through face(). An id of 0
    // or less gives a null pixmap and so the plain face.
    const QPixmap face = id > 0 ? AppResources::instance().bitmap(id) : QPixmap();
    const QSize size = face.isNull() ? plainFaceSize() : face.size();
    setFixedSize(size);
    cutOut_ = QRegion();
    if (!face.isNull()) {
        setMask(shapeOf(face.toImage(), toQColor(style_.colourKey)));
        const QPixmap painted = CSkinDialog::face(id);
        // The cut-out is kept in the painted face's own pixels, with its ratio beside it. For
        // example, a 2x face of 400x300 on a 200x150 window gives a region in 400x300 coordinates,
        // which clearCutOut scales by 1/2.
        cutOutRatio_ = painted.devicePixelRatio();
        cutOut_ = QRegion(painted.rect()) - QRegion(shapeOf(painted.toImage(), toQColor(style_.colourKey)));
    }
    const QRect screen =
        QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->geometry() : QRect();
    // Centres the window on the primary screen. For example, a screen at x 0 that is 1920 wide and
    // a face 400 wide give x = 760.
    move(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2);
    update();
}

QSize CSkinDialog::plainFaceSize() const
{
    // Every record with a positive id counts here, labels and buttons of other pages included. For
    // example, buttons reaching right 300 and bottom 90 give 312x102, which the minimum raises to
    // 312x120.
    int right = 0;
    int bottom = 0;
    for (const SkinButton& b : buttonTable) {
        if (b.id <= 0) continue;
        right = std::max(right, b.rect.right);
        bottom = std::max(bottom, b.rect.bottom);
    }
    return QSize(right + kPlainMargin, bottom + kPlainMargin).expandedTo(kPlainMinimum);
}

void CSkinDialog::endDialog(int result)
{
    if (opening_) {
        // The modal loop is not running yet: end the window as soon as it does.
        QTimer::singleShot(0, this, [this, result] { done(result); });
        return;
    }
    done(result);
}

// --- images and captions ----------------------------------------------------------------------

CSkinDialog::ImageIds CSkinDialog::imageIds() const
{
    // The order of the fields must match ImageIds: background, hover, checked, disabled.
    return {style_.backgroundImage, style_.hoverImage, style_.checkedImage, style_.disabledImage};
}

QPixmap CSkinDialog::face(int id) { return id > 0 ? AppResources::instance().sharpBitmap(id) : QPixmap(); }

bool CSkinDialog::isShown(const SkinButton& button) const
{
    if (button.id <= 0) return false;
    // With pageFilter set, ids below 100 show on every page and larger ids only on page id / 100.
    // For example, id 305 shows only while currentPage() returns 3.
    if (!style_.pageFilter || button.id < 100) return true;
    return button.id / 100 == currentPage();
}

QString CSkinDialog::captionOf(const SkinButton& button) const { return toQtText(button.caption(language_)); }

QString CSkinDialog::tipOf(const SkinButton& button) const { return toQtText(button.tip(language_)); }

bool CSkinDialog::captionDrawn(const SkinButton& button) const
{
    // Under the Labels rule only labels draw captions. Otherwise a label or a button with
    // showCaption draws one, and only while captionVisible is set.
    if (style_.captionRule == CaptionRule::Labels) return button.isLabel;
    return (button.isLabel || button.showCaption) && button.captionVisible;
}

QColor CSkinDialog::captionColour(const SkinButton& button) const
{
    const SkinButton* host = captionHost(button);
    // Disabled grey wins when either the button or the button that hosts its caption is disabled.
    // Otherwise the colour comes from the record or from the style, and the checked variant is
    // chosen while the button is checked.
    if (button.disabled || (host != nullptr && host->disabled)) return toQColor(kSkinDisabledText);
    if (style_.captionColourFromRecord) return toQColor(button.checked ? button.checkedTextColor : button.textColor);
    return toQColor(button.checked ? style_.checkedCaptionColour : style_.captionColour);
}

// --- painting ---------------------------------------------------------------------------------

void CSkinDialog::paintEvent(QPaintEvent*)
{
    // beforePaint runs before anything is drawn, so state it changes shows in this paint.
    beforePaint();
    const ImageIds ids = imageIds();
    const QPixmap background = face(ids.background);
    QPainter painter(this);
    if (background.isNull())
        paintPlainFace(painter);
    else
        painter.drawPixmap(0, 0, background);

    // The child rectangles are collected once and shared by every caption in this paint.
    const std::vector<QRect> covered = coveredRects();
    for (const SkinButton& button : buttonTable) {
        if (!isShown(button)) continue;
        if (style_.keyLightFrames != KeyLightFrames::None && button.keyIndex > 0) paintKeyLightFrame(painter, button);
        paintStateImage(painter, button, ids);
        if (captionDrawn(button)) paintCaption(painter, button, covered);
    }
    paintOver(painter);
    paintFocusRing(painter);
    // Clearing comes last, so no later drawing can fill the key-coloured areas again.
    clearCutOut(painter);
}

void CSkinDialog::paintFocusRing(QPainter& painter) const
{
    const SkinButton* focused = focusedButton();
    if (focused == nullptr) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(kSkinAccent), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel, a 2-pixel pen stays within the button's rect.
    painter.drawRoundedRect(QRectF(toQRect(focused->rect)).adjusted(1, 1, -1, -1), 4, 4);
    painter.restore();
}

void CSkinDialog::clearCutOut(QPainter& painter) const
{
    if (cutOut_.isEmpty()) return;
    painter.save();
    // Brings painting back to the painted face's pixels, in which cutOut_ is kept.
    painter.setWorldTransform(QTransform::fromScale(1 / cutOutRatio_, 1 / cutOutRatio_));
    painter.setClipRegion(cutOut_);
    // Clear sets the pixels to fully transparent; WA_TranslucentBackground lets that transparency
    // show.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(cutOut_.boundingRect(), Qt::transparent);
    painter.restore();
}

void CSkinDialog::paintPlainFace(QPainter& painter) const
{
    painter.fillRect(rect(), kPlainFace);
    painter.setPen(kPlainRim);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(kPlainButton);
    // Labels get no outline; every other shown button does.
    for (const SkinButton& b : buttonTable)
        if (isShown(b) && !b.isLabel) painter.drawRect(toQRect(b.rect).adjusted(0, 0, -1, -1));
}

void CSkinDialog::paintKeyLightFrame(QPainter& painter, const SkinButton& button) const
{
    ColorRef colour = keyLightColour(button.keyIndex);
    // Under DrawnRedShifted, pure red is drawn as RGB(255, 1, 0).
    if (style_.keyLightFrames == KeyLightFrames::DrawnRedShifted && colour == RGB(255, 0, 0)) colour = RGB(255, 1, 0);
    const QColor c = toQColor(colour);
    const SkinRect& r = button.rect;
    const int t = kFrameThickness;
    // The right and bottom edges of the rect are exclusive. With t = 2 and a rect of left 10,
    // right 50, top 20 and bottom 40, the left strip covers x 8 to 9 and y 18 to 41, and the right
    // strip covers x 50 to 51. The top and bottom strips fill x 10 to 49 at y 18 to 19 and y 40 to
    // 41.
    painter.fillRect(QRect(QPoint(r.left - t, r.top - t), QPoint(r.left - 1, r.bottom + t - 1)), c);
    painter.fillRect(QRect(QPoint(r.right, r.top - t), QPoint(r.right + t - 1, r.bottom + t - 1)), c);
    painter.fillRect(QRect(QPoint(r.left, r.top - t), QPoint(r.right - 1, r.top - 1)), c);
    painter.fillRect(QRect(QPoint(r.left, r.bottom), QPoint(r.right - 1, r.bottom + t - 1)), c);
}

void CSkinDialog::paintStateImage(QPainter& painter, const SkinButton& button, const ImageIds& ids)
{
    const QRect r = toQRect(button.rect);
    // Disabled comes before checked, and checked before hover; each case that draws returns at
    // once.
    if (button.disabled && !button.isLabel) {
        // The face that shows it cannot act; without one, the control under a flat veil.
        const QPixmap disabled = face(ids.disabled);
        if (disabled.isNull())
            painter.fillRect(r, kDisabledVeil);
        else
            copyRect(painter, disabled, r);
        return;
    }
    if (button.checked && ids.checked > 0) {
        const QPixmap checked = face(ids.checked);
        if (checked.isNull())
            painter.fillRect(r, QColor(kPlainAccent.red(), kPlainAccent.green(), kPlainAccent.blue(), 70));
        else
            copyRect(painter, checked, r);
        return;
    }
    // The hover image needs a hover face, a non-label button and the last pointer position
    // recorded by hitTest lying inside the button.
    if (ids.hover <= 0 || button.isLabel || !button.rect.contains(lastMousePoint.x(), lastMousePoint.y())) return;
    const QPixmap hover = face(ids.hover);
    if (hover.isNull()) {
        painter.setPen(kPlainAccent);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        copyRect(painter, hover, r);
    }
    // Reached only after a hover image or outline has been drawn for this button.
    hoverImageDrawn(button);
}

void CSkinDialog::paintLabel(QPainter& painter, const SkinButton& label) const
{
    paintCaption(painter, label, coveredRects());
}

CaptionLayout::Placed CSkinDialog::captionPlacement(const SkinButton& button) const
{
    // When the style does not honour per-button formats, every caption is centred.
    const std::uint32_t format = style_.honoursTextFormat ? button.textFormat : SkinTextFormat::Center;
    return CaptionLayout::place(button, captionHost(button), captionOf(button), format,
                                AppResources::instance().font(button.fontIndex), coveredRects());
}

const SkinButton* CSkinDialog::captionHost(const SkinButton& button) const
{
    // The host is the first shown non-label record in the table whose id equals captionOn; a
    // captionOn of 0 or less has none.
    if (button.captionOn <= 0) return nullptr;
    for (const SkinButton& host : buttonTable)
        if (host.id == button.captionOn && !host.isLabel && isShown(host)) return &host;
    return nullptr;
}

std::vector<QRect> CSkinDialog::coveredRects() const
{
    std::vector<QRect> covered;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow()) covered.push_back(child->geometry());
    return covered;
}

void CSkinDialog::paintCaption(QPainter& painter, const SkinButton& button, const std::vector<QRect>& covered) const
{
    const QString text = captionOf(button);
    // An empty caption draws nothing, even when a host exists.
    if (text.isEmpty()) return;
    const std::uint32_t format = style_.honoursTextFormat ? button.textFormat : SkinTextFormat::Center;
    const CaptionLayout::Placed placed = CaptionLayout::place(button, captionHost(button), text, format,
                                                              AppResources::instance().font(button.fontIndex), covered);
    painter.save();
    painter.setPen(captionColour(button));
    CaptionLayout::draw(painter, placed);
    painter.restore();
}

void CSkinDialog::copyRect(QPainter& painter, const QPixmap& image, const QRect& rect)
{
    // The source area comes from pixmapRect, so the copy is taken from the same area of the image.
    if (!image.isNull()) painter.drawPixmap(QRectF(rect), image, pixmapRect(image, rect));
}

// The default hooks below do nothing; keyLightColour gives black by default.
ColorRef CSkinDialog::keyLightColour(int) const { return RGB(0, 0, 0); }
void CSkinDialog::paintOver(QPainter&) {}
void CSkinDialog::hoverImageDrawn(const SkinButton&) {}
void CSkinDialog::buttonClicked(SkinButton&) {}
void CSkinDialog::disabledButtonClicked(SkinButton&) {}
void CSkinDialog::onWindowMessage(unsigned, std::uintptr_t, std::intptr_t) {}

// --- hit testing and the pointer --------------------------------------------------------------

CSkinDialog::HitCode CSkinDialog::hitTest(QPoint clientPoint)
{
    // Stored here for paintStateImage's hover test, even when the pointer is outside every button.
    lastMousePoint = clientPoint;
    int hits = 0;
    for (SkinButton& button : buttonTable) {
        if (!isShown(button) || button.isLabel) continue;
        const bool inside = button.rect.contains(clientPoint.x(), clientPoint.y());
        // A disabled button still takes its presses (they do not move the window), but is never lit.
        hits += inside ? 1 : 0;
        // hits counts disabled buttons too, so a press on one still counts as client and never
        // starts a window move.
        const bool lit = inside && !button.disabled;
        // With hoverRepaint set, only buttons whose lit state changed are repainted.
        if (style_.hoverRepaint && lit != button.hovered) update(toQRect(button.rect));
        button.hovered = lit;
    }
    if (hits > 0) return HitCode::Client;
    // With a band of 6 and a width of 400, x from 395 to 399 counts as the right edge.
    const bool right = clientPoint.x() > width() - kEdgeBand;
    const bool bottom = clientPoint.y() > height() - kEdgeBand;
    if (right && bottom) return HitCode::BottomRightCorner;
    if (right) return HitCode::RightEdge;
    if (bottom) return HitCode::BottomEdge;
    return HitCode::Caption;
}

SkinButton* CSkinDialog::clickTarget(QPoint clientPoint)
{
    for (SkinButton& button : buttonTable) {
        // The first match in table order wins. Labels are skipped unless the style includes them
        // in the scan.
        if (!isShown(button) || (button.isLabel && !style_.labelsInClickScan)) continue;
        if (button.rect.contains(clientPoint.x(), clientPoint.y())) return &button;
    }
    return nullptr;
}

void CSkinDialog::beginWindowMove(QPoint globalPoint)
{
    // When startSystemMove succeeds the platform moves the window itself. When it returns false,
    // move events follow the pointer by hand.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    // The platform cannot move windows for us: follow the pointer until the release.
    movingByHand_ = true;
    moveOffset_ = globalPoint - pos();
}

void CSkinDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    const HitCode code = hitTest(event->position().toPoint());
    // Kept so a release counts as a click only when the press also fell on a button.
    pressInClient_ = code == HitCode::Client;
    // A press off the buttons belongs to the window frame: it moves the window (edges: nothing).
    if (code == HitCode::Caption) beginWindowMove(event->globalPosition().toPoint());
}

void CSkinDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Keeps the pointer at the same place in the window that it had at the press.
    if (movingByHand_) move(event->globalPosition().toPoint() - moveOffset_);
    hitTest(event->position().toPoint());
}

void CSkinDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
    movingByHand_ = false;
    const QPoint point = event->position().toPoint();
    const HitCode code = hitTest(point);
    // Press and release may fall on different buttons; the target is taken at the release point.
    const bool click = pressInClient_ && code == HitCode::Client;
    pressInClient_ = false;
    if (!click) return;
    SkinButton* button = clickTarget(point);
    if (button == nullptr) return;
    press(*button);
}

void CSkinDialog::leaveEvent(QEvent* event)
{
    // The pointer is off the window: nothing stays lit.
    if (!movingByHand_) hitTest(QPoint(-1, -1));
    QDialog::leaveEvent(event);
}

// --- keyboard reach ----------------------------------------------------------------------------

std::vector<const SkinButton*> CSkinDialog::focusableButtons() const
{
    std::vector<const SkinButton*> buttons;
    // Table order gives the Tab order; hidden, label and disabled records are left out.
    for (const SkinButton& b : buttonTable)
        if (isShown(b) && !b.isLabel && !b.disabled) buttons.push_back(&b);
    return buttons;
}

const SkinButton* CSkinDialog::focusedButton() const
{
    if (focusedId_ <= 0) return nullptr;
    for (const SkinButton* b : focusableButtons())
        if (b->id == focusedId_) return b;
    return nullptr;  // gone with a page switch, or disabled since
}

bool CSkinDialog::focusNextPrevChild(bool next)
{
    const std::vector<const SkinButton*> buttons = focusableButtons();
    // With no focusable buttons, Tab falls back to Qt's child focus chain.
    if (buttons.empty()) return QDialog::focusNextPrevChild(next);
    const auto at = std::find(buttons.begin(), buttons.end(), focusedButton());
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    // Wraps both ways. For example, with 3 buttons and the last focused, next gives 3 and then (3
    // + 3) % 3 = 0. With none focused, previous gives 2.
    std::ptrdiff_t index = at == buttons.end() ? (next ? 0 : count - 1) : (at - buttons.begin()) + (next ? 1 : -1);
    index = (index + count) % count;
    focusedId_ = buttons[static_cast<std::size_t>(index)]->id;
    // The ring is the window's focus: take it back from a text control.
    if (focusWidget() != this) setFocus(Qt::TabFocusReason);
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The child index is the button's place in the focusableButtons order.
        focus.setChild(static_cast<int>(index));
        QAccessible::updateAccessibility(&focus);
    }
    return true;
}

QString CSkinDialog::accessibleName(const SkinButton& button) const
{
    // The order of names is the button's own caption, then a label that belongs to it, then its
    // tip, then the subclass hook. simplified() collapses runs of whitespace.
    QString name = captionOf(button);
    // The label that is its caption: named so, or lying on it.
    const QRect area = toQRect(button.rect);
    for (const SkinButton& label : buttonTable) {
        if (!name.isEmpty()) break;
        if (!label.isLabel || !isShown(label)) continue;
        // A label belongs to a button when its captionOn names the button, or when it is
        // unattached and its centre lies inside the button.
        if (label.captionOn == button.id || (label.captionOn == 0 && area.contains(toQRect(label.rect).center())))
            name = captionOf(label);
    }
    if (name.isEmpty()) name = tipOf(button);
    if (name.isEmpty()) name = accessibleNameOf(button);
    return name.simplified();
}

QString CSkinDialog::accessibleNameOf(const SkinButton&) const { return {}; }

void CSkinDialog::press(SkinButton& button)
{
    // A press always reaches a hook: a disabled button goes to its own one rather than being
    // ignored.
    if (button.disabled)
        disabledButtonClicked(button);
    else
        buttonClicked(button);
}

void CSkinDialog::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so a held Space presses once; the focused id is looked up again
    // among the shown records.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && focusedButton() != nullptr) {
        const int id = focusedId_;
        for (SkinButton& b : buttonTable)
            if (b.id == id && isShown(b)) return press(b);
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return, Enter and Escape close the dialog whatever button has focus.
        done(QDialog::Accepted);
        return;
    case Qt::Key_Escape:
        done(QDialog::Rejected);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// --- child text controls ----------------------------------------------------------------------

void CSkinDialog::adoptTextControl(int controlId, QWidget* control)
{
    // Every adopted control is named by its id, coloured or not.
    control->setObjectName(QString::number(controlId));
    if (!style_.colouredTextControl(controlId)) return;
    QPalette palette = control->palette();
    const QColor text = toQColor(kTextControlColour);
    const QBrush& dark = AppResources::instance().brush();
    // The active and inactive groups get the same colours; the disabled group is set on its own
    // below.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setBrush(group, QPalette::Base, dark);
        palette.setBrush(group, QPalette::Window, dark);
    }
    // A control that cannot be used now does not look like one that can.
    const QColor greyText = toQColor(kSkinDisabledText);
    const QColor flat = toQColor(kSkinDisabledPanel);
    palette.setColor(QPalette::Disabled, QPalette::Text, greyText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyText);
    palette.setColor(QPalette::Disabled, QPalette::Base, flat);
    palette.setColor(QPalette::Disabled, QPalette::Window, flat);
    control->setPalette(palette);
    // Without auto-fill, the Base and Window brushes set above would not be painted behind the
    // control.
    control->setAutoFillBackground(true);
}
