/*
 * Builds Qt key events for tests and delivers them at once with sendEvent, returning whether the
 * receiver handled them.
 */
#include "platform/SyntheticKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// What typing the key would insert: letters and digits only, enough for the tests' edits.
QString textOf(int key)
{
    // Qt letter keys carry upper-case codes, so Key_C gives 'c'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key - Qt::Key_A + 'a'));
    // Key_0 to Key_9 have the same codes as the characters '0' to '9'.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(key));
    return {};
}

bool send(QEvent::Type type, QWidget* target, int key, std::uint32_t scanCode, bool autoRepeat,
          Qt::KeyboardModifiers modifiers)
{
    // The event goes to the focus widget inside target, or to target itself when nothing there has
    // focus.
    QWidget* receiver = target->focusWidget() != nullptr ? target->focusWidget() : target;
    // The native virtual key and native modifiers are 0; a scanCode of 0 means the event carries
    // no scan code.
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, textOf(key), autoRepeat);
    return QCoreApplication::sendEvent(receiver, &event);
}

}  // namespace

bool SyntheticKeys::press(QWidget* target, int key, std::uint32_t scanCode, bool autoRepeat,
                          Qt::KeyboardModifiers modifiers)
{
    return send(QEvent::KeyPress, target, key, scanCode, autoRepeat, modifiers);
}

bool SyntheticKeys::release(QWidget* target, int key, std::uint32_t scanCode, bool autoRepeat,
                            Qt::KeyboardModifiers modifiers)
{
    return send(QEvent::KeyRelease, target, key, scanCode, autoRepeat, modifiers);
}
