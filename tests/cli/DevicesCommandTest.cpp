/*
 * Checks the last line of the devices listing for the simulated keyboard. That line holds its
 * state path, 0000:0000, the version or "?" and "simulated", separated by tabs. A state file that
 * cannot be read still lists, with a warning naming it, and an extra argument is refused.
 */
#include "tests/cli/CliTestSupport.h"

#include "device/StateFile.h"

#include <fstream>

namespace {

class DevicesCommandTest : public CliCommandTest {
protected:
    // Real keyboards plugged into the machine come first; the simulated keyboard is the last line.
    static std::string lastLine(const std::string& out)
    {
        if (out.size() < 2) return out;
        // Searching from size-2 skips the final newline, so the newline found is the one before
        // the last line. For "a\nb\n" the search finds index 1 and the result is "b\n"; with only
        // one line, npos keeps the whole text.
        const std::size_t start = out.rfind('\n', out.size() - 2);
        return start == std::string::npos ? out : out.substr(start + 1);
    }
};

TEST_F(DevicesCommandTest, ListsTheSimulatedKeyboardWithItsVersion)
{
    KeyboardState state;
    state.version = "VT87 V2.3.4";
    ASSERT_TRUE(StateFile(dir / "keyboard.state").save(state));
    const Outcome outcome = run({"devices"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(lastLine(outcome.out), path("keyboard.state") + "\t0000:0000\tVT87 V2.3.4\tsimulated\n");
}

TEST_F(DevicesCommandTest, AVersionThatCanNotBeReadShowsAsAQuestionMarkWithTheReason)
{
    // This text is not in the state file's format, so the version cannot be read from it.
    std::ofstream(dir / "keyboard.state") << "damaged";
    const Outcome outcome = run({"devices"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(lastLine(outcome.out), path("keyboard.state") + "\t0000:0000\t?\tsimulated\n");
    EXPECT_NE(outcome.err.find("Warning: " + path("keyboard.state") + ": "), std::string::npos) << outcome.err;
}

TEST_F(DevicesCommandTest, TakesNoArguments)
{
    EXPECT_FAILS_WITH(run({"devices", "all"}), "Unexpected argument \"all\" (see vornictamsk-cli devices --help)");
}

}  // namespace
