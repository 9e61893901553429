// CZelkHWI and the driver behind it: which driver it talks to (the factory makes it by name),
// every call reaching the driver and bringing back its answer, and the library's mutex never
// left held.
#include "device/CZelkHWI.h"
#include "device/FaultSettings.h"
#include "device/KeyboardDriverFactory.h"
#include "device/KeyboardTransaction.h"
#include "tests/device/DeviceOn.h"
#include "tests/device/RecordingDriver.h"
#include "tests/device/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The calls below pass kWindow, kWindow + 1 and kWindow + 2, so the driver's recorded window shows
// which call reached it.
constexpr WindowHandle kWindow = 7;

// The program's library picks its driver itself, and only once it is called: building one
// (every profile does) reads nothing, not even the environment.
TEST(CZelkHWIDriver, WithoutADriverTheSimulatedKeyboardIsMadeAtTheFirstCall)
{
    // XDG_STATE_HOME points at one folder while the devices are built and at another before they
    // are called. The path the driver reports therefore shows when it chose its state file.
    TempDir dir;
    // The fault variable is unset so no fault setting from the environment applies to the driver
    // made here.
    const ScopedEnv noFaults(FaultSettings::kVariable, std::nullopt);
    const ScopedEnv whenBuilt("XDG_STATE_HOME", (dir / "built").string());
    CZelkHWI made;
    // The default constructor and an explicitly null driver must both end up with the default,
    // simulated driver.
    CZelkHWI givenNone(nullptr);
    const ScopedEnv whenCalled("XDG_STATE_HOME", (dir / "called").string());

    for (CZelkHWI* device : {&made, &givenNone}) {
        const KeyboardDriverInfo info = device->driverInfo();
        EXPECT_EQ(info.name, KeyboardDriverFactory::kDefault);
        EXPECT_EQ(info.kindName(), "simulated");
        // The state file lies under the XDG_STATE_HOME in force at the first call, inside a
        // vornictamsk folder.
        EXPECT_EQ(info.path, (dir / "called" / "vornictamsk" / "keyboard.state").string());
        EXPECT_EQ(info.vendorId, 0);
        EXPECT_EQ(info.productId, 0);
        EXPECT_EQ(info.unreachable, "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the keyboard was not touched";
}

// A setting names the driver; each driver says it is the one that was named.
TEST(CZelkHWIDriver, TheFactoryMakesTheDriverANameSetsAndNoneForAnUnknownName)
{
    // The factory's name list is not empty, starts with the default, and every listed name builds
    // a driver that reports that same name.
    const std::vector<std::string_view> names = KeyboardDriverFactory::names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), KeyboardDriverFactory::kDefault);
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        const std::unique_ptr<KeyboardDriver> driver = KeyboardDriverFactory::create(name);
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->info().name, name);
    }
    // Names must match exactly. An empty name, a different letter case or a trailing space all
    // give nullptr.
    for (std::string_view unknown : {"", "Simulated", "simulated ", "no-such-driver"}) {
        EXPECT_EQ(KeyboardDriverFactory::create(unknown), nullptr) << '"' << unknown << '"';
    }
}

// failName differs from name only for getKeyConfiguration, whose failure key also names layer 1
// and key 5.
struct Forwarded {
    const char* name;      // as the driver records it
    const char* failName;  // what makes it fail
    std::function<bool(CZelkHWI&)> call;
};

TEST(CZelkHWIDriver, EveryCallReachesTheDriverAndBringsBackItsAnswer)
{
    // The recording driver holds stored keys for layer 1, key 5 and a full set of lights, so the
    // read calls have something to return.
    DeviceOn<RecordingDriver> recorded(std::make_unique<RecordingDriver>());
    RecordingDriver& driver = recorded.driver;
    driver.storedKeys[{1, 5}] = {0, 1, 70};
    driver.storedLights.assign(CZelkHWI::kLightValues, 9);
    const int key[] = {0, 1, 72};
    const std::vector<int> lights(CZelkHWI::kLightValues, 3);
    const unsigned char image[] = {1, 2, 3};
    // The key buffer is filled with -1 so the read shows where the three stored values end: the
    // fourth entry must stay -1.
    std::vector<int> keyRead(65536, -1);
    std::vector<int> lightsRead(CZelkHWI::kLightValues, -1);
    std::array<char16_t, CZelkHWI::kVersionChars> version{};

    const Forwarded calls[] = {
        {"__createDev", "__createDev", [](CZelkHWI& d) { return d.__createDev(); }},
        {"DetectDevice", "DetectDevice", [](CZelkHWI& d) { return d.DetectDevice(); }},
        {"prepare", "prepare", [](CZelkHWI& d) { return d.prepare(); }},
        {"setKeyConfiguration", "setKeyConfiguration",
         [&](CZelkHWI& d) { return d.setKeyConfiguration(1, 70, key, 3); }},
        {"writeKeyConfigurationToDev", "writeKeyConfigurationToDev",
         [](CZelkHWI& d) { return d.writeKeyConfigurationToDev(kWindow); }},
        {"readKeyDefinationFromDev", "readKeyDefinationFromDev",
         [](CZelkHWI& d) { return d.readKeyDefinationFromDev(kWindow + 1); }},
        {"getKeyConfiguration", "getKeyConfiguration 1/5",
         [&](CZelkHWI& d) { return d.getKeyConfiguration(1, 5, keyRead.data(), 65536); }},
        {"setKeyboardLightArea", "setKeyboardLightArea",
         [&](CZelkHWI& d) { return d.setKeyboardLightArea(lights.data()); }},
        {"readKeyLightFromDev", "readKeyLightFromDev", [](CZelkHWI& d) { return d.readKeyLightFromDev(); }},
        {"getKeyboardLightArea", "getKeyboardLightArea",
         [&](CZelkHWI& d) { return d.getKeyboardLightArea(lightsRead.data()); }},
        {"ReadKeyboardVersion", "ReadKeyboardVersion",
         [&](CZelkHWI& d) { return d.ReadKeyboardVersion(version.data()); }},
        {"WriteFirmwareToKeyboard", "WriteFirmwareToKeyboard",
         [&](CZelkHWI& d) { return d.WriteFirmwareToKeyboard(image, sizeof image, kWindow + 2); }},
    };
    // Each call is made twice. With an empty failing map it must succeed, record only its own name
    // and leave lastError empty. With its failName set it must fail, and lastError must be that
    // name followed by " refused".
    for (const Forwarded& c : calls) {
        SCOPED_TRACE(c.name);
        driver.calls.clear();
        driver.failing.clear();
        EXPECT_TRUE(c.call(recorded.device));
        EXPECT_EQ(driver.calls, std::vector<std::string>{c.name});
        EXPECT_EQ(recorded.device.lastError(), "");
        driver.failing[c.failName] = true;
        EXPECT_FALSE(c.call(recorded.device));
        EXPECT_EQ(recorded.device.lastError(), std::string(c.failName) + " refused");
    }

    // What went in arrived, and what came out is the driver's.
    EXPECT_EQ(driver.sentKeys.front(), (std::pair<std::pair<int, int>, std::vector<int>>{{1, 70}, {0, 1, 72}}));
    EXPECT_EQ(driver.sentLights, lights);
    EXPECT_EQ(driver.sentFirmware, (std::vector<unsigned char>{1, 2, 3}));
    // The last call made was the failing firmware write, so the recorded window is kWindow + 2.
    EXPECT_EQ(driver.lastWindow, kWindow + 2);
    EXPECT_EQ((std::vector<int>(keyRead.begin(), keyRead.begin() + 4)), (std::vector<int>{0, 1, 70, -1}));
    EXPECT_EQ(lightsRead, driver.storedLights);
    // The version buffer is read as a zero-terminated UTF-16 string, which relies on it having
    // been zero-initialised.
    EXPECT_EQ(std::u16string(version.data()), u"Recorded 1");
    recorded.device.setDeviceChangeWindow(kWindow);
    EXPECT_EQ(driver.deviceChangeWindow, kWindow);
    // driverInfo must return the driver's own description, unreachable text included. A driver
    // like this one is named a real keyboard rather than a simulated one.
    driver.described.unreachable = "no permission to open /dev/recorded";
    EXPECT_EQ(recorded.device.driverInfo(), driver.described);
    EXPECT_EQ(recorded.device.driverInfo().kindName(), "real");
}

TEST(CZelkHWIDriver, ATransactionTheDriverRefusesLeavesTheLibraryToOtherThreads)
{
    DeviceOn<RecordingDriver> recorded(std::make_unique<RecordingDriver>());
    // A refused beginTransaction must still leave the library's mutex free once the
    // KeyboardTransaction is gone.
    recorded.driver.failing["beginTransaction"] = true;
    {
        const KeyboardTransaction hold(recorded.device);
        EXPECT_FALSE(hold.held());
        EXPECT_EQ(recorded.device.lastError(), "beginTransaction refused");
    }
    // prepare on another thread needs the library. If the refused transaction had kept it held,
    // this would block, and the two-second wait turns that into a failure instead of a hang.
    auto other = std::async(std::launch::async, [&] { return recorded.device.prepare(); });
    const bool answered = other.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    EXPECT_TRUE(answered) << "the library stayed held";
    if (!answered) recorded.device.endTransaction();  // let the other thread go, so the test ends
    EXPECT_TRUE(other.get());
}

}  // namespace
