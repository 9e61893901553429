#pragma once

// A profile reader made of nothing but the document's position steps, one attribute at a time:
// find the next element by name, enter it, read an attribute, leave it. It is the plain form of
// what ProfileDocumentReader and ActionListReader read, kept here as the yardstick their quicker
// reading must match on any file, however damaged or odd (sections missing or out of order, a
// KEY without ComboKey, lists in the wrong place). Speed doesn't matter here; sameness does.
#include "actionlist/ActionList.h"
#include "profile/KeyboardProfile.h"
#include "profilefile/ActionListReader.h"
#include "profilefile/LineBudget.h"
#include "profilefile/NumberAttribute.h"
#include "profilefile/ProfileContent.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <string>

namespace StepwiseProfileReader {

inline int number(const XmlDocument& document, std::u16string_view name)
{
    std::u16string scratch;
    return NumberAttribute::parse(document.GetAttribute(name, scratch));
}

struct Lists {
    XmlDocument& document;
    LineBudget budget{ActionListReader::kMaxLinesPerLoad};

    void read(ActionList& list, int depth = 1)
    {
        list.clear();
        if (!document.FindElement(u"List")) return;
        list.SizeOfView = number(document, u"SizeOfView");
        list.ViewStartAt = number(document, u"ViewStartAt");
        list.CursorPos = number(document, u"CursorPos");
        list.Cycles = number(document, u"Cycles");
        list.IsAutoInterval = number(document, u"IsAutoInterval") != 0;
        list.Delay = number(document, u"Delay");
        list.PlayMode = number(document, u"PlayMode");
        document.EnterElement();
        while (document.FindElement(u"x")) {
            const int id = number(document, u"ID");
            if (id < 0 || id > ActionListReader::kMaxLineIndex) continue;
            const auto index = static_cast<std::size_t>(id);
            if (index >= list.lines.size()) {
                if (!budget.roomFor(list, index)) continue;
                list.lines.resize(index + 1);
                list.children.resize(index + 1);
            }
            list.lines[index] = document.GetAttribute(u"t1");
            if (!budget.chargeText(list.lines[index])) continue;
            if (depth >= ActionListReader::kMaxDepth) continue;
            document.EnterElement();
            ActionList child;
            read(child, depth + 1);
            list.children[index] = std::move(child);
            document.LeaveElement();
        }
        document.LeaveElement();
    }
};

inline bool isKeyIndex(int key) { return key >= 1 && key <= KeyboardProfile::kKeyCount; }

// What ProfileDocumentReader::read gives, step by step; false when there is no VornicTamsk root.
inline bool read(XmlDocument& document, ProfileContent& content,
                 std::size_t lineBudget = ActionListReader::kMaxLinesPerLoad)
{
    Lists lists{document, LineBudget{std::min(lineBudget, ActionListReader::kMaxLinesPerLoad)}};
    document.ResetPosition();
    if (!document.FindElement(u"VornicTamsk")) return false;
    document.EnterElement();
    const std::pair<const char16_t*, ActionList*> sections[] = {{u"PredefinedCombo", &content.predefinedCombo},
                                                                {u"PredefinedMacro", &content.predefinedMacro},
                                                                {u"PredefinedEmu", &content.predefinedEmulation}};
    // Each section among all the root's children, else beside the root (a file cut short).
    const auto enter = [&document](const char16_t* section) {
        document.ResetPosition();
        document.FindElement(u"VornicTamsk");
        document.EnterElement();
        if (document.FindElement(section)) return document.EnterElement();
        document.ResetPosition();
        document.FindElement(u"VornicTamsk");
        return document.FindElement(section) && document.EnterElement();
    };
    for (const auto& [name, list] : sections) {
        if (enter(name))
            lists.read(*list);
        else
            list->clear();
    }
    const bool lights = enter(u"BackgroundLightSettings");
    while (lights && document.FindElement(u"AREA")) {
        const int key = number(document, u"ID");
        if (!isKeyIndex(key)) continue;
        content.keyLights[static_cast<std::size_t>(key)] =
            KeyLight{number(document, u"Red"), number(document, u"Green"), number(document, u"Blue")};
    }
    const bool keys = enter(u"CurrentSettings");
    while (keys && document.FindElement(u"KEY")) {
        const int key = number(document, u"ID");
        const int layer = number(document, u"Level");
        if (!isKeyIndex(key) || (layer != 0 && layer != 1)) continue;
        KeyAssignment& entry = content.assignments[static_cast<std::size_t>(KeyboardProfile::entryOf(key, layer))];
        entry.kind = number(document, u"Mode");
        entry.code = number(document, u"HWCode");
        document.EnterElement();
        if (document.FindElement(u"ComboKey") && document.EnterElement()) {
            lists.read(entry.actions);
            document.LeaveElement();
        }
        document.LeaveElement();
    }
    return true;
}

}  // namespace StepwiseProfileReader
