// The library's calls through the keyboard's protocol to the simulated keyboard's firmware over
// its state file, as the default program runs them.
#include "device/HidKeyboardDriver.h"

#include "device/InProcessKeyboardLink.h"
#include "device/StateFile.h"
#include "tests/device/RecordingSink.h"
#include "tests/hidprotocol/ProtocolTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Fault = InProcessTransport::Fault;
// The window passed to every transfer; sink.progressTo(kWindow) reads back the progress sent to
// it.
constexpr WindowHandle kWindow = 11;

class HidKeyboardDriverTest : public ::testing::Test {
protected:
    // Every driver made by one test shares this file, so a second driver sees what the first one
    // wrote to the keyboard.
    std::filesystem::path statePath() const { return dir / "keyboard.state"; }

    std::unique_ptr<HidKeyboardDriver> driver()
    {
        return std::make_unique<HidKeyboardDriver>(std::make_unique<InProcessKeyboardLink>(statePath()));
    }
    // The static_cast holds only for drivers made by driver(), whose link is an
    // InProcessKeyboardLink.
    static InProcessTransport& wire(HidKeyboardDriver& d)
    {
        return static_cast<InProcessKeyboardLink&>(d.link()).wire();
    }

    // Stages a key set on the host side: prepare first, then each non-empty key list on layers 0
    // and 1, keys 1 to 87. Nothing is sent until writeKeyConfigurationToDev.
    static void stage(HidKeyboardDriver& d, const protocol::KeyArrays& keys)
    {
        ASSERT_TRUE(d.prepare());
        for (int layer = 0; layer < 2; ++layer)
            for (int key = 1; key <= 87; ++key)
                if (!keys[layer][key].empty()) {
                    ASSERT_TRUE(d.setKeyConfiguration(layer, key, keys[layer][key].data(),
                                                      static_cast<int>(keys[layer][key].size())));
                }
    }
    // Reads the keyboard's side straight from the file; a missing or unreadable file gives a
    // default KeyboardState.
    KeyboardState stored() const { return StateFile(statePath()).load().value_or(KeyboardState{}); }

    // The progress of a complete transfer: 0, 5, 10 and so on up to 150, which is 31 values.
    static std::vector<int> whole()
    {
        std::vector<int> values;
        for (int v = 0; v <= 150; v += 5) values.push_back(v);
        return values;
    }

    TempDir dir;
    RecordingSink sink;
};

// The writer and the reader are separate drivers, so the read must come back through the state
// file and not from the writer's memory.
TEST_F(HidKeyboardDriverTest, EveryCallReachesTheStateFileAndComesBack)
{
    auto writer = driver();
    stage(*writer, sampleKeys());
    ASSERT_TRUE(writer->writeKeyConfigurationToDev(kWindow)) << writer->lastError();
    EXPECT_EQ(sink.progressTo(kWindow), whole());
    const protocol::Lights lights = sampleLights();
    ASSERT_TRUE(writer->setKeyboardLightArea(lights.data())) << writer->lastError();
    const std::string image = "VT-FIRMWARE-VERSION:VT87 V3.1.4";
    // Clearing the sink between transfers lets each one's progress be compared on its own.
    sink.clear();
    ASSERT_TRUE(
        writer->WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(image.data()), image.size(), kWindow));
    EXPECT_EQ(sink.progressTo(kWindow), whole());
    EXPECT_EQ(stored().keys, sampleKeys());

    auto reader = driver();
    sink.clear();
    ASSERT_TRUE(reader->readKeyDefinationFromDev(kWindow)) << reader->lastError();
    EXPECT_EQ(sink.progressTo(kWindow), whole());
    // The buffer is filled with -1, so entries the read leaves untouched would show.
    std::vector<int> buffer(65536, -1);
    ASSERT_TRUE(reader->getKeyConfiguration(1, 87, buffer.data(), 65536));
    EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.begin() + 100), sampleKeys()[1][87]);
    ASSERT_TRUE(reader->getKeyConfiguration(0, 3, buffer.data(), 65536));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);
    ASSERT_TRUE(reader->readKeyLightFromDev());
    protocol::Lights read{};
    ASSERT_TRUE(reader->getKeyboardLightArea(read.data()));
    EXPECT_EQ(read, lights);
    char16_t version[64];
    ASSERT_TRUE(reader->ReadKeyboardVersion(version));
    EXPECT_EQ(std::u16string(version), u"VT87 V3.1.4");
}

// Each call is refused by its own argument checks, and the report count of 0 at the end proves
// that none of them reached the wire.
TEST_F(HidKeyboardDriverTest, ValuesOutOfRangeAreRefusedWithoutAReport)
{
    auto d = driver();
    const int values[] = {0, 1, 43};
    protocol::Lights lights{};
    lights[5] = 256;
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"layer 2", [&] { return d->setKeyConfiguration(2, 1, values, 3); }},
        {"key 0", [&] { return d->setKeyConfiguration(0, 0, values, 3); }},
        {"count 65537", [&] { return d->setKeyConfiguration(0, 1, values, 65537); }},
        {"no data", [&] { return d->setKeyConfiguration(0, 1, nullptr, 3); }},
        {"a light of 256", [&] { return d->setKeyboardLightArea(lights.data()); }},
        {"no lights", [&] { return d->setKeyboardLightArea(nullptr); }},
        {"no version buffer", [&] { return d->ReadKeyboardVersion(nullptr); }},
        {"no firmware bytes", [&] { return d->WriteFirmwareToKeyboard(nullptr, 3, 0); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_NE(d->lastError().find("a value is out of range"), std::string::npos) << c.what;
    }
    EXPECT_EQ(wire(*d).reportsCarried(), 0);
}

// For each fault, a write cut off mid-transfer must leave the file's keys unchanged. A read cut
// off the same way must keep the host's snapshot from the last good read.
TEST_F(HidKeyboardDriverTest, AFailedTransferLeavesBothSidesAsTheyWere)
{
    // The keyboard holds the old keys; the host has read them.
    auto d = driver();
    stage(*d, oldKeys());
    ASSERT_TRUE(d->writeKeyConfigurationToDev(0));
    ASSERT_TRUE(d->readKeyDefinationFromDev(0));

    for (const Fault fault : {Fault::Lost, Fault::BadCrc, Fault::Disconnect}) {
        SCOPED_TRACE(static_cast<int>(fault));
        stage(*d, sampleKeys());
        // Clears the previous fault before the next is injected, so each loop pass sees only its
        // own fault.
        wire(*d).reset();
        wire(*d).injectFault(fault, 20, InProcessTransport::kEveryReport);  // mid-transfer
        EXPECT_FALSE(d->writeKeyConfigurationToDev(kWindow));
        EXPECT_NE(d->lastError(), "");
        EXPECT_EQ(stored().keys, oldKeys());

        wire(*d).reset();
        wire(*d).injectFault(fault, 20, InProcessTransport::kEveryReport);  // mid-transfer
        EXPECT_FALSE(d->readKeyDefinationFromDev(kWindow));
        int buffer[8] = {};
        ASSERT_TRUE(d->getKeyConfiguration(0, 5, buffer, 8));
        EXPECT_EQ(std::vector<int>(buffer, buffer + 3), oldKeys()[0][5]) << "the last read's snapshot stays";
    }
    // The staged set stays too: with the wire mended, the same write goes through.
    wire(*d).reset();
    // With the fault cleared, the still-staged sampleKeys go through on the same driver without
    // being staged again.
    ASSERT_TRUE(d->writeKeyConfigurationToDev(0)) << d->lastError();
    EXPECT_EQ(stored().keys, sampleKeys());
}

// Unreadable contents make the read fail, and the message names the file's path.
TEST_F(HidKeyboardDriverTest, ADamagedStateFileIsNamedInTheMessage)
{
    std::filesystem::create_directories(dir.path());
    std::ofstream(statePath()) << "garbage";
    auto d = driver();
    EXPECT_FALSE(d->readKeyDefinationFromDev(0));
    EXPECT_NE(d->lastError().find(statePath().string()), std::string::npos) << d->lastError();
}

TEST_F(HidKeyboardDriverTest, AnOperationHeldWritesItselfAndKeepsOthersOut)
{
    auto holder = driver();
    auto other = driver();
    // A short patience makes the refused beginTransaction below return quickly instead of waiting.
    other->setHoldPatience(std::chrono::milliseconds(50));
    ASSERT_TRUE(holder->beginTransaction()) << holder->lastError();
    // Inside its own transaction the holder's write must not wait for the lock it holds.
    stage(*holder, sampleKeys());
    ASSERT_TRUE(holder->writeKeyConfigurationToDev(0)) << holder->lastError();
    EXPECT_FALSE(other->beginTransaction());
    // rfind at position 0 returning 0 means the message starts with this phrase.
    EXPECT_EQ(other->lastError().rfind("the keyboard is busy", 0), 0u) << other->lastError();
    // Ending the holder's transaction releases the lock, so the other driver can take it next.
    holder->endTransaction();
    EXPECT_TRUE(other->beginTransaction()) << other->lastError();
    other->endTransaction();
}

}  // namespace
