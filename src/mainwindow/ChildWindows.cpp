/*
 * Opens the three settings windows the main window offers. Each call builds its window over the
 * shared profile and runs it modally, returning that window's result code once it ends.
 */
#include "mainwindow/ChildWindows.h"

#include "backlight/CZelkDialogBkLightSettings.h"
#include "firmware/CZelkDialogFirmwareUpdate.h"
#include "keymap/CZelkDialogKeyMapSettings.h"
#include "platform/Prompts.h"

namespace {

template <typename Window>
int runWindow(KeyboardProfile& profile, QWidget* parent)
{
    // The window lives on this stack frame, so it is destroyed as soon as runModal returns.
    Window window(profile, parent);
    return Prompts::current().runModal(window);
}

}  // namespace

int runKeyMapWindow(KeyboardProfile& profile, QWidget* parent)
{
    return runWindow<CZelkDialogKeyMapSettings>(profile, parent);
}

int runBacklightWindow(KeyboardProfile& profile, QWidget* parent)
{
    return runWindow<CZelkDialogBkLightSettings>(profile, parent);
}

int runFirmwareWindow(KeyboardProfile& profile, QWidget* parent)
{
    return runWindow<CZelkDialogFirmwareUpdate>(profile, parent);
}
