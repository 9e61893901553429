#pragma once

#include <QString>

// What the program says when its window pictures are missing, before it ends: which folder it
// looked for, where, and how to get it back. One message in both languages, since the program
// has not yet been told which the user reads.
class MissingSkinMessage {
public:
    // folder: where the program looked first (beside it); installed: where an installation
    // puts it.
    static QString text(const QString& folder, const QString& installed);
};
