#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Whether the n UTF-16 units at a and b are the same. Lines are compared this way many times
// per list in the transfer to and from the keyboard, so the comparison loads whole words: from
// four to sixteen units (nearly every line) it takes four loads on each side, overlapping on
// shorter texts, and no loop, whose varying length the processor would mispredict from one line
// to the next; and it never calls out. That case is tested first and alone: with the rarer
// lengths asked about before it, a transfer of many lists took a fifth longer.
inline bool sameUnits(const char16_t* a, const char16_t* b, std::size_t n)
{
    const auto differ = [a, b](std::size_t unit, auto word) {
        auto other = word;
        std::memcpy(&word, a + unit, sizeof word);
        std::memcpy(&other, b + unit, sizeof other);
        return word ^ other;
    };
    constexpr std::size_t kWord = sizeof(std::uint64_t) / sizeof(char16_t);
    // Unsigned: below four units the difference wraps to a huge number.
    if (n - kWord <= 3 * kWord) {
        const std::size_t second = n > 2 * kWord ? kWord : 0;
        return (differ(0, std::uint64_t{}) | differ(second, std::uint64_t{}) |
                differ(n - kWord - second, std::uint64_t{}) | differ(n - kWord, std::uint64_t{})) == 0;
    }
    if (n < kWord) {
        if (n < 2) return n == 0 || a[0] == b[0];
        return (differ(0, std::uint32_t{}) | differ(n - 2, std::uint32_t{})) == 0;
    }
    for (std::size_t at = 0; at + kWord < n; at += kWord) {
        if (differ(at, std::uint64_t{}) != 0) return false;
    }
    return differ(n - kWord, std::uint64_t{}) == 0;
}
