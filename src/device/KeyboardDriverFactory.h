#pragma once

#include "device/KeyboardDriver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Makes the driver the device library talks to, chosen by the driver's name (the setting a
// user or a test gives). Making one is cheap and touches no device or file. The program takes
// the setting from VORNICTAMSK_DEVICE: "simulated" (state file under $XDG_STATE_HOME, faults of
// VORNICTAMSK_SIMULATED_FAULTS), "hid" (a real keyboard on USB), or "auto", the default: the
// real keyboard when one is plugged in at the library's first call, else the simulated one.
class KeyboardDriverFactory {
public:
    // The driver of a library given none.
    static constexpr std::string_view kDefault = "simulated";

    // The names create() takes, kDefault first.
    static std::vector<std::string_view> names();

    // The driver called `name` (its info().name); null for a name no driver has.
    static std::unique_ptr<KeyboardDriver> create(std::string_view name);
    // The driver called kDefault.
    static std::unique_ptr<KeyboardDriver> create() { return create(kDefault); }

    static constexpr const char* kVariable = "VORNICTAMSK_DEVICE";
    static constexpr std::string_view kAuto = "auto";
    // The driver a setting names, or for "auto" the one of a keyboard plugged in now. An unset
    // or empty setting is "auto"; an unknown one too, with `warning` (when given) saying so.
    static std::unique_ptr<KeyboardDriver> createForSetting(std::string_view setting, std::string* warning = nullptr);
    // The driver VORNICTAMSK_DEVICE names; an unknown value is reported once on standard error.
    static std::unique_ptr<KeyboardDriver> createFromEnvironment();
};
