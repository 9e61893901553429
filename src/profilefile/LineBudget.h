#pragma once

#include "actionlist/ActionList.h"

#include <cstddef>
#include <string>

// The memory the lines of one load may take, in bytes: each line's string and child list, the
// room a list grows into, and the own memory of texts too long to sit inside their string. A
// crafted file can name lines far apart or give them long texts; what passes the budget is not
// read, so a load never takes more than its file's size allows.
class LineBudget {
public:
    // The memory of one line of a list: its text's string and its child list.
    static constexpr std::size_t kLineBytes = sizeof(std::u16string) + sizeof(ActionList);
    // The most lines a list makes room for (IDs 0..65535).
    static constexpr std::size_t kMaxRoom = 65536;

    explicit LineBudget(std::size_t lines) : bytesLeft_(lines * kLineBytes) {}

    // Makes room in the list for a line at `index`, as the list's vectors grow (by doubling), and
    // charges what is new; false, changing nothing, when the budget hasn't that much left.
    bool roomFor(ActionList& list, std::size_t index);
    // Makes room for exactly `lines` lines where their number is known beforehand; false,
    // changing nothing, when the budget hasn't that much left (growing then charges as it goes).
    bool reserve(ActionList& list, std::size_t lines);
    // Charges a text's own memory when it is too long to sit inside its string; false, with
    // the text emptied, when the budget hasn't that much left.
    bool chargeText(std::u16string& text);
    // Whether anything was refused for the budget.
    bool ranOut() const { return ranOut_; }

private:
    bool take(std::size_t bytes);

    // What the allocator adds to a block of its own.
    static constexpr std::size_t kHeapOverhead = 16;

    std::size_t bytesLeft_;
    bool ranOut_ = false;
};
