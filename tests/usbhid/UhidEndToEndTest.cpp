// The protocol through the kernel: a virtual keyboard on /dev/uhid, found by its IDs as a
// hidraw node and spoken to through hidapi, exactly as a real keyboard would be. Machines
// without /dev/uhid (containers, CI) skip it and say why.
#include "hidprotocol/KeyboardClient.h"
#include "tests/hidprotocol/ProtocolTestSupport.h"
#include "usbhid/HidKeyboardFinder.h"
#include "usbhid/HidapiTransport.h"
#include "usbhid/UhidKeyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A test product ID of the pid.codes range, so a real keyboard plugged in is never touched.
constexpr UsbId kVirtualId{0x1209, 0x0010};

TEST(UhidEndToEnd, EveryCommandThroughTheKernel)
{
    if (const std::string why = UhidKeyboard::unavailableReason(); !why.empty())
        GTEST_SKIP() << "no virtual keyboard: " << why;

    MemoryKeyboardStorage storage;
    KeyboardFirmware firmware(storage);
    UhidKeyboard keyboard;
    std::string error;
    ASSERT_TRUE(keyboard.create(kVirtualId, error)) << error;
    std::thread server([&] {
        std::string serveError;
        keyboard.serve(firmware, serveError);
    });

    std::vector<FoundKeyboard> found;
    for (int i = 0; i < 100 && found.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        found = HidKeyboardFinder::find(kVirtualId);
    }
    ASSERT_EQ(found.size(), 1u) << "the virtual keyboard's hidraw node did not appear";
    EXPECT_EQ(found[0].id, kVirtualId);

    auto transport = HidapiTransport::open(found[0].path, error);
    ASSERT_TRUE(transport) << error;
    KeyboardClient host(*transport);
    std::string version;
    EXPECT_TRUE(host.identify(version)) << host.lastError();
    EXPECT_EQ(version, storage.version);
    EXPECT_TRUE(host.writeKeys(sampleKeys(), {})) << host.lastError();
    protocol::KeyArrays keys;
    EXPECT_TRUE(host.readKeys(keys, {})) << host.lastError();
    EXPECT_EQ(keys, sampleKeys());
    EXPECT_TRUE(host.writeLights(sampleLights())) << host.lastError();
    protocol::Lights lights{};
    EXPECT_TRUE(host.readLights(lights)) << host.lastError();
    EXPECT_EQ(lights, sampleLights());
    const auto image = sampleImage(1000);
    EXPECT_TRUE(host.writeFirmware(image, {})) << host.lastError();
    EXPECT_EQ(storage.firmware, image);

    transport.reset();
    keyboard.stop();
    server.join();
}

}  // namespace
