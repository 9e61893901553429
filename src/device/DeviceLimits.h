#pragma once

#include <cstddef>

// What the calls of the device library accept: the ranges every driver checks and every caller
// keeps to. Written once here, so the command-line tool, the windows and each driver never
// disagree about what the keyboard takes.
struct DeviceLimits {
    static constexpr int kLayers = 2;
    static constexpr int kKeys = 87;                // KeyIndex 1..87
    static constexpr int kLightValues = 3 * kKeys;  // Red, Green, Blue of KeyIndex 1..87
    static constexpr int kMaxLight = 255;
    static constexpr int kMaxArrayLength = 65536;  // the callers' transfer buffers
    static constexpr int kVersionChars = 64;       // buffer of ReadKeyboardVersion, with its zero
    // The largest firmware image the program reads into memory and sends.
    static constexpr std::size_t kMaxFirmwareBytes = std::size_t{64} << 20;

    static constexpr bool validLayer(long long layer) { return layer >= 0 && layer < kLayers; }
    static constexpr bool validKey(long long keyIndex) { return keyIndex >= 1 && keyIndex <= kKeys; }
    static constexpr bool validArrayLength(long long count) { return count >= 0 && count <= kMaxArrayLength; }
    // One component (Red, Green or Blue) of a key's light.
    static constexpr bool validLight(long long value) { return value >= 0 && value <= kMaxLight; }
};
