/*
 * Opens its own Xlib connection in the constructor and records in error_ why it cannot be used,
 * then sends every request on that connection. Each input method calls XSync after sending, so the
 * server has handled the fake event before the call returns. Because the events come from the
 * server, the program under test sees ordinary key, button and focus events. The other methods use
 * display_ without checking it, so ok() should be true before they are called.
 */
#include "tests/xserver/XTestInput.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr unsigned kRepeatDelayMs = 660;
constexpr unsigned kRepeatIntervalMs = 40;

}  // namespace

// A null display_ from XOpenDisplay is what ok() tests first, together with error_.
XTestInput::XTestInput(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    if (display_ == nullptr) {
        error_ = "cannot open display " + display;
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    // Only the extension's presence matters here; the event, error and version numbers it reports
    // are not used.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) error_ = "the X server has no XTest extension";
}

XTestInput::~XTestInput()
{
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool XTestInput::setDefaultAutoRepeat()
{
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOn;
    // This turns on the server's global repeat, and XkbSetAutoRepeatRate then sets the delay and
    // interval on the core keyboard.
    XChangeKeyboardControl(display_, KBAutoRepeatMode, &control);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, kRepeatDelayMs, kRepeatIntervalMs);
    XKeyboardState state{};
    // The state is read back instead of trusting the requests; the reply also makes the earlier
    // requests reach the server first.
    XGetKeyboardControl(display_, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

bool XTestInput::setDetectableAutoRepeat(Display* connection, bool on)
{
    Bool supported = False;
    // supported reports whether the server has detectable auto-repeat at all, so a true result
    // does not say which way it was set.
    XkbSetDetectableAutoRepeat(connection, on ? True : False, &supported);
    return supported == True;
}

void XTestInput::focus(unsigned long window)
{
    // With RevertToParent the focus moves to the parent if the window later stops being viewable.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

unsigned long XTestInput::shownWindowOf(long pid)
{
    // With only_if_exists True no atom is created, and None means no client has ever named
    // _NET_WM_PID.
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Only the root's direct children are searched, and the loop stops at the first viewable child
    // whose pid matches.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
    unsigned long found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Xlib hands format-32 property data back as an array of long, which is why the single
        // item is read through a long pointer.
        if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr && items == 1 && format == 32 && *reinterpret_cast<long*>(data) == pid)
            found = children[i];
        if (data != nullptr) XFree(data);
    }
    if (children != nullptr) XFree(children);
    return found;
}

void XTestInput::keyDown(const char* keyName) { key(keyName, true); }
void XTestInput::keyUp(const char* keyName) { key(keyName, false); }

void XTestInput::key(const char* keyName, bool down)
{
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keyName));
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void XTestInput::click(int x, int y)
{
    // The pointer moves to absolute screen coordinates on the default screen, and a press and
    // release of Button1 follow.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}
