#pragma once

#include "device/KeyboardTransaction.h"
#include "device/WindowHandle.h"
#include "profile/KeyboardProfile.h"
#include "profile/KeyTransferArray.h"

#include <array>
#include <vector>

// Moves assignments and lights between the profile and a keyboard device. Written against the
// calls of the device library only, so the same code drives the real library and any stand-in
// with the same calls (tests record what was sent).
//
// Each operation holds the device for its whole length (KeyboardTransaction), so no other
// thread or process comes in between its calls. A call that reports failure ends the operation
// at once, which returns false (the device's lastError says why):
// - a key write sends nothing to the keyboard unless every key was staged, so a failed write
//   leaves the keyboard's keys as they were;
// - a read leaves the profile's data as it was rather than filling it with part of the
//   keyboard's data or whatever the library had lying in its buffers.
template <class Device>
class DeviceTransfer {
public:
    static constexpr int kLightValues = 3 * KeyboardProfile::kKeyCount;

    DeviceTransfer(KeyboardProfile& profile, Device& device) : profile_(profile), device_(device) {}

    bool writeKeys(WindowHandle window)
    {
        const KeyboardTransaction hold(device_);
        if (!hold.held() || !device_.prepare())
            return false;
        const KeyTransferArray arrays(profile_);
        for (int layer = 0; layer < 2; ++layer) {
            for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
                const std::vector<int> array = arrays.encode(key, layer);
                if (array.empty())
                    continue;  // "Not set": the keyboard keeps its own default
                if (!device_.setKeyConfiguration(layer, key, array.data(), static_cast<int>(array.size())))
                    return false;
            }
        }
        return device_.writeKeyConfigurationToDev(window);
    }

    bool readKeys(WindowHandle window)
    {
        const KeyboardTransaction hold(device_);
        if (!hold.held() || !device_.readKeyDefinationFromDev(window))
            return false;
        std::vector<int> buffer(KeyTransferArray::kCapacity);
        auto before = profile_.assignments;
        for (int layer = 0; layer < 2; ++layer) {
            for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
                if (!device_.getKeyConfiguration(layer, key, buffer.data(), KeyTransferArray::kCapacity)) {
                    profile_.assignments = std::move(before);
                    return false;
                }
                KeyTransferArray::decode(profile_, key, layer, buffer.data(), KeyTransferArray::kCapacity);
            }
        }
        return true;
    }

    // Keys, then `between` (the pause the keyboard needs), then lights, held as one operation:
    // what arrives is the keys and lights of one moment of the keyboard. On failure the
    // profile's keys and lights stay as they were.
    template <class Between>
    bool readAll(WindowHandle window, Between&& between)
    {
        const KeyboardTransaction hold(device_);
        if (!hold.held())
            return false;
        auto before = profile_.assignments;
        if (!readKeys(window))
            return false;
        between();
        if (readLights())
            return true;
        profile_.assignments = std::move(before);
        return false;
    }

    bool writeLights()
    {
        const KeyboardTransaction hold(device_);
        const std::array<int, kLightValues> values = lightsOfProfile();
        return hold.held() && device_.setKeyboardLightArea(values.data());
    }

    bool readLights()
    {
        const KeyboardTransaction hold(device_);
        if (!hold.held() || !device_.readKeyLightFromDev())
            return false;
        // Start from the current lights, so values the library does not deliver stay as they were.
        std::array<int, kLightValues> values = lightsOfProfile();
        if (!device_.getKeyboardLightArea(values.data()))
            return false;
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            const int* rgb = values.data() + 3 * (key - 1);
            profile_.keyLights[static_cast<std::size_t>(key)] = KeyLight{rgb[0], rgb[1], rgb[2]};
        }
        return true;
    }

private:
    std::array<int, kLightValues> lightsOfProfile() const
    {
        std::array<int, kLightValues> values{};
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            const KeyLight& light = profile_.keyLights[static_cast<std::size_t>(key)];
            int* rgb = values.data() + 3 * (key - 1);
            rgb[0] = light.Red;
            rgb[1] = light.Green;
            rgb[2] = light.Blue;
        }
        return values;
    }

    KeyboardProfile& profile_;
    Device& device_;
};
