#pragma once

#include <QString>

#include <string>

// Qt's own texts (the buttons of message boxes, the file dialogs, the colour chooser) in the
// program's language: Qt's translation catalogue "qtbase" for it is installed into the
// application, and removed again for English, the language Qt speaks by itself.
class QtTranslations {
public:
    // Switches to the language ("zh-CN", "en-US"). False when Qt's catalogue for it can't be
    // loaded; Qt's texts are English then.
    static bool use(const std::string& language);
    // Where Qt's catalogues are installed (Debian: qt6-translations-l10n).
    static QString folder();
};
