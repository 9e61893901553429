#include "profilefile/LineBudget.h"

#include <algorithm>

bool LineBudget::take(std::size_t bytes)
{
    if (bytes > bytesLeft_) {
        ranOut_ = true;
        return false;
    }
    bytesLeft_ -= bytes;
    return true;
}

// While a list moves to larger room, its old room and its new one are both taken: the new room
// is charged whole, the old one was charged when it was made.
bool LineBudget::roomFor(ActionList& list, std::size_t index)
{
    const std::size_t had = list.lines.capacity();
    if (index < had) return true;
    const std::size_t room = std::min(std::max(index + 1, had * 2), kMaxRoom);
    if (room * kLineBytes > bytesLeft_) {
        ranOut_ = true;
        return false;
    }
    bytesLeft_ -= (room - had) * kLineBytes;
    list.lines.reserve(room);
    list.children.reserve(room);
    return true;
}

bool LineBudget::reserve(ActionList& list, std::size_t lines)
{
    const std::size_t had = list.lines.capacity();
    if (lines <= had) return true;
    if (lines * kLineBytes > bytesLeft_) return false;  // not refused yet: the lines may still fit one by one
    bytesLeft_ -= (lines - had) * kLineBytes;
    list.lines.reserve(lines);
    list.children.reserve(lines);
    return true;
}

bool LineBudget::chargeText(std::u16string& text)
{
    if (text.capacity() <= std::u16string().capacity()) return true;
    if (take((text.capacity() + 1) * sizeof(char16_t) + kHeapOverhead)) return true;
    std::u16string().swap(text);
    return false;
}
