#pragma once

#include "device/KeyboardLink.h"
#include "device/StateFileLock.h"
#include "device/StateFileStorage.h"
#include "hidprotocol/InProcessTransport.h"
#include "hidprotocol/KeyboardFirmware.h"

#include <filesystem>

// The simulated keyboard reached through the protocol: its firmware runs in this process over
// the state file, joined to the driver by the in-process wire (where tests put their faults).
class InProcessKeyboardLink : public KeyboardLink {
public:
    explicit InProcessKeyboardLink(std::filesystem::path statePath);

    HidTransport* transport(std::string& error) override;
    void lost() override {}
    bool present() override { return true; }
    void watch(std::function<void(bool plugged)>) override {}
    bool hold(std::chrono::milliseconds patience, std::string& error) override;
    void release() override;
    std::string unreachable() const override { return {}; }
    std::string path() const override { return statePath_.string(); }
    UsbId id() const override { return UsbIds::kKeyboard; }
    bool simulated() const override { return true; }
    std::string refusalDetail() const override { return storage_.problem(); }

    InProcessTransport& wire() { return wire_; }
    KeyboardFirmware& firmware() { return firmware_; }

private:
    std::filesystem::path statePath_;
    StateFileStorage storage_;
    KeyboardFirmware firmware_{storage_};
    InProcessTransport wire_{firmware_};
    StateFileLock lock_;
};
