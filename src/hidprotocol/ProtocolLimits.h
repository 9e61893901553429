#pragma once

#include <array>
#include <cstddef>
#include <vector>

// What the keyboard stores, as both sides of the protocol count it. The device library keeps
// the same numbers for its callers; they are the keyboard's, so they live at the bottom.
namespace protocol {

inline constexpr int kLayers = 2;
inline constexpr int kKeys = 87;               // KeyIndex 1..87
inline constexpr int kLightValues = 261;       // Red, Green, Blue of KeyIndex 1..87
inline constexpr int kMaxArrayLength = 65536;  // values in one key's array
inline constexpr int kMaxVersionChars = 63;
inline constexpr std::size_t kMaxFirmwareBytes = std::size_t{64} << 20;

// keys[layer][KeyIndex]; entry 0 of each layer belongs to no key; empty means nothing stored.
using KeyArrays = std::array<std::array<std::vector<int>, kKeys + 1>, kLayers>;
using Lights = std::array<int, kLightValues>;

inline bool validLayer(int layer) { return layer >= 0 && layer < kLayers; }
inline bool validKey(int keyIndex) { return keyIndex >= 1 && keyIndex <= kKeys; }

}  // namespace protocol
