#include "profilefile/ActionListReader.h"

#include "actionlist/ActionList.h"
#include "profilefile/NumberAttribute.h"
#include "profilefile/ProfileFileNames.h"
#include "xml/XmlDocument.h"

#include <algorithm>

namespace names = ProfileFileNames;

void ActionListReader::read(ActionList& list) { read(list, 1); }

void ActionListReader::read(ActionList& list, int depth)
{
    list.clear();
    if (!document_.FindElement(names::kList)) return;
    // A missing attribute reads as 0, not as the field's default.
    const auto number = [this](std::u16string_view name) { return NumberAttribute::read(document_, name); };
    list.SizeOfView = number(names::kSizeOfView);
    list.ViewStartAt = number(names::kViewStartAt);
    list.CursorPos = number(names::kCursorPos);
    list.Cycles = number(names::kCycles);
    list.IsAutoInterval = number(names::kIsAutoInterval) != 0;
    list.Delay = number(names::kDelay);
    list.PlayMode = number(names::kPlayMode);

    document_.EnterElement();
    while (document_.FindElement(names::kLine)) readLine(list, depth);
    document_.LeaveElement();
}

void ActionListReader::readLine(ActionList& list, int depth)
{
    const int id = NumberAttribute::read(document_, names::kId);
    if (id < 0 || id > kMaxLineIndex) return;
    const auto index = static_cast<std::size_t>(id);
    if (index >= list.lines.size()) {
        // The budget is charged what the lists take, room to grow included: a list grows by
        // doubling, and while it moves, its old room and its new one are both taken.
        const std::size_t had = list.lines.capacity();
        if (index >= had) {
            const std::size_t room = std::min(std::max(index + 1, had * 2), std::size_t{kMaxLineIndex} + 1);
            if (room * kLineBytes > bytesLeft_) {
                budgetRanOut_ = true;
                return;
            }
            bytesLeft_ -= (room - had) * kLineBytes;
            list.lines.reserve(room);
            list.children.reserve(room);
        }
        list.lines.resize(index + 1);
        list.children.resize(index + 1);  // new children have the construction defaults
    }
    // Decoded straight into the line, or copied from the text when there is nothing to decode.
    std::u16string& line = list.lines[index];
    const std::u16string_view text = document_.GetAttribute(names::kLineText, line);
    if (text.data() != line.data()) line.assign(text);
    // A text too long to live inside its string takes memory of its own.
    if (line.capacity() > std::u16string().capacity()) {
        const std::size_t bytes = (line.capacity() + 1) * sizeof(char16_t) + kHeapOverhead;
        if (bytes > bytesLeft_) {
            budgetRanOut_ = true;
            std::u16string().swap(line);
            return;
        }
        bytesLeft_ -= bytes;
    }
    if (depth >= kMaxDepth) return;  // deeper nesting is ignored; the line keeps a new child

    document_.EnterElement();
    ActionList child;
    read(child, depth + 1);
    list.children[index] = std::move(child);
    document_.LeaveElement();
}
