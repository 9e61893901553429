#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Which keyboard a driver talks to and whether it can reach it, so the program can say which
// one it uses and, when there is none, why.
struct KeyboardDriverInfo {
    enum class Kind { Simulated, Real };

    // The driver's name, as KeyboardDriverFactory::create takes it ("simulated").
    std::string name;
    Kind kind = Kind::Simulated;
    // Where the keyboard is reached: the device node of a real keyboard, the state file of the
    // simulated one.
    std::string path;
    // USB vendor and product ID; 0 where the keyboard has none.
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // Why the driver can't reach a keyboard now, in one line of English for messages ("the
    // keyboard is not connected", a device node it may not open, ...); empty when it can.
    std::string unreachable;

    // "simulated" or "real".
    std::string_view kindName() const { return kind == Kind::Simulated ? "simulated" : "real"; }

    friend bool operator==(const KeyboardDriverInfo&, const KeyboardDriverInfo&) = default;
};
