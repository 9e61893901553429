#pragma once

// On X11, asks the server to repeat a held key as presses only, without the release before each
// repeat (XKB's "detectable auto-repeat", a setting of this program's own connection; other
// programs keep theirs). Every release the program then sees is a real one.
class XkbDetectableAutoRepeat {
public:
    // Needs a QGuiApplication. False when the program does not run on X11, was built without
    // Xlib, or the server does not offer the setting.
    static bool enable();
};
