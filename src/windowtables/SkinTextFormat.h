#pragma once

#include <cstdint>

// Text layout flags of SkinButton::textFormat, as the records of the window tables give them.
// CaptionLayout places captions by them: left, centred or right; vertically centred only a
// single line that asks for it (captions on buttons and list rows are always centred).
namespace SkinTextFormat {
inline constexpr std::uint32_t Left = 0x0;    // and top
inline constexpr std::uint32_t Center = 0x1;  // horizontally
inline constexpr std::uint32_t Right = 0x2;
inline constexpr std::uint32_t VCenter = 0x4;  // only with SingleLine
inline constexpr std::uint32_t Bottom = 0x8;   // only with SingleLine
inline constexpr std::uint32_t WordBreak = 0x10;
inline constexpr std::uint32_t SingleLine = 0x20;
inline constexpr std::uint32_t NoClip = 0x100;
}  // namespace SkinTextFormat
