// The key table of the backlight windows: every key where the keyboard's rows put it, and room
// for every key's light frame.
#include "windowtables/BacklightKeys.h"

#include "windowtables/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace {

SkinRect framed(const SkinRect& r) { return {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}; }

bool overlap(const SkinRect& a, const SkinRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TEST(BacklightKeysTest, HoldsThe87KeysInKeyIndexOrderWithTheirIds)
{
    const auto keys = BacklightKeys::all();
    ASSERT_EQ(keys.size(), 87u);
    const std::vector<SkinButton> records = BacklightKeys::records();
    ASSERT_EQ(records.size(), 87u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].keyIndex, static_cast<int>(i) + 1);
        EXPECT_FALSE(keys[i].legend.empty()) << i;
        EXPECT_EQ(records[i].id, 100 + static_cast<int>(i));
        EXPECT_EQ(records[i].keyIndex, static_cast<int>(i) + 1);
        EXPECT_EQ(records[i].rect, keys[i].rect);
        EXPECT_FALSE(records[i].isLabel);
        EXPECT_TRUE(BacklightKeys::isKey(records[i]));
    }
}

// The backlight windows draw the same keyboard as the main window, at another size: every two
// keys share a row, and stand left or right of each other, or above or below, alike in both.
TEST(BacklightKeysTest, KeysStandInTheMainWindowsRowsAndOrder)
{
    const auto light = BacklightKeys::all();
    const auto main = MainWindowLayout::keys();
    ASSERT_EQ(light.size(), main.size());
    const auto rectOf = [](const auto& keys, int keyIndex) {
        for (const auto& k : keys)
            if (k.keyIndex == keyIndex) return k.rect;
        return SkinRect{};
    };
    const auto sameRow = [](const SkinRect& a, const SkinRect& b) { return a.top < b.bottom && b.top < a.bottom; };
    for (int a = 1; a <= 87; ++a)
        for (int b = 1; b <= 87; ++b) {
            if (a == b) continue;
            const SkinRect la = rectOf(light, a), lb = rectOf(light, b);
            const SkinRect ma = rectOf(main, a), mb = rectOf(main, b);
            ASSERT_EQ(sameRow(la, lb), sameRow(ma, mb)) << a << " / " << b;
            if (sameRow(ma, mb))
                EXPECT_EQ(la.right <= lb.left, ma.right <= mb.left) << a << " left of " << b;
            else
                EXPECT_EQ(la.bottom <= lb.top, ma.bottom <= mb.top) << a << " above " << b;
        }
}

TEST(BacklightKeysTest, NoKeysFrameCoversAnotherKey)
{
    const auto keys = BacklightKeys::all();
    for (const BacklightKey& a : keys) {
        EXPECT_GT(a.rect.width(), 0);
        for (const BacklightKey& b : keys)
            if (a.keyIndex != b.keyIndex) {
                EXPECT_FALSE(overlap(framed(a.rect), b.rect)) << a.keyIndex << " / " << b.keyIndex;
            }
    }
}

TEST(BacklightKeysTest, OnlyKeyRecordsAreKeys)
{
    SkinButton label = SkinButton::label(150, {0, 0, 10, 10}, u"", u"");  // an id in the key range
    SkinButton close = SkinButton::button(88, {0, 0, 10, 10});
    SkinButton beyond = BacklightKeys::records().front();
    beyond.keyIndex = 88;
    for (const SkinButton& b : {label, close, beyond}) EXPECT_FALSE(BacklightKeys::isKey(b)) << b.id;
}
