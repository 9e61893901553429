#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KeyboardProfile;

// Turns one line of an action list into the integer the keyboard receives: the milliseconds
// of a delay line, or the KeyCode of the catalogue name the line spells (with or without its
// " Down" / " UP" suffix), or 0. Built once per transfer: every text a line can match (each
// name as it is and with either suffix) is filed with its KeyCode in a table addressed by a
// hash of the text, so a line costs one look-up and one comparison, and nothing is allocated.
class KeyNameIndex {
public:
    explicit KeyNameIndex(const KeyboardProfile& profile);

    int deviceCodeOfItem(std::u16string_view line) const;
    // The integers of count lines, into out: one call for a whole list.
    void deviceCodesOfItems(const std::u16string* lines, int count, int* out) const;

    // The number of a delay line such as "<50 ms>"; 0 when it holds no number.
    static int delayOfLine(std::u16string_view line);

private:
    // One text a line can match: where it lies in texts_, and what it stands for.
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;  // 0: an empty slot (no name is empty)
        int keyCode = 0;           // the lowest HostCode among the names until all are filed
    };

    int codeOf(std::u16string_view line) const;
    void file(std::u16string_view text, int hostCode);
    // The slot holding the text, or the empty slot where it belongs.
    std::size_t slotOf(std::u16string_view text) const;

    std::u16string texts_;     // every filed text, one after another
    std::vector<Slot> slots_;  // a power of two of them, at most half used
    std::size_t mask_ = 0;     // slots_.size() - 1, kept: Slot's size is no power of two
    unsigned shift_ = 0;       // a hash's top bits address a slot
};
