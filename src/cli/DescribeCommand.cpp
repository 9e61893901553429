/*
 * Implements describe. It loads a profile, warning but going on when the file is damaged, then
 * prints the assignments, the non-black lights and the three collections as tab-separated lines,
 * with text from the file escaped.
 */
#include "cli/DescribeCommand.h"

#include "profile/KeyboardProfile.h"

std::string_view DescribeCommand::description() const
{
    return "Loads the profile file FILE and prints, tab-separated:\n"
           "  every assigned key, layer 0 keys 1 to 87 first, then layer 1:\n"
           "    KeyIndex, layer, kind, assignment\n"
           "  every key whose light is not black:\n"
           "    light, KeyIndex, red, green, blue\n"
           "  every entry of the combination, macro and emulation collections:\n"
           "    combo|macro|emulation, name, its lines joined with \" | \"\n"
           "Tabs, line breaks and other control characters in names and lines are shown as\n"
           "escapes (\\t, \\n, \\xHH, \\uHHHH). A FILE that is not well-formed XML (damaged or\n"
           "cut short) is described as far as it could be read, after a warning.";
}

int DescribeCommand::runOnFile(const File& file, CliContext& context) const
{
    const auto profile = loadProfile(file, context, WhenDamaged::Warn);
    // loadProfile has already reported the failure on the error stream.
    if (!profile) return 1;
    printAssignments(*profile, context.out);
    printLights(*profile, context.out);
    printCollection("combo", profile->predefinedCombo, context.out);
    printCollection("macro", profile->predefinedMacro, context.out);
    printCollection("emulation", profile->predefinedEmulation, context.out);
    return 0;
}

void DescribeCommand::printAssignments(const KeyboardProfile& profile, std::ostream& out)
{
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            const int kind = profile.assignment(key, layer).kind;
            // Kinds at or below NotSet are compared numerically and mean no assignment, so they
            // print nothing.
            if (kind <= Kind::NotSet) continue;
            // The kind's name is always asked for in en-US, not in the profile's language.
            out << key << '\t' << layer << '\t' << outputText(profile.kindName(kind, "en-US")) << '\t'
                << outputText(profile.describeAssignment(key, layer)) << '\n';
        }
    }
}

void DescribeCommand::printLights(const KeyboardProfile& profile, std::ostream& out)
{
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        // The table is indexed by KeyIndex, so entry 0, which no key owns, is never visited.
        const KeyLight& light = profile.keyLights[static_cast<std::size_t>(key)];
        if (light == KeyLight{}) continue;
        // Components are printed as stored, not clamped, so a file holding 300 prints 300.
        out << "light\t" << key << '\t' << light.Red << '\t' << light.Green << '\t' << light.Blue << '\n';
    }
}

void DescribeCommand::printCollection(std::string_view label, const ActionList& collection, std::ostream& out)
{
    // lines[i] names entry i and children[i] holds its lines. The loop relies on children having
    // at least as many entries as lines.
    for (std::size_t i = 0; i < collection.lines.size(); ++i)
        out << label << '\t' << outputText(collection.lines[i]) << '\t'
            << outputText(collection.children[i].joinedLines(u" | ")) << '\n';
}
