// The key mapping window's record table: positions, ids and settings as laid out,
// checked at the records every page and the faces depend on.
#include "windowtables/KeyMapTable.h"

#include "windowtables/KeyMapPages.h"
#include "windowtables/SkinTextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Every test reads the same table through this one accessor.
const std::vector<SkinButton>& table() { return KeyMapTable::records(); }

TEST(KeyMapTable, RecordsSitAtTheirPositions)
{
    struct Case {
        int position;
        int id;
        bool label;
    };
    // Sampled positions with their expected id and kind; {11, 36, true} and {21, 36, true} show
    // two labels at different places sharing id 36.
    const Case cases[] = {
        {0, 87, false},    {1, 88, false},   {2, 89, false},    {3, 90, false},    {9, 96, false},    {10, 97, false},
        {11, 36, true},    {14, 39, true},   {21, 36, true},    {22, 101, false},  {25, 104, false},  {28, 107, false},
        {34, 126, false},  {40, 146, false}, {48, 158, true},   {52, 162, true},   {53, 201, false},  {57, 207, false},
        {69, 229, false},  {78, 249, false}, {85, 269, true},   {92, 262, true},   {93, 301, false},  {94, 302, false},
        {105, 329, false}, {121, 358, true}, {122, 401, false}, {139, 418, false}, {141, 452, true},  {142, 502, false},
        {151, 511, false}, {161, 561, true}, {163, 602, false}, {171, 613, false}, {184, 628, false}, {186, 652, true},
        {187, 701, false}, {192, 753, true},
    };
    // 202 records, so the valid positions run from 0 to 201.
    ASSERT_EQ(table().size(), 202u);
    for (const Case& c : cases) {
        const SkinButton& b = table()[static_cast<std::size_t>(c.position)];
        EXPECT_EQ(b.id, c.id) << c.position;
        EXPECT_EQ(b.isLabel, c.label) << c.position;
    }
}

TEST(KeyMapTable, OnlyTheReservedSlotsAreEmpty)
{
    std::set<int> empty;
    for (std::size_t i = 0; i < table().size(); ++i)
        if (table()[i].id <= 0) empty.insert(static_cast<int>(i));
    // Nine reserved slots end the table, at 193 to 201, and four more sit between 162 and 168.
    EXPECT_EQ(empty, (std::set<int>{162, 164, 167, 168, 193, 194, 195, 196, 197, 198, 199, 200, 201}));
}

TEST(KeyMapTable, ListRowsAndRecordLabelsCarryTheirSettings)
{
    // The list rows and record labels all show their caption in font 11; only 141 is centred, the
    // rest are left aligned.
    for (int id : {121, 126, 141, 221, 249, 321, 349}) {
        const auto it = std::find_if(table().begin(), table().end(), [id](const SkinButton& b) { return b.id == id; });
        ASSERT_NE(it, table().end());
        EXPECT_TRUE(it->showCaption) << id;
        EXPECT_EQ(it->fontIndex, 11) << id;
        EXPECT_EQ(it->textFormat, id == 141 ? SkinTextFormat::Center : SkinTextFormat::Left) << id;
    }
    // Four labels share the same hidden green caption.
    for (int id : {155, 160, 268, 353}) {
        const auto it = std::find_if(table().begin(), table().end(), [id](const SkinButton& b) { return b.id == id; });
        ASSERT_NE(it, table().end()) << id;
        EXPECT_FALSE(it->captionVisible) << id;
        EXPECT_EQ(it->textColor, RGB(0, 255, 0)) << id;
        EXPECT_EQ(it->caption("en-US"), u"Stop Rec") << id;
    }
    EXPECT_TRUE(table()[22].checked) << "Uniques starts checked";
    EXPECT_EQ(table()[41].checkedTextColor, RGB(0, 255, 0));
    EXPECT_EQ(table()[85].textFormat, SkinTextFormat::VCenter);
    // The English caption breaks before its last line at code unit 51, so its first part holds 51
    // code units.
    EXPECT_EQ(table()[85].caption("en-US").find(u"\r\nrecord list."), 51u);
}

TEST(KeyMapTable, EveryChoiceHasItsValueAndTipsOnlyWherePagesShowThem)
{
    struct Case {
        KeyMapPageId page;
        std::size_t count;
        int firstValue;
        int lastValue;
    };
    // firstValue and lastValue belong to the first and last choice in table order, not the
    // smallest and largest: the Function page runs from 150 to 148.
    const Case cases[] = {{KeyMapPageId::Multimedia, 18, 115, 117},
                          {KeyMapPageId::Mouse, 10, 126, 199},
                          {KeyMapPageId::Function, 19, 150, 148},
                          {KeyMapPageId::Power, 3, 75, 77}};
    for (const Case& c : cases) {
        const KeyMapChoiceRange& range = KeyMapPages::of(c.page).choices;
        std::vector<const SkinButton*> choices;
        // A page's choices are the records whose id its range holds, kept in table order.
        for (const SkinButton& b : table())
            if (range.holds(b.id)) choices.push_back(&b);
        ASSERT_EQ(choices.size(), c.count) << c.page;
        EXPECT_EQ(choices.front()->value, c.firstValue) << c.page;
        EXPECT_EQ(choices.back()->value, c.lastValue) << c.page;
        for (const SkinButton* b : choices) {
            EXPECT_FALSE(b->isLabel) << b->id;
            // A range with tips gives every choice a tip in both languages; a range without tips
            // gives none in either.
            EXPECT_EQ(b->tip("en-US").empty(), !range.hasTips) << b->id;
            EXPECT_EQ(b->tip("zh-CN").empty(), !range.hasTips) << b->id;
        }
    }
}

}  // namespace
