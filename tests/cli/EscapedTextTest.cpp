#include "cli/EscapedText.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapedText, EscapesWhatWouldBreakTheLineSteerTheTerminalOrTurnTheText)
{
    struct Case {
        std::u16string_view text;
        std::string shown;
    };
    // Each row pairs input code units with the expected output bytes. U+0080 to U+009F are
    // escaped, but U+00A0 just past that range, and U+200D and U+2070 beside the escaped ranges,
    // pass through as UTF-8.
    const Case cases[] = {
        {u"plain 配置 \\ & \"quoted\" 😀", "plain \xE9\x85\x8D\xE7\xBD\xAE \\ & \"quoted\" \xF0\x9F\x98\x80"},
        {u"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::u16string_view(u"\0\x01\x1b[31m\x1f\x7f", 9), "\\x00\\x01\\x1B[31m\\x1F\\x7F"},
        {u"\u0080\u0085\u009b\u009f\u00a0", "\\u0080\\u0085\\u009B\\u009F\xC2\xA0"},
        {u"\u2028\u2029", "\\u2028\\u2029"},
        {u"\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069",
         "\\u061C\\u200E\\u200F\\u202A\\u202B\\u202C\\u202D\\u202E\\u2066\\u2067\\u2068\\u2069"},
        {u"\u200d\u2070", "\xE2\x80\x8D\xE2\x81\xB0"},  // neighbours of the controls stay
        {std::u16string_view(u"\xd800x\xdc00", 3), "\\uD800x\\uDC00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapedText::fromUtf16(c.text), c.shown);
        // The same characters given as UTF-8 bytes (a lone surrogate has no UTF-8 form).
        if (c.text.find(u'\xd800') == std::u16string_view::npos) {
            std::string bytes;
            // Re-encodes the UTF-16 case as UTF-8 by hand so fromBytes sees the same characters.
            // Only the lone-surrogate case contains 0xD800, so that check skips exactly that row.
            for (std::size_t i = 0; i < c.text.size(); ++i) {
                char32_t ch = c.text[i];
                // A high surrogate is joined with the next unit. For the pair D83D DE00: (0xD83D -
                // 0xD800) << 10 = 0xF400, and 0x10000 + 0xF400 + (0xDE00 - 0xDC00) = 0x1F600.
                if (ch >= 0xD800 && ch <= 0xDBFF) ch = 0x10000 + ((ch - 0xD800) << 10) + (c.text[++i] - 0xDC00);
                // UTF-8 lengths: one byte below 0x80, two below 0x800, three below 0x10000 and
                // four above. Each continuation byte carries six bits under a 10 prefix.
                if (ch < 0x80) {
                    bytes += static_cast<char>(ch);
                } else if (ch < 0x800) {
                    bytes += static_cast<char>(0xC0 | (ch >> 6));
                    bytes += static_cast<char>(0x80 | (ch & 0x3F));
                } else if (ch < 0x10000) {
                    bytes += static_cast<char>(0xE0 | (ch >> 12));
                    bytes += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
                    bytes += static_cast<char>(0x80 | (ch & 0x3F));
                } else {
                    bytes += static_cast<char>(0xF0 | (ch >> 18));
                    bytes += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
                    bytes += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
                    bytes += static_cast<char>(0x80 | (ch & 0x3F));
                }
            }
            EXPECT_EQ(EscapedText::fromBytes(bytes), c.shown);
        }
    }
}

TEST(EscapedText, BytesThatAreNotUtf8AreShownByValue)
{
    EXPECT_EQ(EscapedText::fromBytes("bad\xFFname"), "bad\\xFFname");
    EXPECT_EQ(EscapedText::fromBytes("\xC3"), "\\xC3");                    // cut short
    EXPECT_EQ(EscapedText::fromBytes("\xC0\xAF"), "\\xC0\\xAF");           // overlong "/"
    EXPECT_EQ(EscapedText::fromBytes("\xED\xA0\x80"), "\\xED\\xA0\\x80");  // a surrogate
    EXPECT_EQ(EscapedText::fromBytes("\xE2\x80\xAE"), "\\u202E");          // valid, but a control
}

}  // namespace
