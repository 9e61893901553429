// A real keyboard found but closed to this user is named, with the rule, instead of being
// reported as missing.
#include "cli/CliTool.h"
#include "device/CZelkHWI.h"
#include "tests/device/RecordingDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

TEST(NotConnected, AKeyboardClosedToTheUserIsNamedWithItsNodeAndTheRule)
{
    struct Case {
        const char* what;
        std::string unreachable;
        std::string err;
    };
    const std::string closed =
        "the keyboard is at /dev/recorded, but this user may not open it: install the udev rule "
        "70-vornictamsk.rules into /lib/udev/rules.d/ (see the README, \"Permissions\"), then "
        "plug the keyboard in again";
    const Case cases[] = {
        {"closed", closed, "T" + closed.substr(1) + "\n"},
        {"gone", "the keyboard is not connected", "Keyboard is not connected\n"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"version", "read", "write", "firmware"}) {
            auto driver = std::make_unique<RecordingDriver>();
            driver->failing["__createDev"] = true;
            driver->described.unreachable = c.unreachable;
            CZelkHWI device(std::move(driver));
            std::ostringstream out;
            std::ostringstream err;
            std::vector<std::string> args = {command};
            // read writes the file it names, so it gets one that is never made; the others read theirs.
            const std::string c0 = command;
            if (c0 == "read") args.push_back(::testing::TempDir() + "never-made.pro");
            if (c0 == "write" || c0 == "firmware") args.push_back(VT_SHARED_TEST_DATA "/profiles/handmade.pro");
            EXPECT_EQ(runCli(args, out, err, device), 1) << c.what << ' ' << command;
            EXPECT_EQ(err.str(), c.err) << c.what << ' ' << command;
        }
    }
}

}  // namespace
