// The main window's table: function buttons, keys and labels as the window and the skin
// generator read them.
#include "windowtables/MainWindowLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace MainWindowId;

// Takes the language as a C string, the form these tests pass it in.
std::u16string caption(const SkinButton& b, const char* language) { return b.caption(language); }

}  // namespace

TEST(MainWindowLayout, FunctionButtonsComeFirstInTheirOrder)
{
    // The twelve function buttons fill positions 0 to 11 in this order.
    const int ids[] = {Language, Help, Hide, Exit, Save, Open, Clear, WriteKeys, Backlight, ReadAll, Firmware, Layer};
    const auto& table = MainWindowLayout::records();
    // 109 records: 12 function buttons, then 87 keys at positions 12 to 98, then 10 labels at 99
    // to 108.
    ASSERT_EQ(table.size(), 109u);
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(table[i].id, ids[i]) << i;
        EXPECT_FALSE(table[i].isLabel) << i;
        EXPECT_FALSE(table[i].checked) << i;
        EXPECT_EQ(table[i].keyIndex, -1) << i;
        EXPECT_TRUE(table[i].captions.empty()) << i;
    }
}

TEST(MainWindowLayout, EveryKeyOnceWithItsIdAndItsLegend)
{
    const auto& table = MainWindowLayout::records();
    const auto keys = MainWindowLayout::keys();
    ASSERT_EQ(keys.size(), 87u);
    std::set<int> seen;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Key i sits at position 12 + i, and its id is 99 + keyIndex, so key 1 has id 100 and key
        // 87 has id 186.
        const SkinButton& b = table[12 + i];
        EXPECT_EQ(b.keyIndex, keys[i].keyIndex) << i;
        EXPECT_EQ(b.id, 99 + keys[i].keyIndex) << i;
        EXPECT_EQ(b.rect, keys[i].rect) << i;
        EXPECT_FALSE(b.isLabel) << i;
        EXPECT_NE(std::u16string(keys[i].legend), u"") << i;
        seen.insert(keys[i].keyIndex);
    }
    // 87 distinct indices with the smallest 1 and the largest 87 means each key index from 1 to 87
    // appears exactly once.
    EXPECT_EQ(seen.size(), 87u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 87);
}

TEST(MainWindowLayout, TenLabelsLastWithBothCaptionsAndGreenLayerLabels)
{
    struct Label {
        int id;
        std::u16string chinese;
        std::u16string english;
        bool green;
    };
    // The language label's captions are crossed: its Chinese caption reads English and its English
    // caption reads the Chinese name.
    const Label labels[] = {
        {65, u"English", u"简体中文", false},   {70, u"保存配置", u"Save", false},
        {71, u"打开配置", u"Open", false},      {72, u"清空配置", u"Clear", false},
        {73, u"写入按键", u"WriteKeys", false}, {74, u"设置背光", u"LightSet", false},
        {75, u"读取配置", u"ReadAll", false},   {76, u"固件升级", u"Update", false},
        {77, u"上档键", u"LevelUp", true},      {78, u"下档键", u"LevelDn", true},
    };
    const auto& table = MainWindowLayout::records();
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        // The ten labels take the last positions, 99 to 108, in this order.
        const SkinButton& b = table[99 + i];
        const Label& l = labels[i];
        EXPECT_EQ(b.id, l.id) << i;
        EXPECT_TRUE(b.isLabel) << l.id;
        EXPECT_EQ(caption(b, "zh-CN"), l.chinese) << l.id;
        EXPECT_EQ(caption(b, "en-US"), l.english) << l.id;
        EXPECT_EQ(b.fontIndex, 13) << l.id;
        EXPECT_EQ(b.textColor, RGB(200, 200, 200)) << l.id;
        // Only the two layer labels, 77 and 78, turn green when checked; the rest keep their
        // normal grey.
        EXPECT_EQ(b.checkedTextColor, l.green ? RGB(0, 255, 0) : RGB(200, 200, 200)) << l.id;
    }
}
