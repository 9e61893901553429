#pragma once

#include "profile/KeyTransferArray.h"
#include "tests/profile/ProfileTestSupport.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The largest profile the editors can produce: every key on both layers holding a macro of
// 799 lines with recorded delays.
inline std::unique_ptr<KeyboardProfile> largestProfile()
{
    constexpr int kMacroLines = 799;
    auto profile = startedProfile();
    const char* keys[] = {"A", "Left CONTROL", "SPACEBAR", "F12", "Mouse Key Left", "(Enter)", "Right SHIFT"};
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            KeyAssignment& entry = profile->assignment(key, layer);
            entry.kind = Kind::Macro;
            entry.actions.SizeOfView = 9;
            entry.actions.Cycles = 255;
            for (int i = 0; i < kMacroLines; ++i) {
                std::string line;
                if (i % 2 == 1) {
                    line.append("<").append(std::to_string(i * 37 % 65536)).append(" ms>");
                } else {
                    line.append(keys[(i / 2 + key) % 7]).append((i / 2) % 2 == 0 ? " Down" : " UP");
                }
                entry.actions.setOrAppend(ActionList::kAppendRow, widen(line));
            }
        }
    }
    return profile;
}

// The key arrays of a profile as writing it sends them, indexed [layer][KeyIndex].
inline std::array<std::array<std::vector<int>, KeyboardProfile::kKeyCount + 1>, 2> transferArrays(
    const KeyboardProfile& profile)
{
    std::array<std::array<std::vector<int>, KeyboardProfile::kKeyCount + 1>, 2> arrays;
    const KeyTransferArray encoder(profile);
    for (int layer = 0; layer < 2; ++layer)
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) arrays[layer][key] = encoder.encode(key, layer);
    return arrays;
}
