#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Which keyboard a driver talks to, so the program can say which one it uses.
struct KeyboardDriverInfo {
    enum class Kind { Simulated, Real };

    Kind kind = Kind::Simulated;
    // Where the keyboard is reached: the device node of a real keyboard, the state file of the
    // simulated one.
    std::string path;
    // USB vendor and product ID; 0 where the keyboard has none.
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    // "simulated" or "real".
    std::string_view kindName() const { return kind == Kind::Simulated ? "simulated" : "real"; }

    friend bool operator==(const KeyboardDriverInfo&, const KeyboardDriverInfo&) = default;
};
