#include "usbhid/HidHotplugMonitor.h"

#include <gtest/gtest.h>

namespace {

TEST(HidHotplugMonitor, TellsOurKeyboardByItsHidId)
{
    const UsbId id{0x1209, 0x0001};
    struct Case {
        const char* hidId;
        bool ours;
    };
    const Case cases[] = {
        {"0003:00001209:00000001", true},
        {"0003:1209:0001", true},
        {"0003:00001209:00000002", false},  // another product of the vendor
        {"0003:00001208:00000001", false},
        {"0005:00001209:00000001", false},  // Bluetooth
        {"0003:00001209", false},
        {"0003:00001209:0000000g", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HidHotplugMonitor::matchesHidId(c.hidId, id), c.ours) << c.hidId;
}

TEST(HidHotplugMonitor, StartsAndStopsWhereverItRuns)
{
    // Containers may have no udev; either way the monitor says so or runs, and stops cleanly.
    int calls = 0;
    HidHotplugMonitor monitor({0x1209, 0x0001}, [&](bool, const std::string&) { ++calls; });
    std::string error;
    if (!monitor.start(error)) {
        EXPECT_EQ(error, "the system's device events can't be had (no udev)");
    }
    monitor.stop();
    EXPECT_EQ(calls, 0);
}

}  // namespace
