#pragma once

#include "hidprotocol/UsbIds.h"

#include <atomic>
#include <string>

class KeyboardFirmware;

// A virtual keyboard that the kernel takes for a real USB HID device (through /dev/uhid): it
// shows up as a hidraw node with the keyboard's IDs and vendor interface, and its requests are
// answered by a KeyboardFirmware. Needs write access to /dev/uhid (root, or a rule that grants it).
class UhidKeyboard {
public:
    static constexpr const char* kNode = "/dev/uhid";

    UhidKeyboard();
    ~UhidKeyboard();
    UhidKeyboard(const UhidKeyboard&) = delete;
    UhidKeyboard& operator=(const UhidKeyboard&) = delete;

    // Why this machine can't make one ("this machine has no /dev/uhid", ...); empty when it can.
    static std::string unavailableReason();

    // Makes the device; false, with the reason, when /dev/uhid can't be opened or refuses.
    bool create(UsbId id, std::string& error);
    // Answers the host's requests until stop() or until the kernel drops the device; false then
    // with the reason. Run it on one thread; stop() may come from any.
    bool serve(KeyboardFirmware& firmware, std::string& error);
    void stop();

    // The descriptor of the vendor interface: 64-byte input and output reports, no report IDs.
    static const unsigned char kReportDescriptor[];
    static const std::size_t kReportDescriptorSize;

private:
    bool writeEvent(const void* event, std::size_t size);

    int fd_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
};
