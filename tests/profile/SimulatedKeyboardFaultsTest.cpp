// Every way the keyboard can fail, under every operation the windows and the command-line tool
// run: the operation reports the failure, the keyboard holds what it held, the profile is as it
// was, and the keyboard is free for the next operation.
#include "tests/profile/ProfileTestSupport.h"
#include "tests/support/TempDir.h"

#include "device/FaultInjector.h"
#include "device/KeyboardTransaction.h"
#include "device/SimulatedKeyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The window handle given to every operation below that takes one; zero is only passed on to the
// profile and device calls.
constexpr WindowHandle kWindow = 0;

// One operation a window or the command-line tool runs. Its name goes into the test names, `calls`
// decides which single-call failures faultsOf builds for it, and `run` returns whether the
// operation reported success.
struct Operation {
    const char* name;
    std::vector<DeviceCall> calls;  // the calls it makes, each of which may fail
    std::function<bool(KeyboardProfile&)> run;
};

// The image for the firmware operation; sizeof counts the terminating null of the literal, so that
// byte is sent too.
const unsigned char kImage[] = "VT-FIRMWARE-VERSION:VT87 V7.7.7";

// Built once on the first call and returned by reference, so the indices kept in FaultCase,
// PrintTo and the name generator all refer to the same table.
const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all = {
        {"WriteKeys",
         {DeviceCall::Prepare, DeviceCall::SetKeyConfiguration, DeviceCall::WriteKeyConfigurationToDev},
         [](KeyboardProfile& p) { return p.writeKeysToDevice(kWindow); }},
        {"WriteLights", {DeviceCall::SetKeyboardLightArea}, [](KeyboardProfile& p) { return p.writeLightsToDevice(); }},
        {"ReadKeysAndLights",
         {DeviceCall::ReadKeyDefinationFromDev, DeviceCall::GetKeyConfiguration, DeviceCall::ReadKeyLightFromDev,
          DeviceCall::GetKeyboardLightArea},
         [](KeyboardProfile& p) { return p.readAllFromDevice(kWindow, [] {}); }},
        {"Firmware",
         {DeviceCall::WriteFirmwareToKeyboard},
         [](KeyboardProfile& p) { return p.device.WriteFirmwareToKeyboard(kImage, sizeof kImage, kWindow); }},
    };
    return all;
}

struct Fault {
    std::string name;
    std::function<void(FaultInjector&)> apply;
};

// The faults for one operation are one failing call for each entry of its calls, then an unplugged
// keyboard, then a disconnect during transfer at progress 0, 75 and 150. For WriteKeys that makes
// 3 + 1 + 3 = 7 faults.
std::vector<Fault> faultsOf(const Operation& operation)
{
    std::vector<Fault> faults;
    for (DeviceCall call : operation.calls)
        faults.push_back({"Fail_" + std::string(deviceCallName(call)), [call](FaultInjector& f) { f.failCall(call); }});
    faults.push_back({"Unplugged", [](FaultInjector& f) { f.setConnected(false); }});
    for (int progress : {0, 75, 150})
        faults.push_back({"DisconnectAt" + std::to_string(progress),
                          [progress](FaultInjector& f) { f.disconnectDuringTransfer(progress); }});
    return faults;
}

// The operation is kept as an index into operations(), which PrintTo and the name generator turn
// back into its name.
struct FaultCase {
    std::size_t operation;
    Fault fault;
};

// gtest calls this to show the parameter of a failing case as "operation fault" instead of as raw
// bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << operations()[c.operation].name << " " << c.fault.name; }

// With the four operations' 3, 1, 4 and 1 calls, this gives 7 + 5 + 8 + 5 = 25 cases.
std::vector<FaultCase> everyCase()
{
    std::vector<FaultCase> cases;
    for (std::size_t i = 0; i < operations().size(); ++i)
        for (const Fault& fault : faultsOf(operations()[i])) cases.push_back({i, fault});
    return cases;
}

// Everything of a profile that an operation could change.
using Entry = std::tuple<int, int, std::vector<std::u16string>, int, int, bool, int, int>;
// A snapshot taken before and after a failed operation. The defaulted == compares the entry tuples
// in order and then every light.
struct ProfileContent {
    std::vector<Entry> entries;
    std::array<KeyLight, KeyboardProfile::kKeyTableSize> lights;
    friend bool operator==(const ProfileContent&, const ProfileContent&) = default;
};

// Each assignment becomes one tuple of kind, code and its list's lines, Cycles, Delay,
// IsAutoInterval, PlayMode and SizeOfView, in the order of profile.assignments. The lights are
// copied whole.
ProfileContent contentOf(const KeyboardProfile& profile)
{
    ProfileContent content{{}, profile.keyLights};
    for (const KeyAssignment& a : profile.assignments) {
        const ActionList& l = a.actions;
        content.entries.emplace_back(a.kind, a.code, l.lines, l.Cycles, l.Delay, l.IsAutoInterval, l.PlayMode,
                                     l.SizeOfView);
    }
    return content;
}

class SimulatedKeyboardFaults : public testing::TestWithParam<FaultCase> {
protected:
    // `stored` writes its keys and lights through a keyboard of its own on the state file.
    // `profile` then opens a second keyboard on that same file and holds different contents, so a
    // failed operation that leaked anything would show in the stored state.
    SimulatedKeyboardFaults()
    {
        // The keyboard holds one profile, the window another, so any effect shows.
        auto stored = profileOnStateFile();
        // Key 10 is Single 20 here but Combo in `profile`, and light 5 differs as well, so a
        // partial write would change the stored state.
        stored->assignment(10, 0) = {Kind::Single, 20, {}};
        stored->assignment(11, 1) = {Kind::Macro, 0, listOf({u"A Down", u"<50 ms>", u"A UP"})};
        stored->keyLights[5] = {9, 8, 7};
        EXPECT_TRUE(stored->writeKeysToDevice(kWindow));
        EXPECT_TRUE(stored->writeLightsToDevice());

        // `keyboard` is the hand on this second keyboard, the one the test injects faults into.
        profile = profileOnStateFile(&keyboard);
        profile->assignment(10, 0) = {Kind::Combo, 0, listOf({u"Left CONTROL", u"C"}, 6)};
        profile->assignment(12, 0) = {Kind::Emulation, 0, listOf({u"A", u"B"})};
        profile->keyLights[5] = {1, 2, 3};
        profile->keyLights[87] = {255, 255, 255};
    }

    std::unique_ptr<KeyboardProfile> profileOnStateFile(SimulatedKeyboard** hand = nullptr) const
    {
        return startedProfileOnTestKeyboard(dir / "keyboard.state", hand);
    }

    TempDir dir;
    SimulatedKeyboard* keyboard = nullptr;  // the keyboard of `profile`
    std::unique_ptr<KeyboardProfile> profile;
};

TEST_P(SimulatedKeyboardFaults, FailIsReportedAndChangesNothing)
{
    const Operation& operation = operations()[GetParam().operation];
    // Both snapshots are taken before the fault is applied, so they are the state the failed
    // operation must leave as it was.
    const KeyboardState storedBefore = keyboard->storedState();
    const ProfileContent profileBefore = contentOf(*profile);
    GetParam().fault.apply(keyboard->faults());

    EXPECT_FALSE(operation.run(*profile));
    // A failure must also leave a message, not only a false return.
    EXPECT_NE(profile->device.lastError(), "");
    EXPECT_EQ(keyboard->storedState(), storedBefore);
    EXPECT_TRUE(contentOf(*profile) == profileBefore) << "the profile changed";

    // Nothing is left locked: another program gets the keyboard at once.
    SimulatedKeyboard* otherKeyboard = nullptr;
    // A second keyboard object on the same state file stands for another program. With a lock
    // patience of zero it fails at once, rather than waiting, if the keyboard was left locked.
    auto other = profileOnStateFile(&otherKeyboard);
    otherKeyboard->setLockPatience(std::chrono::milliseconds(0));
    EXPECT_TRUE(KeyboardTransaction(other->device).held());

    // And the same operation works once the keyboard does.
    keyboard->faults().clear();
    EXPECT_TRUE(operation.run(*profile)) << profile->device.lastError();
}

INSTANTIATE_TEST_SUITE_P(Table, SimulatedKeyboardFaults, testing::ValuesIn(everyCase()),
                         [](const testing::TestParamInfo<FaultCase>& tested) {
                             // Names join the operation and the fault, for example
                             // Firmware_DisconnectAt75. They are unique because the calls listed
                             // for each operation differ from one another.
                             return std::string(operations()[tested.param.operation].name) + "_" +
                                    tested.param.fault.name;
                         });

// A failed prepare leaves nothing staged behind: a write that follows it without a prepare of
// its own sends no stale keys.
TEST_F(SimulatedKeyboardFaults, FailedPrepareDropsWhatWasStagedBefore)
{
    // Drives the device calls directly so that keys are staged before the failing prepare.
    CZelkHWI& device = profile->device;
    const int array[] = {0, 1, 70};
    ASSERT_TRUE(device.prepare());
    ASSERT_TRUE(device.setKeyConfiguration(0, 3, array, 3));
    keyboard->faults().failCall(DeviceCall::Prepare);
    // The profile's write fails at Prepare, the first of the calls the WriteKeys operation makes.
    EXPECT_FALSE(profile->writeKeysToDevice(kWindow));
    keyboard->faults().clear();
    // This write has no prepare of its own. It succeeds and leaves the stored keys empty, not the
    // three staged values and not what the constructor wrote.
    ASSERT_TRUE(device.writeKeyConfigurationToDev(kWindow));
    EXPECT_EQ(keyboard->storedState().keys, KeyboardState::KeyArrays{});
}

}  // namespace
