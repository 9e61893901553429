#pragma once

#include "hidprotocol/HidTransport.h"
#include "hidprotocol/ProtocolCommand.h"
#include "hidprotocol/ProtocolLimits.h"
#include "hidprotocol/Report.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// How long the host waits for an answer, and how often it sends a request before it gives up.
struct ExchangeTiming {
    std::chrono::milliseconds answerTimeout{1000};  // per attempt
    int attempts = 3;                               // sends of one request, the first included
};

// The host's side of the protocol: each call is a run of request/answer exchanges with the
// keyboard over a transport. Every call returns false, with lastError() saying why, when the
// keyboard is gone, stops answering, answers damaged reports past the retries, or refuses a
// step; the host then holds nothing half-read (out-parameters are written only on success).
class KeyboardClient {
public:
    using Timing = ExchangeTiming;
    // Progress of a long call: 0, 5, ... 145 as it runs, each once and in order, then 150 once
    // the keyboard has taken the data. A call that fails stops where it failed.
    using Progress = std::function<void(int)>;

    explicit KeyboardClient(HidTransport& transport, Timing timing = {}, std::uint8_t firstSequence = 0);

    // The keyboard's version text and the protocol version it speaks.
    bool identify(std::string& version, unsigned* protocolVersion = nullptr);
    // Replaces all the keyboard's keys with `keys` (empty arrays: the key holds nothing).
    bool writeKeys(const protocol::KeyArrays& keys, const Progress& progress);
    bool readKeys(protocol::KeyArrays& keys, const Progress& progress);
    // Values 0..255; anything else is refused before a report is sent.
    bool writeLights(const protocol::Lights& lights);
    bool readLights(protocol::Lights& lights);
    bool writeFirmware(std::span<const std::uint8_t> image, const Progress& progress);

    const std::string& lastError() const { return lastError_; }
    // Whether the last call failed because the keyboard went away (the transport says so).
    bool lostKeyboard() const { return lost_; }

private:
    class ProgressSteps;

    // One request and its answer, sent again on a lost or damaged answer. The answer when the
    // keyboard took the request (Ok, or Busy when `busyIsFine`); otherwise nothing, with the reason.
    std::optional<Report> exchange(ProtocolCommand command, std::span<const std::uint8_t> payload,
                                   bool busyIsFine = false);
    // Waits out a commit the keyboard answered Busy, passing its percent to `percent`.
    bool awaitCommit(Report answer, const std::function<void(unsigned)>& percent);
    bool fail(std::string why);
    std::nullopt_t unplugged();

    HidTransport& transport_;
    Timing timing_;
    std::uint8_t sequence_;
    std::string lastError_;
    bool lost_ = false;
};
