/*
 * Checks how USB ids are read. UsbIds::parse takes exactly four hex digits, a colon and four more.
 * UsbIds::keyboard uses the id in the environment variable when it parses, and otherwise the
 * built-in pair together with a warning that quotes the bad value.
 */
#include "hidprotocol/UsbIds.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(UsbIds, ParsesFourHexDigitsEach)
{
    struct Case {
        const char* text;
        std::optional<UsbId> id;
    };
    // Both letter cases are accepted. Three or five digits, another separator, a non-hex digit, a
    // leading sign or space, and empty text are all refused.
    const Case cases[] = {
        {"1209:0001", UsbId{0x1209, 0x0001}}, {"FFFF:abcd", UsbId{0xFFFF, 0xABCD}}, {"1209:001", std::nullopt},
        {"12090:0001", std::nullopt},         {"1209-0001", std::nullopt},          {"12g9:0001", std::nullopt},
        {"+209:0001", std::nullopt},          {" 1209:0001", std::nullopt},         {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UsbIds::parse(c.text), c.id) << c.text;
}

// The variable is the process's own; the test puts it back as it found it.
class UsbIdsVariable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prior value is saved so that TearDown can restore it, or unset the variable if there
        // was none.
        if (const char* old = std::getenv(UsbIds::kVariable)) old_ = old;
    }
    void TearDown() override
    {
        if (old_)
            ::setenv(UsbIds::kVariable, old_->c_str(), 1);
        else
            ::unsetenv(UsbIds::kVariable);
    }
    std::optional<std::string> old_;
};

TEST_F(UsbIdsVariable, OverridesTheBuiltInPairAndABadValueIsNamed)
{
    ::unsetenv(UsbIds::kVariable);
    EXPECT_EQ(UsbIds::keyboard(), UsbIds::kKeyboard);

    ::setenv(UsbIds::kVariable, "16c0:05df", 1);
    std::string warning;
    EXPECT_EQ(UsbIds::keyboard(&warning), (UsbId{0x16C0, 0x05DF}));
    // A value that parses leaves the warning empty.
    EXPECT_EQ(warning, "");

    ::setenv(UsbIds::kVariable, "keyboard", 1);
    // Unparsable text falls back to kKeyboard.
    EXPECT_EQ(UsbIds::keyboard(&warning), UsbIds::kKeyboard);
    EXPECT_EQ(warning, "VORNICTAMSK_USB_ID=\"keyboard\" is not vvvv:pppp in hexadecimal; using 1209:0001");
}

}  // namespace
