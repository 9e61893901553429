#pragma once

#include "actionlist/ActionList.h"
#include "profile/KeyboardProfile.h"

#include <string>

// Fills a profile with the largest assignments the editors can produce: every key on both layers
// holding a macro of 799 lines with recorded delays. Shared by the tests and the benchmarks, so
// both measure and check the same profile.
inline void fillLargestMacros(KeyboardProfile& profile)
{
    constexpr int kMacroLines = 799;
    const char* keys[] = {"A", "Left CONTROL", "SPACEBAR", "F12", "Mouse Key Left", "(Enter)", "Right SHIFT"};
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            KeyAssignment& entry = profile.assignment(key, layer);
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
                entry.actions.setOrAppend(ActionList::kAppendRow, std::u16string(line.begin(), line.end()));
            }
        }
    }
}
