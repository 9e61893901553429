#pragma once

#include <iterator>
#include <string_view>

// Numbers in markup are written in decimal as "%d" writes them.
namespace XmlDecimal {

inline constexpr std::size_t kMaxDigits = 12;  // sign and ten digits, with room to spare

// Writes the number at the end of `buffer`; returns the digits.
inline std::u16string_view write(int value, char16_t (&buffer)[kMaxDigits])
{
    char16_t* begin = std::end(buffer);
    // Taken apart on the negative side, where every int has a value.
    int rest = value < 0 ? value : -value;
    do {
        *--begin = static_cast<char16_t>(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0) *--begin = u'-';
    return {begin, static_cast<std::size_t>(std::end(buffer) - begin)};
}

}  // namespace XmlDecimal
