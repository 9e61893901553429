#pragma once

#include "hidprotocol/InProcessTransport.h"
#include "hidprotocol/KeyboardClient.h"
#include "hidprotocol/KeyboardFirmware.h"
#include "hidprotocol/MemoryKeyboardStorage.h"

#include <cstdint>
#include <vector>

// A host and a keyboard joined in-process, as the simulated keyboard runs them.
struct ProtocolLink {
    MemoryKeyboardStorage storage;
    KeyboardFirmware firmware{storage};
    InProcessTransport wire{firmware};
    KeyboardClient host{wire};
};

// A key set with arrays on both layers, of lengths around the chunk size and negative values.
inline protocol::KeyArrays sampleKeys()
{
    protocol::KeyArrays keys;
    keys[0][1] = {0, 1, 43};
    keys[0][2] = std::vector<int>(11, -7);      // exactly one chunk
    keys[0][87] = std::vector<int>(12, 65535);  // one value into a second chunk
    keys[1][44] = {2, 0, 3, 1, 0, 2, 43, 50, 43};
    keys[1][87].resize(100);
    for (int i = 0; i < 100; ++i) keys[1][87][i] = i * 1000 - 50000;
    return keys;
}

inline protocol::KeyArrays oldKeys()
{
    protocol::KeyArrays keys;
    keys[0][5] = {0, 1, 99};
    return keys;
}

inline protocol::Lights sampleLights()
{
    protocol::Lights lights{};
    for (std::size_t i = 0; i < lights.size(); ++i) lights[i] = static_cast<int>((i * 37) % 256);
    return lights;
}

inline std::vector<std::uint8_t> sampleImage(std::size_t size)
{
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return image;
}
