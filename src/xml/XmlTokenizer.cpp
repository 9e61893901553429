/*
 * Splits UTF-16 markup into nodes and reads the attributes of start tags. next() looks at the
 * character at offset_ and hands off to one reader per construct; each reader ends in set(), which
 * fills the single node_ and moves offset_ to the node's end, so the returned node is overwritten
 * by the next call. Bad or unclosed markup becomes a kMalformed node carrying an error entry
 * instead of stopping the walk. scanAttributes() walks a tag's attributes for findAttribute(),
 * listAttributes() and the general path of pickAttributes(), whose fast path reads the program's
 * own written form directly.
 */
#include "xml/XmlTokenizer.h"

#include "xml/XmlTagScan.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool endsName(char16_t c) { return XmlTokenizer::endsNameToken(c); }

bool isQuote(char16_t c) { return c == u'"' || c == u'\''; }

// Only A to Z fold, by adding 32 ('A' 65 becomes 'a' 97); every other character compares exactly.
char16_t foldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

bool XmlTokenizer::isNameDelimiter(char16_t c) { return endsName(c) && !isWhiteSpace(c); }

std::int32_t XmlTokenizer::nameTokenEnd(std::u16string_view text, std::int32_t from)
{
    const auto n = static_cast<std::int32_t>(text.size());
    const char16_t* p = text.data();
    // Most names are short ("x", "ID", "List"): their end is found one character at a time
    // sooner than a wide scan is set up.
    for (const std::int32_t shortEnd = std::min(n, from + 8); from < shortEnd; ++from)
        if (endsName(p[from])) return from;
#if defined(__SSE2__)
    // Names are mostly letters, which lie above every delimiter but the backslash: eight units
    // at a time are passed over until one lies below 64 or is a backslash, and that one decides.
    const __m128i below64 = _mm_set1_epi16(63);
    const __m128i backslash = _mm_set1_epi16(static_cast<short>(u'\\'));
    while (from + 8 <= n) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        // Saturating subtraction of 63 gives zero exactly for units 0 to 63, so `low` flags those;
        // a digit or ':' (58) turns up here too and is then judged by endsName.
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, below64), _mm_setzero_si128());
        const int mask = _mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi16(units, backslash)));
        if (mask == 0) {
            from += 8;
            continue;
        }
        // There are two mask bits per unit, so the lowest set bit halved is the unit's index in
        // the block: bits 6 and 7 give unit 3.
        from += __builtin_ctz(static_cast<unsigned>(mask)) >> 1;
        if (endsName(p[from])) return from;
        ++from;  // a digit, "-", "." or ":" goes on the name
    }
#endif
    while (from < n && !endsName(p[from])) ++from;
    return from;
}

bool XmlTokenizer::namesEqualIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

bool XmlTokenizer::isWritableName(std::u16string_view name, bool asTagName)
{
    if (name.empty() || (asTagName && !startsStartTag(name.front()))) return false;
    // The whole name must be one name token: "a b" stops at 1 and fails, as does a name with any
    // delimiter inside.
    return nameTokenEnd(name, 0) == static_cast<std::int32_t>(name.size());
}

std::int32_t XmlTokenizer::find(std::u16string_view s, std::int32_t from) const
{
    // Offsets past the end find nothing; -1 stands for not found, as the readers below expect.
    if (from > size()) return -1;
    const std::size_t at = text_.find(s, static_cast<std::size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

void XmlTokenizer::set(int type, std::int32_t start, std::int32_t end, std::int32_t nameLength, bool emptyElement)
{
    node_.type = type;
    node_.start = start;
    node_.length = end - start;
    node_.nameLength = nameLength;
    node_.emptyElement = emptyElement;
    node_.error = {};
    // Every node but the end of text is at least one character long, so moving offset_ to its end
    // makes each next() call progress; at the end, repeated calls keep returning kEndOfText.
    offset_ = end;
}

const XmlNode& XmlTokenizer::next()
{
    const std::int32_t start = offset_;
    const std::int32_t n = size();
    if (start >= n) {
        set(XmlNodeType::kEndOfText, n, n);
        return node_;
    }
    if (text_[start] != u'<') {
        readText(start);
        return node_;
    }
    if (start + 1 >= n) {
        unterminated(start, u"tag");
        return node_;
    }
    const char16_t c = text_[start + 1];
    if (startsStartTag(c)) {
        readStartTag(start);
        return node_;
    }
    switch (c) {
    case u'/':
        readEndTag(start);
        break;
    case u'?':
        readUntil(start, start + 2, u"?>", XmlNodeType::kProcessingInstruction, u"processing_instruction");
        // The name is read only within the node, up to offset_: for "<?xml v?>" at 0 it runs from
        // 2 to 5, so nameLength is 3. This also holds when the instruction was unterminated and
        // offset_ is the text's end.
        node_.nameLength = nameTokenEnd(text_.substr(0, static_cast<std::size_t>(offset_)), start + 2) - (start + 2);
        break;
    case u'!':
        readExclamation(start);
        break;
    default:
        malformed(start, start + 1, u"first_tag_syntax");
    }
    return node_;
}

void XmlTokenizer::skipText()
{
    const char16_t* p = text_.data();
    const std::int32_t n = size();
    while (offset_ < n && isWhiteSpace(p[offset_])) ++offset_;
    // Leaves offset_ on the next "<" or at the end without producing a node, so node_ still
    // describes the previous one.
    if (offset_ < n && p[offset_] != u'<') offset_ = XmlTagScan::scanFor<u'<'>(p, offset_, n);
}

void XmlTokenizer::readText(std::int32_t start)
{
    const char16_t* p = text_.data();
    const std::int32_t n = size();
    std::int32_t i = start;
    while (i < n && isWhiteSpace(p[i])) ++i;
    int type = XmlNodeType::kWhiteSpace;
    // A run that is only white space up to "<" or the end is kWhiteSpace; any other character
    // makes the whole run from `start`, leading white space included, kText: " a<" gives text of
    // length 2.
    if (i < n && p[i] != u'<') {
        type = XmlNodeType::kText;
        i = XmlTagScan::scanFor<u'<'>(p, i, n);
    }
    set(type, start, i);
}

void XmlTokenizer::readStartTag(std::int32_t start)
{
    const char16_t* p = text_.data();
    const std::int32_t n = size();
    // For "<ab c='1'>" at 0 the name ends at 3, so nameLength is 3 - 0 - 1 = 2; the ">" at 9 makes
    // the node 10 long.
    const std::int32_t nameEnd = nameTokenEnd(text_, start + 1);
    XmlTagEnd end;
    // quoted() reads only whole blocks and gives up on a short tail or any other tag form, such as
    // the single-quoted value above; then the careful scan reads the tag from the same place.
    if (!XmlTagScan::quoted(p, nameEnd, n, end)) end = XmlTagScan::careful(p, nameEnd, n);
    if (end.close < 0) return unterminated(start, u"start_tag");
    set(XmlNodeType::kElement, start, end.close + 1, nameEnd - start - 1, end.empty);
}

void XmlTokenizer::readEndTag(std::int32_t start)
{
    const std::int32_t close = XmlTagScan::scanFor<u'>'>(text_.data(), start + 2, size());
    if (close >= size()) return unterminated(start, u"end_tag");
    // The name is cut at the ">" and may be followed by white space: "</ab >" gives close 5,
    // nameEnd 4 and nameLength 2.
    const std::int32_t nameEnd = nameTokenEnd(text_.substr(0, static_cast<std::size_t>(close)), start + 2);
    set(XmlNodeType::kEndTag, start, close + 1, nameEnd - start - 2);
}

void XmlTokenizer::readUntil(std::int32_t start, std::int32_t from, std::u16string_view terminator, int type,
                             const char16_t* kind)
{
    const std::int32_t at = find(terminator, from);
    if (at < 0) return unterminated(start, kind);
    set(type, start, at + static_cast<std::int32_t>(terminator.size()));
}

void XmlTokenizer::readExclamation(std::int32_t start)
{
    const std::int32_t n = size();
    const std::int32_t i = start + 2;
    if (i >= n) return unterminated(start, u"tag");
    switch (text_[i]) {
    case u'-':
        if (i + 1 >= n) return unterminated(start, u"tag");
        if (text_[i + 1] != u'-') return malformed(start, i + 1, u"comment_tag_syntax");
        // The terminator is looked for only after "<!--", so the "-->" of "<!-->" doesn't count,
        // while "<!---->" is a whole comment, 7 long.
        return readUntil(start, start + 4, u"-->", XmlNodeType::kComment, u"comment");
    case u'[':
        if (i + 1 >= n) return unterminated(start, u"tag");
        // Only the character after "[" is checked before the section is read up to "]]>".
        if (text_[i + 1] != u'C') return malformed(start, i + 1, u"cdata_section_syntax");
        return readUntil(start, start + 3, u"]]>", XmlNodeType::kCdataSection, u"cdata_section");
    case u'D':
        return readDocumentType(start);
    default:
        return malformed(start, i, u"exclamation_tag_syntax");
    }
}

void XmlTokenizer::readDocumentType(std::int32_t start)
{
    const char16_t* p = text_.data();
    const std::int32_t n = size();
    // Outside the internal subset a quote hides ">" until its mate; inside it, comments and
    // declarations are stepped over whole. For <!DOCTYPE a [<!ENTITY x ">">]> the quoted ">" goes
    // with its declaration, and only the last ">" ends the node.
    bool inSubset = false;
    char16_t quote = 0;
    std::int32_t i = start + 2;
    while (i < n) {
        const char16_t c = p[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            ++i;
        } else if (!inSubset) {
            if (c == u'>') return set(XmlNodeType::kDocumentType, start, i + 1);
            if (isQuote(c))
                quote = c;
            else if (c == u'[')
                inSubset = true;
            ++i;
        } else if (c == u']') {
            inSubset = false;
            ++i;
        } else if (c == u'<' && i + 1 < n && p[i + 1] == u'!') {
            // Running out of text anywhere inside the subset leaves the loop, and the type is
            // reported unterminated.
            if (i + 2 >= n) break;
            const char16_t kind = p[i + 2];
            if (kind == u'-') {
                if (i + 3 >= n) break;
                if (p[i + 3] != u'-') return malformed(start, i + 3, u"comment_tag_syntax");
                const std::int32_t end = find(u"-->", i + 4);
                if (end < 0) break;
                i = end + 3;
            } else if (kind == u'A' || kind == u'E' || kind == u'N') {
                // A markup declaration runs to its own ">"; quoted values may hold one.
                std::int32_t j = i + 3;
                char16_t inner = 0;
                while (j < n && (inner != 0 || p[j] != u'>')) {
                    if (inner != 0 && p[j] == inner)
                        inner = 0;
                    else if (inner == 0 && isQuote(p[j]))
                        inner = p[j];
                    ++j;
                }
                if (j >= n) break;
                i = j + 1;
            } else {
                return malformed(start, i + 2, u"doctype_tag_syntax");
            }
        } else {
            ++i;
        }
    }
    unterminated(start, u"document_type");
}

void XmlTokenizer::malformed(std::int32_t start, std::int32_t from, const char16_t* entry)
{
    // The bad markup runs through the next ">", or up to the next "<", or to the end.
    const char16_t* p = text_.data();
    const std::int32_t n = size();
    std::int32_t end = from;
    while (end < n && p[end] != u'>' && p[end] != u'<') ++end;
    // For "<!x abc>def" at 0 the scan starts at 2 and stops on the ">" at 7, which is taken in, so
    // the node is 8 long.
    if (end < n && p[end] == u'>') ++end;
    set(XmlNodeType::kMalformed, start, end);
    node_.error = {entry, nullptr, start};
}

void XmlTokenizer::unterminated(std::int32_t start, const char16_t* kind)
{
    set(XmlNodeType::kMalformed, start, size());
    node_.error = {u"unterminated_tag_syntax", kind, start};
}

namespace {

// Walks the attributes of a start tag's text in order, handing each to `visit` until it
// returns true. Returns the state after the last attribute seen, for placing a new one.
template <typename Visit>
XmlAttributeSpan scanAttributes(std::u16string_view tag, Visit visit)
{
    const auto n = static_cast<std::int32_t>(tag.size());
    const char16_t* p = tag.data();
    XmlAttributeSpan span;
    // Names in tags are short: their ends are found one character at a time.
    const auto nameEnd = [&](std::int32_t j) {
        while (j < n && !endsName(p[j])) ++j;
        return j;
    };
    // Starts after "<", so the first token, the tag's own name, is never visited as an attribute.
    std::int32_t i = nameEnd(1);
    span.lastTokenEnd = i;
    const auto skipWhiteSpace = [&](std::int32_t j) {
        while (j < n && XmlTokenizer::isWhiteSpace(p[j])) ++j;
        return j;
    };
    const auto afterQuote = [&](std::int32_t open) {
        // Most values are a few characters long; longer ones are scanned eight at a time.
        const char16_t quote = p[open];
        std::int32_t close = open + 1;
        for (const std::int32_t shortEnd = std::min(n, close + 8); close < shortEnd; ++close)
            if (p[close] == quote) return close + 1;
        close = XmlTagScan::closingQuote(p, close, n, quote);
        return close < n ? close + 1 : n;
    };
    for (;;) {
        i = skipWhiteSpace(i);
        // A "/" or "?" outside a value ends the walk just as ">" does.
        if (i >= n || p[i] == u'/' || p[i] == u'>' || p[i] == u'?') return span;
        if (isQuote(p[i])) {  // a stray quoted run: passed over whole, as the tokenizer does
            i = afterQuote(i);
            span.lastTokenEnd = i;
            span.danglingEquals = false;
            continue;
        }
        if (endsName(p[i]) && p[i] != u'=') {  // a stray delimiter such as ";"
            ++i;
            continue;
        }
        XmlAttributeSpan here;
        here.nameStart = i;
        here.nameEnd = nameEnd(i);
        here.lastTokenEnd = here.nameEnd;
        i = here.nameEnd;
        std::int32_t j = skipWhiteSpace(i);
        // White space may stand on either side of "="; a value without quotes runs to white space
        // or ">", so a "/" is part of it, as in the careful tag scan.
        if (j < n && p[j] == u'=') {
            j = skipWhiteSpace(j + 1);
            here.hasValue = true;
            here.valueStart = j;
            if (j < n && isQuote(p[j])) {
                here.quoted = true;
                here.valueEnd = afterQuote(j);
            } else {
                while (j < n && p[j] != u'>' && !XmlTokenizer::isWhiteSpace(p[j])) ++j;
                here.valueEnd = j;
            }
            i = here.valueEnd;
            here.lastTokenEnd = here.valueEnd;
            // An "=" with nothing after it before white space, ">" or the end leaves an empty
            // value, which danglingEquals records for placing a new attribute.
            here.danglingEquals = here.valueEnd == here.valueStart;
        }
        // A stray "=" reads as a value without a name, as the tokenizer reads it.
        if (here.nameEnd > here.nameStart) {
            here.found = true;
            // For <e a="1" b> the visits are a, with its value from 5 to 8 with the quotes, and b
            // without a value; the walk ends at the ">" at 10.
            if (visit(here)) return here;
        }
        span.lastTokenEnd = here.lastTokenEnd;
        span.danglingEquals = here.danglingEquals;
    }
}

}  // namespace

XmlAttributeSpan XmlTokenizer::findAttribute(std::u16string_view tag, std::u16string_view name, bool ignoreCase)
{
    // The first attribute of that name wins; a miss returns the end state, whose found was never
    // set.
    return scanAttributes(
        tag, [&](const XmlAttributeSpan& here) { return namesEqual(attributeName(tag, here), name, ignoreCase); });
}

XmlAttributeSpan XmlTokenizer::listAttributes(std::u16string_view tag, std::vector<XmlAttributeSpan>& out)
{
    // Every named attribute goes to out in tag order, duplicates included, because the visitor
    // never stops the walk.
    out.clear();
    return scanAttributes(tag, [&](const XmlAttributeSpan& here) {
        out.push_back(here);
        return false;
    });
}

namespace {

bool sameChars(const char16_t* a, std::u16string_view b, bool ignoreCase)
{
    if (ignoreCase) return XmlTokenizer::namesEqualIgnoringCase(std::u16string_view(a, b.size()), b);
    for (std::size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Which of the names not found yet (`left`) an attribute name is: `expected` first, as
// attributes mostly come in the order they are asked for. names.size() when none.
std::size_t pickedName(std::u16string_view name, const XmlAttributeNames& names, std::uint32_t left,
                       std::size_t expected, bool ignoreCase)
{
    const auto is = [&](std::size_t k) {
        return (left >> k & 1) != 0 && names[k].size() == name.size() && sameChars(name.data(), names[k], ignoreCase);
    };
    // Found names are cleared from `left`, so a name written twice gets only its first value.
    if (expected < names.size() && is(expected)) return expected;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (is(k)) return k;
    return names.size();
}

}  // namespace

namespace {

// Whether the characters at `at` are the attribute as written, eight compared at a time; the
// caller makes sure that w.blocks blocks of eight can be read there.
bool isWritten(const char16_t* at, const XmlAttributeNames::Written& w)
{
#if defined(__SSE2__)
    for (std::size_t b = 0; b < w.blocks; ++b) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8 * b));
        const __m128i name = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w.units.data() + 8 * b));
        // Only the units whose bits are set in masks[b] have to match; there are two bits per
        // unit, as in the scans.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi16(text, name)) & w.masks[b]) != w.masks[b]) return false;
    }
    return true;
#else
    return std::equal(at, at + w.length, w.units.begin());
#endif
}

}  // namespace

void XmlTokenizer::pickAttributes(std::u16string_view tag, const XmlAttributeNames& names,
                                  std::span<std::u16string_view> values, bool ignoreCase, std::size_t readable)
{
    std::fill(values.begin(), values.end(), std::u16string_view());
    const std::size_t count = std::min(names.size(), values.size());
    if (count == 0) return;
    // One bit per name asked for, limited to the count and to findable(): a count of 3 gives
    // 0b111. A count of 32 is handled apart because shifting a 32-bit 1 by 32 is undefined.
    const std::uint32_t wanted = names.findable() & (count == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1);
    std::uint32_t left = wanted;  // names not found yet
    std::size_t expected = 0;
    // The form the program writes, one space, a name, "=" and a double-quoted value each, is
    // read here directly: the attribute asked for next is compared in place, eight characters
    // at a time where the text allows, without looking for where its name ends. At anything
    // else the tag is read again by the general scan.
    const auto n = static_cast<std::int32_t>(tag.size());
    // The caller may vouch for more readable characters after the tag's start than the tag holds,
    // which lets a block compare run past a short tag.
    const auto canRead = static_cast<std::int64_t>(std::max(readable, tag.size()));
    const char16_t* p = tag.data();
    std::int32_t i = 1;
    while (i < n && !endsName(p[i])) ++i;
    for (;;) {
        if (left == 0 || i >= n || p[i] == u'>' || p[i] == u'/') return;
        // Anything but a single space before the next attribute leaves the fast path.
        if (p[i] != u' ') break;
        std::size_t k = count;
        std::int32_t valueStart = 0;
        const bool expectedLeft = expected < count && (left >> expected & 1) != 0;
        if (expectedLeft && !ignoreCase) {
            const XmlAttributeNames::Written& w = names.written(expected);
            const auto length = static_cast<std::int32_t>(w.length);
            // The written form runs from the space to the value's first character, so the value
            // starts `length` on. For names {id, type} and <x id="7" type="a">, the 5 characters `
            // id="` at 2 put the value at 7 and its closing quote at 8, and type is looked for at
            // 9.
            if (w.blocks != 0 && i + length <= n && i + static_cast<std::int64_t>(8 * w.blocks) <= canRead &&
                isWritten(p + i, w)) {
                k = expected;
                valueStart = i + length;
            }
        }
        if (k == count) {
            const std::int32_t nameStart = i + 1;
            std::int32_t nameEnd = nameStart;
            if (expectedLeft) {
                const std::u16string_view name = names[expected];
                const std::int32_t end = nameStart + static_cast<std::int32_t>(name.size());
                if (end < n && p[end] == u'=' && sameChars(p + nameStart, name, ignoreCase)) {
                    k = expected;
                    nameEnd = end;
                }
            }
            if (k == count) {
                while (nameEnd < n && !endsName(p[nameEnd])) ++nameEnd;
                // An empty name, or one not followed at once by "=", leaves the fast path.
                if (nameEnd == nameStart || nameEnd >= n || p[nameEnd] != u'=') break;
                k = pickedName(std::u16string_view(p + nameStart, static_cast<std::size_t>(nameEnd - nameStart)), names,
                               left, expected, ignoreCase);
            }
            // Only a double-quoted value right after "=" is read here; <x id='7'> goes to the
            // general scan.
            if (nameEnd + 1 >= n || p[nameEnd + 1] != u'"') break;
            valueStart = nameEnd + 2;
        }
        const std::int32_t close = XmlTagScan::scanFor<u'"'>(p, valueStart, n);
        if (close >= n) break;
        if (k < count) {
            values[k] = std::u16string_view(p + valueStart, static_cast<std::size_t>(close - valueStart));
            left &= ~(std::uint32_t{1} << k);
            expected = k + 1;
        }
        i = close + 1;
    }

    // Values found on the fast path are dropped, and the whole tag is read again from its start.
    std::fill(values.begin(), values.end(), std::u16string_view());
    left = wanted;
    expected = 0;
    scanAttributes(tag, [&](const XmlAttributeSpan& here) {
        const std::size_t k = pickedName(attributeName(tag, here), names, left, expected, ignoreCase);
        if (k >= count) return false;  // a name not asked for, or one found before
        values[k] = attributeValue(tag, here);
        left &= ~(std::uint32_t{1} << k);
        expected = k + 1;
        return left == 0;  // the rest of the tag can't change what was found
    });
}
