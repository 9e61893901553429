/*
 * Checks that ProfileDocumentSize::of predicts the exact text length and element count that
 * ProfileDocumentWriter::write produces, for profiles shaped in several ways. Each case starts
 * from startedProfile, applies its shaping lambda, writes the profile into a fresh XmlDocument and
 * compares both figures against the document. Between them the cases cover escaping, non-ASCII
 * text, numbers of every width, nesting and long lists.
 */
#include "profilefile/ProfileDocumentSize.h"

#include "profilefile/ProfileDocumentWriter.h"
#include "tests/profile/ProfileTestSupport.h"
#include "tests/profilefile/ProfileFileTestSupport.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The size must be exactly what the writer builds: too little and the text is copied as it
// grows, too much and memory is wasted.
TEST(ProfileDocumentSize, CountsExactlyWhatTheWriterBuilds)
{
    // A named change to make to a fresh profile before it is measured; the name labels any
    // failure.
    struct Case {
        const char* name;
        std::function<void(KeyboardProfile&)> shape;
    };
    const Case cases[] = {
        {"fresh", [](KeyboardProfile&) {}},
        {"macro collection entry",
         [](KeyboardProfile& p) {
             ActionList::selectOrAddDefault(p.predefinedMacro, listOf({u"A Down", u"<50 ms>", u"A UP"}));
         }},
        {"texts that need escaping",
         [](KeyboardProfile& p) {
             // Markup characters, quotes, an entity-like text and an empty line: the size must
             // count the escaped form that is written, not the raw characters.
             p.predefinedCombo = listOf({u"a & b", u"\"quoted\" 'too'", u"<>", u"&amp;", u""}, 6);
             // Non-ASCII text, including a character outside the Basic Multilingual Plane that
             // takes two UTF-16 units, so the length must be counted in the same units GetText
             // returns.
             p.assignment(3, 1).actions = listOf({u"\u4E2D\u6587", u"\U0001F600 smile", u"\xE9t\xE9"});
         }},
        {"numbers of every length and sign",
         [](KeyboardProfile& p) {
             // The int extremes give the longest decimal forms, both with and without a minus
             // sign.
             p.keyLights[1] = {INT_MIN, INT_MAX, -1};
             p.keyLights[87] = {255, 10, 9};
             p.assignment(9, 0) = {42, -3, {}};
             p.assignment(87, 1) = {8, INT_MIN, {}};
             ActionList& list = p.assignment(1, 0).actions;
             list = listOf({u"x"}, -100);
             list.ViewStartAt = 1000000;
             list.CursorPos = -7;
             list.Cycles = 0;
             list.IsAutoInterval = true;
             list.Delay = INT_MAX;
             list.PlayMode = 2;
         }},
        {"lists nested three deep",
         [](KeyboardProfile& p) {
             ActionList inner = listOf({u"deep", u"deeper"});
             ActionList middle = listOf({u"m"});
             middle.storeChild(0, inner);
             p.predefinedEmulation = listOf({u"entry"});
             p.predefinedEmulation.storeChild(0, middle);
         }},
        {"long lists",
         [](KeyboardProfile& p) {
             std::vector<std::u16string> lines;
             // 1200 lines alternate between two texts, and 38 entries each get a copy, so the
             // counted total runs large.
             for (int i = 0; i < 1200; ++i)
                 lines.push_back(i % 2 ? u"<" + widen(std::to_string(i)) + u" ms>" : u"Left SHIFT Down");
             for (int entry = 2; entry < 40; ++entry)
                 p.assignments[static_cast<std::size_t>(entry)].actions = listOf(lines);
         }},
    };
    for (const Case& c : cases) {
        auto profile = startedProfile();
        c.shape(*profile);
        XmlDocument document;
        ProfileDocumentWriter::write(*profile, document);
        const ProfileDocumentSize size = ProfileDocumentSize::of(*profile);
        // Both sides are measured in UTF-16 code units, because GetText returns a u16string.
        EXPECT_EQ(size.textLength(), document.GetText().size()) << c.name;
        // The test takes nextFree() - 1 as the number of elements the writer created.
        EXPECT_EQ(size.elements(), static_cast<std::size_t>(document.Index().nextFree() - 1)) << c.name;
    }
}

}  // namespace
