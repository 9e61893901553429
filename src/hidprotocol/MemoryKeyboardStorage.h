#pragma once

#include "hidprotocol/KeyboardStorage.h"

#include <string>
#include <vector>

// A keyboard memory held in the process, for tests and benchmarks of the protocol. Failing
// makes every load and store fail, as a keyboard with broken flash would.
class MemoryKeyboardStorage : public KeyboardStorage {
public:
    bool loadKeys(protocol::KeyArrays& out) override;
    bool storeKeys(const protocol::KeyArrays& in) override;
    bool loadLights(protocol::Lights& out) override;
    bool storeLights(const protocol::Lights& in) override;
    bool loadVersion(std::string& out) override;
    bool storeFirmware(std::span<const std::uint8_t> image) override;

    protocol::KeyArrays keys;
    protocol::Lights lights{};
    std::string version = "VT87 V1.0.4";
    std::vector<std::uint8_t> firmware;
    bool failing = false;
};
