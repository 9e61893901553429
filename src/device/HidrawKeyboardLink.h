#pragma once

#include "device/KeyboardLink.h"

#include <memory>
#include <mutex>

class HidHotplugMonitor;
class HidapiTransport;

// A real keyboard on USB: the first hidraw node with the IDs and the vendor interface.
class HidrawKeyboardLink : public KeyboardLink {
public:
    explicit HidrawKeyboardLink(UsbId id);
    ~HidrawKeyboardLink() override;

    HidTransport* transport(std::string& error) override;
    void lost() override;
    bool present() override;
    void watch(std::function<void(bool plugged)> changed) override;
    bool hold(std::chrono::milliseconds patience, std::string& error) override;
    void release() override;
    std::string unreachable() const override;
    std::string path() const override;
    UsbId id() const override { return id_; }
    bool simulated() const override { return false; }

private:
    UsbId id_;
    mutable std::mutex mutex_;  // path_ and monitor_, which other threads reach
    std::string path_;
    std::unique_ptr<HidapiTransport> transport_;
    std::unique_ptr<HidHotplugMonitor> monitor_;
    int lockFd_ = -1;
};
