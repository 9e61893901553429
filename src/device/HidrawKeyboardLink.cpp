/*
 * Reaches a real keyboard through the first hidraw node HidKeyboardFinder reports for the IDs. The
 * transport is opened on first use and kept until lost() drops it. path_ and monitor_ sit under
 * mutex_ because path() and watch may be reached from other threads. hold takes an flock through
 * its own descriptor, lockFd_, which release closes.
 */
#include "device/HidrawKeyboardLink.h"

#include "usbhid/HidHotplugMonitor.h"
#include "usbhid/HidKeyboardFinder.h"
#include "usbhid/HidapiTransport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

HidrawKeyboardLink::HidrawKeyboardLink(UsbId id) : id_(id) {}

HidrawKeyboardLink::~HidrawKeyboardLink()
{
    // The lock is released first. The monitor is then moved out under the mutex and destroyed when
    // the destructor returns, after the mutex is let go.
    release();
    std::unique_ptr<HidHotplugMonitor> monitor;
    {
        std::lock_guard lock(mutex_);
        monitor = std::move(monitor_);
    }
}

HidTransport* HidrawKeyboardLink::transport(std::string& error)
{
    // A transport that is already open is returned without searching again.
    if (transport_) return transport_.get();
    const std::vector<FoundKeyboard> found = HidKeyboardFinder::find(id_);
    if (found.empty()) {
        error = "the keyboard is not connected";
        return nullptr;
    }
    // path_ is recorded even when the open fails, so path() names the node that was tried.
    transport_ = HidapiTransport::open(found.front().path, error);
    std::lock_guard lock(mutex_);
    path_ = found.front().path;
    return transport_.get();
}

// path_ is kept; the next transport() call searches and opens again.
void HidrawKeyboardLink::lost() { transport_.reset(); }

bool HidrawKeyboardLink::present() { return !HidKeyboardFinder::find(id_).empty(); }

void HidrawKeyboardLink::watch(std::function<void(bool plugged)> changed)
{
    std::unique_ptr<HidHotplugMonitor> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(monitor_);
    }
    // The old monitor is destroyed before the new one starts, so two monitors never exist at once.
    old.reset();  // its thread ends outside the lock
    if (!changed) return;
    auto monitor =
        std::make_unique<HidHotplugMonitor>(id_, [changed](bool arrived, const std::string&) { changed(arrived); });
    std::string ignored;  // without udev events the program still asks DetectDevice on its own
    if (!monitor->start(ignored)) return;
    std::lock_guard lock(mutex_);
    monitor_ = std::move(monitor);
}

bool HidrawKeyboardLink::hold(std::chrono::milliseconds patience, std::string& error)
{
    // An advisory lock on the node: every program of ours takes it for an operation, so two
    // never interleave a key set; the kernel drops it with its holder.
    std::string node = path();
    if (node.empty()) {
        const std::vector<FoundKeyboard> found = HidKeyboardFinder::find(id_);
        if (found.empty()) {
            error = "the keyboard is not connected";
            return false;
        }
        node = found.front().path;
    }
    // This is a separate descriptor from the transport's, so the lock can be held and released
    // whatever state the transport is in.
    lockFd_ = ::open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (lockFd_ < 0) {
        error = errno == EACCES ? HidapiTransport::permissionMessage(node)
                                : "the keyboard at " + node + " can't be opened: " + std::strerror(errno);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The lock is retried every 20 ms until the deadline. A patience of 20000 ms allows about 1000
    // tries, while a patience of 0 gives exactly one try and then reports busy. On timeout,
    // release() closes the descriptor and sets it back to -1.
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            release();
            error = "the keyboard is busy: another program is writing to it";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void HidrawKeyboardLink::release()
{
    // The descriptor is closed only when one is held and is then reset to -1, so a second call
    // does nothing.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

// An empty result means the first node found is there and accessible; only that first node is
// checked.
std::string HidrawKeyboardLink::unreachable() const
{
    const std::vector<FoundKeyboard> found = HidKeyboardFinder::find(id_);
    if (found.empty()) return "the keyboard is not connected";
    if (!found.front().accessible) return HidapiTransport::permissionMessage(found.front().path);
    return {};
}

std::string HidrawKeyboardLink::path() const
{
    {
        std::lock_guard lock(mutex_);
        if (!path_.empty()) return path_;
    }
    // Before the first call: where the keyboard would be opened.
    const std::vector<FoundKeyboard> found = HidKeyboardFinder::find(id_);
    return found.empty() ? std::string() : found.front().path;
}
