/*
 * Converts text between encodings for TextConverter and, in pieces, for TextDecoder. convert
 * resolves both names to code pages and dispatches: pairs with UTF-32 to Utf32Codec, UTF-16 to
 * UTF-16 as a copy, bytes to or from UTF-16 through Utf8Codec for UTF-8 or a new IconvConverter
 * otherwise, and bytes to bytes through a UTF-16 buffer. runInto wraps each target in a UnitWriter
 * and reads back its count and full flag. TextDecoder keeps one converter across pieces and
 * handles UTF-8, UTF-16 and UTF-32 itself by holding back cut units.
 */
#include "encoding/TextConverter.h"

#include "encoding/EncodingTable.h"
#include "encoding/IconvConverter.h"
#include "encoding/UnitWriter.h"
#include "encoding/Utf32Codec.h"
#include "encoding/Utf8Codec.h"

#include <algorithm>
#include <cstring>

namespace {

using Bytes = unsigned char;

const char* nativeUtf16() { return EncodingTable::iconvNameOf(EncodingTable::kUtf16); }

// Code pages without a converter behave like the system default, loss reporting included.
int effectivePage(int codePage)
{
    // Both the converter name and the loss check then follow the same page.
    return EncodingTable::iconvNameOf(codePage) ? codePage : EncodingTable::kSystemDefault;
}

// Code unit of the byte encodings that aren't byte-oriented.
std::size_t unitBytesOf(int codePage)
{
    // Passed to the decoder so a bad unit is skipped whole and the rest stays in step.
    switch (codePage) {
    case EncodingTable::kUtf16BigEndian:
        return 2;
    case 12000:
    case 12001:
        return 4;  // UTF-32 as bytes
    default:
        return 1;
    }
}

void decodeBytes(int codePage, const Bytes* bytes, std::size_t length, UnitWriter<char16_t>& out)
{
    if (codePage == EncodingTable::kUtf8) {
        Utf8Codec::toUtf16(bytes, length, out);
        return;
    }
    IconvConverter converter(nativeUtf16(), EncodingTable::iconvNameOrDefault(codePage));
    converter.decode(bytes, length, out, unitBytesOf(codePage));
}

// Returns whether a character had no representation, where the code page can tell.
bool encodeBytes(int codePage, const char16_t* units, std::size_t length, UnitWriter<Bytes>& out)
{
    if (codePage == EncodingTable::kUtf8) {
        Utf8Codec::fromUtf16(units, length, out);
        return false;
    }
    const int page = effectivePage(codePage);
    IconvConverter converter(EncodingTable::iconvNameOf(page), nativeUtf16());
    // A "?" only counts as loss where the page can report it; for UTF-7, say, the result is false
    // even after a substitution.
    return converter.encode(units, length, out) && EncodingTable::reportsLoss(page);
}

// UTF-16 to UTF-16: a plain copy that never splits a surrogate pair at the capacity.
void copyUtf16(const char16_t* units, std::size_t length, UnitWriter<char16_t>& out)
{
    for (std::size_t i = 0; i < length; ++i) {
        // A lone surrogate, or a high one at the end, is copied as a single unit.
        const bool pair =
            Utf8Codec::isHighSurrogate(units[i]) && i + 1 < length && Utf8Codec::isLowSurrogate(units[i + 1]);
        // A pair goes in one two-unit put so it fits whole or not at all; a refused put leaves the
        // writer full and ends the copy.
        if (!(pair ? out.put(units[i], units[i + 1]) : out.put(units[i]))) return;
        if (pair) ++i;
    }
}

// Runs one conversion function from In units to Out units and reports its result.
template <class In, class Out, class Convert>
std::size_t runInto(const void* source, std::size_t length, void* target, std::size_t capacity, bool& truncated,
                    Convert convert)
{
    UnitWriter<Out> out(static_cast<Out*>(target), capacity);
    convert(static_cast<const In*>(source), length, out);
    truncated = out.full();
    return out.count();
}

}  // namespace

TextConverter::TextConverter(std::u16string_view sourceEncodingName, const void* sourceData, std::size_t units)
    : sourceEncoding(sourceEncodingName), source(sourceData), sourceUnits(sourceData ? units : 0)
{
}

std::size_t TextConverter::convert(void* target, std::size_t targetCapacity, std::u16string_view targetEncodingName)
{
    // Results from an earlier call are reset before this one.
    targetEncoding = targetEncodingName;
    lossy = false;
    truncated = false;
    const int sourcePage = EncodingTable::codePageOf(sourceEncoding);
    const int targetPage = EncodingTable::codePageOf(targetEncoding);
    if (sourcePage == EncodingTable::kUtf32 || targetPage == EncodingTable::kUtf32)
        targetCount = convertUtf32(sourcePage, targetPage, target, targetCapacity);
    else
        targetCount = convertBytes(sourcePage, targetPage, target, targetCapacity);
    return targetCount;
}

std::size_t TextConverter::convertUtf32(int sourcePage, int targetPage, void* target, std::size_t capacity)
{
    using Table = EncodingTable;
    if (sourcePage == Table::kUtf32 && targetPage == Table::kUtf8)
        return runInto<char32_t, Bytes>(source, sourceUnits, target, capacity, truncated, Utf32Codec::toUtf8);
    if (sourcePage == Table::kUtf32 && targetPage == Table::kUtf16)
        return runInto<char32_t, char16_t>(source, sourceUnits, target, capacity, truncated, Utf32Codec::toUtf16);
    if (sourcePage == Table::kUtf16 && targetPage == Table::kUtf32)
        return runInto<char16_t, char32_t>(source, sourceUnits, target, capacity, truncated, Utf32Codec::fromUtf16);
    if (sourcePage == Table::kUtf8 && targetPage == Table::kUtf32)
        return runInto<Bytes, char32_t>(source, sourceUnits, target, capacity, truncated, Utf32Codec::fromUtf8);
    // Any other pair with UTF-32, such as UTF-32 to UTF-32 or to a code page, writes nothing and
    // leaves truncated false.
    return 0;
}

std::size_t TextConverter::convertBytes(int sourcePage, int targetPage, void* target, std::size_t capacity)
{
    using Table = EncodingTable;
    const bool fromUtf16 = sourcePage == Table::kUtf16;
    const bool toUtf16 = targetPage == Table::kUtf16;
    if (fromUtf16 && toUtf16)
        return runInto<char16_t, char16_t>(source, sourceUnits, target, capacity, truncated, copyUtf16);
    if (toUtf16)
        return runInto<Bytes, char16_t>(
            source, sourceUnits, target, capacity, truncated,
            [&](const Bytes* in, std::size_t n, auto& out) { decodeBytes(sourcePage, in, n, out); });
    if (fromUtf16)
        return runInto<char16_t, Bytes>(
            source, sourceUnits, target, capacity, truncated,
            [&](const char16_t* in, std::size_t n, auto& out) { lossy = encodeBytes(targetPage, in, n, out); });

    // Byte encoding to byte encoding goes through UTF-16, counted first so nothing is cut.
    const auto* bytes = static_cast<const Bytes*>(source);
    // The counting pass sizes the UTF-16 buffer exactly, so only the final encode can truncate.
    UnitWriter<char16_t> counter(nullptr, 0);
    decodeBytes(sourcePage, bytes, sourceUnits, counter);
    std::u16string middle(counter.count(), u'\0');
    UnitWriter<char16_t> decoded(middle.data(), middle.size());
    // The same input decoded again, now into the buffer; its count bounds what the encode reads.
    decodeBytes(sourcePage, bytes, sourceUnits, decoded);
    return runInto<char16_t, Bytes>(
        middle.data(), decoded.count(), target, capacity, truncated,
        [&](const char16_t* in, std::size_t n, auto& out) { lossy = encodeBytes(targetPage, in, n, out); });
}

// Only byte encodings other than UTF-8, UTF-16 and UTF-32 get a converter, kept for the decoder's
// life so shift state and cut characters carry over between pieces.
TextDecoder::TextDecoder(std::u16string_view sourceEncodingName) : page_(EncodingTable::codePageOf(sourceEncodingName))
{
    if (page_ != EncodingTable::kUtf8 && page_ != EncodingTable::kUtf16 && page_ != EncodingTable::kUtf32)
        iconv_ = std::make_unique<IconvConverter>(nativeUtf16(), EncodingTable::iconvNameOrDefault(page_));
}

TextDecoder::~TextDecoder() = default;

std::size_t TextDecoder::decode(const unsigned char* bytes, std::size_t length, UnitWriter<char16_t>& out, bool last)
{
    // Whole units only; a cut one goes on with the next piece, and at the end it is dropped.
    const auto wholeUnits = [&](std::size_t unitBytes) { return last ? length : length - length % unitBytes; };
    switch (page_) {
    case EncodingTable::kUtf16: {
        // Copied into a char16_t buffer, as the bytes may not be aligned for direct reads.
        std::u16string units(length / 2, u'\0');
        std::memcpy(units.data(), bytes, units.size() * 2);
        copyUtf16(units.data(), units.size(), out);
        return wholeUnits(2);
    }
    case EncodingTable::kUtf32: {
        std::u32string values(length / 4, U'\0');
        std::memcpy(values.data(), bytes, values.size() * 4);
        Utf32Codec::toUtf16(values.data(), values.size(), out);
        return wholeUnits(4);
    }
    case EncodingTable::kUtf8: {
        // Up to the last byte that may begin a character, which goes on with the next piece.
        std::size_t whole = length;
        // Looks back up to 3 bytes for one that isn't a continuation: a piece ending E2 82 holds
        // back E2 82, one ending in 'a' holds back the 'a', and three trailing continuations hold
        // back nothing.
        for (std::size_t back = 1; !last && back <= std::min<std::size_t>(3, length); ++back) {
            if ((bytes[length - back] & 0xC0) != 0x80) {
                whole = length - back;
                break;
            }
        }
        Utf8Codec::toUtf16(bytes, whole, out);
        return whole;
    }
    default:
        // May use fewer bytes than given, when out fills or a character is cut.
        return iconv_->decodePiece(bytes, length, out, unitBytesOf(page_), last);
    }
}
