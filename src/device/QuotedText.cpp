/*
 * Escapes byte by byte: a backslash or quote gets a backslash in front, and any byte outside
 * 0x20–0x7E becomes \x with two uppercase hex digits, so a tab (0x09) gives \x09.
 */
#include "device/QuotedText.h"

std::string quotedText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\\' || c == '"') out += '\\';
        if (c >= 0x20 && c <= 0x7E) {
            out += byte;
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    out += '"';
    return out;
}
