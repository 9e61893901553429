/*
 * Checks DeviceTransfer, which moves a profile's key assignments and key lights to and from a
 * keyboard through a device library. The library's RecordingDriver logs each call, keeps what is
 * sent and can be told to fail a named call. A key write is prepare, one setKeyConfiguration per
 * assigned key, then writeKeyConfigurationToDev. Reads begin with readKeyDefinationFromDev or
 * readKeyLightFromDev and then fetch each entry. A failure returns false, leaves the profile as it
 * was and lets the device go, so the driver's depth is back at 0.
 */
#include "profile/DeviceTransfer.h"

#include "tests/device/DeviceOn.h"
#include "tests/device/RecordingDriver.h"
#include "tests/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<int>;

// The transfer talks to a real device library, mutex and all, whose driver records the calls.
class DeviceTransferTest : public testing::Test {
protected:
    // The fixture is built fresh for each test, so no assignment, stored array or failure carries
    // over between tests.
    std::unique_ptr<KeyboardProfile> profile = startedProfile();
    DeviceOn<RecordingDriver> recorded{std::make_unique<RecordingDriver>()};
    // Members are built in declaration order, and driver and transfer refer only to members
    // declared above them.
    RecordingDriver& driver = recorded.driver;
    DeviceTransfer transfer{*profile, recorded.device};
};

TEST_F(DeviceTransferTest, UntouchedProfileSendsNoKeys)
{
    // With every assignment Not set, only the prepare and final write calls happen. The number
    // passed reaches the driver as its window.
    EXPECT_TRUE(transfer.writeKeys(77));
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"prepare", "writeKeyConfigurationToDev"}));
    EXPECT_EQ(driver.lastWindow, 77u);
}

TEST_F(DeviceTransferTest, AssignedKeysGoLayerByLayerInKeyOrder)
{
    // Assignments are set out of key and layer order; the expected list shows layer 0 going first,
    // each layer in ascending key order.
    profile->assignment(70, 1) = {Kind::Single, 70, {}};
    profile->assignment(87, 0) = {Kind::Mouse, 199, {}};
    profile->assignment(1, 1) = {Kind::Emulation, 0, listOf({u"A", u"B"})};
    profile->assignment(2, 0) = {Kind::Combo, 0, listOf({u"Left CONTROL", u"C"})};
    profile->assignment(0, 0) = {Kind::Single, 5, {}};  // entry 0 belongs to no key
    profile->assignment(3, 0) = {-2, 5, {}};            // below "Not set": not sent

    EXPECT_TRUE(transfer.writeKeys(5));
    // Each entry pairs {layer, key} with its array. For example, Combo Left CONTROL, C becomes {0,
    // 2, 67, 58}, and Mouse code 199 goes out as two 130 codes.
    const std::vector<std::pair<std::pair<int, int>, Ints>> expected = {
        {{0, 2}, {0, 2, 67, 58}},
        {{0, 87}, {0, 2, 130, 130}},
        {{1, 1}, {1, 30, 2, 43, 60}},
        {{1, 70}, {0, 1, 70}},
    };
    EXPECT_EQ(driver.sentKeys, expected);
    EXPECT_EQ(driver.calls.front(), "prepare");
    EXPECT_EQ(driver.calls.back(), "writeKeyConfigurationToDev");
}

TEST_F(DeviceTransferTest, AFailedCallEndsTheWriteBeforeTheKeyboardIsWritten)
{
    // Two assigned keys, so a successful prepare is followed by two setKeyConfiguration calls
    // before the final write.
    profile->assignment(4, 0).kind = Kind::Single;
    profile->assignment(5, 1).kind = Kind::Single;
    // Each row names the failing call and the calls the driver sees up to it. A failing
    // beginTransaction shows no call at all, and a failing setKeyConfiguration stops after the
    // first one.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"beginTransaction", {}},
        {"prepare", {"prepare"}},
        {"setKeyConfiguration", {"prepare", "setKeyConfiguration"}},
        {"writeKeyConfigurationToDev",
         {"prepare", "setKeyConfiguration", "setKeyConfiguration", "writeKeyConfigurationToDev"}},
    };
    for (const auto& [failing, calls] : cases) {
        SCOPED_TRACE(failing);
        // The log and failures are reset because every row shares the fixture's driver.
        driver.calls.clear();
        driver.failing.clear();
        driver.failing[failing] = true;
        EXPECT_FALSE(transfer.writeKeys(1));
        EXPECT_EQ(driver.calls, calls);
        EXPECT_EQ(driver.depth, 0) << "the device is let go";
    }
}

TEST_F(DeviceTransferTest, EveryOperationHoldsTheDeviceForItsWholeLength)
{
    profile->assignment(4, 0).kind = Kind::Single;
    // 261 elements are three colours for each of keys 1 to 87 (87 × 3), the layout the light test
    // below checks.
    driver.storedLights.assign(261, 1);
    EXPECT_TRUE(transfer.writeKeys(1));
    EXPECT_TRUE(transfer.readKeys(1));
    EXPECT_TRUE(transfer.writeLights());
    EXPECT_TRUE(transfer.readLights());
    EXPECT_TRUE(transfer.readAll(1, [] {}));
    // No driver call may happen while the device is not held, in any of the five operations.
    EXPECT_EQ(driver.callsOutside, 0);
    EXPECT_EQ(driver.depth, 0);
}

TEST_F(DeviceTransferTest, ReadKeysDecodesEveryKeyOfBothLayers)
{
    // storedKeys maps {layer, key} to the array the keyboard returns; a key with no array reads
    // back as Not set.
    driver.storedKeys[{0, 1}] = {0, 1, 120};
    driver.storedKeys[{0, 87}] = {2, 0, 3, 1, 0, 2, 43, 50, 43};
    driver.storedKeys[{1, 70}] = {0, 2, 130, 130};
    profile->assignment(5, 1) = {Kind::Single, 9, {}};  // the keyboard says "Not set"

    EXPECT_TRUE(transfer.readKeys(12));
    EXPECT_EQ(driver.lastWindow, 12u);
    // One readKeyDefinationFromDev, then one fetch for each of keys 1 to 87 on each of two layers:
    // 1 + 2 × 87 = 175 calls.
    ASSERT_EQ(driver.calls.size(), 1u + 2 * 87);
    EXPECT_EQ(driver.calls.front(), "readKeyDefinationFromDev");

    EXPECT_EQ(profile->assignment(1, 0).kind, Kind::Multimedia);
    EXPECT_EQ(profile->assignment(1, 0).code, 120);
    // The macro array {2, 0, 3, 1, 0, 2, 43, 50, 43} is described as A, 50, A.
    EXPECT_EQ(profile->describeAssignment(87, 0), u"A,50,A");
    EXPECT_EQ(profile->assignment(70, 1).kind, Kind::Mouse);
    EXPECT_EQ(profile->assignment(70, 1).code, 199);
    // Reading back Not set leaves the old code 9 in place.
    EXPECT_EQ(profile->assignment(5, 1).kind, Kind::NotSet);
    EXPECT_EQ(profile->assignment(5, 1).code, 9);
}

TEST_F(DeviceTransferTest, FailedReadKeepsTheProfile)
{
    profile->assignment(6, 0) = {Kind::Macro, 0, listOf({u"A Down"})};
    profile->assignment(7, 1) = {Kind::Power, 75, {}};
    driver.storedKeys[{1, 8}] = {0, 1, 70};

    // A key that cannot be read fails the whole read: no key changes, not even those read before.
    for (const char* failing : {"beginTransaction", "readKeyDefinationFromDev", "getKeyConfiguration 1/7"}) {
        SCOPED_TRACE(failing);
        driver.failing.clear();
        driver.failing[failing] = true;
        EXPECT_FALSE(transfer.readKeys(1));
        EXPECT_EQ(profile->assignment(6, 0).kind, Kind::Macro);
        EXPECT_EQ(profile->assignment(6, 0).actions.lines, std::vector<std::u16string>{u"A Down"});
        EXPECT_EQ(profile->assignment(7, 1).kind, Kind::Power);
        // Key 8 of layer 1 has a stored array, but because the read failed it must stay Not set.
        EXPECT_EQ(profile->assignment(8, 1).kind, Kind::NotSet);
        EXPECT_EQ(driver.depth, 0);
    }
}

TEST_F(DeviceTransferTest, ReadAllTakesKeysThenLightsOrNothing)
{
    profile->assignment(6, 0) = {Kind::Power, 75, {}};
    profile->keyLights[3] = {1, 2, 3};
    driver.storedKeys[{0, 6}] = {0, 1, 70};
    driver.storedLights.assign(261, 200);
    std::vector<std::string> seen;
    // readAll calls this between its key and light phases; it logs the last driver call so the
    // test sees where the pause falls.
    auto between = [&] { seen.push_back(driver.calls.back() + " then pause"); };

    // Failures in the key phase and in the light phase must both leave keys and lights untouched.
    for (const char* failing : {"beginTransaction", "readKeyDefinationFromDev", "getKeyConfiguration 0/87",
                                "readKeyLightFromDev", "getKeyboardLightArea"}) {
        SCOPED_TRACE(failing);
        driver.failing.clear();
        driver.failing[failing] = true;
        EXPECT_FALSE(transfer.readAll(1, between));
        EXPECT_EQ(profile->assignment(6, 0).kind, Kind::Power);
        EXPECT_EQ(profile->assignment(6, 0).code, 75);
        EXPECT_EQ(profile->keyLights[3], (KeyLight{1, 2, 3}));
        EXPECT_EQ(driver.depth, 0);
    }

    driver.failing.clear();
    driver.calls.clear();
    seen.clear();
    EXPECT_TRUE(transfer.readAll(1, between));
    // The pause comes exactly once, right after the last key fetch and before any light call.
    EXPECT_EQ(seen, std::vector<std::string>{"getKeyConfiguration then pause"});
    EXPECT_EQ(driver.calls.back(), "getKeyboardLightArea");
    EXPECT_EQ(profile->assignment(6, 0).kind, Kind::Single);
    // Lights read back as 200 everywhere, replacing the old {1, 2, 3}.
    EXPECT_EQ(profile->keyLights[3], (KeyLight{200, 200, 200}));
}

TEST_F(DeviceTransferTest, LightsTravelAsRedGreenBlueOfKeys1To87)
{
    // Each entry gets distinct colours, key k = {k, 100 + k, 255 - k}, so the order on the wire
    // can be traced.
    for (int key = 0; key < KeyboardProfile::kKeyTableSize; ++key)
        profile->keyLights[static_cast<std::size_t>(key)] = {key, 100 + key, 255 - key};

    EXPECT_TRUE(transfer.writeLights());
    ASSERT_EQ(driver.sentLights.size(), 261u);
    // Entry 0 is not sent. The first triple is key 1's {1, 101, 254}, and the last, elements 258
    // to 260, is key 87's {87, 187, 168}.
    EXPECT_EQ((Ints{driver.sentLights[0], driver.sentLights[1], driver.sentLights[2]}), (Ints{1, 101, 254}));
    EXPECT_EQ((Ints{driver.sentLights[258], driver.sentLights[259], driver.sentLights[260]}), (Ints{87, 187, 168}));

    driver.storedLights.assign(261, 0);
    // Element i holds i mod 256, so key k reads back as {3k - 3, 3k - 2, 3k - 1} mod 256.
    for (int i = 0; i < 261; ++i) driver.storedLights[static_cast<std::size_t>(i)] = i % 256;
    EXPECT_TRUE(transfer.readLights());
    EXPECT_EQ(driver.calls,
              (std::vector<std::string>{"setKeyboardLightArea", "readKeyLightFromDev", "getKeyboardLightArea"}));
    EXPECT_EQ(profile->keyLights[0], (KeyLight{0, 100, 255}));  // entry 0 is never read
    EXPECT_EQ(profile->keyLights[1], (KeyLight{0, 1, 2}));
    EXPECT_EQ(profile->keyLights[87], (KeyLight{258 % 256, 259 % 256, 260 % 256}));
}

TEST_F(DeviceTransferTest, FailedLightReadKeepsTheLights)
{
    profile->keyLights[10] = {1, 2, 3};
    driver.storedLights.assign(261, 200);
    for (const char* failing : {"beginTransaction", "readKeyLightFromDev", "getKeyboardLightArea"}) {
        SCOPED_TRACE(failing);
        driver.failing.clear();
        driver.failing[failing] = true;
        EXPECT_FALSE(transfer.readLights());
        EXPECT_EQ(profile->keyLights[10], (KeyLight{1, 2, 3}));
    }
}

}  // namespace
