#include "profilefile/ActionListReader.h"

#include "actionlist/ActionList.h"
#include "profilefile/NumberAttribute.h"
#include "profilefile/ProfileFileNames.h"
#include "xml/XmlAttributeNames.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstring>

namespace names = ProfileFileNames;

namespace {

// The attributes of a List and of an x element, each read in one pass over the tag.
constexpr std::u16string_view kListNames[] = {names::kSizeOfView, names::kViewStartAt,    names::kCursorPos,
                                              names::kCycles,     names::kIsAutoInterval, names::kDelay,
                                              names::kPlayMode};
constexpr std::u16string_view kLineNames[] = {names::kId, names::kLineText};
const XmlAttributeNames kListAttributes(kListNames);
const XmlAttributeNames kLineAttributes(kLineNames);

}  // namespace

// Only the outer List is found by the document's position; below it the index links are walked
// directly. Every List's children are visited in order, which is what finding each next x and
// entering and leaving it would visit, without moving the position for each one.
void ActionListReader::read(ActionList& list)
{
    list.clear();
    lastListTag_ = {};  // the text may have changed since the last read
    if (document_.FindElement(names::kList)) read(document_.CurrentPos(), list, 1);
}

void ActionListReader::read(std::int32_t element, ActionList& list, int depth)
{
    // Most lists of a file are the empty child lists of lines, written alike: a tag just like
    // the last one read has the same settings, and they are taken over without reading it again.
    const std::u16string_view tag = document_.StartTag(element);
    if (tag.empty() || tag.size() != lastListTag_.size() ||
        std::memcmp(tag.data(), lastListTag_.data(), tag.size() * sizeof(char16_t)) != 0) {
        std::u16string_view values[std::size(kListNames)];
        document_.GetRawAttributes(element, kListAttributes, values);
        // A missing attribute reads as 0, not as the field's default.
        for (std::size_t k = 0; k < std::size(kListNames); ++k)
            lastSettings_[k] = NumberAttribute::ofRawValue(document_, values[k]);
        lastListTag_ = tag;
    }
    list.SizeOfView = lastSettings_[0];
    list.ViewStartAt = lastSettings_[1];
    list.CursorPos = lastSettings_[2];
    list.Cycles = lastSettings_[3];
    list.IsAutoInterval = lastSettings_[4] != 0;
    list.Delay = lastSettings_[5];
    list.PlayMode = lastSettings_[6];

    reserveLines(element, list);
    const XmlElementIndex& index = document_.Index();
    for (std::int32_t line = index[element].firstChild; line != 0; line = index[line].next)
        if (document_.TagNameIs(line, names::kLine)) readLine(line, list, depth);
}

// Lines come one at a time; room for them all is made at once where the list has the shape
// the program writes, x elements numbered from 0 in order, so that the last one's ID gives
// their number. Other shapes (repeated IDs, gaps) grow as they are read, and the budget bounds
// the room made, so a crafted file can't make a list take memory it won't fill.
void ActionListReader::reserveLines(std::int32_t element, ActionList& list)
{
    const XmlElementIndex& index = document_.Index();
    std::size_t count = 0;
    std::int32_t last = 0;
    for (std::int32_t line = index[element].firstChild; line != 0; line = index[line].next)
        if (document_.TagNameIs(line, names::kLine)) {
            ++count;
            last = line;
        }
    if (count < 2) return;
    std::u16string_view values[std::size(kLineNames)];
    document_.GetRawAttributes(last, kLineAttributes, values);
    const int lastId = NumberAttribute::ofRawValue(document_, values[0]);
    if (lastId < 0 || static_cast<std::size_t>(lastId) + 1 != count) return;
    budget_.reserve(list, count);
}

void ActionListReader::readLine(std::int32_t element, ActionList& list, int depth)
{
    std::u16string_view values[std::size(kLineNames)];
    document_.GetRawAttributes(element, kLineAttributes, values);
    const int id = NumberAttribute::ofRawValue(document_, values[0]);
    if (id < 0 || id > kMaxLineIndex) return;
    const auto index = static_cast<std::size_t>(id);
    const bool added = index >= list.lines.size();
    if (added) {
        if (!budget_.roomFor(list, index)) return;
        list.lines.resize(index + 1);
        list.children.resize(index + 1);  // new children have the construction defaults
    }
    // Decoded straight into the line, or copied from the text when there is nothing to decode.
    std::u16string& line = list.lines[index];
    const std::u16string_view text = document_.DecodeValue(values[1], line);
    if (text.data() != line.data()) line.assign(text);
    if (!budget_.chargeText(line)) return;
    if (depth >= kMaxDepth) return;  // deeper nesting is ignored; the line keeps a new child

    // Read in place: a line added just now has a new child already, a repeated one gets one.
    ActionList& child = list.children[index];
    if (!added) child = ActionList();
    const XmlElementIndex& links = document_.Index();
    for (std::int32_t inner = links[element].firstChild; inner != 0; inner = links[inner].next)
        if (document_.TagNameIs(inner, names::kList)) return read(inner, child, depth + 1);
}
