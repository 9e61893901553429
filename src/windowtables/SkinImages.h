#pragma once

#include <array>

// The pictures of the skin folder VornicTamskRES: <id>.png for every face bitmap the windows ask
// for by id, icon-<size>.png for the application icon. The program loads these, the skin
// generator draws them.
namespace SkinImages {

// Faces of every window: main window 101-103, key mapping pages 107-127, firmware 128-130,
// backlight settings 131, scroll bar skin 138, progress 139-141, multi-key 142-143; then the
// faces with the controls that cannot act: 1000 above the face they go with (key mapping pages
// 1 to 3: 1107, 1110, 1113; firmware: 1128). Ascending: the order they are loaded in.
inline constexpr std::array kBitmapIds = {
    101, 102, 103, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119,  120,  121,  122,
    123, 124, 125, 126, 127, 128, 129, 130, 131, 138, 139, 140, 141, 142, 143, 1107, 1110, 1113, 1128,
};

inline constexpr std::array kAppIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The skinned scroll bars' picture: square cells (ScrollBarSkinLayout) of this many pixels,
// which suits the key mapping window's list rows.
inline constexpr int kScrollBarSkin = 138;
inline constexpr int kScrollBarCellSize = 15;

}  // namespace SkinImages
