/*
 * Tests KeyStateTracker, which keeps a 16-bit state per key code in the range 0 to 255. The high
 * bit marks the key as down, and bit 0 is a toggle that flips once for each press from the up
 * state. Codes outside the table are ignored.
 */
#include "platform/KeyStateTracker.h"

#include <gtest/gtest.h>

namespace {

// Casting 0x8000 to int16_t gives -32768, so kDown | 1 is -32767, the same value as a
// sign-extended state with both bits set.
constexpr int kDown = static_cast<std::int16_t>(0x8000);

TEST(KeyStateTrackerTest, PressSetsTheDownBitAndFlipsTheToggleOncePerPress)
{
    KeyStateTracker keys;
    EXPECT_EQ(keys.state(160), 0);
    keys.press(160);
    EXPECT_EQ(keys.state(160), kDown | 1);
    EXPECT_LT(keys.state(160), 0) << "a 16-bit state widened with its sign";
    // The key is already down, so the toggle does not flip again and the state stays kDown | 1.
    keys.press(160);  // a repeat, or the same event seen twice
    EXPECT_EQ(keys.state(160), kDown | 1);
    keys.release(160);
    EXPECT_EQ(keys.state(160), 1);
    keys.release(160);
    EXPECT_EQ(keys.state(160), 1);
    keys.press(160);
    keys.release(160);
    // The second full press and release flips the toggle back from 1 to 0.
    EXPECT_EQ(keys.state(160), 0);
    EXPECT_FALSE(keys.isDown(160));
    EXPECT_EQ(keys.state(161), 0) << "the other side is untouched";
}

TEST(KeyStateTrackerTest, ReleaseAllLiftsEveryKeyAndKeepsTheToggles)
{
    KeyStateTracker keys;
    keys.press(160);
    keys.press(20);
    keys.release(20);
    keys.press(20);
    // releaseAll clears only the down bits. Key 160 keeps toggle 1, and key 20, pressed twice,
    // keeps toggle 0.
    keys.releaseAll();
    EXPECT_EQ(keys.state(160), 1);
    EXPECT_EQ(keys.state(20), 0);
    EXPECT_FALSE(keys.isDown(160));
}

TEST(KeyStateTrackerTest, CodesOutsideTheTableAreNeitherStoredNorDown)
{
    KeyStateTracker keys;
    // -1 and codes from 256 up are dropped without being stored. 255 is the last code that is
    // stored.
    for (int vk : {-1, 256, 100000}) {
        keys.press(vk);
        EXPECT_EQ(keys.state(vk), 0) << vk;
    }
    keys.press(255);
    EXPECT_TRUE(keys.isDown(255));
}

}  // namespace
