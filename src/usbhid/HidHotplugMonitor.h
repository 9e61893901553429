#pragma once

#include "hidprotocol/UsbIds.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

// Tells when a keyboard with the IDs is plugged in or out, from the system's device events
// (libudev, hidraw subsystem): no polling. The callback runs on the monitor's own thread.
class HidHotplugMonitor {
public:
    using Callback = std::function<void(bool arrived, const std::string& node)>;

    HidHotplugMonitor(UsbId id, Callback callback);
    ~HidHotplugMonitor();
    HidHotplugMonitor(const HidHotplugMonitor&) = delete;
    HidHotplugMonitor& operator=(const HidHotplugMonitor&) = delete;

    // Starts listening; false, with the reason, when the system's device events can't be had.
    bool start(std::string& error);
    void stop();

    // Whether a HID device's HID_ID ("0003:00001209:00000001": bus, vendor, product) is a
    // keyboard with the IDs on USB.
    static bool matchesHidId(std::string_view hidId, UsbId id);

private:
    void run();

    UsbId id_;
    Callback callback_;
    struct udev* udev_ = nullptr;
    struct udev_monitor* monitor_ = nullptr;
    int wake_ = -1;
    std::thread thread_;
    // The nodes of our keyboards: a removed node's parent is gone, so its IDs are remembered.
    std::set<std::string> known_;
};
