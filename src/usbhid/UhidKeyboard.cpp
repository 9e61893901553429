/*
 * Presents a virtual keyboard to the kernel through the uhid node kNode and answers its traffic
 * with a KeyboardFirmware. create opens the node and sends UHID_CREATE2 with the ids and the
 * vendor report descriptor. serve then loops on the uhid descriptor and an eventfd, passing each
 * output report to the firmware and writing any answer back as input. stop, called from another
 * thread, sets stopping_ and wakes the eventfd. The destructor sends UHID_DESTROY before closing
 * the node.
 */
#include "usbhid/UhidKeyboard.h"

#include "hidprotocol/KeyboardFirmware.h"
#include "hidprotocol/Report.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

const unsigned char UhidKeyboard::kReportDescriptor[] = {
    0x06, 0x00, 0xFF,  // usage page: vendor-defined 0xFF00
    0x09, 0x01,        // usage 1
    0xA1, 0x01,        // collection: application
    0x15, 0x00,        //   logical minimum 0
    0x26, 0xFF, 0x00,  //   logical maximum 255
    0x75, 0x08,        //   report size: 8 bits
    0x95, 0x40,        //   report count: 64
    0x09, 0x01,        //   usage 1
    0x81, 0x02,        //   input: data, variable, absolute
    0x95, 0x40,        //   report count: 64
    0x09, 0x01,        //   usage 1
    0x91, 0x02,        //   output: data, variable, absolute
    0xC0,              // end collection
};
// Taken from the array itself, so rd_size always matches the bytes that create copies.
const std::size_t UhidKeyboard::kReportDescriptorSize = sizeof kReportDescriptor;

// The eventfd is made at construction, so stop can wake a serve call already blocked in poll.
UhidKeyboard::UhidKeyboard() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

UhidKeyboard::~UhidKeyboard()
{
    if (fd_ >= 0) {
        uhid_event event{};
        event.type = UHID_DESTROY;
        writeEvent(&event, sizeof event);
        ::close(fd_);
    }
    if (wake_ >= 0) ::close(wake_);
}

std::string UhidKeyboard::unavailableReason()
{
    // Tells a missing node from one this user can't open. The empty string means both checks
    // passed.
    if (::access(kNode, F_OK) != 0)
        return std::string("this machine has no ") + kNode + " (no uhid module, or a container without the device)";
    if (::access(kNode, R_OK | W_OK) != 0) return std::string("this user may not open ") + kNode + " (it takes root)";
    return {};
}

bool UhidKeyboard::create(UsbId id, std::string& error)
{
    fd_ = ::open(kNode, O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        error = std::string(kNode) + " can't be opened: " + std::strerror(errno);
        return false;
    }
    uhid_event event{};
    event.type = UHID_CREATE2;
    auto& create = event.u.create2;
    // Copying at most size-1 bytes leaves the last byte as the zero from event{}, so the name
    // stays terminated even if it were too long.
    std::strncpy(reinterpret_cast<char*>(create.name), "VornicTamsk VT87 (virtual)", sizeof create.name - 1);
    std::strncpy(reinterpret_cast<char*>(create.phys), "vornictamsk-virtual-keyboard", sizeof create.phys - 1);
    create.rd_size = static_cast<__u16>(kReportDescriptorSize);
    create.bus = BUS_USB;
    create.vendor = id.vendor;
    create.product = id.product;
    std::copy_n(kReportDescriptor, kReportDescriptorSize, create.rd_data);
    // The whole event structure is written; a short or failed write counts as a refusal.
    if (!writeEvent(&event, sizeof event)) {
        error = std::string(kNode) + " refused the virtual keyboard: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool UhidKeyboard::serve(KeyboardFirmware& firmware, std::string& error)
{
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    // stopping_ is checked on every turn and the eventfd wakes poll, so stop ends the loop whether
    // it comes before the wait or during it.
    while (!stopping_.load()) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("waiting on ") + kNode + " failed: " + std::strerror(errno);
            return false;
        }
        if (fds[1].revents != 0) break;
        uhid_event event{};
        // A read of zero bytes or an error means the node is closed or failing, and serve ends
        // with an error.
        if (::read(fd_, &event, sizeof event) <= 0) {
            error = std::string(kNode) + " closed the virtual keyboard";
            return false;
        }
        if (event.type == UHID_GET_REPORT || event.type == UHID_SET_REPORT) {
            // The interface has no feature reports: say so at once rather than let the kernel wait.
            uhid_event reply{};
            const bool get = event.type == UHID_GET_REPORT;
            reply.type = get ? UHID_GET_REPORT_REPLY : UHID_SET_REPORT_REPLY;
            // Both replies carry EIO with the request's id, which ends the kernel's wait with a
            // failure.
            if (get)
                reply.u.get_report_reply = {event.u.get_report.id, EIO, 0, {}};
            else
                reply.u.set_report_reply = {event.u.set_report.id, EIO};
            writeEvent(&reply, sizeof reply);
            continue;
        }
        if (event.type != UHID_OUTPUT) continue;
        // hidraw hands on the report number 0 in front of an unnumbered report.
        std::span<const std::uint8_t> data(event.u.output.data,
                                           std::min<std::size_t>(event.u.output.size, UHID_DATA_MAX));
        // A write of Report::kSize+1 bytes that begins with 0 loses that byte; output of any other
        // length reaches the firmware unchanged.
        if (data.size() == Report::kSize + 1 && data[0] == 0) data = data.subspan(1);
        const std::optional<Report> answer = firmware.answer(data);
        // Output the firmware has no answer for produces no input event.
        if (!answer) continue;
        uhid_event input{};
        input.type = UHID_INPUT2;
        // Every answer is sent as a full Report::kSize bytes.
        input.u.input2.size = Report::kSize;
        std::copy(answer->bytes().begin(), answer->bytes().end(), input.u.input2.data);
        writeEvent(&input, sizeof input);
    }
    return true;
}

void UhidKeyboard::stop()
{
    // The flag is stored before the wake, so a serve caught between its check and its poll still
    // finds the eventfd readable.
    stopping_.store(true);
    const std::uint64_t one = 1;
    if (wake_ >= 0) {
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    }
}

bool UhidKeyboard::writeEvent(const void* event, std::size_t size)
{
    // Succeeds only when the whole event is written in a single call.
    return ::write(fd_, event, size) == static_cast<ssize_t>(size);
}
