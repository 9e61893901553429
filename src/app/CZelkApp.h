#pragma once

#include <QString>

class KeyboardProfile;

// The application: loads the shared resources, fills the key name catalogue, runs the main
// window modally and, when it ends, frees the bitmaps and waits for the last device worker,
// so the profile (built before the application, destroyed after it) outlives every worker.
// Needs a QApplication.
//
//   static KeyboardProfile profile;   // in main(): built first, destroyed last
//   QApplication qt(argc, argv);
//   return CZelkApp(profile).run();
class CZelkApp {
public:
    // What run() returns when the skin folder is missing or incomplete: no window was shown.
    static constexpr int kMissingSkin = -1;

    // skinFolder: where the window pictures are (tests point elsewhere).
    explicit CZelkApp(KeyboardProfile& profile, QString skinFolder = {});

    // Start-up, the main window's modal run, shut-down. Returns the main window's result, or
    // kMissingSkin when the pictures are missing: then the program only says which folder it
    // needs and how to get it (in a message box and on standard error) and ends.
    int run();

private:
    bool initInstance();
    void exitInstance();
    void reportMissingSkin();

    KeyboardProfile& profile_;
    QString skinFolder_;
};
