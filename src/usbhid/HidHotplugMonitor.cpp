/*
 * Watches udev's hidraw events on a background thread and reports arrivals and removals of the
 * keyboard with the configured USB ids. start opens the netlink monitor, records the nodes of
 * matching keyboards already present, creates an eventfd for waking, and then starts run. stop
 * writes to that eventfd, joins the thread and releases the udev handles. Matching reads the
 * HID_ID of the parent hid device. A removed node's parent is already gone, so removals are
 * recognised only by node name from known_.
 */
#include "usbhid/HidHotplugMonitor.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace {

constexpr unsigned kBusUsb = 0x0003;

// Parses the whole view as hexadecimal; it returns false on empty text, on overflow, or on any
// trailing character that is not a hex digit.
bool hexAt(std::string_view text, unsigned& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// The HID_ID of the hid device above a hidraw node, if there is one.
std::string hidIdOf(udev_device* hidraw)
{
    // Walks up from the hidraw node to its hid parent. That parent belongs to the child device, so
    // it is not unreffed here.
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    const char* value = hid ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
    return value ? value : "";
}

}  // namespace

HidHotplugMonitor::HidHotplugMonitor(UsbId id, Callback callback) : id_(id), callback_(std::move(callback)) {}

HidHotplugMonitor::~HidHotplugMonitor() { stop(); }

bool HidHotplugMonitor::matchesHidId(std::string_view hidId, UsbId id)
{
    // bus:vendor:product, each of 4 or 8 hexadecimal digits.
    const std::size_t first = hidId.find(':');
    // Example: "0003:00001209:00000001" splits at positions 4 and 13 into bus 0x3, vendor 0x1209
    // and product 0x1. A missing second colon fails the match.
    const std::size_t second = first == std::string_view::npos ? first : hidId.find(':', first + 1);
    if (second == std::string_view::npos) return false;
    unsigned bus = 0, vendor = 0, product = 0;
    return hexAt(hidId.substr(0, first), bus) && hexAt(hidId.substr(first + 1, second - first - 1), vendor) &&
           hexAt(hidId.substr(second + 1), product) && bus == kBusUsb && vendor == id.vendor && product == id.product;
}

bool HidHotplugMonitor::start(std::string& error)
{
    udev_ = udev_new();
    // Each failure falls through to a single error path, and stop releases whatever was created
    // before it.
    if (udev_ != nullptr) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        error = "the system's device events can't be had (no udev)";
        stop();
        return false;
    }
    // The keyboards already there, so their removal is known for ours.
    udev_enumerate* existing = udev_enumerate_new(udev_);
    udev_enumerate_add_match_subsystem(existing, "hidraw");
    udev_enumerate_scan_devices(existing);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(existing))
    {
        udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (device == nullptr) continue;
        const char* node = udev_device_get_devnode(device);
        // Only matching keyboards are recorded, so a later remove event for some other device's
        // node is ignored.
        if (node && matchesHidId(hidIdOf(device), id_)) known_.insert(node);
        udev_device_unref(device);
    }
    udev_enumerate_unref(existing);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The thread starts last, after known_ is filled, so run never sees the set half-built.
    thread_ = std::thread([this] { run(); });
    return true;
}

void HidHotplugMonitor::stop()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // A nonzero counter makes the wake descriptor readable, which run treats as its signal to
        // return before the join.
        [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
        thread_.join();
    }
    if (wake_ >= 0) ::close(wake_);
    wake_ = -1;
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
    monitor_ = nullptr;
    udev_ = nullptr;
}

void HidHotplugMonitor::run()
{
    pollfd fds[2] = {{udev_monitor_get_fd(monitor_), POLLIN, 0}, {wake_, POLLIN, 0}};
    for (;;) {
        // A timeout of -1 makes poll block until something is readable. Errors such as an
        // interrupted call simply retry.
        if (::poll(fds, 2, -1) < 0) continue;
        // The wake descriptor is checked before any device is read, so an event still pending is
        // dropped once stop has been asked for.
        if (fds[1].revents != 0) return;
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (device == nullptr) continue;
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action && node) {
            // An add needs the ids to match, but a remove only needs the node to have been
            // recorded. Because erase removes the node, a repeated remove is reported once.
            if (std::strcmp(action, "add") == 0 && matchesHidId(hidIdOf(device), id_)) {
                known_.insert(node);
                callback_(true, node);
            } else if (std::strcmp(action, "remove") == 0 && known_.erase(node) > 0) {
                callback_(false, node);
            }
        }
        udev_device_unref(device);
    }
}
