#pragma once

#include "profile/KeyTransferArray.h"
#include "tests/profile/LargestMacros.h"
#include "tests/profile/ProfileTestSupport.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The largest profile the editors can produce: every key on both layers holding a macro of
// 799 lines with recorded delays.
inline std::unique_ptr<KeyboardProfile> largestProfile()
{
    auto profile = startedProfile();
    fillLargestMacros(*profile);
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
