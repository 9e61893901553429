/*
 * Escapes text for one-line output. fromBytes decodes UTF-8 one character at a time, and fromUtf16
 * joins surrogate pairs. Both pass each character to needsEscape, then either write its escape
 * through appendEscape or copy it out as UTF-8.
 */
#include "cli/EscapedText.h"

#include "encoding/Utf8Codec.h"

#include <cstdio>

namespace {

// The characters that reorder the text around them.
constexpr char32_t kBidiControls[] = {0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                                      0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069};

void appendHex(std::string& out, const char* format, unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

}  // namespace

bool EscapedText::needsEscape(char32_t c)
{
    // From fromUtf16, a surrogate reaching this check is always lone, because valid pairs are
    // joined first.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || Utf8Codec::isHighSurrogate(c) ||
        Utf8Codec::isLowSurrogate(c))
        return true;
    for (const char32_t control : kBidiControls)
        if (c == control) return true;
    return false;
}

void EscapedText::appendEscape(std::string& out, char32_t c)
{
    switch (c) {
    case u'\t':
        out += "\\t";
        return;
    case u'\n':
        out += "\\n";
        return;
    case u'\r':
        out += "\\r";
        return;
    default:
        appendHex(out, c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
    }
}

std::string EscapedText::fromBytes(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        const std::size_t used = Utf8Codec::decodeOne(data + at, bytes.size() - at, c);
        // Each byte the decoder consumed for an invalid sequence is shown as \xHH, so no invalid
        // byte reaches the output raw.
        if (c == Utf8Codec::kInvalid) {
            for (std::size_t i = 0; i < used; ++i) appendHex(out, "\\x%02X", data[at + i]);
        } else if (needsEscape(c)) {
            appendEscape(out, c);
        } else {
            // Valid characters are copied as their original bytes, not re-encoded.
            out.append(bytes.substr(at, used));
        }
        at += used;
    }
    return out;
}

std::string EscapedText::fromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t c = text[at];
        // A high surrogate followed by a low one becomes one character, and the index skips the
        // low half. A lone surrogate stays as it is and is escaped below.
        if (Utf8Codec::isHighSurrogate(c) && at + 1 < text.size() && Utf8Codec::isLowSurrogate(text[at + 1]))
            c = Utf8Codec::joinSurrogates(c, text[++at]);
        if (needsEscape(c)) {
            appendEscape(out, c);
            continue;
        }
        unsigned char buffer[4];
        out.append(reinterpret_cast<const char*>(buffer), Utf8Codec::encodeOne(c, buffer));
    }
    return out;
}
