#pragma once

#include "windowtables/SkinButton.h"
#include "windowtables/SkinStyle.h"

#include <array>
#include <vector>

// Every window's records and face size, by window: the one place that answers "where is button
// 93" of any window (WindowTables::find(SkinWindow::MainWindow, 93)->rect). The windows fill
// their buttonTable from records(), the skin generator draws the faces from the same rows.
class WindowTables {
public:
    static constexpr std::array<SkinWindow, 6> kAllWindows = {
        SkinWindow::MainWindow,      SkinWindow::Progress,           SkinWindow::KeyMapSettings,
        SkinWindow::BkLightSettings, SkinWindow::BkLightMultiSelect, SkinWindow::FirmwareUpdate,
    };

    // The window's filled records in table order; the rest of its buttonTable stays empty.
    static const std::vector<SkinButton>& records(SkinWindow window);
    // The first record with the id in the window's table (two labels may share theirs), or
    // nullptr when it has none.
    static const SkinButton* find(SkinWindow window, int id);
    // The size of the window's face, which every record lies in.
    static SkinSize faceSize(SkinWindow window);
};
