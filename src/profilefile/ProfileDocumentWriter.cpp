/*
 * Writes a whole profile into an XML document front to back: the size of the result is measured
 * first, then the root, the three collections, the lights and the keys are appended in that order
 * through an append writer, each open matched by a close, with action lists appended by
 * ActionListXml.
 */
#include "profilefile/ProfileDocumentWriter.h"

#include "profile/KeyboardProfile.h"
#include "profilefile/ActionListXml.h"
#include "profilefile/ProfileDocumentSize.h"
#include "profilefile/ProfileFileNames.h"
#include "xml/XmlAppendWriter.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstdint>

namespace names = ProfileFileNames;

void ProfileDocumentWriter::write(const KeyboardProfile& profile, XmlDocument& document)
{
    // A large profile makes a document of tens of megabytes: its memory is taken once, and the
    // document is written front to back.
    const ProfileDocumentSize size = ProfileDocumentSize::of(profile);
    // The element count is clamped to the largest int32 the writer takes, so a huge count can't
    // wrap.
    XmlAppendWriter writer(document, names::kDeclaration, size.textLength(),
                           static_cast<std::int32_t>(std::min<std::size_t>(size.elements(), INT32_MAX)));
    writer.open(names::kRoot);
    writeCollection(writer, names::kCombos, profile.predefinedCombo);
    writeCollection(writer, names::kMacros, profile.predefinedMacro);
    writeCollection(writer, names::kEmulations, profile.predefinedEmulation);
    writeLights(profile, writer);
    writeKeys(profile, writer);
    writer.finish();
}

void ProfileDocumentWriter::writeCollection(XmlAppendWriter& writer, std::u16string_view section,
                                            const ActionList& list)
{
    writer.open(section);
    ActionListXml::append(list, writer);
    writer.close();
}

void ProfileDocumentWriter::writeLights(const KeyboardProfile& profile, XmlAppendWriter& writer)
{
    writer.open(names::kLights);
    // Only keys 1 to kKeyCount are written, the range the reader accepts; entry 0 of the light
    // table stays out.
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        const KeyLight& light = profile.keyLights[static_cast<std::size_t>(key)];
        writer.open(names::kLight);
        writer.attribute(names::kId, key);
        writer.attribute(names::kRed, light.Red);
        writer.attribute(names::kGreen, light.Green);
        writer.attribute(names::kBlue, light.Blue);
        writer.close();
    }
    writer.close();
}

void ProfileDocumentWriter::writeKeys(const KeyboardProfile& profile, XmlAppendWriter& writer)
{
    writer.open(names::kKeys);
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        // Every key gets both layers, each with its actions element even when the list is empty.
        for (int layer = 0; layer < 2; ++layer) {
            const KeyAssignment& entry = profile.assignment(key, layer);
            writer.open(names::kKey);
            writer.attribute(names::kId, key);
            writer.attribute(names::kLevel, layer);
            writer.attribute(names::kMode, entry.kind);
            writer.attribute(names::kHwCode, entry.code);
            writer.open(names::kKeyActions);
            ActionListXml::append(entry.actions, writer);
            // The first close ends the actions element, the second the KEY element.
            writer.close();
            writer.close();
        }
    }
    writer.close();
}
