#include "profilefile/ProfileDocumentReader.h"

#include "profile/KeyboardProfile.h"
#include "profilefile/ActionListReader.h"
#include "profilefile/NumberAttribute.h"
#include "profilefile/ProfileContent.h"
#include "profilefile/ProfileFileNames.h"
#include "xml/XmlAttributeNames.h"
#include "xml/XmlDocument.h"

#include <memory>

namespace names = ProfileFileNames;

namespace {

// The attributes of an AREA and of a KEY element, each read in one pass over the tag.
constexpr std::u16string_view kLightNames[] = {names::kId, names::kRed, names::kGreen, names::kBlue};
constexpr std::u16string_view kKeyNames[] = {names::kId, names::kLevel, names::kMode, names::kHwCode};
const XmlAttributeNames kLightAttributes(kLightNames);
const XmlAttributeNames kKeyAttributes(kKeyNames);

bool isKeyIndex(int key) { return key >= 1 && key <= KeyboardProfile::kKeyCount; }

}  // namespace

bool ProfileDocumentReader::load(XmlDocument& document, KeyboardProfile& profile)
{
    // The content of a large file is big; keep it off the stack.
    auto content = std::make_unique<ProfileContent>();
    if (!read(document, *content)) return false;
    content->moveInto(profile);
    return true;
}

// Only the root decides whether the document is a profile at all; a section that is missing
// leaves its part of the content empty and hides none of the others.
bool ProfileDocumentReader::read(XmlDocument& document, ProfileContent& content)
{
    ActionListReader lists(document);
    return read(document, content, lists);
}

bool ProfileDocumentReader::read(XmlDocument& document, ProfileContent& content, ActionListReader& lists)
{
    document.ResetPosition();
    if (!document.FindElement(names::kRoot)) return false;
    document.EnterElement();
    readCollection(document, lists, names::kCombos, content.predefinedCombo);
    readCollection(document, lists, names::kMacros, content.predefinedMacro);
    readCollection(document, lists, names::kEmulations, content.predefinedEmulation);
    readLights(document, content);
    readKeys(document, lists, content);
    return true;
}

void ProfileDocumentReader::readCollection(XmlDocument& document, ActionListReader& lists, std::u16string_view section,
                                           ActionList& list)
{
    if (enterSection(document, section))
        lists.read(list);
    else
        list.clear();
}

// Each section is looked for among all the root's children, so one that is missing or out of
// place doesn't hide those after it. In a file cut short the root never ends, and what follows
// its start tag stands beside it: a section not found inside is looked for there.
bool ProfileDocumentReader::enterSection(XmlDocument& document, std::u16string_view section)
{
    document.ResetPosition();
    document.FindElement(names::kRoot);
    document.EnterElement();
    if (document.FindElement(section)) return document.EnterElement();
    document.ResetPosition();
    document.FindElement(names::kRoot);
    return document.FindElement(section) && document.EnterElement();
}

void ProfileDocumentReader::readLights(XmlDocument& document, ProfileContent& content)
{
    if (!enterSection(document, names::kLights)) return;
    std::u16string_view values[std::size(kLightNames)];
    const auto number = [&](std::size_t i) { return NumberAttribute::ofRawValue(document, values[i]); };
    while (document.FindElement(names::kLight)) {
        document.GetRawAttributes(kLightAttributes, values);
        const int key = number(0);
        if (!isKeyIndex(key)) continue;
        content.keyLights[static_cast<std::size_t>(key)] = KeyLight{number(1), number(2), number(3)};
    }
}

void ProfileDocumentReader::readKeys(XmlDocument& document, ActionListReader& lists, ProfileContent& content)
{
    if (!enterSection(document, names::kKeys)) return;
    std::u16string_view values[std::size(kKeyNames)];
    const auto number = [&](std::size_t i) { return NumberAttribute::ofRawValue(document, values[i]); };
    while (document.FindElement(names::kKey)) {
        document.GetRawAttributes(kKeyAttributes, values);
        const int key = number(0);
        const int layer = number(1);
        if (!isKeyIndex(key) || (layer != 0 && layer != 1)) continue;
        KeyAssignment& entry = content.assignments[static_cast<std::size_t>(KeyboardProfile::entryOf(key, layer))];
        entry.kind = number(2);
        entry.code = number(3);
        // A KEY without its ComboKey has no actions; stepping out only of what was entered keeps
        // the position on this KEY, so the KEYs after it are still found.
        document.EnterElement();
        if (document.FindElement(names::kKeyActions) && document.EnterElement()) {
            lists.read(entry.actions);
            document.LeaveElement();
        }
        document.LeaveElement();
    }
}
