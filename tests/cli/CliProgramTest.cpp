// Runs the built vornictamsk-cli as a user would, with a state folder of its own.
#include "device/StateFile.h"
#include "device/StateFileFormat.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>

namespace {

// What one run of the program left behind: the whole text it wrote to each stream, and its exit
// status, which run sets to -1 when the shell did not exit normally.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class CliProgramTest : public testing::Test {
protected:
    // Runs the tool with its error stream on a pseudo-terminal; returns what the terminal showed.
    std::string runOnTerminal(const std::vector<std::string>& args) const
    {
        int terminal = -1;
        // forkpty makes a new pseudo-terminal the child's controlling terminal and standard
        // streams, and gives the parent the master side in terminal.
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child == 0) {
            // Only standard output is moved to a file, so standard error alone stays on the
            // terminal, and the test can check afterwards that nothing was printed on the output.
            const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::setenv("XDG_STATE_HOME", stateHome().c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(VT_CLI_PROGRAM)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            // execv needs the argument list to end with a null pointer; the program path goes
            // first as argv[0].
            argv.push_back(nullptr);
            ::execv(VT_CLI_PROGRAM, argv.data());
            ::_exit(127);
        }
        std::string shown;
        // When forkpty fails there is no child to wait for, and the empty text makes the caller's
        // searches fail.
        if (child < 0) return shown;
        char buffer[4096];
        // Reads until a read returns 0 or less, which ends the loop once the child's side of the
        // terminal is gone, so shown holds everything the command drew.
        for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(n));
        ::close(terminal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Every terminal run also requires the command itself to succeed; the terminal text goes
        // with the failure to show why.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
        return shown;
    }

    // `prefix` goes before the program: more NAME='value' settings for the run, or a guard such
    // as "timeout -s KILL 10".
    Outcome run(const std::string& args, const std::string& prefix = "") const
    {
        // The shell runs the tool with XDG_STATE_HOME pointing into the temporary folder, so its
        // state never touches the user's own. Standard input comes from /dev/null so nothing waits
        // on the test's input, and both output streams land in files read back below.
        const std::string command = "XDG_STATE_HOME='" + stateHome().string() + "' " + prefix +
                                    " '" VT_CLI_PROGRAM "' " + args + " >'" + (dir / "out").string() + "' 2>'" +
                                    (dir / "err").string() + "' </dev/null";
        // std::system returns the shell's wait status. When the shell was killed by a signal,
        // WIFEXITED is false and run reports -1.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "out"), readFile(dir / "err")};
    }

    // The tool keeps its state under stateHome()/vornictamsk/keyboard.state, as the tests below
    // check.
    std::filesystem::path stateHome() const { return dir / "state"; }

    // A fixture member, so each test gets a folder of its own for state, output files and
    // profiles.
    TempDir dir;
};

TEST_F(CliProgramTest, VersionFollowsTheStateFileUnderXdgStateHome)
{
    Outcome fresh = run("version");
    EXPECT_EQ(fresh.status, 0);
    const std::string which = "simulated keyboard: " + (stateHome() / "vornictamsk" / "keyboard.state").string() + "\n";
    EXPECT_EQ(fresh.out, "VT87 V1.0.4\n" + which);
    EXPECT_EQ(fresh.err, "");
    // The version comes from the default state when no state file exists yet, and that read must
    // leave the folder absent.
    EXPECT_FALSE(std::filesystem::exists(stateHome())) << "reading the version must not create state";

    // A state saved through StateFile at the path the tool prints changes what the next run
    // reports, showing that the tool reads that file.
    KeyboardState state;
    state.version = "VT87 V9.9.9-test";
    ASSERT_TRUE(StateFile(stateHome() / "vornictamsk" / "keyboard.state").save(state));
    Outcome updated = run("version");
    EXPECT_EQ(updated.status, 0);
    EXPECT_EQ(updated.out, "VT87 V9.9.9-test\n" + which);
}

TEST_F(CliProgramTest, ErrorsAreOneLineWithStatusOne)
{
    // Each entry is one way to misuse the tool: no command, an unknown word or option, an extra or
    // missing argument, or a path that cannot be read or written. Every one must fail in the same
    // way.
    for (const char* args : {"", "nonsense", "--nonsense", "version extra", "describe", "describe /nonexistent.pro",
                             "new /nonexistent/a.pro", "firmware /nonexistent.bin"}) {
        Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 1) << args;
        EXPECT_EQ(outcome.out, "") << args;
        ASSERT_FALSE(outcome.err.empty()) << args;
        // The only newline must be the last character, so the error is exactly one line.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << args << ": " << outcome.err;
    }
}

TEST_F(CliProgramTest, EveryCommandAnswersAPipeAtOnce)
{
    // Opening a pipe for reading waits for a writer; no command may do that. The guard kills a
    // command that still runs after ten seconds, which then fails with another status.
    const std::string pipe = (dir / "pipe.pro").string();
    // A named pipe passed as the profile or firmware path of every command.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const char* command : {"new", "describe", "encode", "check", "write", "read", "firmware"}) {
        Outcome outcome = run(std::string(command) + " '" + pipe + "'", "timeout -s KILL 10");
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << command << ": " << outcome.err;
    }
    // For describe, the exact message shows the pipe is refused for its file type.
    EXPECT_EQ(run("describe '" + pipe + "'").err, "Can't open the profile file \"" + pipe + "\": not a regular file\n");
}

TEST_F(CliProgramTest, HelpListsTheCommands)
{
    Outcome tool = run("--help");
    EXPECT_EQ(tool.status, 0);
    // A help row is two spaces, the command name padded to a column, then its summary.
    EXPECT_NE(tool.out.find("\n  version    Print the keyboard's firmware version\n"), std::string::npos) << tool.out;
    EXPECT_EQ(tool.err, "");

    Outcome command = run("version --help");
    EXPECT_EQ(command.status, 0);
    // rfind at position 0 checks that the command's help starts with its usage line.
    EXPECT_EQ(command.out.rfind("Usage: vornictamsk-cli version\n", 0), 0u) << command.out;
}

TEST_F(CliProgramTest, NewDescribeAndEncodeOfProfileFiles)
{
    const std::string file = (dir / "new.pro").string();
    EXPECT_EQ(run("new '" + file + "'").status, 0);
    const std::string fresh = readFile(file);
    EXPECT_EQ(fresh.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<VornicTamsk>\r\n", 0), 0u);
    // A fresh profile always has the same line count, with CRLF line ends as its first lines show.
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 973);

    // A profile with no assignments gives no output from describe or encode, and no error.
    for (const char* command : {"describe", "encode"}) {
        Outcome empty = run(std::string(command) + " '" + file + "'");
        EXPECT_EQ(empty.status, 0) << command;
        EXPECT_EQ(empty.out, "") << command;
        EXPECT_EQ(empty.err, "") << command;
    }

    // The shared hand-made profile has stored expected outputs next to it, named by the command,
    // with the extensions .describe and .encode.
    const std::string handMade = VT_SHARED_TEST_DATA "/profiles/handmade";
    Outcome described = run("describe '" + handMade + ".pro'");
    EXPECT_EQ(described.status, 0);
    EXPECT_EQ(described.out, readFile(handMade + ".describe"));
    Outcome encoded = run("encode '" + handMade + ".pro'");
    EXPECT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.out, readFile(handMade + ".encode"));
}

TEST_F(CliProgramTest, CheckOfABrokenFileFails)
{
    writeFile(dir / "broken.pro", "<?xml version=\"1.0\"?>\n<VornicTamsk><KEY></VornicTamsk>\n");
    Outcome outcome = run("check '" + (dir / "broken.pro").string() + "'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("<unended_start_tag tagname=\"KEY\""), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "\"" + (dir / "broken.pro").string() + "\" is not well-formed XML\n");
}

TEST_F(CliProgramTest, WriteThenReadThroughTheSimulatedKeyboard)
{
    const std::string handMade = VT_SHARED_TEST_DATA "/profiles/handmade";
    // The write goes to the simulated keyboard, whose memory is the state file checked below.
    Outcome written = run("write '" + handMade + ".pro'");
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, "") << "no progress bar when the output is not a terminal";
    EXPECT_TRUE(std::filesystem::exists(stateHome() / "vornictamsk" / "keyboard.state"));

    const std::string back = (dir / "back.pro").string();
    // read writes the keyboard's profile to back.pro. Encoding it must give the same text as
    // encoding the original, so the round trip keeps everything encode shows.
    Outcome read = run("read '" + back + "'");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(run("encode '" + back + "'").out, readFile(handMade + ".encode"));
}

TEST_F(CliProgramTest, SimulatedFaultsComeFromTheEnvironment)
{
    const std::string handMade = VT_SHARED_TEST_DATA "/profiles/handmade.pro";
    const std::string stateFile = (stateHome() / "vornictamsk" / "keyboard.state").string();
    // One fault setting: the value of VORNICTAMSK_SIMULATED_FAULTS, the command's arguments, and
    // the exact error text expected.
    struct Case {
        const char* faults;
        std::string args;
        std::string err;
    };
    // The items are unplugged, fail=<call> and disconnect-at=<n>, and several can be joined with
    // commas, as the last case shows.
    const Case cases[] = {
        {"unplugged", "version", "Keyboard is not connected\n"},
        {"fail=__createDev", "read '" + (dir / "back.pro").string() + "'", "Keyboard is not connected\n"},
        {"fail=setKeyConfiguration", "write '" + handMade + "'",
         "Failed on writing the keys into the keyboard: setKeyConfiguration failed (simulated fault)\n"},
        {"disconnect-at=75", "write '" + handMade + "'",
         "Failed on writing the keys into the keyboard: the keyboard was unplugged during the transfer\n"},
        {"disconnect-at=0", "read '" + (dir / "back.pro").string() + "'",
         "Failed on reading the keys from the keyboard: the keyboard was unplugged during the transfer\n"},
        // A mistyped item is named once, however many keyboard objects the command makes.
        {"fail=readKeyLightFromDev,bogus", "read '" + (dir / "back.pro").string() + "'",
         "VORNICTAMSK_SIMULATED_FAULTS: ignored \"bogus\" (known: unplugged, fail=<call>, disconnect-at=<0..150>)\n"
         "Failed on reading the lights from the keyboard: readKeyLightFromDev failed (simulated fault)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        // The fault setting is passed as an environment prefix, so it applies to this run only.
        const Outcome outcome = run(c.args, std::string("VORNICTAMSK_SIMULATED_FAULTS='") + c.faults + "'");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        // Every case fails before anything is stored, including a write cut off partway, so there
        // is neither a state file nor a read-back profile.
        EXPECT_FALSE(std::filesystem::exists(stateFile)) << "the keyboard was not written";
        EXPECT_FALSE(std::filesystem::exists(dir / "back.pro")) << "nothing was read";
    }

    // 151 lies above the 0..150 range the warning names, so the item is dropped with a warning and
    // version runs as if no faults were set.
    const Outcome ignored = run("version", "VORNICTAMSK_SIMULATED_FAULTS='disconnect-at=151'");
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.out,
              "VT87 V1.0.4\nsimulated keyboard: " + (stateHome() / "vornictamsk" / "keyboard.state").string() + "\n");
    EXPECT_EQ(ignored.err,
              "VORNICTAMSK_SIMULATED_FAULTS: ignored \"disconnect-at=151\" (known: unplugged, fail=<call>, "
              "disconnect-at=<0..150>)\n");
}

TEST_F(CliProgramTest, LongOperationsDrawTheProgressBarOnATerminal)
{
    // Run through runOnTerminal so that standard error is a terminal, which is when the bar is
    // drawn.
    const std::string shown = runOnTerminal({"write", VT_SHARED_TEST_DATA "/profiles/handmade.pro"});
    // Each draw starts with a carriage return so the bar overwrites itself on one line, going from
    // 40 empty cells at 0% to 40 filled cells at 100%.
    EXPECT_NE(shown.find("\r[----------------------------------------]   0%"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r[########################################] 100%\r\n"), std::string::npos) << shown;
    // The bar goes only to standard error; standard output stays empty.
    EXPECT_EQ(readFile(dir / "out"), "");
}

}  // namespace
