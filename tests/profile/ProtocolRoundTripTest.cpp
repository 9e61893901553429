// The largest profile's key arrays through the keyboard's protocol and back, as the HID driver
// and the simulated keyboard exchange them.
#include "hidprotocol/InProcessTransport.h"
#include "hidprotocol/KeyboardClient.h"
#include "hidprotocol/KeyboardFirmware.h"
#include "hidprotocol/MemoryKeyboardStorage.h"
#include "tests/profile/LargestProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(LargestProfileOverProtocol, ArrivesAndReadsBackExactly)
{
    const protocol::KeyArrays arrays = transferArrays(*largestProfile());
    ASSERT_EQ(arrays[1][87].size(), 6u + 799u);

    MemoryKeyboardStorage storage;
    KeyboardFirmware firmware(storage);
    InProcessTransport wire(firmware);
    KeyboardClient host(wire);
    int lastProgress = -1;
    ASSERT_TRUE(host.writeKeys(arrays, [&](int value) { lastProgress = value; })) << host.lastError();
    EXPECT_EQ(lastProgress, 150);
    EXPECT_EQ(storage.keys, arrays);

    protocol::KeyArrays read;
    ASSERT_TRUE(host.readKeys(read, {})) << host.lastError();
    EXPECT_EQ(read, arrays);
}

}  // namespace
