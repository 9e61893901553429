/*
 * Maps each skinned window to its layout class by switching on the window, both for its records
 * and for its face size. find filters out empty-slot ids before searching the chosen table.
 */
#include "windowtables/WindowTables.h"

#include "windowtables/BkLightMultiSelectTable.h"
#include "windowtables/BkLightSettingsTable.h"
#include "windowtables/FirmwareTable.h"
#include "windowtables/KeyMapTable.h"
#include "windowtables/MainWindowLayout.h"
#include "windowtables/ProgressTable.h"

// FirmwareUpdate breaks out to the return after the switch, so the firmware table is also what any
// value outside the listed cases gets.
const std::vector<SkinButton>& WindowTables::records(SkinWindow window)
{
    switch (window) {
    case SkinWindow::MainWindow:
        return MainWindowLayout::records();
    case SkinWindow::Progress:
        return ProgressTable::records();
    case SkinWindow::KeyMapSettings:
        return KeyMapTable::records();
    case SkinWindow::BkLightSettings:
        return BkLightSettingsTable::records();
    case SkinWindow::BkLightMultiSelect:
        return BkLightMultiSelectTable::records();
    case SkinWindow::FirmwareUpdate:
        break;
    }
    return FirmwareTable::records();
}

// Returns the first match only, so of two labels sharing an id the earlier in table order is
// found.
const SkinButton* WindowTables::find(SkinWindow window, int id)
{
    // Empty slots (id 0 or less) are no button: "where is button 0" has no answer.
    return id > 0 ? findRecord(records(window), id) : nullptr;
}

// Same dispatch as records(), so a window's face size and its records always come from the same
// layout class.
SkinSize WindowTables::faceSize(SkinWindow window)
{
    switch (window) {
    case SkinWindow::MainWindow:
        return MainWindowLayout::kFaceSize;
    case SkinWindow::Progress:
        return ProgressTable::kFaceSize;
    case SkinWindow::KeyMapSettings:
        return KeyMapTable::kFaceSize;
    case SkinWindow::BkLightSettings:
        return BkLightSettingsTable::kFaceSize;
    case SkinWindow::BkLightMultiSelect:
        return BkLightMultiSelectTable::kFaceSize;
    case SkinWindow::FirmwareUpdate:
        break;
    }
    return FirmwareTable::kFaceSize;
}
