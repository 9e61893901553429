#pragma once

#include "device/SimulatedKeyboard.h"
#include "tests/device/DeviceOn.h"

#include <filesystem>
#include <memory>

// A simulated keyboard of the test's own: its state file at `statePath`, no pauses. Given to a
// CZelkHWI (or a KeyboardProfile), which then owns it.
inline std::unique_ptr<SimulatedKeyboard> testKeyboard(const std::filesystem::path& statePath)
{
    auto keyboard = std::make_unique<SimulatedKeyboard>();
    keyboard->setStatePath(statePath);
    keyboard->setInstant();
    return keyboard;
}

// The device library on a test keyboard at `statePath`; `driver` takes its faults, pace and
// tells what it holds.
class SimulatedDevice : public DeviceOn<SimulatedKeyboard> {
public:
    explicit SimulatedDevice(const std::filesystem::path& statePath) : DeviceOn(testKeyboard(statePath)) {}
};
