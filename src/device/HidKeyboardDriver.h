#pragma once

#include "device/KeyboardLink.h"
#include "device/KeyboardState.h"
#include "device/WindowHandle.h"
#include "hidprotocol/KeyboardClient.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// The keyboard reached through its USB protocol (docs/protocol.md): each library call becomes
// the protocol's exchanges over a link, to a real keyboard or to the simulated keyboard's
// firmware. prepare and setKeyConfiguration only stage the set here; writeKeyConfigurationToDev
// sends it whole. A call that fails on the way changes nothing on this side: the staged set
// stays, and a read keeps the snapshot of the last read that worked.
class HidKeyboardDriver {
public:
    static constexpr std::chrono::milliseconds kHoldPatience{20000};

    explicit HidKeyboardDriver(std::unique_ptr<KeyboardLink> link);

    bool createDev();
    bool DetectDevice();
    void setDeviceChangeWindow(WindowHandle window);

    bool prepare();
    bool setKeyConfiguration(int layer, int keyIndex, const int* data, int count);
    bool writeKeyConfigurationToDev(WindowHandle window);
    bool readKeyDefinationFromDev(WindowHandle window);
    bool getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity);

    bool setKeyboardLightArea(const int* lights);
    bool readKeyLightFromDev();
    bool getKeyboardLightArea(int* lights);

    bool ReadKeyboardVersion(char16_t* buffer);
    bool WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window);

    std::string lastError() const { return lastError_; }

    bool beginTransaction();
    void endTransaction();

    KeyboardLink& link() { return *link_; }
    // How long beginTransaction waits for another program's operation to end.
    void setHoldPatience(std::chrono::milliseconds patience) { holdPatience_ = patience; }

private:
    // Runs `exchange` with a client on the link's transport; on failure keeps the reason (and
    // drops a transport that went away).
    template <class Exchange>
    bool withClient(Exchange&& exchange);
    bool fail(std::string why);
    bool failArgument(const char* call);

    std::unique_ptr<KeyboardLink> link_;
    std::unique_ptr<KeyboardClient> client_;
    HidTransport* clientTransport_ = nullptr;
    std::atomic<WindowHandle> deviceChangeWindow_{0};
    KeyboardState::KeyArrays staged_;
    KeyboardState::KeyArrays snapshot_;
    std::array<int, KeyboardState::kLightValues> lightSnapshot_{};
    std::string lastError_;
    int transactionDepth_ = 0;
    std::chrono::milliseconds holdPatience_{kHoldPatience};
};
