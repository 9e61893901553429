/*
 * Builds the summary box's text from the profile: the title in the profile's language and, when
 * the key has an entry, one line per layer giving the assignment's kind name and its description.
 */
#include "mainwindow/SummaryText.h"

#include "profile/KeyboardProfile.h"
#include "windowtables/SkinButton.h"

namespace {

struct Texts {
    const char16_t* title;
    const char16_t* upperLayer;
    const char16_t* lowerLayer;
};

// The colons are full-width in both languages.
constexpr Texts kEnglish{u"Vornic Tamsk Programming Software [Ver 1.0.4]", u"\r\n\r\nKey settings L1：",
                         u"\r\nKey settings L2："};
constexpr Texts kChinese{u"Vornic Tamsk 编程软件 [版本 1.0.4]", u"\r\n\r\n上档键：", u"\r\n下档键："};

// Any language code but LanguageCode::Chinese gets the English texts.
const Texts& textsOf(const std::string& language) { return language == LanguageCode::Chinese ? kChinese : kEnglish; }

std::u16string layerLine(const KeyboardProfile& profile, int keyIndex, int layer)
{
    return profile.kindName(profile.assignment(keyIndex, layer).kind) + u" " +
           profile.describeAssignment(keyIndex, layer) + u"\r\n";
}

}  // namespace

std::u16string SummaryText::title(const std::string& language) { return textsOf(language).title; }

std::u16string SummaryText::forKey(const KeyboardProfile& profile, int keyIndex)
{
    const Texts& texts = textsOf(profile.language);
    // Only layer 0's entry is checked; a key without one gets the bare title and no layer lines.
    if (!KeyboardProfile::hasEntry(keyIndex, 0)) return texts.title;
    // In English this gives "<title>\r\n\r\nKey settings L1：<kind> <text>\r\n\r\nKey settings
    // L2：<kind> <text>\r\n"; the blank lines come from each label's leading "\r\n" after the
    // preceding line's own "\r\n".
    return texts.title + (texts.upperLayer + layerLine(profile, keyIndex, 0)) +
           (texts.lowerLayer + layerLine(profile, keyIndex, 1));
}
