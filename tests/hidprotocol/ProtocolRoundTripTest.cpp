// Every command through the host's client, the in-process wire and the keyboard's side.
#include "tests/hidprotocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh ProtocolLink, which joins the host client, the in-process wire, the
// keyboard firmware and its memory storage, and an empty progress list that recorder() fills.
class ProtocolRoundTrip : public ::testing::Test {
protected:
    // The callback captures this, so it must not be kept beyond the test. Because it only appends,
    // a test that records two calls clears `progress` in between.
    KeyboardClient::Progress recorder()
    {
        return [this](int value) { progress.push_back(value); };
    }

    // The contract of a long call's progress: 0, 5, ... 150, each once, in order.
    void expectProgressOfAWholeTransfer() const
    {
        // Built here as 31 values. Plain equality with `progress` fails on a skipped, repeated,
        // reordered or extra value, and also when progress ends short of 150.
        std::vector<int> whole;
        for (int value = 0; value <= 150; value += 5) whole.push_back(value);
        EXPECT_EQ(progress, whole);
    }

    ProtocolLink link;
    std::vector<int> progress;
};

// Lengths 54 and 55 fall on either side of the first answer's room, and 63 is well into the second
// answer.
TEST_F(ProtocolRoundTrip, IdentifyReadsVersionsOfEveryLength)
{
    // 54 characters fill the first answer; longer texts take a second one.
    for (const std::size_t length : {0u, 1u, 54u, 55u, 63u}) {
        link.storage.version = std::string(length, 'v');
        // Ending the text with a different letter makes a cut or shifted text unequal to the
        // stored one.
        if (length > 0) link.storage.version.back() = 'Z';
        // Starting from "before" means a call that leaves the out-value alone fails, including for
        // length 0.
        std::string version = "before";
        unsigned speaks = 0;
        ASSERT_TRUE(link.host.identify(version, &speaks)) << link.host.lastError();
        EXPECT_EQ(version, link.storage.version);
        // The second out-value must come back as 1 for every length.
        EXPECT_EQ(speaks, 1u);
    }
}

TEST_F(ProtocolRoundTrip, KeysWrittenAreReadBackWholeAndReplaceTheOldSet)
{
    // oldKeys() holds key 5 on layer 0, which sampleKeys() lacks, so equality afterwards proves
    // the old set was replaced and not merged.
    link.storage.keys = oldKeys();
    ASSERT_TRUE(link.host.writeKeys(sampleKeys(), recorder())) << link.host.lastError();
    expectProgressOfAWholeTransfer();
    EXPECT_EQ(link.storage.keys, sampleKeys());

    progress.clear();
    // Reading into a copy that already holds the old set shows that readKeys overwrites all of it,
    // because a leftover key 5 would break the equality.
    protocol::KeyArrays read = oldKeys();
    ASSERT_TRUE(link.host.readKeys(read, recorder())) << link.host.lastError();
    expectProgressOfAWholeTransfer();
    EXPECT_EQ(read, sampleKeys());
}

TEST_F(ProtocolRoundTrip, LongestArrayOfEveryKeyRoundTrips)
{
    protocol::KeyArrays keys;
    // Every layer gets keys 1, 44, 87 and so on (steps of 43), each filled to kMaxArrayLength. i ^
    // key makes each key's array different: key 44 holds 44, 45, 46 and onward.
    for (auto& layer : keys)
        for (int key = 1; key <= protocol::kKeys; key += 43) {
            layer[key].resize(protocol::kMaxArrayLength);
            for (int i = 0; i < protocol::kMaxArrayLength; ++i) layer[key][i] = i ^ key;
        }
    ASSERT_TRUE(link.host.writeKeys(keys, {})) << link.host.lastError();
    protocol::KeyArrays read;
    ASSERT_TRUE(link.host.readKeys(read, {})) << link.host.lastError();
    EXPECT_EQ(read, keys);
}

TEST_F(ProtocolRoundTrip, AnArrayLongerThanAKeyHoldsIsRefusedBeforeAnythingIsSent)
{
    protocol::KeyArrays keys;
    // This is one value past the limit on a single key. reportsCarried() of 0 then shows that the
    // check runs before any report goes on the wire.
    keys[0][1].resize(protocol::kMaxArrayLength + 1);
    EXPECT_FALSE(link.host.writeKeys(keys, {}));
    EXPECT_EQ(link.host.lastError(), "a key's array is longer than the keyboard takes");
    EXPECT_EQ(link.wire.reportsCarried(), 0);
}

TEST_F(ProtocolRoundTrip, AnEmptySetEmptiesTheKeyboard)
{
    link.storage.keys = oldKeys();
    // An empty set still takes a whole transfer with its full progress, and it must clear the old
    // key 5.
    ASSERT_TRUE(link.host.writeKeys({}, recorder()));
    expectProgressOfAWholeTransfer();
    EXPECT_EQ(link.storage.keys, protocol::KeyArrays{});
}

TEST_F(ProtocolRoundTrip, ACommitThatTakesItsTimeIsAwaitedWithItsProgress)
{
    // The firmware gives four Busy answers before the commit is done. Progress must still be
    // exactly 0..150, so polling while busy adds no values.
    link.firmware.setCommitSteps(4);
    ASSERT_TRUE(link.host.writeKeys(sampleKeys(), recorder())) << link.host.lastError();
    expectProgressOfAWholeTransfer();
    EXPECT_EQ(link.storage.keys, sampleKeys());

    progress.clear();
    const auto image = sampleImage(1000);
    ASSERT_TRUE(link.host.writeFirmware(image, recorder())) << link.host.lastError();
    expectProgressOfAWholeTransfer();
    EXPECT_EQ(link.storage.firmware, image);
}

TEST_F(ProtocolRoundTrip, LightsRoundTrip)
{
    // Light calls take no progress callback.
    ASSERT_TRUE(link.host.writeLights(sampleLights())) << link.host.lastError();
    EXPECT_EQ(link.storage.lights, sampleLights());
    protocol::Lights read{};
    ASSERT_TRUE(link.host.readLights(read)) << link.host.lastError();
    EXPECT_EQ(read, sampleLights());
}

TEST_F(ProtocolRoundTrip, ALightOutOfRangeIsRefusedBeforeAnythingIsSent)
{
    // The values -1 and 256 sit just outside 0..255, the range sampleLights() keeps to. Only index
    // 200 is set to a bad value.
    for (const int bad : {-1, 256}) {
        protocol::Lights lights = sampleLights();
        lights[200] = bad;
        EXPECT_FALSE(link.host.writeLights(lights));
        EXPECT_EQ(link.host.lastError(), "a light value is out of range");
    }
    // The check comes after both attempts, so neither one put a report on the wire, and the
    // keyboard's lights stay all zero.
    EXPECT_EQ(link.wire.reportsCarried(), 0);
    EXPECT_EQ(link.storage.lights, protocol::Lights{});
}

TEST_F(ProtocolRoundTrip, FirmwareImagesOfEverySizeArriveExact)
{
    // Empty, one byte, exactly one chunk, one byte into a second chunk, many chunks.
    for (const std::size_t size : {0u, 1u, 52u, 53u, 70000u}) {
        progress.clear();
        // Seeding the keyboard with one byte makes every size, 0 included, prove that the old
        // image was replaced.
        link.storage.firmware = {9};
        const auto image = sampleImage(size);
        ASSERT_TRUE(link.host.writeFirmware(image, recorder())) << size << ": " << link.host.lastError();
        expectProgressOfAWholeTransfer();
        EXPECT_EQ(link.storage.firmware, image) << size;
    }
}

TEST_F(ProtocolRoundTrip, AKeyboardThatCannotKeepItsMemorySaysSo)
{
    // With the storage failing, each refusal names the command the keyboard turned down. For
    // writeKeys that is CommitKeys, the final step, and not the data transfer before it.
    link.storage.failing = true;
    std::string version;
    EXPECT_FALSE(link.host.identify(version));
    EXPECT_EQ(link.host.lastError(), "the keyboard refused Identify: its memory could not be read or written");
    EXPECT_FALSE(link.host.writeKeys(sampleKeys(), {}));
    EXPECT_EQ(link.host.lastError(), "the keyboard refused CommitKeys: its memory could not be read or written");
    protocol::Lights lights{};
    EXPECT_FALSE(link.host.readLights(lights));
    EXPECT_EQ(link.host.lastError(), "the keyboard refused ReadLights: its memory could not be read or written");
}

}  // namespace
