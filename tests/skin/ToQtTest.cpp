#include "skin/ToQt.h"

#include <gtest/gtest.h>

TEST(ToQt, CarriageReturnsAreDropped)
{
    EXPECT_EQ(toQtText(u"Tip:Right of mouse\r\nrecord list."), QStringLiteral("Tip:Right of mouse\nrecord list."));
}
