#pragma once

#include "windowtables/SkinButton.h"

#include <vector>

// Ids of the progress window's records.
namespace ProgressId {
inline constexpr int Close = 89;
inline constexpr int Cancel = 93;
inline constexpr int KeepConnectedLabel = 187;
inline constexpr int TitleLabel = 188;
inline constexpr int CancelLabel = 193;
}  // namespace ProgressId

// The progress window's layout: its face and its five records (the rest of its 107 stay empty).
class ProgressTable {
public:
    static constexpr SkinSize kFaceSize{370, 250};

    // Close, Cancel, then the three labels, in table order.
    static const std::vector<SkinButton>& records();
};
