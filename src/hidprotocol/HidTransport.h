#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

enum class TransportResult { Received, Timeout, Disconnected };

// Carries reports between the host and the keyboard's vendor interface: in-process to the
// simulated keyboard, through hidraw to a real one, through /dev/uhid to a virtual one. A
// transport moves bytes and judges nothing: damaged or short reports pass as they arrive.
class HidTransport {
public:
    virtual ~HidTransport() = default;

    // False when the keyboard is gone; the report is then lost.
    virtual bool send(std::span<const std::uint8_t> report) = 0;
    // The next report from the keyboard, waiting at most `timeout` for it.
    virtual TransportResult receive(std::vector<std::uint8_t>& report, std::chrono::milliseconds timeout) = 0;
};
