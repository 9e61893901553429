#pragma once

#include <QString>

#include <array>

// The application icon for desktops, in every size of the hicolor icon theme.
namespace ThemeIcons {

inline constexpr std::array kSizes = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};

// Writes <folder>/hicolor/<n>x<n>/apps/vornictamsk.png for every size; false (and a message on
// stderr) when one can't be written.
bool write(const QString& folder);

}  // namespace ThemeIcons
