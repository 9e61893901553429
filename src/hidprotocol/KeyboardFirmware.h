#pragma once

#include "hidprotocol/KeyboardStorage.h"
#include "hidprotocol/ProtocolCommand.h"
#include "hidprotocol/ProtocolLimits.h"
#include "hidprotocol/Report.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class PayloadReader;
class PayloadWriter;

// The keyboard's side of the protocol: answers each request against its storage. What arrives
// in parts (a staged key set, a light set, a firmware image) is kept aside and reaches the
// storage only whole, on its commit; anything left halfway leaves the stored data as it was.
//
// A request that repeats the last one byte for byte (a host retrying after a lost answer) gets
// the same answer again and is not carried out twice.
class KeyboardFirmware {
public:
    explicit KeyboardFirmware(KeyboardStorage& storage) : storage_(storage) {}

    // The answer to one request as it arrives off the wire; nothing for a damaged or short
    // report, which a keyboard cannot trust to answer (the host times out and sends it again).
    std::optional<Report> answer(std::span<const std::uint8_t> request);

    // How many CommitStatus polls a commit answers Busy before it stores (0: at once). A real
    // keyboard's flash takes its time; the simulation can too.
    void setCommitSteps(int steps) { commitSteps_ = steps < 0 ? 0 : steps; }

private:
    enum class Pending { None, Keys, Firmware };
    struct Result {
        ProtocolStatus status;
        std::vector<std::uint8_t> payload;
    };

    Result handle(ProtocolCommand command, PayloadReader& in);
    Result identify(PayloadReader& in);
    Result prepare();
    Result stageKey(PayloadReader& in);
    Result commitKeys();
    Result commitStatus();
    Result readKeysBegin();
    Result readKey(PayloadReader& in);
    Result writeLights(PayloadReader& in);
    Result readLights(PayloadReader& in);
    Result firmwareBegin(PayloadReader& in);
    Result firmwareChunk(PayloadReader& in);
    Result firmwareVerify();
    Result firmwareCommit();

    Result startCommit(Pending what);
    Result finishCommit();
    static Result ok(const PayloadWriter& out);
    static Result status(ProtocolStatus status) { return {status, {}}; }

    KeyboardStorage& storage_;
    int commitSteps_ = 0;

    // The last request and its answer, for a host's retry.
    std::optional<Report::Bytes> lastRequest_;
    Report lastAnswer_;

    bool prepared_ = false;
    protocol::KeyArrays staged_;
    std::array<std::array<std::uint32_t, protocol::kKeys + 1>, protocol::kLayers> stagedReceived_{};

    Pending pending_ = Pending::None;
    int stepsLeft_ = 0;

    std::optional<protocol::KeyArrays> keySnapshot_;
    std::vector<std::uint8_t> lightsIn_;
    std::optional<protocol::Lights> lightSnapshot_;

    bool firmwareBegun_ = false;
    bool firmwareVerified_ = false;
    std::uint32_t firmwareSize_ = 0;
    std::uint32_t firmwareCrc_ = 0;
    std::vector<std::uint8_t> image_;
};
