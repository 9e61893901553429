#pragma once

#include "hidprotocol/ProtocolLimits.h"

#include <cstdint>
#include <span>
#include <string>

// The keyboard's memory as its firmware sees it. Each store replaces what it names whole or,
// returning false, leaves it as it was: the firmware never hands over half a set.
class KeyboardStorage {
public:
    virtual ~KeyboardStorage() = default;

    virtual bool loadKeys(protocol::KeyArrays& keys) = 0;
    virtual bool storeKeys(const protocol::KeyArrays& keys) = 0;
    virtual bool loadLights(protocol::Lights& lights) = 0;
    virtual bool storeLights(const protocol::Lights& lights) = 0;
    virtual bool loadVersion(std::string& version) = 0;
    // A verified image: the keyboard takes it as its new firmware.
    virtual bool storeFirmware(std::span<const std::uint8_t> image) = 0;
};
