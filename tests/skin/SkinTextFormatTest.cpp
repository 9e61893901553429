/*
 * Checks that converting skin text for Qt drops carriage returns, so a CRLF line end becomes a
 * plain newline.
 */
#include "skin/SkinTextFormat.h"

#include <QString>

#include <gtest/gtest.h>

TEST(SkinTextFormat, CarriageReturnsAreDropped)
{
    EXPECT_EQ(SkinTextFormat::toQtText(u"Tip:Right of mouse\r\nrecord list."),
              QStringLiteral("Tip:Right of mouse\nrecord list."));
}
