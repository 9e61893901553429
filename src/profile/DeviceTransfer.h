#pragma once

#include "device/CZelkHWI.h"
#include "device/WindowHandle.h"
#include "profile/KeyboardProfile.h"

#include <array>
#include <functional>

class FetchedKeyArrays;

// Moves assignments and lights between the profile and the keyboard through the device
// library, whichever driver stands behind it (tests give it one that records what was sent).
//
// Each operation holds the device for its whole length (KeyboardTransaction), so no other
// thread or process comes in between its calls. A call that reports failure ends the operation
// at once, which returns false (the device's lastError says why):
// - a key write sends nothing to the keyboard unless every key was staged, so a failed write
//   leaves the keyboard's keys as they were;
// - a read leaves the profile's data as it was rather than filling it with part of the
//   keyboard's data or whatever the library had lying in its buffers.
class DeviceTransfer {
public:
    DeviceTransfer(KeyboardProfile& profile, CZelkHWI& device) : profile_(profile), device_(device) {}

    bool writeKeys(WindowHandle window);
    bool readKeys(WindowHandle window);

    // Keys, then `between` (the pause the keyboard needs), then lights, held as one operation:
    // what arrives is the keys and lights of one moment of the keyboard. On failure the
    // profile's keys and lights stay as they were.
    bool readAll(WindowHandle window, const std::function<void()>& between);

    bool writeLights();
    bool readLights();

private:
    // Every key's array from the keyboard, or false at the first that fails; the profile is
    // not touched, so a failed read leaves it as it was without a copy to restore.
    bool fetchKeys(WindowHandle window, FetchedKeyArrays& arrays);
    void decodeKeys(const FetchedKeyArrays& arrays);

    using LightArray = std::array<int, CZelkHWI::kLightValues>;
    LightArray lightsOfProfile() const;

    KeyboardProfile& profile_;
    CZelkHWI& device_;
};
