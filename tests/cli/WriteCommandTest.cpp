/*
 * Runs the write command against the simulated keyboard and compares the keys and lights it stores
 * with what the hand-made profile should give. expectedAfterHandMade builds that state from the
 * shared encode file, so the encode and write commands are held to the same arrays. The failure
 * tests check that file errors and device faults are reported with the keyboard's lights left
 * unset. They also check that damaged XML is refused with the keys and lights kept as they were.
 */
#include "tests/cli/CliTestSupport.h"

#include "device/KeyboardState.h"

#include <sstream>

namespace {

class WriteCommandTest : public CliCommandTest {};

// The keyboard as it should be after writing the hand-made file: the arrays of its encoding,
// every other key empty, and its two lights.
KeyboardState expectedAfterHandMade()
{
    KeyboardState state;
    // Each line of the encode file is a layer and a key number followed by a comma-separated list.
    // The values are appended to keys[layer][key] in order.
    std::istringstream lines(readFile(std::string(VT_SHARED_TEST_DATA "/profiles/handmade.encode")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        int layer = 0;
        int key = 0;
        fields >> layer >> key;
        std::vector<int>& array = state.keys[static_cast<std::size_t>(layer)][static_cast<std::size_t>(key)];
        // fields >> std::ws skips the spaces before each value, and getline then reads up to the
        // next comma or the line's end.
        for (std::string value; std::getline(fields >> std::ws, value, ',');) array.push_back(std::stoi(value));
    }
    // These values match three light values per key, red first. Key 1's red 255 lands at 0, and
    // key 87's third value 1 lands at (87 - 1) * 3 + 2 = 260.
    state.lights[0] = 255;
    state.lights[260] = 1;
    return state;
}

TEST_F(WriteCommandTest, WritesKeysAndLightsIntoTheKeyboard)
{
    const Outcome outcome = run({"write", dataFile("handmade.pro")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    const KeyboardState stored = keyboard.storedState();
    const KeyboardState expected = expectedAfterHandMade();
    EXPECT_EQ(stored.keys, expected.keys);
    EXPECT_EQ(stored.lights, expected.lights);
}

TEST_F(WriteCommandTest, FailuresAreReportedAndLeaveTheKeyboardAlone)
{
    // A copy of the hand-made profile with its first Red="255" (9 characters) changed to 256, one
    // past the allowed range. The file still parses, but write must refuse it.
    writeFile(dir / "bright.pro",
              readFile(dataFile("handmade.pro"))
                  .replace(readFile(dataFile("handmade.pro")).find("Red=\"255\""), 9, "Red=\"256\""));
    struct Case {
        const char* name;
        std::function<void(SimulatedKeyboard&)> fault;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", [](SimulatedKeyboard&) {}, path("missing.pro"),
         "Can't open the profile file \"" + path("missing.pro") + "\""},
        {"light out of range", [](SimulatedKeyboard&) {}, path("bright.pro"),
         "The light of key 1 in \"" + path("bright.pro") + "\" is outside 0 to 255"},
        {"not connected", [](SimulatedKeyboard& k) { k.faults().setConnected(false); }, dataFile("handmade.pro"),
         "Keyboard is not connected"},
        {"unplugged while writing", [](SimulatedKeyboard& k) { k.faults().disconnectDuringTransfer(75); },
         dataFile("handmade.pro"),
         "Failed on writing the keys into the keyboard: the keyboard was unplugged during the transfer"},
        {"a key refused", [](SimulatedKeyboard& k) { k.faults().failCall(DeviceCall::SetKeyConfiguration); },
         dataFile("handmade.pro"),
         "Failed on writing the keys into the keyboard: setKeyConfiguration failed (simulated fault)"},
        {"lights refused", [](SimulatedKeyboard& k) { k.faults().failCall(DeviceCall::SetKeyboardLightArea); },
         dataFile("handmade.pro"),
         "Failed on writing the lights into the keyboard: setKeyboardLightArea failed (simulated fault)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.faults().clear();
        c.fault(keyboard);
        EXPECT_FAILS_WITH(run({"write", c.file}), c.message);
        // Lights are compared with a default KeyboardState, so any light stored before a failure
        // would show.
        EXPECT_EQ(keyboard.storedState().lights, KeyboardState().lights);
    }
}

TEST_F(WriteCommandTest, DamagedFilesAreRefusedAndTheKeyboardKeepsWhatItHad)
{
    // A fresh profile saved by new is the well-formed base that each case damages.
    ASSERT_EQ(run({"new", path("sound.pro")}).status, 0);
    const std::string sound = readFile(dir / "sound.pro");
    const std::size_t rootEnd = sound.rfind("</VornicTamsk>");
    // The keyboard is loaded with the hand-made profile first. Applying any part of a damaged file
    // would then show as a change from this state.
    ASSERT_EQ(run({"write", dataFile("handmade.pro")}).status, 0);
    const KeyboardState before = keyboard.storedState();
    ASSERT_FALSE(before.keys[0][1].empty()) << "the keyboard holds something a write would change";

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Every case is a prefix or an edit of the fresh file. Adding 6 stops inside the opening KEY
    // tag, adding 7 stops inside the root's end tag, and the inserted AREA element is never
    // closed.
    const Case cases[] = {
        {"cut at a tenth", sound.substr(0, sound.size() / 10)},
        {"cut in half", sound.substr(0, sound.size() / 2)},
        {"cut inside a tag", sound.substr(0, sound.find("<KEY ID=\"40\"") + 6)},
        {"cut before the root's end tag", sound.substr(0, rootEnd)},
        {"cut inside the root's end tag", sound.substr(0, rootEnd + 7)},
        {"a second root", sound + "<VornicTamsk/>\r\n"},
        {"an element never ended", std::string(sound).insert(sound.find("<AREA ID=\"5\""), "<AREA>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "damaged.pro", c.bytes);
        EXPECT_FAILS_WITH(run({"write", path("damaged.pro")}),
                          "The profile file \"" + path("damaged.pro") +
                              "\" is damaged (not well-formed XML); the keyboard was left as it was");
        const KeyboardState after = keyboard.storedState();
        EXPECT_EQ(after.keys, before.keys);
        EXPECT_EQ(after.lights, before.lights);
    }
}

}  // namespace
