#pragma once

#include "windowtables/SkinButton.h"

#include <vector>

// Ids of the multi-key window's buttons; its keys are BacklightKeys'.
namespace BkLightMultiSelectId {
inline constexpr int Close = 88;
inline constexpr int SetColour = 97;
}  // namespace BkLightMultiSelectId

// The multi-key window's layout: its face and its 91 records.
class BkLightMultiSelectTable {
public:
    static constexpr SkinSize kFaceSize{1040, 432};

    // Close, Set Color, two labels, then the 87 keys in KeyIndex order.
    static const std::vector<SkinButton>& records();
};
