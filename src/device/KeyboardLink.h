#pragma once

#include "hidprotocol/HidTransport.h"
#include "hidprotocol/UsbIds.h"

#include <chrono>
#include <functional>
#include <string>

// Where the HID driver's reports go: a real keyboard's hidraw node, or the simulated keyboard's
// firmware in the same process. The driver speaks the protocol; the link only finds, opens and
// watches the keyboard.
class KeyboardLink {
public:
    virtual ~KeyboardLink() = default;

    // The open transport to the keyboard, opening it first if needed; null, with the reason in
    // one line, when the keyboard can't be reached.
    virtual HidTransport* transport(std::string& error) = 0;
    // The transport failed on the way: the next call opens it anew.
    virtual void lost() = 0;
    // Whether the keyboard is there now; answers at once, from any thread.
    virtual bool present() = 0;
    // Calls `changed` (on any thread) whenever the keyboard is plugged in or out; an empty
    // function stops it.
    virtual void watch(std::function<void(bool plugged)> changed) = 0;

    // Holds the keyboard against other programs for an operation of several calls; false,
    // with the reason, when another keeps it longer than `patience`. Pairs do not nest here.
    virtual bool hold(std::chrono::milliseconds patience, std::string& error) = 0;
    virtual void release() = 0;

    // Why the keyboard can't be reached now, in one line; empty when it can. From any thread.
    virtual std::string unreachable() const = 0;

    // Where the keyboard is (its node, or the simulated keyboard's state file) and its IDs.
    virtual std::string path() const = 0;
    virtual UsbId id() const = 0;
    virtual bool simulated() const = 0;
    // More about a refusal of the keyboard's than the protocol's status says, when the link
    // knows it (the simulated keyboard's state file problem); empty otherwise.
    virtual std::string refusalDetail() const { return {}; }
};
