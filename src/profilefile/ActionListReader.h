#pragma once

#include "profilefile/LineBudget.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class ActionList;
class XmlDocument;

// Reads List elements into ActionLists. A list is read from the next List element at the
// document's position; its x elements may come in any order, a gap in their IDs leaves empty
// lines and a repeated ID overwrites.
//
// The program writes lists two levels deep and a few hundred lines long. A crafted file could
// nest lists until the stack runs out, or name a line far beyond the end to make the list grow
// without bound; so nesting below kMaxDepth is not read, and an x element is skipped when its ID
// lies outside 0..kMaxLineIndex or when the room for the lines of one load would pass its line
// budget (at most kMaxLinesPerLoad lines; see LineBudget).
class ActionListReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxLineIndex = 65535;
    static constexpr std::size_t kMaxLinesPerLoad = std::size_t{1} << 21;
    static_assert(LineBudget::kMaxRoom == kMaxLineIndex + 1);

    explicit ActionListReader(XmlDocument& document, std::size_t lineBudget = kMaxLinesPerLoad)
        : document_(document), budget_(std::min(lineBudget, kMaxLinesPerLoad))
    {
    }

    // Clears the list (its SizeOfView stays) and reads it; a missing List element leaves it
    // cleared. The position is left on the List element.
    void read(ActionList& list);
    // Whether a line was skipped because the lines of the load had used up the budget.
    bool budgetRanOut() const { return budget_.ranOut(); }

private:
    void read(std::int32_t element, ActionList& list, int depth);
    void reserveLines(std::int32_t element, ActionList& list);
    void readLine(std::int32_t element, ActionList& list, int depth);

    XmlDocument& document_;
    LineBudget budget_;
    // The start tag of the List read last and its seven settings, in the order of the file.
    std::u16string_view lastListTag_;
    std::array<int, 7> lastSettings_{};
};
