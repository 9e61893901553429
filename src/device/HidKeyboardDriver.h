#pragma once

#include "device/DeviceLimits.h"
#include "device/KeyboardDriver.h"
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
class HidKeyboardDriver : public KeyboardDriver {
public:
    static constexpr std::chrono::milliseconds kHoldPatience{20000};
    // Its name in KeyboardDriverFactory and KeyboardDriverInfo.
    static constexpr std::string_view kDriverName = "hid";

    // A real keyboard with the IDs of UsbIds::keyboard().
    HidKeyboardDriver();
    explicit HidKeyboardDriver(std::unique_ptr<KeyboardLink> link);

    // Real (or simulated, on the in-process link), the node and IDs; unreachable when no
    // keyboard is plugged in or its node is closed to this user.
    KeyboardDriverInfo info() const override;

    bool createDev() override;
    bool DetectDevice() override;
    void setDeviceChangeWindow(WindowHandle window) override;

    bool prepare() override;
    bool setKeyConfiguration(int layer, int keyIndex, const int* data, int count) override;
    bool writeKeyConfigurationToDev(WindowHandle window) override;
    bool readKeyDefinationFromDev(WindowHandle window) override;
    bool getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity) override;

    bool setKeyboardLightArea(const int* lights) override;
    bool readKeyLightFromDev() override;
    bool getKeyboardLightArea(int* lights) override;

    bool ReadKeyboardVersion(char16_t* buffer) override;
    bool WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window) override;

    std::string lastError() const override { return lastError_; }

    bool beginTransaction() override;
    void endTransaction() override;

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
