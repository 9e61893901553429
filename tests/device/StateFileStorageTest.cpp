// The keyboard's firmware over the simulated keyboard's state file, spoken to through the
// protocol: what one keyboard object stores, another on the same file reads.
#include "device/StateFileStorage.h"

#include "device/FirmwareImage.h"
#include "device/StateFile.h"
#include "device/StateFileLock.h"
#include "hidprotocol/InProcessTransport.h"
#include "hidprotocol/KeyboardClient.h"
#include "hidprotocol/KeyboardFirmware.h"
#include "tests/hidprotocol/ProtocolTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A whole keyboard stack in one object: storage on the state file, the keyboard firmware over it,
// an in-process wire, and a client host. Members are built in declaration order and each takes a
// reference to the one above, so that order must stay.
struct FileLink {
    explicit FileLink(const std::filesystem::path& path,
                      std::chrono::milliseconds patience = std::chrono::milliseconds(20000))
        : storage(path, patience)
    {
    }
    StateFileStorage storage;
    KeyboardFirmware firmware{storage};
    InProcessTransport wire{firmware};
    KeyboardClient host{wire};
};

class StateFileStorageTest : public ::testing::Test {
protected:
    std::filesystem::path path() const { return dir / "keyboard.state"; }
    TempDir dir;
};

TEST_F(StateFileStorageTest, WhatOneKeyboardObjectStoresAnotherReads)
{
    // Writer and reader are separate stacks on one path, so everything the reader sees has passed
    // through the file.
    FileLink writer(path());
    ASSERT_TRUE(writer.host.writeKeys(sampleKeys(), {})) << writer.host.lastError();
    ASSERT_TRUE(writer.host.writeLights(sampleLights())) << writer.host.lastError();
    // identify later answers "VT87 V2.0.0", the text after the marker in this image.
    const std::string image = "....VT-FIRMWARE-VERSION:VT87 V2.0.0\n....";
    const std::vector<std::uint8_t> bytes(image.begin(), image.end());
    ASSERT_TRUE(writer.host.writeFirmware(bytes, {})) << writer.host.lastError();

    FileLink reader(path());
    protocol::KeyArrays keys;
    protocol::Lights lights{};
    std::string version;
    ASSERT_TRUE(reader.host.readKeys(keys, {}));
    ASSERT_TRUE(reader.host.readLights(lights));
    ASSERT_TRUE(reader.host.identify(version));
    EXPECT_EQ(keys, sampleKeys());
    EXPECT_EQ(lights, sampleLights());
    EXPECT_EQ(version, "VT87 V2.0.0");
    const KeyboardState stored = StateFile(path()).load().value();
    ASSERT_TRUE(stored.firmware);
    // The state file keeps the image's size and CRC-32.
    EXPECT_EQ(stored.firmware->size, bytes.size());
    EXPECT_EQ(stored.firmware->crc32, FirmwareImage::crc32(bytes.data(), bytes.size()));
}

TEST_F(StateFileStorageTest, ADamagedFileFailsReadsAndIsReplacedByAWrite)
{
    // The damaged file exists before the link is made.
    std::ofstream(path()) << "not a state file";
    FileLink link(path());
    protocol::KeyArrays keys = oldKeys();
    EXPECT_FALSE(link.host.readKeys(keys, {}));
    EXPECT_EQ(link.host.lastError(), "the keyboard refused ReadKeysBegin: its memory could not be read or written");
    EXPECT_NE(link.storage.problem(), "");
    // The failed read leaves the caller's arrays as they were.
    EXPECT_EQ(keys, oldKeys());

    // A write succeeds over the damaged file and replaces it with a loadable one.
    ASSERT_TRUE(link.host.writeKeys(sampleKeys(), {})) << link.host.lastError();
    EXPECT_EQ(StateFile(path()).load().value().keys, sampleKeys());
}

TEST_F(StateFileStorageTest, AWriteWhileAnotherHoldsTheFileFailsAndChangesNothing)
{
    FileLink link(path(), std::chrono::milliseconds(50));
    ASSERT_TRUE(link.host.writeKeys(oldKeys(), {}));
    StateFileLock other;
    std::string problem;
    // `other` holds the lock past the link's 50 ms wait, so the commit is refused.
    ASSERT_TRUE(other.acquire(path(), std::chrono::milliseconds(1000), problem)) << problem;
    EXPECT_FALSE(link.host.writeKeys(sampleKeys(), {}));
    EXPECT_EQ(link.host.lastError(), "the keyboard refused CommitKeys: its memory could not be read or written");
    other.release();
    // The file still holds the first write's keys: the refused write changed nothing.
    EXPECT_EQ(StateFile(path()).load().value().keys, oldKeys());
}

}  // namespace
