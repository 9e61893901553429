#pragma once

#include "actionlist/ActionList.h"
#include "device/SimulatedKeyboard.h"
#include "profile/KeyboardProfile.h"
#include "tests/device/SimulatedDevice.h"
#include "tests/support/ActionListBuilders.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A profile as the program has it once the main window is open: catalogue filled, reset. Its
// device talks to `driver` (none: the driver the library picks).
inline std::unique_ptr<KeyboardProfile> startedProfile(std::unique_ptr<KeyboardDriver> driver = nullptr)
{
    auto profile = std::make_unique<KeyboardProfile>(std::move(driver));
    profile->initCatalogue();
    profile->resetProfile();
    return profile;
}

// A started profile on a simulated keyboard of the test's own, its state file at `statePath`,
// without pauses. `keyboard`, when given, receives the test's hand on that keyboard, good for as
// long as the profile lives.
inline std::unique_ptr<KeyboardProfile> startedProfileOnTestKeyboard(const std::filesystem::path& statePath,
                                                                     SimulatedKeyboard** keyboard = nullptr)
{
    std::unique_ptr<SimulatedKeyboard> made = testKeyboard(statePath);
    if (keyboard != nullptr) *keyboard = made.get();
    return startedProfile(std::move(made));
}

inline std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }
