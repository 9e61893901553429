/*
 * Creates the key mapping window's number edits, in-place edit, combination display, scroll bars
 * and tip popup as children of the window, so the window owns them. placeFor() and showPage() rely
 * on the pointers the constructor sets. placeFor() gives the language's positions, fitted fonts
 * and the bar skin, and showPage() gives each control the visibility and enabling a page asks for.
 * The window calls paintRims() while it paints, and this object filters the two number edits' key
 * presses.
 */
#include "keymap/KeyMapControls.h"

#include "keymap/TipPopup.h"
#include "platform/AppResources.h"
#include "scrollbar/CSkinScrollBar.h"
#include "skin/CSkinDialog.h"
#include "skin/FontFit.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"
#include "windowtables/Palette.h"
#include "windowtables/SkinImages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

constexpr int kEditFont = 13;
// The widest text a number edit holds: a delay of five digits.
const QString kWidestNumber = QStringLiteral("60000");

// The edits are frameless, so they fit their rows; the window draws a thin rim around them.
const QColor kEditRim(96, 96, 104);
const QColor kDisabledRim(58, 58, 64);
const QColor kAccent = toQColor(kSkinAccent);
const QColor kDark = toQColor(kSkinDark);

// Hidden both hides and disables the control. Any state other than Enabled that is not Hidden
// leaves the control visible but greyed.
void setShown(QWidget& control, ControlShown shown)
{
    control.setVisible(shown != ControlShown::Hidden);
    control.setEnabled(shown == ControlShown::Enabled);
}

void placeBar(CSkinScrollBar& bar, const KeyMapBar& placement)
{
    // A hidden bar keeps whatever rectangle it had last.
    if (placement.shown) bar.setGeometry(toQRect(placement.rect));
    bar.setVisible(placement.shown);
    bar.setEnabled(placement.shown);
}

bool isEnterPress(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

KeyMapControls::KeyMapControls(CSkinDialog& window)
{
    tip_ = new TipPopup(&window);
    createEdits(window);
    createBars(window);
}

void KeyMapControls::createEdits(CSkinDialog& window)
{
    timesEdit_ = new QLineEdit(&window);
    delayEdit_ = new QLineEdit(&window);
    inPlaceEdit_ = new QLineEdit(&window);
    comboText_ = new QPlainTextEdit(&window);
    // The text controls are registered with the window under their control ids.
    window.adoptTextControl(KeyMapId::TimesEditControl, timesEdit_);
    window.adoptTextControl(KeyMapId::DelayEditControl, delayEdit_);
    window.adoptTextControl(KeyMapId::InPlaceEditControl, inPlaceEdit_);
    window.adoptTextControl(KeyMapId::ComboTextControl, comboText_);
    // The three line edits share the accent selection colours and lose their frames. They stay
    // hidden until showPage() shows them.
    for (QLineEdit* edit : {timesEdit_, delayEdit_, inPlaceEdit_}) {
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Highlight, kAccent);
        colours.setColor(QPalette::HighlightedText, kDark);
        edit->setPalette(colours);
        edit->setFrame(false);
        edit->hide();
    }
    // Only the two number edits are filtered; the in-place edit handles its own keys.
    timesEdit_->installEventFilter(this);
    delayEdit_->installEventFilter(this);
    makeDisplay(*comboText_);
}

void KeyMapControls::makeDisplay(QPlainTextEdit& text)
{
    // comboText only displays the combination: no caret, no typing.
    text.setReadOnly(true);
    // Without interaction flags the text cannot be selected or edited, even when focused by a
    // click.
    text.setTextInteractionFlags(Qt::NoTextInteraction);
    text.setFrameShape(QFrame::NoFrame);
    text.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text.setFocusPolicy(Qt::ClickFocus);
    text.hide();
}

void KeyMapControls::createBars(CSkinDialog& window)
{
    collectionScroll_ = new CSkinScrollBar(Qt::Vertical, &window);
    actionScroll_ = new CSkinScrollBar(Qt::Vertical, &window);
    // The bars are named by their control ids in decimal.
    collectionScroll_->setObjectName(QString::number(KeyMapId::CollectionScrollControl));
    actionScroll_->setObjectName(QString::number(KeyMapId::ActionScrollControl));
    collectionScroll_->hide();
    actionScroll_->hide();
}

void KeyMapControls::placeFor(const std::string& language)
{
    const bool chinese = language == LanguageCode::Chinese;
    namespace place = KeyMapControlPlace;
    // Each number edit's position depends on the language, since the captions beside them differ
    // in width.
    timesEdit_->setGeometry(toQRect(chinese ? place::timesEditChinese : place::timesEditEnglish));
    delayEdit_->setGeometry(toQRect(chinese ? place::delayEditChinese : place::delayEditEnglish));
    comboText_->setGeometry(toQRect(place::comboText));
    const QFont& font = editFont();
    // The number edits are small: their font shrinks until the longest number shows whole.
    for (QLineEdit* edit : {timesEdit_, delayEdit_}) edit->setFont(FontFit::forEdit(font, kWidestNumber, edit->size()));
    // The in-place edit and comboText get the shared font unfitted here.
    inPlaceEdit_->setFont(font);
    comboText_->setFont(font);
    // Both bars draw from the same skin bitmap.
    const QPixmap skin = AppResources::instance().bitmap(SkinImages::kScrollBarSkin);
    collectionScroll_->setBitmap(skin);
    actionScroll_->setBitmap(skin);
}

const QFont& KeyMapControls::editFont() { return AppResources::instance().font(kEditFont); }

void KeyMapControls::showPage(const KeyMapPage& page)
{
    setShown(*timesEdit_, page.timesEdit);
    setShown(*delayEdit_, page.delayEdit);
    setShown(*comboText_, page.comboText);
    placeBar(*collectionScroll_, page.collectionBar);
    placeBar(*actionScroll_, page.actionBar);
}

void KeyMapControls::paintRims(QPainter& painter) const
{
    for (const QLineEdit* edit : {timesEdit_, delayEdit_, inPlaceEdit_}) {
        if (!edit->isVisible()) continue;
        // The in-place edit's rim is always in the accent colour. The number edits' rims show
        // whether they are enabled.
        painter.setPen(edit == inPlaceEdit_ ? kAccent : edit->isEnabled() ? kEditRim : kDisabledRim);
        // Widening the rectangle by one pixel at the top left, with a one-pixel pen, draws the rim
        // one pixel outside the edit on every side.
        painter.drawRect(edit->geometry().adjusted(-1, -1, 0, 0));
    }
}

void KeyMapControls::disconnectFrom(const QObject* receiver)
{
    // Only the two number edits and the two bars are disconnected; the in-place edit and comboText
    // keep their connections.
    for (QObject* control : {static_cast<QObject*>(timesEdit_), static_cast<QObject*>(delayEdit_),
                             static_cast<QObject*>(collectionScroll_), static_cast<QObject*>(actionScroll_)})
        control->disconnect(receiver);
}

bool KeyMapControls::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the number edits does nothing.
    if ((watched == timesEdit_ || watched == delayEdit_) && isEnterPress(*event)) return true;
    return QObject::eventFilter(watched, event);
}
