/*
 * Checks how the text of the fault variable becomes a FaultSettings value and how a simulated
 * keyboard acts on it. The text is a comma-separated list whose items are trimmed of blanks, with
 * empty items skipped. Each known item sets one field. Any item the parser cannot use is kept,
 * exactly as written, in the ignored list, which the warnings text reports. The environment tests
 * set the variable before the SimulatedDevice is made, because the keyboard reads it only when it
 * is made.
 */
#include "device/FaultSettings.h"

#include "device/CZelkHWI.h"
#include "tests/device/RecordingSink.h"
#include "tests/device/ScopedEnv.h"
#include "tests/device/SimulatedDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

// One table row: name becomes the test's name and its printed form, and text is parsed and
// compared whole with expected.
struct ParseCase {
    const char* name;
    const char* text;
    FaultSettings expected;
};

// Lets googletest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

// Each helper starts from a default FaultSettings, so the expected value differs from the empty
// one in the named field alone.
FaultSettings unplugged()
{
    FaultSettings s;
    s.unplugged = true;
    return s;
}

FaultSettings failing(std::vector<DeviceCall> calls)
{
    FaultSettings s;
    s.failingCalls = std::move(calls);
    return s;
}

FaultSettings disconnectAt(int progress)
{
    FaultSettings s;
    s.disconnectAt = progress;
    return s;
}

// Takes a base value so that a row can expect good items and ignored ones together, as
// MistakeBesideGoodItems expects unplugged plus two ignored items.
FaultSettings ignoring(std::vector<std::string> items, FaultSettings s = {})
{
    s.ignored = std::move(items);
    return s;
}

// The value expected from AllKindsWithBlanks, with one field set by each item kind.
FaultSettings all()
{
    FaultSettings s = unplugged();
    s.failingCalls = {DeviceCall::SetKeyConfiguration};
    s.disconnectAt = 75;
    return s;
}

class FaultSettingsParse : public testing::TestWithParam<ParseCase> {};

// The comparison uses FaultSettings' operator==, so every field must match, including the order of
// failingCalls and ignored.
TEST_P(FaultSettingsParse, ReadsTheItems) { EXPECT_EQ(FaultSettings::parse(GetParam().text), GetParam().expected); }

// The name lambda turns each row's name into its test name, so names must stay unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultSettingsParse,
    testing::Values(ParseCase{"Empty", "", {}}, ParseCase{"OnlyCommasAndBlanks", " , ,\t,", {}},
                    ParseCase{"Unplugged", "unplugged", unplugged()},
                    ParseCase{"FailPrepare", "fail=prepare", failing({DeviceCall::Prepare})},
                    ParseCase{"FailCreateDev", "fail=__createDev", failing({DeviceCall::CreateDev})},
                    ParseCase{"FailTwoCalls", "fail=setKeyConfiguration,fail=WriteFirmwareToKeyboard",
                              failing({DeviceCall::SetKeyConfiguration, DeviceCall::WriteFirmwareToKeyboard})},
                    ParseCase{"DisconnectAtZero", "disconnect-at=0", disconnectAt(0)},
                    ParseCase{"DisconnectAtHalf", "disconnect-at=75", disconnectAt(75)},
                    ParseCase{"DisconnectAtComplete", "disconnect-at=150", disconnectAt(150)},
                    ParseCase{"LastDisconnectWins", "disconnect-at=10,disconnect-at=20", disconnectAt(20)},
                    ParseCase{"AllKindsWithBlanks", " unplugged ,\tfail=setKeyConfiguration , disconnect-at=75 ",
                              all()},
                    ParseCase{"EmptyItemsSkipped", ",,unplugged,,", unplugged()},
                    // Mistakes are kept out, named for the warning, and don't spoil the items beside them.
                    ParseCase{"CallNameIsCaseSensitive", "fail=Prepare", ignoring({"fail=Prepare"})},
                    ParseCase{"UnknownCall", "fail=nonsense", ignoring({"fail=nonsense"})},
                    ParseCase{"CallMissing", "fail=", ignoring({"fail="})},
                    ParseCase{"BlankInsideTheItem", "fail= prepare", ignoring({"fail= prepare"})},
                    ParseCase{"ProgressBeyondComplete", "disconnect-at=151", ignoring({"disconnect-at=151"})},
                    ParseCase{"ProgressNegative", "disconnect-at=-1", ignoring({"disconnect-at=-1"})},
                    ParseCase{"ProgressWithSign", "disconnect-at=+5", ignoring({"disconnect-at=+5"})},
                    ParseCase{"ProgressNotANumber", "disconnect-at=7x", ignoring({"disconnect-at=7x"})},
                    ParseCase{"ProgressHuge", "disconnect-at=99999999999999999999",
                              ignoring({"disconnect-at=99999999999999999999"})},
                    ParseCase{"ProgressMissing", "disconnect-at=", ignoring({"disconnect-at="})},
                    ParseCase{"UnknownWord", "Unplugged", ignoring({"Unplugged"})},
                    ParseCase{"MistakeBesideGoodItems", "unplugged=1,unplugged,bogus",
                              ignoring({"unplugged=1", "bogus"}, unplugged())}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Nothing ignored gives an empty text. The newline inside "fail=x\ny" does not split the item: it
// is written as the escape \x0A, so each ignored item stays on one line of the warning.
TEST(FaultSettings, WarningsNameEachIgnoredItemOnALineOfItsOwn)
{
    EXPECT_EQ(FaultSettings::parse("unplugged").warnings(), "");
    EXPECT_EQ(
        FaultSettings::parse("bogus,fail=x\ny").warnings(),
        "VORNICTAMSK_SIMULATED_FAULTS: ignored \"bogus\" (known: unplugged, fail=<call>, disconnect-at=<0..150>)\n"
        "VORNICTAMSK_SIMULATED_FAULTS: ignored \"fail=x\\x0Ay\" (known: unplugged, fail=<call>, "
        "disconnect-at=<0..150>)\n");
}

// Every name the variable accepts is the name of the call as the library spells it.
TEST(FaultSettings, EveryCallCanBeNamed)
{
    // Entry i is compared with DeviceCall value i, so this list must follow the enumerators'
    // order.
    const std::array<const char*, kDeviceCallCount> names = {"__createDev",
                                                             "DetectDevice",
                                                             "prepare",
                                                             "setKeyConfiguration",
                                                             "writeKeyConfigurationToDev",
                                                             "readKeyDefinationFromDev",
                                                             "getKeyConfiguration",
                                                             "setKeyboardLightArea",
                                                             "readKeyLightFromDev",
                                                             "getKeyboardLightArea",
                                                             "ReadKeyboardVersion",
                                                             "WriteFirmwareToKeyboard"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto call = static_cast<DeviceCall>(i);
        EXPECT_EQ(deviceCallName(call), names[i]);
        // The call is named in the failure message, so a failing row shows which name broke.
        EXPECT_EQ(FaultSettings::parse(std::string("fail=") + names[i]), failing({call})) << names[i];
    }
}

// The keyboard takes the variable as it is when the keyboard is made.
class FaultSettingsFromEnvironment : public testing::Test {
protected:
    // Each test gets a fresh directory for the state file; the sink collects the progress that
    // progressTo reads back.
    TempDir dir;
    RecordingSink sink;
};

TEST_F(FaultSettingsFromEnvironment, UnsetMeansAWorkingKeyboard)
{
    // A nullopt value makes ScopedEnv leave the variable unset until the end of the test.
    const ScopedEnv unset(FaultSettings::kVariable, std::nullopt);
    // The device is made after the variable is set, since the setting is taken only then.
    SimulatedDevice keyboard(dir / "keyboard.state");
    CZelkHWI& device = keyboard.device;
    EXPECT_TRUE(device.__createDev());
    EXPECT_TRUE(device.prepare());
    EXPECT_TRUE(device.writeKeyConfigurationToDev(1));
}

TEST_F(FaultSettingsFromEnvironment, UnpluggedKeyboardIsNotThere)
{
    const ScopedEnv faults(FaultSettings::kVariable, "unplugged");
    SimulatedDevice keyboard(dir / "keyboard.state");
    CZelkHWI& device = keyboard.device;
    EXPECT_FALSE(device.__createDev());
    EXPECT_FALSE(device.DetectDevice());
    // An unplugged keyboard fails both creation and detection, and leaves this message.
    EXPECT_EQ(device.lastError(), "the keyboard is not connected");
}

// Only the two named calls fail, so creation and prepare still succeed.
TEST_F(FaultSettingsFromEnvironment, NamedCallsFailAndTheFirstTransferLosesTheKeyboard)
{
    const ScopedEnv faults(FaultSettings::kVariable,
                           "fail=setKeyConfiguration,fail=ReadKeyboardVersion,disconnect-at=75");
    SimulatedDevice keyboard(dir / "keyboard.state");
    CZelkHWI& device = keyboard.device;
    const int array[] = {0, 1, 70};
    EXPECT_TRUE(device.__createDev());
    EXPECT_TRUE(device.prepare());
    EXPECT_FALSE(device.setKeyConfiguration(0, 1, array, 3));
    std::array<char16_t, CZelkHWI::kVersionChars> version{};
    EXPECT_FALSE(device.ReadKeyboardVersion(version.data()));

    // The first transfer of the test is this read, so the disconnect at 75 lands here.
    EXPECT_FALSE(device.readKeyDefinationFromDev(1));
    EXPECT_EQ(device.lastError(), "the keyboard was unplugged during the transfer");
    // The last progress reported to window 1 is 70, the last value before the disconnect point of
    // 75.
    EXPECT_EQ(sink.progressTo(1).back(), 70);
    // Once lost, the keyboard stays undetectable.
    EXPECT_FALSE(device.DetectDevice());
}

}  // namespace
