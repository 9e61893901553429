// What every command that takes a FILE shares: its argument checks and its help.
#include "tests/cli/CliTestSupport.h"

#include "cli/EscapedText.h"
#include "device/KeyboardState.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/FifoTestSupport.h"

namespace {

// These are the commands that take a FILE argument. Each test below loops over all seven, so a
// command is covered only if it is listed here.
const char* const kFileCommands[] = {"new", "describe", "encode", "check", "write", "read", "firmware"};

class FileCommandTest : public CliCommandTest {};

TEST_F(FileCommandTest, ArgumentMistakesAreOneLineErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // For each command, each of the five argument mistakes must give its one-line message. Every
    // message ends with the pointer to that command's own help.
    for (const std::string& command : std::vector<std::string>(std::begin(kFileCommands), std::end(kFileCommands))) {
        const std::string seeHelp = " (see vornictamsk-cli " + command + " --help)";
        const Case cases[] = {
            {{}, "Missing FILE" + seeHelp},
            {{"a.pro", "b.pro"}, "Unexpected argument \"b.pro\"" + seeHelp},
            {{"-x"}, "Unknown option \"-x\"" + seeHelp},
            {{"bad\xFFname.pro"}, "Not a usable file name: \"bad\\xFFname.pro\"" + seeHelp},  // escaped
            {{""}, "Not a usable file name: \"\"" + seeHelp},
        };
        for (const Case& c : cases) {
            std::vector<std::string> args{command};
            args.insert(args.end(), c.args.begin(), c.args.end());
            SCOPED_TRACE(command + " with " + std::to_string(c.args.size()) + " argument(s)");
            EXPECT_FAILS_WITH(run(args), c.message);
        }
    }
    // This is checked once, after every command and mistake has run. The simulated keyboard keeps
    // its state file in this same folder, so an empty folder means no file was written and the
    // keyboard was never reached.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no mistake touches a file or the keyboard";
}

TEST_F(FileCommandTest, EachCommandHasItsHelpAndIsListed)
{
    const Outcome tool = run({"--help"});
    for (const std::string& command : std::vector<std::string>(std::begin(kFileCommands), std::end(kFileCommands))) {
        const Outcome help = run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        // rfind with position 0 can only match at the start. So this checks that the help begins
        // with the usage line followed by a blank line.
        EXPECT_EQ(help.out.rfind("Usage: vornictamsk-cli " + command + " FILE\n\n", 0), 0u) << help.out;
        // More than 60 bytes means the help carries text beyond the usage line and blank line.
        EXPECT_GT(help.out.size(), 60u) << command << " explains itself";
        // The tool's general help must list each command on a line indented by two spaces, with a
        // space after the name.
        EXPECT_NE(tool.out.find("\n  " + command + " "), std::string::npos) << tool.out;
    }
}

// One line on the error stream, holding nothing that would need escaping.
testing::AssertionResult isOneCleanLine(const std::string& err)
{
    // find returns the first newline, so this passes only when there is exactly one newline and it
    // is the last character. An earlier line break, a missing final newline and an empty stream
    // all fail.
    if (err.empty() || err.find('\n') != err.size() - 1) return testing::AssertionFailure() << "not one line: " << err;
    const std::string line = err.substr(0, err.size() - 1);
    // A line escapes to itself only when it holds nothing EscapedText would change. Any control,
    // bidirectional mark or invalid byte left raw makes the two differ.
    if (EscapedText::fromBytes(line) != line)
        return testing::AssertionFailure() << "unescaped: " << EscapedText::fromBytes(line);
    return testing::AssertionSuccess();
}

TEST_F(FileCommandTest, HostileFileNamesGiveOneLineErrors)
{
    // Line breaks, a terminal escape, a C1 control introducing one, DEL, and bidirectional
    // controls, in a name in a folder that doesn't exist, so every command fails on it.
    const std::string hostile = path(
        "missing/a\nb\rc\td\x1b[31me\xc2\x9b"
        "2Jf\x7f\xe2\x80\xaeg\xe2\x81\xa6h.pro");
    // This is how the name must appear in messages. The folder prefix is kept as is, each control
    // is escaped as EscapedTextTest expects, and the two-byte C1 control is shown by code point.
    const std::string shown =
        (dir / "missing/").string() + "a\\nb\\rc\\td\\x1B[31me\\u009B2Jf\\x7F\\u202Eg\\u2066h.pro";
    for (const std::string& command : std::vector<std::string>(std::begin(kFileCommands), std::end(kFileCommands))) {
        SCOPED_TRACE(command);
        // The hostile name is given as the FILE itself. The folder does not exist, so every
        // command reaches its error path with it.
        const Outcome outcome = run({command, hostile});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(isOneCleanLine(outcome.err));
        EXPECT_NE(outcome.err.find(shown), std::string::npos) << outcome.err;
        // The hostile name is also tried as a second, unexpected argument after a valid one, and
        // then an option-like argument carrying a line break and an escape. Both must still give
        // one clean line.
        EXPECT_TRUE(isOneCleanLine(run({command, "x.pro", hostile}).err));
        EXPECT_TRUE(isOneCleanLine(run({command,
                                        "-\n\x1b"
                                        "c"})
                                       .err));
    }
    EXPECT_FAILS_WITH(run({"describe", hostile}), "Can't open the profile file \"" + shown + "\"");
    // An unknown command name and an argument to help are echoed back as well, so they too must
    // appear only in escaped form.
    EXPECT_TRUE(isOneCleanLine(run({"\xe2\x80\xae"
                                    "evil\ncommand"})
                                   .err));
    EXPECT_TRUE(isOneCleanLine(run({"help", "\x1b]0;title\x07"}).err));
}

TEST_F(FileCommandTest, APipeOrADeviceIsRefusedAtOnce)
{
    ASSERT_TRUE(FifoTestSupport::makeFifo(dir / "pipe.pro"));
    // The keyboard is filled first so there is something to overwrite. Unchanged keys and lights
    // at the end then show that refusing the pipe or device sent nothing.
    ASSERT_EQ(run({"write", dataFile("handmade.pro")}).status, 0);
    const KeyboardState before = keyboard.storedState();
    struct Case {
        std::string command;
        std::string message;  // before the file's name
        std::string out;
    };
    // check alone reports on the output stream too, printing a file_error element. Its error line
    // starts with Can't read instead of the profile-file wording.
    const Case cases[] = {
        {"describe", "Can't open the profile file \"", ""},
        {"encode", "Can't open the profile file \"", ""},
        {"write", "Can't open the profile file \"", ""},
        {"check", "Can't read \"", "<file_error msg=\"Not a regular file\"/>\n"},
    };
    for (const Case& c : cases) {
        for (const std::string& file : {path("pipe.pro"), std::string("/dev/zero")}) {
            SCOPED_TRACE(c.command + " " + file);
            const Outcome outcome = FifoTestSupport::answeredWithoutWaiting(dir / "pipe.pro", [&] {
                return run({c.command, file});
            });
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, c.out);
            // The error is the command's prefix, the name unescaped because these names hold no
            // controls, and the same ending for both the pipe and /dev/zero.
            EXPECT_EQ(outcome.err, c.message + file + "\": not a regular file\n");
        }
    }
    EXPECT_EQ(keyboard.storedState().keys, before.keys);
    EXPECT_EQ(keyboard.storedState().lights, before.lights);
}

TEST_F(FileCommandTest, LackOfMemoryIsAOneLineError)
{
    // A profile of about three million bytes, almost all of it one comment, so reading it needs
    // more than the 1 << 20 = 1,048,576 bytes allowed below.
    writeFile(dir / "big.pro", "<VornicTamsk><!--" + std::string(3'000'000, '-') + "--></VornicTamsk>");
    ASSERT_EQ(run({"write", dataFile("handmade.pro")}).status, 0);
    const KeyboardState before = keyboard.storedState();
    const std::string name = path("big.pro");
    // The limit is put in place only after the big file and the keyboard were prepared, so those
    // steps are not affected by it.
    const FailingAllocations::Limit memoryLeft(1 << 20);
    EXPECT_FAILS_WITH(run({"describe", name}), "Can't open the profile file \"" + name + "\": not enough memory");
    EXPECT_FAILS_WITH(run({"encode", name}), "Can't open the profile file \"" + name + "\": not enough memory");
    EXPECT_FAILS_WITH(run({"write", name}), "Can't open the profile file \"" + name + "\": not enough memory");
    // check again uses its own Can't read wording, so only its status and error stream are
    // compared.
    const Outcome checked = run({"check", name});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.err, "Can't read \"" + name + "\": not enough memory\n");
    EXPECT_EQ(keyboard.storedState().keys, before.keys);
}

}  // namespace
