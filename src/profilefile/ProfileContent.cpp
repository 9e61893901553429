/*
 * Starting content for a profile load, filled from a file and then moved into a KeyboardProfile.
 */
#include "profilefile/ProfileContent.h"

#include <utility>

ProfileContent::ProfileContent()
{
    // Both layers of each key start with the key's own index as code.
    for (int key = 0; key < KeyboardProfile::kKeyTableSize; ++key)
        for (int layer = 0; layer < 2; ++layer)
            assignments[static_cast<std::size_t>(KeyboardProfile::entryOf(key, layer))].code = key;
}

void ProfileContent::moveInto(KeyboardProfile& profile)
{
    profile.predefinedCombo = std::move(predefinedCombo);
    profile.predefinedMacro = std::move(predefinedMacro);
    profile.predefinedEmulation = std::move(predefinedEmulation);
    profile.keyLights = keyLights;
    profile.assignments = std::move(assignments);
}
