#pragma once

#include <QPalette>

// The program's dark panels, light text and orange accent as a Qt palette: for Qt's own windows
// (message boxes, file dialogs, the colour chooser, the help window), so none opens light over
// the dark skinned windows.
class SkinPalette {
public:
    static QPalette dark();
};
