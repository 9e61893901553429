/*
 * Checks that WindowRegistry gives each added receiver a nonzero handle, never hands a removed
 * handle out again, and finds nothing for removed or unknown handles.
 */
#include "platform/WindowRegistry.h"

#include "platform/WindowMessageReceiver.h"

#include <gtest/gtest.h>

namespace {
// A receiver that ignores every message, which is all it takes to be registered.
struct Window final : WindowMessageReceiver {
    void onWindowMessage(unsigned, std::uintptr_t, std::intptr_t) override {}
};
}  // namespace

TEST(WindowRegistry, HandlesAreNeverZeroAndNeverReused)
{
    Window a;
    Window b;
    const WindowHandle first = WindowRegistry::add(&a);
    // Removing before the second add gives the registry the chance to reuse the number, which it
    // must not take.
    WindowRegistry::remove(first);
    const WindowHandle second = WindowRegistry::add(&b);

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(WindowRegistry::find(first), nullptr);  // the old number does not reach the new window
    EXPECT_EQ(WindowRegistry::find(second), &b);
    WindowRegistry::remove(second);
}

TEST(WindowRegistry, UnknownNumbersFindNothing)
{
    EXPECT_EQ(WindowRegistry::find(0), nullptr);
    EXPECT_EQ(WindowRegistry::find(~WindowHandle(0)), nullptr);
}
