#pragma once

#include <string_view>

// How profile files read a number attribute: leading white space skipped, an optional sign,
// then the digits up to the first other character. No digits (and so a missing attribute,
// which reads as empty text) give 0; a value beyond the int range gives the nearest int.
class XmlDocument;

class NumberAttribute {
public:
    static int parse(std::u16string_view text)
    {
        int value = 0;
        return plainDigits(text, value) ? value : parseAny(text);
    }
    // A value as written in the document's text (XmlDocument::GetRawAttributes), references
    // decoded first where it holds any.
    static int ofRawValue(const XmlDocument& document, std::u16string_view raw);

private:
    static constexpr std::size_t kPlainDigits = 9;  // below the int range whatever they are
    static int parseAny(std::u16string_view text);
    // Nearly every value is a few plain digits: those are read at once, anything else by the
    // general rule.
    static bool plainDigits(std::u16string_view text, int& value)
    {
        if (text.empty() || text.size() > kPlainDigits) return false;
        value = 0;
        for (const char16_t c : text) {
            if (c < u'0' || c > u'9') return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    }
};
