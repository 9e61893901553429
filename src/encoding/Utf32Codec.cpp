/*
 * Converts arrays of UTF-32 values to UTF-8 or UTF-16 and back, one character per step, and stops
 * at the first put that the UnitWriter refuses. Each step reuses Utf8Codec's surrogate tests, its
 * single-character encoder and its decoder. Every value that is not a character is replaced with
 * '?' before it is encoded or written.
 */
#include "encoding/Utf32Codec.h"

#include "encoding/Utf8Codec.h"

namespace {

constexpr char32_t kQuestionMark = u'?';

constexpr bool isScalarValue(char32_t c)
{
    // A scalar value is at most 0x10FFFF and lies outside D800–DFFF, so both 0xD800 and 0x110000
    // fail this test and become '?'.
    return c <= 0x10FFFF && !Utf8Codec::isHighSurrogate(c) && !Utf8Codec::isLowSurrogate(c);
}

}  // namespace

void Utf32Codec::toUtf8(const char32_t* values, std::size_t length, UnitWriter<unsigned char>& out)
{
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = isScalarValue(values[i]) ? values[i] : kQuestionMark;
        unsigned char buffer[4];
        // encodeOne needs a scalar value, which the substitution above guarantees, and the whole
        // 1–4 byte sequence goes to the writer in one put.
        if (!out.put(buffer, Utf8Codec::encodeOne(c, buffer))) return;
    }
}

void Utf32Codec::toUtf16(const char32_t* values, std::size_t length, UnitWriter<char16_t>& out)
{
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = isScalarValue(values[i]) ? values[i] : kQuestionMark;
        // Values below 0x10000 take one unit; for example 0x1F600 minus 0x10000 is 0xF600, which
        // splits into 0xD83D and 0xDE00.
        const bool written = c < 0x10000 ? out.put(static_cast<char16_t>(c))
                                         : out.put(Utf8Codec::highSurrogateOf(c), Utf8Codec::lowSurrogateOf(c));
        if (!written) return;
    }
}

void Utf32Codec::fromUtf16(const char16_t* units, std::size_t length, UnitWriter<char32_t>& out)
{
    for (std::size_t i = 0; i < length; ++i) {
        char32_t c = units[i];
        // A pair is joined only when the low half exists within length; ++i then skips that low
        // half.
        if (Utf8Codec::isHighSurrogate(c) && i + 1 < length && Utf8Codec::isLowSurrogate(units[i + 1])) {
            c = Utf8Codec::joinSurrogates(c, units[i + 1]);
            ++i;
        } else if (Utf8Codec::isHighSurrogate(c) || Utf8Codec::isLowSurrogate(c)) {
            // Joining with whatever follows would swallow a real character.
            c = kQuestionMark;
        }
        if (!out.put(c)) return;
    }
}

void Utf32Codec::fromUtf8(const unsigned char* bytes, std::size_t length, UnitWriter<char32_t>& out)
{
    std::size_t i = 0;
    while (i < length) {
        char32_t c = 0;
        // decodeOne always consumes at least one byte, so the loop advances; a bad sequence
        // consumes only its valid-looking prefix and yields one '?'.
        i += Utf8Codec::decodeOne(bytes + i, length - i, c);
        if (!out.put(c == Utf8Codec::kInvalid ? kQuestionMark : c)) return;
    }
}
