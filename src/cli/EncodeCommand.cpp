/*
 * Implements encode. It loads a profile, warning on damage, and prints the array KeyTransferArray
 * builds for each key of both layers, one line per key.
 */
#include "cli/EncodeCommand.h"

#include "profile/KeyTransferArray.h"
#include "profile/KeyboardProfile.h"

std::string_view EncodeCommand::description() const
{
    return "Loads the profile file FILE and prints, for every key that would be sent to the\n"
           "keyboard (layer 0 keys 1 to 87 first, then layer 1), the layer, a tab, the\n"
           "KeyIndex, a tab and the key's array as comma-separated integers. A FILE that is\n"
           "not well-formed XML (damaged or cut short) is encoded as far as it could be read,\n"
           "after a warning.";
}

int EncodeCommand::runOnFile(const File& file, CliContext& context) const
{
    const auto profile = loadProfile(file, context, WhenDamaged::Warn);
    if (!profile) return 1;
    const KeyTransferArray arrays(*profile);
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            const std::vector<int> array = arrays.encode(key, layer);
            // An empty array means that key would not be sent, so it gets no line.
            if (array.empty()) continue;
            context.out << layer << '\t' << key << '\t';
            // A comma goes before every element but the first, so {3, 0, 17} prints as 3,0,17.
            for (std::size_t i = 0; i < array.size(); ++i) context.out << (i > 0 ? "," : "") << array[i];
            context.out << '\n';
        }
    }
    return 0;
}
