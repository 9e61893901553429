/*
 * Keeps the report as one growing UTF-16 text of empty elements and edits it in place. add()
 * appends a new "<name/>" or, when amending, finds the first top-level element of that name,
 * measures its start tag with the tokenizer and sets the text, number and offset2 attributes in
 * turn through setAttribute(). Each of these calls passes the tag's new length back for the next.
 */
#include "xml/XmlReport.h"

#include "encoding/Utf8Codec.h"
#include "xml/XmlEntities.h"
#include "xml/XmlTokenizer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kLongestErrorText = 100;

std::u16string decimal(int number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string_view textAttributeOf(XmlReportFlags flags)
{
    if (flags.has(XmlReportFlag::kType)) return u"type";
    if (flags.has(XmlReportFlag::kEncoding)) return u"encoding";
    if (flags.has(XmlReportFlag::kMsg)) return u"msg";
    return u"tagname";
}

// The attribute of the number; empty when there is none to write.
std::u16string_view numberAttributeOf(XmlReportFlags flags, int number)
{
    if (flags.has(XmlReportFlag::kN)) return u"n";
    if (flags.has(XmlReportFlag::kCount)) return u"count";
    if (flags.has(XmlReportFlag::kLength)) return u"length";
    if (flags.has(XmlReportFlag::kLimit)) return u"limit";
    // With a number flag the number is written even when it is -1; only the "offset" fallback is
    // left out for -1.
    return number != -1 ? u"offset" : u"";
}

}  // namespace

std::u16string XmlReport::release()
{
    std::u16string text = std::move(text_);
    // A moved-from string has no guaranteed contents, so it is cleared to leave the report empty.
    text_.clear();
    return text;
}

void XmlReport::add(std::u16string_view name, std::optional<std::u16string_view> text, XmlReportFlags flags, int number,
                    int number2)
{
    // The cap is checked only before an entry, so the entry that crosses it is still written whole
    // and the text can end past kCap.
    if (text_.size() >= kCap || !XmlTokenizer::isWritableName(name, true)) return;
    std::size_t at = flags.has(XmlReportFlag::kAmend) ? findEntry(name) : std::u16string::npos;
    std::size_t tagLength = 0;
    if (at == std::u16string::npos) {
        at = text_.size();
        text_ += u'<';
        text_ += name;
        text_ += u"/>";
    }
    // Measured after any append, so `at` names a start tag and tagLength covers it through its
    // end.
    tagLength = XmlTokenizer(text_, static_cast<std::int32_t>(at)).next().length;
    if (text) setAttribute(at, tagLength, textAttributeOf(flags), *text);
    if (const std::u16string_view attribute = numberAttributeOf(flags, number); !attribute.empty())
        setAttribute(at, tagLength, attribute, decimal(number));
    if (number2 != -1) setAttribute(at, tagLength, u"offset2", decimal(number2));
}

void XmlReport::addFileError(int error)
{
    char buffer[256];
    const char* text = strerror_r(error, buffer, sizeof buffer);
    std::u16string message = Utf8Codec::toUtf16(text);
    // find_first_of gives npos when there is no line break, and min then keeps 100; substr clamps
    // to the message's own length.
    message = message.substr(0, std::min(message.find_first_of(u"\r\n"), kLongestErrorText));
    add(u"file_error", message, XmlReportFlag::kMsg | XmlReportFlag::kN, error);
}

std::size_t XmlReport::findEntry(std::u16string_view name) const
{
    XmlTokenizer tokens(text_);
    int depth = 0;
    for (const XmlNode* node = &tokens.next(); node->type != XmlNodeType::kEndOfText; node = &tokens.next()) {
        if (node->type == XmlNodeType::kElement) {
            const std::u16string_view tag(text_.data() + node->start + 1, static_cast<std::size_t>(node->nameLength));
            if (depth == 0 && XmlTokenizer::namesEqual(tag, name, false)) return static_cast<std::size_t>(node->start);
            // Only elements with an end tag open a level, so depth 0 means a top-level entry.
            if (!node->emptyElement) ++depth;
        } else if (node->type == XmlNodeType::kEndTag && depth > 0) {
            --depth;
        }
    }
    return std::u16string::npos;
}

void XmlReport::setAttribute(std::size_t tag, std::size_t& tagLength, std::u16string_view name,
                             std::u16string_view value)
{
    const std::u16string_view tagText = std::u16string_view(text_).substr(tag, tagLength);
    const XmlAttributeWrite write = XmlAttributeWrite::of(XmlTokenizer::findAttribute(tagText, name, false));
    std::u16string written(write.prefix);
    if (write.named) {
        written += name;
        written += u'=';
    }
    written += u'"';
    XmlEntities::append(written, value, XmlAddFlag::kEscapeQuotes);
    written += u'"';
    text_.replace(tag + static_cast<std::size_t>(write.at), static_cast<std::size_t>(write.removed), written);
    // Updated for the caller, so the next attribute is looked for within the grown tag: 7
    // characters with 13 written and none removed become 20.
    tagLength = tagLength + written.size() - static_cast<std::size_t>(write.removed);
}
