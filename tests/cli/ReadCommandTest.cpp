/*
 * Runs the read command, which takes keys and lights from the simulated keyboard and saves them as
 * a profile file. The round-trip test writes the hand-made profile first, reads it back, then uses
 * describe and encode to check what came back. The failure test checks that each listed fault, in
 * the keyboard or in the target folder, leaves an existing file untouched.
 */
#include "tests/cli/CliTestSupport.h"

namespace {

class ReadCommandTest : public CliCommandTest {};

TEST_F(ReadCommandTest, ReadsBackWhatWasWritten)
{
    ASSERT_EQ(run({"write", dataFile("handmade.pro")}).status, 0);
    const Outcome outcome = run({"read", path("back.pro")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");

    // Lines come back without " Down" and " UP"; the unknown kind 42 was not sent.
    EXPECT_EQ(run({"describe", path("back.pro")}).out,
              "1\t0\tMouse\tLeft Double Click\n"
              "3\t0\tMacro\tA,50,A\n"
              "5\t0\tCombo\tLeft CONTROL | C\n"
              "10\t1\tEmulation\tA | B\n"
              "70\t1\tSingle\tSPACEBAR\n"
              "light\t1\t255\t0\t0\n"
              "light\t87\t0\t0\t1\n");
    // The read-back file must encode to the same arrays as the original hand-made profile.
    EXPECT_EQ(run({"encode", path("back.pro")}).out, readFile(dataFile("handmade.encode")));
}

TEST_F(ReadCommandTest, FailuresLeaveAnExistingFileAlone)
{
    writeFile(dir / "kept.pro", "my old profile");
    struct Case {
        const char* name;
        std::function<void(SimulatedKeyboard&)> fault;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"not connected", [](SimulatedKeyboard& k) { k.faults().setConnected(false); }, path("kept.pro"),
         "Keyboard is not connected"},
        {"unplugged while reading", [](SimulatedKeyboard& k) { k.faults().disconnectDuringTransfer(30); },
         path("kept.pro"),
         "Failed on reading the keys from the keyboard: the keyboard was unplugged during the transfer"},
        {"lights not delivered", [](SimulatedKeyboard& k) { k.faults().failCall(DeviceCall::GetKeyboardLightArea); },
         path("kept.pro"),
         "Failed on reading the lights from the keyboard: getKeyboardLightArea failed (simulated fault)"},
        {"keyboard memory damaged", [this](SimulatedKeyboard&) { writeFile(dir / "keyboard.state", "damaged"); },
         path("kept.pro"),
         "Failed on reading the keys from the keyboard: the simulated keyboard's state file \"" +
             path("keyboard.state") + "\" is damaged"},
        {"folder missing", [](SimulatedKeyboard&) {}, path("missing/a.pro"),
         "Can't save the profile file \"" + path("missing/a.pro") + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard.faults().clear();
        // The state file is removed before each case, so the damaged state written by one case
        // does not carry into the next.
        std::filesystem::remove(dir / "keyboard.state");
        c.fault(keyboard);
        EXPECT_FAILS_WITH(run({"read", c.file}), c.message);
        // This is checked after every case. It includes the missing-folder case, whose target lies
        // elsewhere, to show kept.pro is never replaced.
        EXPECT_EQ(readFile(dir / "kept.pro"), "my old profile");
    }
}

}  // namespace
