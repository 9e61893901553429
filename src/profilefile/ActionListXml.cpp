/*
 * Writes an action list as a List element carrying its view and play settings, holding one line
 * element per line, each holding that line's child list written the same way; reading goes through
 * ActionListReader.
 */
#include "profilefile/ActionListXml.h"

#include "actionlist/ActionList.h"
#include "profilefile/ActionListReader.h"
#include "profilefile/ProfileFileNames.h"
#include "xml/XmlDocument.h"

namespace names = ProfileFileNames;

bool ActionListXml::writeToXml(const ActionList& list, XmlDocument& document)
{
    document.AddElement(names::kList);
    document.SetAttribute(names::kSizeOfView, list.SizeOfView);
    document.SetAttribute(names::kViewStartAt, list.ViewStartAt);
    document.SetAttribute(names::kCursorPos, list.CursorPos);
    document.SetAttribute(names::kCycles, list.Cycles);
    document.SetAttribute(names::kIsAutoInterval, list.IsAutoInterval ? 1 : 0);
    document.SetAttribute(names::kDelay, list.Delay);
    document.SetAttribute(names::kPlayMode, list.PlayMode);
    document.EnterElement();
    // Every line needs its entry in children, which is indexed alongside lines.
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        document.AddElement(names::kLine);
        document.SetAttribute(names::kId, static_cast<int>(i));
        document.SetAttribute(names::kLineText, list.lines[i]);
        document.EnterElement();
        writeToXml(list.children[i], document);
        // Leaving puts the position back on this line, so the next one is added after it and the
        // lines stay in index order.
        document.LeaveElement();
    }
    document.LeaveElement();
    return true;
}

bool ActionListXml::readFromXml(ActionList& list, XmlDocument& document)
{
    ActionListReader(document).read(list);
    return true;
}
