/*
 * Finds the encoding a text names for itself. If the text opens with an XML declaration, its
 * encoding attribute is used. Otherwise the result comes from the charset of an HTML meta
 * Content-Type that appears before the head ends. An empty result means nothing was declared.
 */
#include "xml/DeclaredEncoding.h"

#include "xml/XmlTokenizer.h"

namespace {

std::u16string_view slice(std::u16string_view text, std::int32_t start, std::int32_t length)
{
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// nameOffset skips the characters before the name: 1 for the "<" of an element, 2 for "</" or
// "<?".
bool nameIs(std::u16string_view text, const XmlNode& node, std::int32_t nameOffset, std::u16string_view name)
{
    return XmlTokenizer::namesEqualIgnoringCase(slice(text, node.start + nameOffset, node.nameLength), name);
}

std::u16string_view attribute(std::u16string_view tag, std::u16string_view name)
{
    return XmlTokenizer::attributeValue(tag, XmlTokenizer::findAttribute(tag, name, true));
}

// The name token after "charset=" in a Content-Type value such as "text/html; charset=utf-8".
std::u16string_view charsetOf(std::u16string_view content)
{
    constexpr std::u16string_view kCharset = u"charset";
    // The loop stops while at least one character still follows "charset", so content[i + 7] is
    // always in range; a value ending in "charset" gives empty.
    for (std::size_t i = 0; i + kCharset.size() < content.size(); ++i) {
        if (XmlTokenizer::namesEqualIgnoringCase(content.substr(i, kCharset.size()), kCharset) &&
            content[i + kCharset.size()] == u'=') {
            // For "text/html; charset=utf-8", i is 11 and from is 19, so the token taken is the
            // one starting at "utf-8".
            const auto from = static_cast<std::int32_t>(i + kCharset.size() + 1);
            return slice(content, from, XmlTokenizer::nameTokenEnd(content, from) - from);
        }
    }
    return {};
}

}  // namespace

std::u16string DeclaredEncoding(std::u16string_view text)
{
    XmlTokenizer tokenizer(text);
    const XmlNode* node = &tokenizer.next();
    // Only a processing instruction at offset 0 counts as the declaration; a later one is passed
    // over by the loop below.
    if (node->type == XmlNodeType::kProcessingInstruction && node->start == 0 && nameIs(text, *node, 2, u"xml")) {
        // Seen from its "?", the declaration reads like a tag named "?xml".
        return std::u16string(attribute(slice(text, 1, node->length - 1), u"encoding"));
    }
    bool inHtml = false;
    for (; node->type != XmlNodeType::kEndOfText && node->type != XmlNodeType::kMalformed; node = &tokenizer.next()) {
        if (node->type == XmlNodeType::kElement) {
            if (!inHtml) {
                // The first element must be html; any other element ends the search with no
                // encoding.
                if (!nameIs(text, *node, 1, u"html")) return {};
                inHtml = true;
                continue;
            }
            if (!nameIs(text, *node, 1, u"meta")) continue;
            const std::u16string_view tag = slice(text, node->start, node->length);
            // Only a meta whose http-equiv equals Content-Type, ignoring case, is read.
            if (!XmlTokenizer::namesEqualIgnoringCase(attribute(tag, u"http-equiv"), u"Content-Type")) continue;
            const XmlAttributeSpan content = XmlTokenizer::findAttribute(tag, u"content", true);
            const std::u16string_view charset = charsetOf(XmlTokenizer::attributeValue(tag, content));
            // A Content-Type without a charset keeps the scan going to later metas.
            if (!charset.empty()) return std::u16string(charset);
        } else if (node->type == XmlNodeType::kEndTag && inHtml && nameIs(text, *node, 2, u"head")) {
            // A closing head ends the search, so a meta in the body is never honoured.
            return {};
        }
    }
    // End of text or a malformed node also yields empty.
    return {};
}
