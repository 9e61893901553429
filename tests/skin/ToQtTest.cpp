#include "skin/ToQt.h"

#include <gtest/gtest.h>

TEST(ToQt, CarriageReturnsAreDropped)
{
    EXPECT_EQ(toQtText(u"Tip:Right of mouse\r\nrecord list."), QStringLiteral("Tip:Right of mouse\nrecord list."));
}

// Red first: the value keeps red in its low byte, so a swapped shift would show here.
TEST(ToQt, ColoursKeepTheirChannels)
{
    const ColorRef accent = RGB(255, 111, 0);
    EXPECT_EQ(toQColor(accent), QColor(255, 111, 0));
    EXPECT_EQ(toCssRgb(accent), QStringLiteral("rgb(255, 111, 0)"));
    EXPECT_EQ(toCssRgb(RGB(1, 2, 3)), QStringLiteral("rgb(1, 2, 3)"));
}
