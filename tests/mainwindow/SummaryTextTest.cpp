/*
 * Checks SummaryText, which builds the main window's text for one key of a KeyboardProfile. The
 * text is a title line with the version, then one line for layer 0 (labelled L1) and one for layer
 * 1 (labelled L2), each giving a kind name and the assignment's text, joined by "\r\n" pairs.
 * Which language is used comes from the profile's language field. The table walks through unset,
 * single-key, mouse, macro, combo and unknown kinds in both languages. Keys the profile does not
 * hold give the title alone.
 */
#include "mainwindow/SummaryText.h"

#include "profile/KeyboardProfile.h"
#include "tests/support/ActionListBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each case gets a fresh profile, so one case's assignments and its switch to Chinese cannot leak
// into the next. The catalogue is set up before the reset.
std::unique_ptr<KeyboardProfile> startedProfile()
{
    auto profile = std::make_unique<KeyboardProfile>();
    profile->initCatalogue();
    profile->resetProfile();
    return profile;
}

}  // namespace

TEST(SummaryText, TitleInEachLanguage)
{
    EXPECT_EQ(SummaryText::title("en-US"), u"Vornic Tamsk Programming Software [Ver 1.0.4]");
    EXPECT_EQ(SummaryText::title("zh-CN"), u"Vornic Tamsk 编程软件 [版本 1.0.4]");
}

TEST(SummaryText, BothLayersWithKindNameAndAssignmentText)
{
    // Each case holds the kind, code and action lines for both layers of key 43, plus the full
    // expected text in each language.
    struct Case {
        const char* name;
        int upperKind;
        int upperCode;
        std::vector<std::u16string> upperLines;
        int lowerKind;
        int lowerCode;
        std::vector<std::u16string> lowerLines;
        std::u16string english;
        std::u16string chinese;
    };
    // In "macro and combo" the macro lines "A Down", "<50 ms>", "A UP" become "A,50,A": key names,
    // with each delay as its bare number. The combo lines "Left CTRL" and "V" are joined with " |
    // ". Code 43 reads "A" and code 199 reads "Left Double Click", even in Chinese. The "Not set"
    // and unknown-kind lines keep a trailing space before "\r\n".
    const Case cases[] = {
        {"not set",
         0,
         43,
         {},
         0,
         43,
         {},
         u"Vornic Tamsk Programming Software [Ver 1.0.4]\r\n\r\nKey settings L1：Not set \r\n\r\nKey settings L2：Not "
         u"set \r\n",
         u"Vornic Tamsk 编程软件 [版本 1.0.4]\r\n\r\n上档键：未设置 \r\n\r\n下档键：未设置 \r\n"},
        {"single and mouse",
         1,
         43,
         {},
         6,
         199,
         {},
         u"Vornic Tamsk Programming Software [Ver 1.0.4]\r\n\r\nKey settings L1：Single A\r\n\r\n"
         u"Key settings L2：Mouse Left Double Click\r\n",
         u"Vornic Tamsk 编程软件 [版本 1.0.4]\r\n\r\n上档键：单键 A\r\n\r\n下档键：鼠标键 Left Double Click\r\n"},
        {"macro and combo",
         3,
         0,
         {u"A Down", u"<50 ms>", u"A UP"},
         2,
         0,
         {u"Left CTRL", u"V"},
         u"Vornic Tamsk Programming Software [Ver 1.0.4]\r\n\r\nKey settings L1：Macro A,50,A\r\n\r\n"
         u"Key settings L2：Combo Left CTRL | V\r\n",
         u"Vornic Tamsk 编程软件 [版本 1.0.4]\r\n\r\n上档键：宏键 A,50,A\r\n\r\n下档键：组合键 Left CTRL | V\r\n"},
        // Only a profile file brings a kind outside 0..8: no name, no text.
        {"unknown kind",
         9,
         43,
         {},
         -1,
         43,
         {},
         u"Vornic Tamsk Programming Software [Ver 1.0.4]\r\n\r\nKey settings L1： \r\n\r\nKey settings L2： \r\n",
         u"Vornic Tamsk 编程软件 [版本 1.0.4]\r\n\r\n上档键： \r\n\r\n下档键： \r\n"},
    };
    for (const Case& c : cases) {
        auto profile = startedProfile();
        KeyAssignment& upper = profile->assignment(43, 0);
        upper.kind = c.upperKind;
        upper.code = c.upperCode;
        upper.actions = listOf(c.upperLines);
        KeyAssignment& lower = profile->assignment(43, 1);
        lower.kind = c.lowerKind;
        lower.code = c.lowerCode;
        lower.actions = listOf(c.lowerLines);

        EXPECT_EQ(SummaryText::forKey(*profile, 43), c.english) << c.name;
        // The language is switched on the same assignments, so only the wording and labels change
        // between the two checks.
        profile->language = "zh-CN";
        EXPECT_EQ(SummaryText::forKey(*profile, 43), c.chinese) << c.name;
    }
}

TEST(SummaryText, NoKeyGivesTheTitleOnly)
{
    auto profile = startedProfile();
    // Keys -1, 88 and 1000 all give exactly the English title with no layer lines, because a fresh
    // profile is in English.
    for (int key : {-1, 88, 1000}) EXPECT_EQ(SummaryText::forKey(*profile, key), SummaryText::title("en-US")) << key;
}
