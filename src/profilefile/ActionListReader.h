#pragma once

#include "actionlist/ActionList.h"

#include <algorithm>
#include <cstddef>
#include <string>

class XmlDocument;

// Reads List elements into ActionLists. A list is read from the next List element at the
// document's position; its x elements may come in any order, a gap in their IDs leaves empty
// lines and a repeated ID overwrites.
//
// The program writes lists two levels deep and a few hundred lines long. A crafted file could
// nest lists until the stack runs out, or name a line far beyond the end to make the list grow
// without bound; so nesting below kMaxDepth is not read, and an x element is skipped when its ID
// lies outside 0..kMaxLineIndex or when the room for the lines of one load would pass its line
// budget (at most kMaxLinesPerLoad). The room is what the lists take as they grow, by doubling,
// and what long texts take beside them.
class ActionListReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxLineIndex = 65535;
    static constexpr std::size_t kMaxLinesPerLoad = std::size_t{1} << 21;
    // The memory a line of a list takes, the unit of the line budget: its text's string and its
    // child list. A long text's own memory is charged from the same budget.
    static constexpr std::size_t kLineBytes = sizeof(std::u16string) + sizeof(ActionList);

    explicit ActionListReader(XmlDocument& document, std::size_t lineBudget = kMaxLinesPerLoad)
        : document_(document), bytesLeft_(std::min(lineBudget, kMaxLinesPerLoad) * kLineBytes)
    {
    }

    // Clears the list (its SizeOfView stays) and reads it; a missing List element leaves it cleared.
    void read(ActionList& list);
    // Whether a line was skipped because the lines of the load had used up the budget.
    bool budgetRanOut() const { return budgetRanOut_; }

private:
    void read(ActionList& list, int depth);
    void readLine(ActionList& list, int depth);

    // What the allocator adds to a block of its own.
    static constexpr std::size_t kHeapOverhead = 16;

    XmlDocument& document_;
    std::size_t bytesLeft_;  // of the line budget, in bytes, so long texts are charged as they are
    bool budgetRanOut_ = false;
};
