/*
 * Runs the firmware command against the fixture's simulated keyboard. A successful send prints
 * three fixed lines and records the image size, and the version command then reports the version
 * text carried in the image. Each failure, whether from the file or from the keyboard, gives its
 * own message and leaves no firmware stored.
 */
#include "tests/cli/CliTestSupport.h"

#include "cli/FirmwareCommand.h"
#include "device/FirmwareFile.h"

namespace {

class FirmwareCommandTest : public CliCommandTest {};

TEST_F(FirmwareCommandTest, SendsTheWholeFile)
{
    // Three raw bytes, including a zero and 0xFF, come ahead of the version text to show the whole
    // binary file is sent: 3 + 31 characters = 34 bytes.
    writeFile(dir / "fw.bin", std::string("\0\x01\xFF", 3) + "VT-FIRMWARE-VERSION:VT87 V2.3.4");
    const Outcome outcome = run({"firmware", path("fw.bin")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "The Firmware is downloaded successfully.\n"
              "Please keep the USB plug in until three indicator lights flash simultaneously.\n"
              "Then firmware updated completely,pleased unplug the USB and plug in.\n");
    EXPECT_EQ(outcome.err, "");
    ASSERT_TRUE(keyboard.storedState().firmware.has_value());
    EXPECT_EQ(keyboard.storedState().firmware->size, 34u);
    EXPECT_EQ(run({"version"}).out, "VT87 V2.3.4\nsimulated keyboard: " + path("keyboard.state") + "\n");
}

TEST_F(FirmwareCommandTest, FailuresAreReported)
{
    writeFile(dir / "fw.bin", "image");
    writeFile(dir / "empty.bin", "");
    std::filesystem::create_directory(dir / "folder");
    writeFile(dir / "huge.bin", "");
    // One byte over FirmwareFile::kMaxBytes is the smallest size that must be refused as too
    // large.
    std::filesystem::resize_file(dir / "huge.bin", FirmwareFile::kMaxBytes + 1);  // sparse: no disk used
    struct Case {
        const char* name;
        std::function<void(SimulatedKeyboard&)> fault;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", [](SimulatedKeyboard&) {}, path("missing.bin"),
         "Can't open firmware file \"" + path("missing.bin") + "\""},
        {"an empty file: nothing to update with", [](SimulatedKeyboard&) {}, path("empty.bin"),
         "Can't open firmware file \"" + path("empty.bin") + "\""},
        {"a folder", [](SimulatedKeyboard&) {}, path("folder"), "Can't open firmware file \"" + path("folder") + "\""},
        {"too large", [](SimulatedKeyboard&) {}, path("huge.bin"),
         "Firmware file \"" + path("huge.bin") + "\" is too large (more than 64 MiB)"},
        {"not connected", [](SimulatedKeyboard& k) { k.faults().setConnected(false); }, path("fw.bin"),
         "Keyboard is not connected"},
        {"download fails", [](SimulatedKeyboard& k) { k.faults().failCall(DeviceCall::WriteFirmwareToKeyboard); },
         path("fw.bin"), "Firmware download failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are cleared before each case so only that case's fault is active. The keyboard
        // faults are tried only with fw.bin, a file the command can read.
        keyboard.faults().clear();
        c.fault(keyboard);
        EXPECT_FAILS_WITH(run({"firmware", c.file}), c.message);
        EXPECT_FALSE(keyboard.storedState().firmware.has_value());
    }
}

}  // namespace
