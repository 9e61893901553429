/*
 * Tests StateFile: where defaultPath puts the file, how save writes it, and how load reads or
 * refuses it. The default folder follows XDG_STATE_HOME and HOME, which ScopedEnv sets only for
 * the test's scope. A missing file loads as an empty keyboard. A file that is present but unusable
 * loads as nullopt with a reason that quotes the path on one line. Save creates folders, replaces
 * broken files and pipes, and leaves no other file behind, whether it succeeds or fails.
 */
#include "device/StateFile.h"

#include "device/StateFileFormat.h"
#include "tests/device/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnprivilegedRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct DefaultPathCase {
    const char* name;
    // nullopt leaves XDG_STATE_HOME unset.
    std::optional<std::string> stateHome;
    std::string expected;
};

void PrintTo(const DefaultPathCase& c, std::ostream* out) { *out << c.name; }

class StateFileDefaultPath : public testing::TestWithParam<DefaultPathCase> {};

TEST_P(StateFileDefaultPath, FollowsXdgStateHome)
{
    ScopedEnv home("HOME", "/home/tester");
    ScopedEnv stateHome("XDG_STATE_HOME", GetParam().stateHome);
    EXPECT_EQ(StateFile::defaultPath(), std::filesystem::path(GetParam().expected));
}

// Only an absolute XDG_STATE_HOME is used. Unset, empty and relative values fall back to
// $HOME/.local/state, and the file is vornictamsk/keyboard.state below either folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateFileDefaultPath,
    testing::Values(DefaultPathCase{"Absolute", "/var/state", "/var/state/vornictamsk/keyboard.state"},
                    DefaultPathCase{"Unset", std::nullopt, "/home/tester/.local/state/vornictamsk/keyboard.state"},
                    DefaultPathCase{"Empty", "", "/home/tester/.local/state/vornictamsk/keyboard.state"},
                    DefaultPathCase{"Relative", "relative/state",
                                    "/home/tester/.local/state/vornictamsk/keyboard.state"}),
    [](const auto& tested) { return std::string(tested.param.name); });

KeyboardState sampleState()
{
    KeyboardState state;
    state.version = "VT87 V2.0.0";
    state.lights.fill(17);
    state.keys[0][10] = {0, 1, 70};
    state.keys[1][20] = {1, 30, 2, 43, 60};
    return state;
}

TEST(StateFile, SaveCreatesTheFolderAndLoadReadsItBack)
{
    TempDir dir;
    StateFile file(dir / "deeper/still/keyboard.state");
    ASSERT_TRUE(file.save(sampleState()));
    EXPECT_EQ(file.load(), sampleState());
}

TEST(StateFile, SaveReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TempDir dir;
    StateFile file(dir / "keyboard.state");
    ASSERT_TRUE(file.save(KeyboardState{}));
    ASSERT_TRUE(file.save(sampleState()));
    EXPECT_EQ(file.load(), sampleState());
    int entries = 0;
    // One entry means the second save left only the state file, with no temporary file beside it.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(StateFile, NoFileIsAnEmptyKeyboard)
{
    TempDir dir;
    std::string problem = "untouched";
    // A missing file, or a missing folder above it, is an empty keyboard and leaves `problem` as
    // it was.
    EXPECT_EQ(StateFile(dir / "keyboard.state").load(&problem), KeyboardState{});
    EXPECT_EQ(StateFile(dir / "no/such/folder/keyboard.state").load(&problem), KeyboardState{});
    EXPECT_EQ(problem, "untouched");
}

// A file that is there but can't be used is no empty keyboard: the reader is told why.
TEST(StateFile, BrokenFileLoadsAsNothingWithTheReason)
{
    TempDir dir;
    const std::string valid = StateFileFormat::format(sampleState());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"empty", [](const auto& p) { writeFile(p, ""); }, "is damaged"},
        {"truncated", [&](const auto& p) { writeFile(p, valid.substr(0, valid.size() / 2)); }, "is damaged"},
        {"cut before its last line end", [&](const auto& p) { writeFile(p, valid.substr(0, valid.size() - 1)); },
         "is damaged"},
        {"garbage",
         [](const auto& p) {
             writeFile(p,
                       "\x7f"
                       "ELF binary data\n");
         },
         "is damaged"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is not a regular file"},
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
        {"too large",
         [](const auto& p) {
             writeFile(p, "");
             // 257 << 20 bytes is 257 MiB, above what load accepts.
             std::filesystem::resize_file(p, std::uintmax_t{257} << 20);  // sparse: nothing is written
         },
         "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dir / c.name;
        c.make(path);
        std::string problem;
        EXPECT_EQ(StateFile(path).load(&problem), std::nullopt);
        // Every reason has the form: the simulated keyboard's state file "<path>" <reason>.
        EXPECT_EQ(problem, "the simulated keyboard's state file \"" + path.string() + "\" " + c.reason);
        EXPECT_EQ(StateFile(path).load(), std::nullopt) << "the reason is optional";
    }
}

TEST(StateFile, UnreadableFileLoadsAsNothing)
{
    if (UnprivilegedRun::needed()) return UnprivilegedRun::thisTest();
    TempDir dir;
    ASSERT_TRUE(StateFile(dir / "keyboard.state").save(sampleState()));
    // No permission bits at all, so the open fails with "Permission denied".
    std::filesystem::permissions(dir / "keyboard.state", std::filesystem::perms::none);
    std::string problem;
    EXPECT_EQ(StateFile(dir / "keyboard.state").load(&problem), std::nullopt);
    EXPECT_EQ(problem, "the simulated keyboard's state file \"" + (dir / "keyboard.state").string() +
                           "\" can't be read: Permission denied");
}

TEST(StateFile, ReasonsKeepAnOddPathOnOneLine)
{
    TempDir dir;
    // A newline, quotes, ESC and a non-ASCII byte are escaped as \x0A, \", \x1B and \xE4, so the
    // reason stays on one line.
    const std::filesystem::path path = dir / "line\nbreak \"quoted\" \x1b\xe4.state";
    writeFile(path, "damaged");
    std::string problem;
    EXPECT_EQ(StateFile(path).load(&problem), std::nullopt);
    EXPECT_EQ(problem, "the simulated keyboard's state file \"" + dir.path().string() +
                           "/line\\x0Abreak \\\"quoted\\\" \\x1B\\xE4.state\" is damaged");
}

TEST(StateFile, SaveReplacesABrokenFile)
{
    TempDir dir;
    const std::filesystem::path path = dir / "keyboard.state";
    // Empty content, garbage and a header alone are each replaced by a save.
    for (const char* content : {"", "garbage", "VornicTamsk keyboard state 1\n"}) {
        writeFile(path, content);
        ASSERT_TRUE(StateFile(path).save(sampleState())) << content;
        EXPECT_EQ(StateFile(path).load(), sampleState()) << content;
    }
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // A later load reads the saved state, so the pipe at the path has been replaced by a regular
    // file.
    ASSERT_TRUE(StateFile(path).save(sampleState()));
    EXPECT_EQ(StateFile(path).load(), sampleState());
}

TEST(StateFile, FailedSaveReportsFalseAndLeavesNothingBehind)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "occupied");
    std::string problem;
    // A folder at the state path makes the save fail with "Is a directory".
    EXPECT_FALSE(StateFile(dir / "occupied").save(sampleState(), &problem));
    EXPECT_EQ(problem, "can't write the simulated keyboard's state file \"" + (dir / "occupied").string() +
                           "\": Is a directory");

    writeFile(dir / "plain-file", "x");
    // The parent is a regular file, so the folder can't be made. Only the start of the message is
    // checked.
    EXPECT_FALSE(StateFile(dir / "plain-file/keyboard.state").save(sampleState(), &problem));
    EXPECT_EQ(problem.rfind("can't write the simulated keyboard's state file \"" + (dir / "plain-file").string(), 0),
              0u)
        << problem;

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Two entries, the folder and plain-file, show that neither failed save left anything behind.
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(readFile(dir / "plain-file"), "x");
}

}  // namespace
