// VORNICTAMSK_DEVICE chooses the keyboard: a name, or "auto" for a real keyboard when one is
// plugged in. The IDs are set to a pair no keyboard has, so a keyboard on the test machine
// never decides the outcome.
#include "device/CZelkHWI.h"
#include "device/KeyboardDriverFactory.h"
#include "hidprotocol/UsbIds.h"
#include "tests/device/ScopedEnv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(KeyboardDriverSetting, NamesADriverOrFallsBackToTheSimulatedKeyboardWithoutOne)
{
    const ScopedEnv noKeyboardHasThese(UsbIds::kVariable, "1209:0fff");
    struct Case {
        std::string setting;
        std::string driver;
        std::string kind;
        std::string warning;
    };
    const Case cases[] = {
        {"simulated", "simulated", "simulated", ""},
        {"hid", "hid", "real", ""},
        {"auto", "simulated", "simulated", ""},
        {"", "simulated", "simulated", ""},
        {"HID", "simulated", "simulated",
         "VORNICTAMSK_DEVICE=\"HID\" names no keyboard driver (simulated, hid, auto); using auto"},
    };
    for (const Case& c : cases) {
        std::string warning;
        const auto driver = KeyboardDriverFactory::createForSetting(c.setting, &warning);
        ASSERT_NE(driver, nullptr) << c.setting;
        EXPECT_EQ(driver->info().name, c.driver) << c.setting;
        EXPECT_EQ(driver->info().kindName(), c.kind) << c.setting;
        EXPECT_EQ(warning, c.warning) << c.setting;
    }
}

TEST(KeyboardDriverSetting, TheLibraryTakesItFromTheEnvironmentAtItsFirstCall)
{
    const ScopedEnv noKeyboardHasThese(UsbIds::kVariable, "1209:0fff");
    const ScopedEnv setting(KeyboardDriverFactory::kVariable, "hid");
    CZelkHWI device;
    const KeyboardDriverInfo info = device.driverInfo();
    EXPECT_EQ(info.name, "hid");
    EXPECT_EQ(info.vendorId, 0x1209);
    EXPECT_EQ(info.productId, 0x0fff);
    EXPECT_EQ(info.unreachable, "the keyboard is not connected");
    EXPECT_FALSE(device.__createDev());
    EXPECT_EQ(device.lastError(), "the keyboard is not connected");
    EXPECT_FALSE(device.DetectDevice());
}

}  // namespace
