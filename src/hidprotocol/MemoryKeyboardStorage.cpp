/*
 * Keeps the keyboard's keys, lights, version and firmware image in plain members: each load copies
 * a member out and each store copies into it, unless failing is set, when the call returns false
 * and touches neither side.
 */
#include "hidprotocol/MemoryKeyboardStorage.h"

bool MemoryKeyboardStorage::loadKeys(protocol::KeyArrays& out)
{
    if (failing) return false;
    out = keys;
    return true;
}

bool MemoryKeyboardStorage::storeKeys(const protocol::KeyArrays& in)
{
    if (failing) return false;
    keys = in;
    return true;
}

bool MemoryKeyboardStorage::loadLights(protocol::Lights& out)
{
    if (failing) return false;
    out = lights;
    return true;
}

bool MemoryKeyboardStorage::storeLights(const protocol::Lights& in)
{
    if (failing) return false;
    lights = in;
    return true;
}

bool MemoryKeyboardStorage::loadVersion(std::string& out)
{
    if (failing) return false;
    out = version;
    return true;
}

bool MemoryKeyboardStorage::storeFirmware(std::span<const std::uint8_t> image)
{
    if (failing) return false;
    // Replaces any image kept before rather than adding to it.
    firmware.assign(image.begin(), image.end());
    return true;
}
