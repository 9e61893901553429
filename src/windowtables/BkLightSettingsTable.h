#pragma once

#include "windowtables/SkinButton.h"

#include <vector>

// Ids of the backlight settings window's buttons; its keys are BacklightKeys'.
namespace BkLightSettingsId {
inline constexpr int Close = 88;
inline constexpr int Default = 90;
inline constexpr int Write = 91;  // labelled "Program"
inline constexpr int Cancel = 92;
inline constexpr int Ok = 94;
inline constexpr int SetAll = 95;
inline constexpr int MultiKey = 97;
}  // namespace BkLightSettingsId

// The backlight settings window's layout: its face and its 101 records.
class BkLightSettingsTable {
public:
    static constexpr SkinSize kFaceSize{1040, 475};

    // Seven buttons, seven labels, then the 87 keys in KeyIndex order.
    static const std::vector<SkinButton>& records();
};
