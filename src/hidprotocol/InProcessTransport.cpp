/*
 * Connects the host directly to a simulated keyboard in the same process, with every call under
 * one mutex. send passes each request through carry, which numbers it and applies the planned
 * faults, then hands it to the keyboard. Any answer is carried too and queued. receive hands out
 * queued answers in order and never waits, ignoring the timeout. Requests and answers share one
 * numbering, so a fault over [from, to) counts both.
 */
#include "hidprotocol/InProcessTransport.h"

#include "hidprotocol/KeyboardFirmware.h"

#include <algorithm>

void InProcessTransport::injectFault(Fault fault, int at, int reports)
{
    std::lock_guard lock(mutex_);
    // Comparing against kEveryReport - at avoids overflowing at + reports: at 5 with 3 reports
    // gives to = 8, which covers reports 5 to 7, while any larger count extends to kEveryReport.
    const int to = reports >= kEveryReport - at ? kEveryReport : at + reports;
    faults_.push_back({fault, at, to});
}

void InProcessTransport::reset()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
    answers_.clear();
    // Report numbering restarts at zero, so fault positions planned afterwards count from the next
    // report.
    carried_ = 0;
    disconnected_ = false;
}

int InProcessTransport::reportsCarried() const
{
    std::lock_guard lock(mutex_);
    return carried_;
}

bool InProcessTransport::send(std::span<const std::uint8_t> report)
{
    std::lock_guard lock(mutex_);
    if (disconnected_) return false;
    std::vector<std::uint8_t> request(report.begin(), report.end());
    // A lost request still returns true unless it caused a disconnect, so the sender notices it
    // only as a missing answer.
    if (!carry(request)) return !disconnected_;
    if (const std::optional<Report> answer = keyboard_.answer(request)) {
        std::vector<std::uint8_t> bytes(answer->bytes().begin(), answer->bytes().end());
        // An answer that is lost, or that disconnects, is never queued.
        if (carry(bytes)) answers_.push_back(std::move(bytes));
    }
    return true;
}

TransportResult InProcessTransport::receive(std::vector<std::uint8_t>& report, std::chrono::milliseconds)
{
    std::lock_guard lock(mutex_);
    if (disconnected_) return TransportResult::Disconnected;
    if (answers_.empty()) return TransportResult::Timeout;
    report = std::move(answers_.front());
    answers_.pop_front();
    return TransportResult::Received;
}

bool InProcessTransport::carry(std::vector<std::uint8_t>& report)
{
    // Every report consumes a number, including lost ones.
    const int number = carried_++;
    // Several faults may hit one report, applied in the order they were planned; Lost or
    // Disconnect ends the list.
    for (const Planned& planned : faults_) {
        if (number < planned.from || number >= planned.to) continue;
        switch (planned.fault) {
        case Fault::Short:
            // For example, a 64-byte report is cut to 32 bytes.
            report.resize(report.size() / 2);
            break;
        case Fault::BadCrc:
            // For a 64-byte report this flips bits in byte 21.
            if (!report.empty()) report[report.size() / 3] ^= 0x5A;
            break;
        case Fault::Lost:
            return false;
        case Fault::Disconnect:
            disconnected_ = true;
            // Pending answers are dropped, so the next receive returns Disconnected instead of
            // stale data.
            answers_.clear();
            return false;
        }
    }
    return true;
}
