#pragma once

#include "windowtables/SkinButton.h"

#include <vector>

// Ids of the firmware window's records and of its two text controls.
namespace FirmwareId {
inline constexpr int Close = 89;
inline constexpr int GetVersion = 90;
inline constexpr int Open = 91;
inline constexpr int Update = 92;
inline constexpr int Cancel = 93;
inline constexpr int FileLabel = 187;
inline constexpr int TitleLabel = 188;
inline constexpr int GetVersionLabel = 190;
inline constexpr int OpenLabel = 191;
inline constexpr int UpdateLabel = 192;
inline constexpr int CancelLabel = 193;
inline constexpr int VersionText = 1001;
inline constexpr int FileText = 1002;
}  // namespace FirmwareId

// The firmware window's layout: its face, its eleven records (the rest of its 107 stay empty)
// and where its two read-only text controls sit.
class FirmwareTable {
public:
    static constexpr SkinSize kFaceSize{370, 250};
    static constexpr SkinRect kVersionText{44, 78, 44 + 162, 78 + 18};
    static constexpr SkinRect kFileText{112, 116, 112 + 143, 116 + 19};

    // Five buttons, then six labels, in table order.
    static const std::vector<SkinButton>& records();
};
