#pragma once

#include "device/DeviceLimits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a firmware write leaves behind: enough to recognise the image, not the image itself.
struct FirmwareRecord {
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
    friend bool operator==(const FirmwareRecord&, const FirmwareRecord&) = default;
};

// Everything the simulated keyboard remembers between runs. A default-constructed state is
// an empty keyboard: no key arrays, every light 0, the factory version text.
struct KeyboardState {
    // It holds what the library's calls accept, no more.
    static constexpr int kLayers = DeviceLimits::kLayers;
    static constexpr int kKeys = DeviceLimits::kKeys;
    static constexpr int kLightValues = DeviceLimits::kLightValues;
    static constexpr int kMaxLight = DeviceLimits::kMaxLight;
    static constexpr int kMaxArrayLength = DeviceLimits::kMaxArrayLength;
    static constexpr int kMaxVersionChars = DeviceLimits::kVersionChars - 1;  // and the terminating zero
    static constexpr std::string_view kFactoryVersion = "VT87 V1.0.4";

    // keys[layer][KeyIndex]; entry 0 of each layer belongs to no key. An empty array means
    // the key holds nothing.
    using KeyArrays = std::array<std::array<std::vector<int>, kKeys + 1>, kLayers>;
    KeyArrays keys;
    std::array<int, kLightValues> lights{};
    std::string version{kFactoryVersion};
    std::optional<FirmwareRecord> firmware;

    friend bool operator==(const KeyboardState&, const KeyboardState&) = default;

    // A version text the keyboard keeps: printable ASCII only, so the text converts to any
    // character width and fits one line.
    static bool validVersion(std::string_view text);
};
