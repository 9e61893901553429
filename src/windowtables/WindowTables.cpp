#include "windowtables/WindowTables.h"

#include "windowtables/BkLightMultiSelectTable.h"
#include "windowtables/BkLightSettingsTable.h"
#include "windowtables/FirmwareTable.h"
#include "windowtables/KeyMapTable.h"
#include "windowtables/MainWindowLayout.h"
#include "windowtables/ProgressTable.h"

const std::vector<SkinButton>& WindowTables::records(SkinWindow window)
{
    switch (window) {
    case SkinWindow::MainWindow: return MainWindowLayout::records();
    case SkinWindow::Progress: return ProgressTable::records();
    case SkinWindow::KeyMapSettings: return KeyMapTable::records();
    case SkinWindow::BkLightSettings: return BkLightSettingsTable::records();
    case SkinWindow::BkLightMultiSelect: return BkLightMultiSelectTable::records();
    case SkinWindow::FirmwareUpdate: break;
    }
    return FirmwareTable::records();
}

const SkinButton* WindowTables::find(SkinWindow window, int id) { return findRecord(records(window), id); }

SkinSize WindowTables::faceSize(SkinWindow window)
{
    switch (window) {
    case SkinWindow::MainWindow: return MainWindowLayout::kFaceSize;
    case SkinWindow::Progress: return ProgressTable::kFaceSize;
    case SkinWindow::KeyMapSettings: return KeyMapTable::kFaceSize;
    case SkinWindow::BkLightSettings: return BkLightSettingsTable::kFaceSize;
    case SkinWindow::BkLightMultiSelect: return BkLightMultiSelectTable::kFaceSize;
    case SkinWindow::FirmwareUpdate: break;
    }
    return FirmwareTable::kFaceSize;
}
