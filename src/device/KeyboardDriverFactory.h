#pragma once

#include "device/KeyboardDriver.h"

#include <memory>

// Makes the driver that a device library without a driver of its own talks to. Which keyboard
// that is gets decided here: today always the simulated keyboard, with its state file under
// $XDG_STATE_HOME and the faults of VORNICTAMSK_SIMULATED_FAULTS.
class KeyboardDriverFactory {
public:
    static std::unique_ptr<KeyboardDriver> create();
};
