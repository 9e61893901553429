#pragma once

#include <string>

// Test aid: input as a person gives it, sent through the X server's XTest extension on a
// connection of its own, so the program under test gets the same events a real keyboard and
// mouse would make, with the server's own auto-repeat. X11's headers stay in the .cpp (their
// macros clash with Qt's names).
//
//   XTestInput input(":5");
//   input.setDefaultAutoRepeat();
//   input.keyDown("w"); ... input.keyUp("w");
class XTestInput {
public:
    explicit XTestInput(const std::string& display);
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Whether the display opened and has the XTest extension; error() says what is missing.
    bool ok() const { return display_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }

    // What `xset r on` does, at the server's usual pace (660 ms before the first repeat, then
    // 25 a second); tells whether the server now repeats held keys.
    bool setDefaultAutoRepeat();
    // Turns XKB's detectable auto-repeat on or off for another connection (the program's own):
    // off, the server repeats a held key to it as release and press pairs.
    static bool setDetectableAutoRepeat(struct _XDisplay* connection, bool on);
    // Gives the keyboard focus to a window (its X id).
    void focus(unsigned long window);
    // A top-level window that another process shows now (by the _NET_WM_PID it sets, as Qt
    // does); 0 when it shows none.
    unsigned long shownWindowOf(long pid);
    // A key by its X key name ("w", "e", "Shift_L"), pressed or released.
    void keyDown(const char* keyName);
    void keyUp(const char* keyName);
    // Moves the pointer to a point of the screen and clicks the left button there.
    void click(int x, int y);

private:
    void key(const char* keyName, bool down);

    struct _XDisplay* display_ = nullptr;
    std::string error_;
};
