#pragma once

#include <QString>

// The folder the file dialogs open in: the one a file was last chosen in, kept in the program's
// settings ($XDG_CONFIG_HOME/vornictamsk/vornictamsk.conf) for later runs; the home folder at
// first, or when that folder is gone. Never the working directory, which for a program started
// from the desktop is nowhere the user chose.
class LastFolder {
public:
    static QString get();
    // Keeps the folder of a chosen file.
    static void remember(const QString& chosenFile);
    static QString settingsFile();
};
