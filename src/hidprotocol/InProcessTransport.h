#pragma once

#include "hidprotocol/HidTransport.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <span>
#include <vector>

class KeyboardFirmware;

// The wire between the host and a keyboard firmware in the same process: a request is answered
// at once, so a receive with nothing waiting is a timeout straight away. Faults strike the
// reports by their number on the wire, counted from 0 across both directions (request 0,
// its answer 1, the next request 2, ...).
class InProcessTransport : public HidTransport {
public:
    enum class Fault {
        Short,       // the report arrives cut to half its size
        BadCrc,      // one byte of the report arrives changed
        Lost,        // the report never arrives
        Disconnect,  // the keyboard goes away with this report, and stays away
    };
    static constexpr int kEveryReport = std::numeric_limits<int>::max();

    explicit InProcessTransport(KeyboardFirmware& keyboard) : keyboard_(keyboard) {}

    // Reports at, at + 1, ... at + reports - 1 suffer the fault (a disconnect lasts anyway).
    void injectFault(Fault fault, int at, int reports = 1);
    // No fault ahead, the keyboard back, the count from 0 again.
    void reset();
    int reportsCarried() const;

    bool send(std::span<const std::uint8_t> report) override;
    TransportResult receive(std::vector<std::uint8_t>& report, std::chrono::milliseconds timeout) override;

private:
    struct Planned {
        Fault fault;
        int from;
        int to;  // past the last report struck
    };

    // The report as it arrives, or false when it doesn't.
    bool carry(std::vector<std::uint8_t>& report);

    KeyboardFirmware& keyboard_;
    mutable std::mutex mutex_;
    std::vector<Planned> faults_;
    std::deque<std::vector<std::uint8_t>> answers_;
    int carried_ = 0;
    bool disconnected_ = false;
};
