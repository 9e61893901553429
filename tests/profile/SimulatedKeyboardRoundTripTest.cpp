// A whole profile written into the simulated keyboard and read back by another process object
// on the same state file, as the window program and the command-line tool see each other.
#include "tests/profile/ProfileTestSupport.h"
#include "tests/support/TempDir.h"

#include "device/FaultInjector.h"
#include "device/SimulatedKeyboard.h"

#include <gtest/gtest.h>

namespace {

// Each test opens its profiles on one state file in its own TempDir. Dropping a profile and
// opening another on the same file stands for a program restart.
class SimulatedKeyboardRoundTrip : public ::testing::Test {
protected:
    std::unique_ptr<KeyboardProfile> profileOnStateFile(SimulatedKeyboard** keyboard = nullptr)
    {
        return startedProfileOnTestKeyboard(dir.path() / "keyboard.state", keyboard);
    }

    // Sets kind, code and actions together, so nothing from the key's earlier assignment is left
    // behind.
    static void assign(KeyboardProfile& profile, int key, int layer, int kind, int code, const ActionList& actions = {})
    {
        KeyAssignment& entry = profile.assignment(key, layer);
        entry.kind = kind;
        entry.code = code;
        entry.actions = actions;
    }

    // Changes only PlayMode and Cycles of the list that listOf builds.
    static ActionList macro(const std::vector<std::u16string>& lines, int playMode, int cycles)
    {
        ActionList list = listOf(lines);
        list.PlayMode = playMode;
        list.Cycles = cycles;
        return list;
    }

    TempDir dir;
};

TEST_F(SimulatedKeyboardRoundTrip, EveryKindAndTheLightsSurviveARestart)
{
    auto written = profileOnStateFile();
    assign(*written, 43, 0, Kind::Single, 60);  // A sends B
    assign(*written, 44, 1, Kind::Combo, 0, listOf({u"Left CONTROL", u"C"}, 6));
    assign(*written, 45, 0, Kind::Macro, 0, macro({u"A Down", u"<50 ms>", u"A UP"}, 0, 3));
    assign(*written, 46, 1, Kind::Emulation, 0, listOf({u"A", u"B"}));
    assign(*written, 47, 0, Kind::Multimedia, 113);
    assign(*written, 48, 1, Kind::Mouse, 199);
    assign(*written, 49, 0, Kind::Function, 156);
    assign(*written, 50, 1, Kind::Power, 76);
    written->keyLights[1] = KeyLight{255, 0, 0};
    written->keyLights[87] = KeyLight{1, 2, 3};
    ASSERT_TRUE(written->writeKeysToDevice(0));
    ASSERT_TRUE(written->writeLightsToDevice());
    // Destroying the writer before the reader is opened means the reader sees only what reached
    // the state file.
    written.reset();

    auto read = profileOnStateFile();
    ASSERT_TRUE(read->readKeysFromDevice(0));
    ASSERT_TRUE(read->readLightsFromDevice());

    EXPECT_EQ(read->assignment(43, 0).kind, Kind::Single);
    EXPECT_EQ(read->assignment(43, 0).code, 60);
    EXPECT_EQ(read->assignment(44, 1).kind, Kind::Combo);
    EXPECT_EQ(read->assignment(44, 1).actions.lines, (std::vector<std::u16string>{u"Left CONTROL", u"C"}));
    const ActionList& readMacro = read->assignment(45, 0).actions;
    EXPECT_EQ(read->assignment(45, 0).kind, Kind::Macro);
    EXPECT_EQ(readMacro.lines, (std::vector<std::u16string>{u"A", u"<50 ms>", u"A"}));  // suffixes don't travel
    EXPECT_EQ(readMacro.Cycles, 3);
    // Cycles and IsAutoInterval show that the macro's list fields travel along with its lines.
    EXPECT_FALSE(readMacro.IsAutoInterval);
    EXPECT_EQ(read->assignment(46, 1).kind, Kind::Emulation);
    EXPECT_EQ(read->assignment(46, 1).actions.lines, (std::vector<std::u16string>{u"A", u"B"}));
    // Delay was never set for this list; 30 is the Delay a new ActionList holds in the file tests.
    EXPECT_EQ(read->assignment(46, 1).actions.Delay, 30);
    EXPECT_EQ(read->assignment(47, 0).kind, Kind::Multimedia);
    EXPECT_EQ(read->assignment(47, 0).code, 113);
    EXPECT_EQ(read->assignment(48, 1).kind, Kind::Mouse);
    EXPECT_EQ(read->assignment(48, 1).code, 199);
    EXPECT_EQ(read->assignment(49, 0).kind, Kind::Function);
    EXPECT_EQ(read->assignment(50, 1).kind, Kind::Power);
    // Keys and lights that were never assigned read back as NotSet and black, not as leftovers
    // from another key.
    EXPECT_EQ(read->assignment(1, 0).kind, Kind::NotSet);
    EXPECT_EQ(read->keyLights[1], (KeyLight{255, 0, 0}));
    EXPECT_EQ(read->keyLights[87], (KeyLight{1, 2, 3}));
    EXPECT_EQ(read->keyLights[2], (KeyLight{0, 0, 0}));
    // The description joins the lines with commas and shows the delay line by its number alone: A,
    // <50 ms>, A becomes A,50,A.
    EXPECT_EQ(read->describeAssignment(45, 0), u"A,50,A");
}

TEST_F(SimulatedKeyboardRoundTrip, AWriteReplacesTheKeysOfTheLastWrite)
{
    auto profile = profileOnStateFile();
    assign(*profile, 10, 0, Kind::Single, 20);
    ASSERT_TRUE(profile->writeKeysToDevice(0));
    // resetProfile drops key 10 from the profile, so the second write checks that keys are
    // replaced rather than merged.
    profile->resetProfile();
    assign(*profile, 11, 0, Kind::Single, 21);
    ASSERT_TRUE(profile->writeKeysToDevice(0));

    auto read = profileOnStateFile();
    ASSERT_TRUE(read->readKeysFromDevice(0));
    EXPECT_EQ(read->assignment(10, 0).kind, Kind::NotSet);  // not staged by the second write
    EXPECT_EQ(read->assignment(11, 0).kind, Kind::Single);
}

TEST_F(SimulatedKeyboardRoundTrip, ADisconnectDuringTheWriteKeepsWhatTheKeyboardHeld)
{
    SimulatedKeyboard* keyboard = nullptr;
    auto profile = profileOnStateFile(&keyboard);
    assign(*profile, 10, 0, Kind::Single, 20);
    ASSERT_TRUE(profile->writeKeysToDevice(0));

    // Only the code changes, so the two writes can be told apart: the read must give 20, not 33.
    assign(*profile, 10, 0, Kind::Single, 33);
    // The disconnect at progress 60 breaks off the second write partway through.
    keyboard->faults().disconnectDuringTransfer(60);
    EXPECT_FALSE(profile->writeKeysToDevice(0));

    auto read = profileOnStateFile();
    ASSERT_TRUE(read->readKeysFromDevice(0));
    EXPECT_EQ(read->assignment(10, 0).code, 20);
}

TEST_F(SimulatedKeyboardRoundTrip, AnUnpluggedKeyboardLeavesTheProfileAsItWas)
{
    SimulatedKeyboard* keyboard = nullptr;
    auto profile = profileOnStateFile(&keyboard);
    assign(*profile, 12, 1, Kind::Multimedia, 112);
    profile->keyLights[12] = KeyLight{9, 9, 9};
    // With the keyboard unplugged, both reads must fail without clearing what the profile already
    // held: the Multimedia assignment on key 12 and light 12 stay as they were set.
    keyboard->faults().setConnected(false);

    EXPECT_FALSE(profile->readKeysFromDevice(0));
    EXPECT_FALSE(profile->readLightsFromDevice());
    EXPECT_EQ(profile->assignment(12, 1).kind, Kind::Multimedia);
    EXPECT_EQ(profile->keyLights[12], (KeyLight{9, 9, 9}));
}

}  // namespace
