#pragma once

#include "device/KeyboardDriver.h"

#include <memory>
#include <string_view>
#include <vector>

// Makes the driver the device library talks to, chosen by the driver's name (the setting a
// user or a test gives). Making one is cheap and touches no device or file. Today the program
// always uses the simulated keyboard, with its state file under $XDG_STATE_HOME and the faults
// of VORNICTAMSK_SIMULATED_FAULTS.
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
};
