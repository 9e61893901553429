#pragma once

#include "windowtables/SkinButton.h"

// Where the progress and firmware windows draw their progress bar: the left part, as wide as
// the percent says, of the full bar that the window's checked image holds.
namespace ProgressBarLayout {
inline constexpr int kLeft = 40;
inline constexpr int kTop = 150;
inline constexpr int kFullWidth = 290;
inline constexpr int kHeight = 22;
inline constexpr SkinRect kFull{kLeft, kTop, kLeft + kFullWidth, kTop + kHeight};
}  // namespace ProgressBarLayout
