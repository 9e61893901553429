/*
 * Converts between UTF-8 and UTF-16: decodeOne and encodeOne handle a single character, and each
 * stream converter alternates between copying a run of ASCII in bulk and converting one non-ASCII
 * character. With SSE2 the bulk copy takes 16 units per step; without it, the copy goes one unit
 * at a time. All output goes through a UnitWriter, which either writes into bounded room or only
 * counts. The whole-string functions run each conversion twice: first with a counting writer to
 * size the result, then into the result.
 */
#include "encoding/Utf8Codec.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool putUtf16(char32_t codePoint, UnitWriter<char16_t>& out)
{
    if (codePoint < 0x10000) return out.put(static_cast<char16_t>(codePoint));
    return out.put(Utf8Codec::highSurrogateOf(codePoint), Utf8Codec::lowSurrogateOf(codePoint));
}

// Copies the ASCII bytes at the start of bytes; returns how many it took.
std::size_t copyAsciiRun(const unsigned char* bytes, std::size_t length, UnitWriter<char16_t>& out)
{
    // A counting writer stores nothing, so it can scan the whole input; a real writer stops at its
    // room, and the caller then sees an ASCII byte left over.
    const std::size_t limit = out.counting() ? length : std::min(length, out.room());
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    char16_t* dst = out.cursor();
    for (; i + 16 <= limit; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // movemask collects the top bit of each byte; for example, highBits 0b1000 means byte 3 is
        // the first at 0x80 or above, so i moves to it.
        const int highBits = _mm_movemask_epi8(block);
        if (highBits != 0) {
            i += static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(highBits)));
            break;
        }
        if (!out.counting()) {
            // Interleaving with zero widens the 16 bytes into 16 char16_t units, 8 from the low
            // half and 8 from the high half.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(block, zero));
        }
    }
    // The tail, and the ASCII prefix of a block that held a non-ASCII byte.
    if (!out.counting())
        for (std::size_t j = i - i % 16; j < i; ++j) dst[j] = bytes[j];
#endif
    for (; i < limit && bytes[i] < 0x80; ++i)
        if (!out.counting()) out.cursor()[i] = bytes[i];
    // The i units, whether written or only counted, are accounted for in one step.
    out.advance(i);
    return i;
}

// Copies the ASCII units at the start of units; returns how many it took.
std::size_t copyAsciiRun(const char16_t* units, std::size_t length, UnitWriter<unsigned char>& out)
{
    const std::size_t limit = out.counting() ? length : std::min(length, out.room());
    unsigned char* dst = out.cursor();
    std::size_t i = 0;
#if defined(__SSE2__)
    // 0xFF80 keeps every bit above 0x7F, and OR-ing a with b tests all 16 units at once; movemask
    // reaches 0xFFFF only when each lane is zero.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= limit; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8));
        const __m128i high = _mm_and_si128(_mm_or_si128(a, b), nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) != 0xFFFF) break;
        // Saturating pack is exact here because every unit is below 0x80.
        if (!out.counting()) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < limit && units[i] < 0x80; ++i)
        if (!out.counting()) dst[i] = static_cast<unsigned char>(units[i]);
    out.advance(i);
    return i;
}

}  // namespace

std::size_t Utf8Codec::decodeOne(const unsigned char* bytes, std::size_t length, char32_t& codePoint)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The second byte's range depends on the lead; it is what rules out overlong forms,
    // surrogates and values beyond U+10FFFF.
    std::size_t more = 0;
    // low and high bound the next continuation byte; only the second byte ever gets a narrower
    // range.
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    // C0, C1 (always overlong), F5–FF and lone continuation bytes 80–BF fall through to the
    // one-byte invalid case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        value = lead & 0x0F;
        // E0 needs A0 or above (no overlong 3-byte form), and ED is capped at 9F so D800–DFFF
        // cannot be produced; F0 and F4 do the same for 4-byte forms and the U+10FFFF ceiling.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        codePoint = kInvalid;
        return 1;
    }
    for (std::size_t i = 1; i <= more; ++i) {
        // Returning i consumes only the valid prefix: for E2 82 41 the check fails at i = 2, and
        // 41 is decoded next as 'A'.
        if (i >= length || bytes[i] < low || bytes[i] > high) {
            codePoint = kInvalid;
            return i;
        }
        // For C3 A9: value starts at 3, then (3 << 6) | 0x29 gives 0xE9.
        value = (value << 6) | (bytes[i] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    codePoint = value;
    return more + 1;
}

std::size_t Utf8Codec::encodeOne(char32_t c, unsigned char (&buffer)[4])
{
    if (c < 0x80) {
        buffer[0] = static_cast<unsigned char>(c);
        return 1;
    }
    // For example, U+20AC gives E2, 82, AC.
    if (c < 0x800) {
        buffer[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        buffer[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        buffer[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        buffer[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        buffer[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    // No range check is made here; a surrogate or a value above U+10FFFF would be encoded blindly.
    buffer[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    buffer[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    buffer[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    buffer[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

void Utf8Codec::toUtf16(const unsigned char* bytes, std::size_t length, UnitWriter<char16_t>& out)
{
    std::size_t i = 0;
    while (i < length) {
        i += copyAsciiRun(bytes + i, length - i, out);
        if (i >= length) break;
        // No room is left for the rest, so the loop ends whatever this put returns.
        if (bytes[i] < 0x80) {  // only when the target is full
            out.put(bytes[i]);
            break;
        }
        char32_t codePoint = 0;
        // i < length here, which meets decodeOne's requirement of at least one byte.
        const std::size_t used = decodeOne(bytes + i, length - i, codePoint);
        if (!putUtf16(codePoint == kInvalid ? kReplacement : codePoint, out)) break;
        i += used;
    }
}

void Utf8Codec::fromUtf16(const char16_t* units, std::size_t length, UnitWriter<unsigned char>& out)
{
    std::size_t i = 0;
    while (i < length) {
        i += copyAsciiRun(units + i, length - i, out);
        if (i >= length) break;
        char32_t c = units[i];
        if (c < 0x80) {  // only when the target is full
            out.put(static_cast<unsigned char>(c));
            break;
        }
        std::size_t used = 1;
        // Same pairing rule as decoding; an unpaired half becomes U+FFFD, which encodes as EF BF
        // BD.
        if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            c = joinSurrogates(c, units[i + 1]);
            used = 2;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        unsigned char buffer[4];
        if (!out.put(buffer, encodeOne(c, buffer))) break;
        i += used;
    }
}

std::string Utf8Codec::toUtf8(std::u16string_view text)
{
    // The null, zero-size writer only counts, so the second pass gets a buffer of exactly the
    // counted size and never stops early.
    UnitWriter<unsigned char> counter(nullptr, 0);
    fromUtf16(text.data(), text.size(), counter);
    std::string bytes(counter.count(), '\0');
    UnitWriter<unsigned char> out(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    fromUtf16(text.data(), text.size(), out);
    return bytes;
}

std::u16string Utf8Codec::toUtf16(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    UnitWriter<char16_t> counter(nullptr, 0);
    toUtf16(data, bytes.size(), counter);
    std::u16string text(counter.count(), u'\0');
    UnitWriter<char16_t> out(text.data(), text.size());
    toUtf16(data, bytes.size(), out);
    return text;
}
