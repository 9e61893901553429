/*
 * A yellow, blue-lettered tooltip label that never takes focus or mouse input. activate() records
 * the text and pointer, then shows the tip after kDelayMs through a single-shot timer, or at once
 * if it already shows. showNow() places it below and right of the pointer, kept on the screen;
 * deactivate() clears the text and cancels the pending show.
 */
#include "keymap/TipPopup.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QColor kTipText(0, 0, 255);
const QColor kTipBackground(255, 255, 0);
// Below and right of the pointer, clear of the cursor's own picture.
const QPoint kOffset(12, 20);
constexpr int kMargin = 3;

}  // namespace

TipPopup::TipPopup(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kTipText);
    colours.setColor(QPalette::Window, kTipBackground);
    setPalette(colours);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(kMargin);
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, &TipPopup::showNow);
}

void TipPopup::activate(const QString& text, QPoint pointerGlobal)
{
    if (text.isEmpty()) {
        deactivate();
        return;
    }
    // The same text, shown or pending, is left alone, so pointer moves neither restart the delay
    // nor move the tip.
    if (text == wanted_ && (isVisible() || delay_.isActive())) return;
    wanted_ = text;
    anchor_ = pointerGlobal;
    if (isVisible())
        showNow();
    else
        delay_.start();
}

void TipPopup::deactivate()
{
    wanted_.clear();
    delay_.stop();
    hide();
}

void TipPopup::showNow()
{
    setText(wanted_);
    adjustSize();
    QPoint at = anchor_ + kOffset;
    // Keep the whole tip on the screen.
    if (const QScreen* screen = QGuiApplication::screenAt(anchor_)) {
        const QRect area = screen->availableGeometry();
        // For example, area.right() 1919, width 200 and x 1812 give min(1812, 1719) = 1719.
        at.setX(std::min(at.x(), area.right() - width()));
        // A tip that would pass the bottom goes above the pointer instead, 4 pixels clear of it.
        at.setY(at.y() + height() > area.bottom() ? anchor_.y() - height() - 4 : at.y());
    }
    move(at);
    show();
    raise();
}
