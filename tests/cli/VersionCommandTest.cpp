/*
 * Runs the version command through runCli, with a device built on SimulatedDevice in a fresh temp
 * folder, one parameterised case per setup. Each case's setUp changes the simulated keyboard
 * before the run. Its expected output and error may contain <state>, which the test swaps for the
 * state file's path in that folder before comparing.
 */
#include "cli/VersionCommand.h"

#include "cli/CliTool.h"
#include "device/CZelkHWI.h"
#include "device/SimulatedKeyboard.h"
#include "tests/device/SimulatedDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

struct VersionCase {
    const char* name;
    std::function<void(SimulatedKeyboard&)> setUp;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
};

// Gives gtest the case's name to print when a case fails, instead of a dump of its bytes.
void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

class VersionCommandTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionCommandTest, PrintsTheKeyboardsVersion)
{
    TempDir dir;
    SimulatedDevice simulated(dir / "keyboard.state");
    CZelkHWI& device = simulated.device;
    GetParam().setUp(simulated.driver);

    std::vector<std::string> args = {"version"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCli(args, out, err, device), GetParam().status);
    std::string expectedOut = GetParam().out;
    // 7 is the length of "<state>". Only its first occurrence is replaced.
    if (const std::size_t at = expectedOut.find("<state>"); at != std::string::npos)
        expectedOut.replace(at, 7, (dir / "keyboard.state").string());
    EXPECT_EQ(out.str(), expectedOut);
    std::string expectedErr = GetParam().err;
    if (const std::size_t at = expectedErr.find("<state>"); at != std::string::npos)
        expectedErr.replace(at, 7, (dir / "keyboard.state").string());
    EXPECT_EQ(err.str(), expectedErr);
}

void writeFirmware(SimulatedKeyboard& keyboard)
{
    // Writes the image straight to the keyboard, bypassing the CLI. The version command should
    // then report the text after the prefix.
    const std::string image = "VT-FIRMWARE-VERSION:VT87 V2.3.4";
    ASSERT_TRUE(
        keyboard.WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(image.data()), image.size(), 0));
}

// The MemoryIsNoFile case creates a folder where the state file belongs, so reading it fails as
// not a regular file. The final lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCommandTest,
    testing::Values(
        VersionCase{
            "FreshKeyboard", [](SimulatedKeyboard&) {}, {}, 0, "VT87 V1.0.4\nsimulated keyboard: <state>\n", ""},
        VersionCase{"AfterFirmwareUpdate", writeFirmware, {}, 0, "VT87 V2.3.4\nsimulated keyboard: <state>\n", ""},
        VersionCase{"NotConnected",
                    [](SimulatedKeyboard& k) { k.faults().setConnected(false); },
                    {},
                    1,
                    "",
                    "Keyboard is not connected\n"},
        VersionCase{"ReadFails",
                    [](SimulatedKeyboard& k) { k.faults().failCall(DeviceCall::ReadKeyboardVersion); },
                    {},
                    1,
                    "",
                    "Failed on reading keyboard version infomation: ReadKeyboardVersion failed (simulated fault)\n"},
        VersionCase{"MemoryIsNoFile",
                    [](SimulatedKeyboard& k) { std::filesystem::create_directory(k.statePath()); },
                    {},
                    1,
                    "",
                    "Failed on reading keyboard version infomation: the simulated keyboard's state file "
                    "\"<state>\" is not a regular file\n"},
        VersionCase{"ExtraArgument",
                    [](SimulatedKeyboard&) {},
                    {"now"},
                    1,
                    "",
                    "Unexpected argument \"now\" (see vornictamsk-cli version --help)\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
