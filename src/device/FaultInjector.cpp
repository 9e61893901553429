/*
 * Keeps the simulated keyboard's injected faults behind one mutex: the connection state, one bit
 * per DeviceCall made to fail, and a pending progress point at which a transfer unplugs the
 * keyboard. A change of connection is reported to the observer after the lock is released, and
 * only when the state really changed.
 */
#include "device/FaultInjector.h"

#include "device/WindowHandle.h"

#include <algorithm>

void FaultInjector::setConnected(bool connected)
{
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        changed = connected_ != connected;
        connected_ = connected;
    }
    // Notified outside the lock, so the observer may call connected() without deadlocking on the
    // non-recursive mutex; setting the same state again notifies nothing.
    if (changed) notifyConnection(connected);
}

bool FaultInjector::connected() const
{
    std::lock_guard lock(mutex_);
    return connected_;
}

void FaultInjector::failCall(DeviceCall call)
{
    std::lock_guard lock(mutex_);
    failingCalls_.set(static_cast<std::size_t>(call));
}

void FaultInjector::disconnectDuringTransfer(int atProgress)
{
    std::lock_guard lock(mutex_);
    // Out-of-range points are clamped: -5 becomes 0, and anything above kProgressComplete becomes
    // kProgressComplete.
    disconnectAt_ = std::clamp(atProgress, 0, kProgressComplete);
}

void FaultInjector::clear()
{
    bool plugged = false;
    {
        std::lock_guard lock(mutex_);
        // Only a keyboard that was unplugged is announced as plugged in again.
        plugged = !connected_;
        connected_ = true;
        failingCalls_.reset();
        disconnectAt_.reset();
    }
    if (plugged) notifyConnection(true);
}

bool FaultInjector::allows(DeviceCall call) const
{
    std::lock_guard lock(mutex_);
    return connected_ && !failingCalls_.test(static_cast<std::size_t>(call));
}

bool FaultInjector::failing(DeviceCall call) const
{
    std::lock_guard lock(mutex_);
    return failingCalls_.test(static_cast<std::size_t>(call));
}

bool FaultInjector::survivesProgress(int progress)
{
    bool lost = false;
    bool connected = false;
    {
        std::lock_guard lock(mutex_);
        // The pending disconnect fires once, at the first step at or past its point (set to 75, it
        // fires at step 75 or the first later one); lost is true only when the keyboard was still
        // connected.
        if (disconnectAt_ && progress >= *disconnectAt_) {
            disconnectAt_.reset();
            lost = connected_;
            connected_ = false;
        }
        connected = connected_;
    }
    if (lost) notifyConnection(false);
    return connected;
}

void FaultInjector::onConnectionChange(std::function<void(bool connected)> observer)
{
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void FaultInjector::notifyConnection(bool connected) const
{
    std::function<void(bool)> observer;
    {
        std::lock_guard lock(mutex_);
        // The observer is copied under the lock and the copy is called, so onConnectionChange may
        // replace it meanwhile.
        observer = observer_;
    }
    if (observer) observer(connected);
}
