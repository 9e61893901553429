#include "platform/QtKeyHook.h"

#include "device/MessageSink.h"
#include "platform/KeyStateTracker.h"
#include "platform/QtMessageSink.h"
#include "platform/VirtualKeyTable.h"
#include "platform/WindowRegistry.h"
#include "platform/XkbDetectableAutoRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

constexpr std::uintptr_t kReleaseBit = std::uintptr_t{1} << 31;
constexpr std::intptr_t kExtendedBit = std::intptr_t{1} << 24;
constexpr std::uintptr_t kCodeMask = 0xFF;
// Keys without a scan code are told apart by their virtual-key code, above every scan code.
constexpr std::uint32_t kKeyWithoutScanCode = 0x10000;

QtKeyHook* theHook = nullptr;

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Platforms whose native scan code is the XKB keycode of the physical key. The offscreen
// platform delivers none of its own; events made for it carry XKB keycodes when they carry any.
bool platformGivesXkbKeycodes()
{
    const QString platform = QGuiApplication::platformName();
    return onX11() || platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("offscreen");
}

KeyRepeatFilter::Event eventOf(const QKeyEvent& key, bool release, bool scanCodesAreXkb)
{
    KeyRepeatFilter::Event event;
    event.virtualKey = VirtualKeyTable::of(key.nativeScanCode(), scanCodesAreXkb, key.key(), key.modifiers());
    event.key = key.nativeScanCode() != 0
                    ? key.nativeScanCode()
                    : kKeyWithoutScanCode + static_cast<std::uint32_t>(event.virtualKey.stateCode);
    event.release = release;
    event.timestamp = key.timestamp();
    event.markedRepeat = key.isAutoRepeat();
    return event;
}

}  // namespace

QtKeyHook::QtKeyHook(QObject* parent) : QObject(parent), scanCodesAreXkb_(platformGivesXkbKeycodes())
{
    setObjectName(QStringLiteral("QtKeyHook"));
    // Plain X11 repeats a held key as a release and a press, which Qt does not always mark.
    repeats_.setReleasesMayBeRepeats(onX11() && !XkbDetectableAutoRepeat::enable());
    heldRelease_.setSingleShot(true);
    heldRelease_.setInterval(kRepeatPairMs);
    connect(&heldRelease_, &QTimer::timeout, this, &QtKeyHook::passOnHeldRelease);
}

QtKeyHook::~QtKeyHook()
{
    setKeyHookProvider(nullptr);
    theHook = nullptr;
}

void QtKeyHook::installProvider()
{
    if (theHook != nullptr || QCoreApplication::instance() == nullptr) return;
    QtMessageSink::install();
    theHook = new QtKeyHook(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(theHook);
    setKeyHookProvider(theHook);
}

QtKeyHook* QtKeyHook::instance() { return theHook; }

bool QtKeyHook::install(WindowHandle window)
{
    window_ = window;
    return window != 0;
}

bool QtKeyHook::uninstall()
{
    window_ = 0;
    // The recording that waited for it has ended; the key state still follows it.
    passOnHeldRelease();
    return true;
}

void QtKeyHook::setReleasesWaitForRepeats(bool wait)
{
    if (!wait) passOnHeldRelease();
    repeats_.setReleasesMayBeRepeats(wait);
}

bool QtKeyHook::hookedWindowAlive()
{
    if (window_ == 0) return false;
    if (WindowRegistry::find(window_) != nullptr) return true;
    // Its window is gone: swallowing keys for nobody would leave the program deaf.
    window_ = 0;
    return false;
}

bool QtKeyHook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange &&
        static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
        forgetKeys();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A key event reaches the filter once per receiver it is offered to; the repeat filter
    // passes each change on once.
    if (type != QEvent::ShortcutOverride) take(key, type == QEvent::KeyRelease);
    if (!hookedWindowAlive()) return QObject::eventFilter(watched, event);
    // A shortcut override is taken as an ordinary key, which is then swallowed: no shortcut fires.
    if (type == QEvent::ShortcutOverride) event->accept();
    return true;
}

void QtKeyHook::take(const QKeyEvent& key, bool release)
{
    for (const KeyRepeatFilter::Event& change : repeats_.take(eventOf(key, release, scanCodesAreXkb_))) passOn(change);
    if (repeats_.holdsRelease())
        heldRelease_.start();
    else
        heldRelease_.stop();
}

void QtKeyHook::passOnHeldRelease()
{
    heldRelease_.stop();
    if (const auto release = repeats_.flush()) passOn(*release);
}

void QtKeyHook::passOn(const KeyRepeatFilter::Event& event)
{
    const VirtualKey& vk = event.virtualKey;
    if (event.release)
        KeyStateTracker::global().release(vk.stateCode);
    else
        KeyStateTracker::global().press(vk.stateCode);
    if (!hookedWindowAlive()) return;
    const std::uintptr_t wParam =
        (static_cast<std::uintptr_t>(vk.code) & kCodeMask) | (event.release ? kReleaseBit : 0);
    const std::intptr_t lParam = vk.extended ? kExtendedBit : 0;
    postMessage(window_, kMsgKeyEvent, wParam, lParam);
}

void QtKeyHook::forgetKeys()
{
    heldRelease_.stop();
    repeats_.forgetAll();
    KeyStateTracker::global().releaseAll();
}
