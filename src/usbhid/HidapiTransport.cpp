/*
 * Opens a hidraw node through hidapi and moves fixed-size reports over it. open first checks
 * access to the node itself, so a permission failure can say what to do. The transport then owns
 * the hid_device until its destructor closes it. send puts report number 0 in front of each
 * report, and receive waits up to a timeout for one report.
 */
#include "usbhid/HidapiTransport.h"

#include "hidprotocol/Report.h"
#include "usbhid/HidKeyboardFinder.h"

#include <hidapi/hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

std::unique_ptr<HidapiTransport> HidapiTransport::open(const std::string& path, std::string& error)
{
    if (!HidKeyboardFinder::initialise()) {
        error = "the USB HID library could not be started";
        return nullptr;
    }
    // hidapi says only that opening failed; the node's own answer tells a closed door from a gone keyboard.
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        // errno from access is read before any other call can change it. EACCES gets the
        // permission message; other errors, such as a missing node, get their strerror text.
        error = errno == EACCES ? permissionMessage(path)
                                : "the keyboard at " + path + " can't be opened: " + std::strerror(errno);
        return nullptr;
    }
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) {
        error = "the keyboard at " + path + " can't be opened";
        return nullptr;
    }
    return std::unique_ptr<HidapiTransport>(new HidapiTransport(device));
}

HidapiTransport::~HidapiTransport() { hid_close(device_); }

bool HidapiTransport::send(std::span<const std::uint8_t> report)
{
    // The interface numbers no reports: hidapi takes report number 0 first.
    std::uint8_t buffer[Report::kSize + 1] = {0};
    // A report longer than Report::kSize is cut to that size; a shorter one is written at its own
    // length after the leading 0.
    const std::size_t size = std::min(report.size(), Report::kSize);
    std::copy_n(report.begin(), size, buffer + 1);
    // hid_write returns -1 on failure, and any non-negative count is taken as success.
    return hid_write(device_, buffer, size + 1) >= 0;
}

TransportResult HidapiTransport::receive(std::vector<std::uint8_t>& report, std::chrono::milliseconds timeout)
{
    report.assign(Report::kSize, 0);
    // A negative timeout becomes 0, which returns at once, and a very long one is capped at
    // INT_MAX milliseconds. Because -1 is never passed, the read never waits without limit.
    const int wait = static_cast<int>(std::clamp<long long>(timeout.count(), 0, INT_MAX));
    const int read = hid_read_timeout(device_, report.data(), report.size(), wait);
    if (read < 0) return TransportResult::Disconnected;
    if (read == 0) return TransportResult::Timeout;
    // A short read shrinks the buffer to the bytes actually received.
    report.resize(static_cast<std::size_t>(read));
    return TransportResult::Received;
}

std::string HidapiTransport::permissionMessage(const std::string& node)
{
    return "the keyboard is at " + node +
           ", but this user may not open it: install the udev rule 70-vornictamsk.rules into /lib/udev/rules.d/"
           " (see the README, \"Permissions\"), then plug the keyboard in again";
}
