/*
 * Packs three channels into a 0x00BBGGRR colour and reads them back; each channel is masked to 8
 * bits, so RGB(256, 0, 0) gives 0.
 */
#pragma once

#include <cstdint>

// A colour as the 32-bit value 0x00BBGGRR.
using ColorRef = std::uint32_t;

constexpr ColorRef RGB(int r, int g, int b)
{
    // Red goes in the low byte: RGB(1, 3, 254) gives 0x00FE0301.
    return static_cast<ColorRef>(r & 0xFF) | (static_cast<ColorRef>(g & 0xFF) << 8) |
           (static_cast<ColorRef>(b & 0xFF) << 16);
}
constexpr int redOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
