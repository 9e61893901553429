/*
 * Turns on XKB detectable auto-repeat for the application's X11 display when built with Xlib and
 * xcb support; any other build always reports false.
 */
#include "platform/XkbDetectableAutoRepeat.h"

#include <QGuiApplication>

#if defined(VT_HAVE_XLIB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
// Last: Xlib defines names (KeyPress, None, Bool) that Qt's headers use.
#include <X11/XKBlib.h>

bool XkbDetectableAutoRepeat::enable()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    // There is no display when there is no application or it runs on another platform.
    if (display == nullptr) return false;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    // The server reports through supported whether the setting took effect.
    return supported == True;
}
#else
bool XkbDetectableAutoRepeat::enable() { return false; }
#endif
