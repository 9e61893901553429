/*
 * The host's side of the protocol, as a run of request/answer exchanges over the transport. Each
 * public call clears the last error, checks its input, then sends a fixed order of commands
 * through exchange(), which numbers, resends and matches each request. Writes stage their data in
 * chunks, then commit; awaitCommit() polls while the keyboard answers Busy. ProgressSteps maps
 * chunks sent to 0..140, commit percent to 140..145, then reports 150. Results reach the
 * out-parameters only after every exchange has succeeded.
 */
#include "hidprotocol/KeyboardClient.h"

#include "hidprotocol/Payload.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kRunning = 145;  // the last progress value before the keyboard has taken the data
constexpr int kComplete = 150;
constexpr int kStep = 5;
constexpr int kStagedShare = 140;  // of a write: staging chunks 0..140, the commit 140..145

// Rounds up: 10 values at 4 per chunk give 3 chunks; 0 values give 0, so an empty array costs no
// report.
std::size_t chunksOf(std::size_t count, std::size_t perChunk) { return (count + perChunk - 1) / perChunk; }

// Counts the StageKey reports writeKeys will send, so its progress reaches 140 with the last
// chunk.
std::size_t keyChunks(const protocol::KeyArrays& keys)
{
    std::size_t chunks = 0;
    for (const auto& layer : keys)
        for (const auto& values : layer) chunks += chunksOf(values.size(), protocol::kKeyChunkValues);
    return chunks;
}

}  // namespace

// Reports a long call's progress: every step of 5 once and in order (a stretch passed in one
// go still shows each step, as a progress bar expects), 150 only at the end.
class KeyboardClient::ProgressSteps {
public:
    explicit ProgressSteps(const Progress& progress) : progress_(progress) {}

    // `done` of `total` units of the stretch from..to.
    void within(int from, int to, std::size_t done, std::size_t total)
    {
        // With nothing to count the stretch counts as done; `done` past `total` is held at
        // `total`.
        const std::size_t part = total == 0 ? 1 : std::min(done, total);
        const std::size_t whole = total == 0 ? 1 : total;
        // From 0 to 140, 3 of 7 done gives 0 + 140 * 3 / 7 = 60.
        running(from + static_cast<int>(static_cast<std::size_t>(to - from) * part / whole));
    }
    // Never past 145 before complete(), and rounded down to a step: 63 gives 60.
    void running(int value) { send(std::min(value, kRunning) / kStep * kStep); }
    void complete() { send(kComplete); }

private:
    // Without a callback nothing is sent and last_ stays put.
    void send(int value)
    {
        if (!progress_) return;
        // Jumping from 0 to 60 still sends 5, 10, ... 60; a value at or below the last one sends
        // nothing.
        while (last_ < value) {
            last_ = last_ < 0 ? 0 : last_ + kStep;
            progress_(last_);
        }
    }

    const Progress& progress_;
    int last_ = -1;
};

KeyboardClient::KeyboardClient(HidTransport& transport, Timing timing, std::uint8_t firstSequence)
    : transport_(transport), timing_(timing), sequence_(firstSequence)
{
}

bool KeyboardClient::identify(std::string& version, unsigned* protocolVersion)
{
    lastError_.clear();
    lost_ = false;
    std::string text;
    unsigned length = 0;
    unsigned speaks = 0;
    // Asks for the text from the characters already held, so at least one exchange happens even
    // for an empty version.
    do {
        PayloadWriter request;
        request.u8(static_cast<unsigned>(text.size()));
        const std::optional<Report> answer = exchange(ProtocolCommand::Identify, request.view());
        if (!answer) return false;
        PayloadReader in(answer->payload());
        speaks = in.u8();
        length = in.u8();
        const auto chars = in.bytes(in.remaining());
        // A chunk must be empty exactly when the text is already whole, so the loop cannot spin on
        // empty answers, and chunks may not overrun the stated length.
        if (!in.ok() || length > protocol::kMaxVersionChars || chars.empty() != (text.size() == length) ||
            text.size() + chars.size() > length)
            return fail("the keyboard's version answer makes no sense");
        text.append(chars.begin(), chars.end());
    } while (text.size() < length);
    version = std::move(text);
    if (protocolVersion) *protocolVersion = speaks;
    return true;
}

bool KeyboardClient::writeKeys(const protocol::KeyArrays& keys, const Progress& progress)
{
    lastError_.clear();
    lost_ = false;
    // Every array is checked before the first report, so an oversized one leaves the keyboard
    // untouched.
    for (const auto& layer : keys)
        for (const auto& values : layer)
            if (values.size() > static_cast<std::size_t>(protocol::kMaxArrayLength))
                return fail("a key's array is longer than the keyboard takes");
    ProgressSteps steps(progress);
    steps.running(0);
    // Prepare drops anything the keyboard staged before.
    if (!exchange(ProtocolCommand::Prepare, {})) return false;
    const std::size_t total = keyChunks(keys);
    std::size_t sent = 0;
    for (int layer = 0; layer < protocol::kLayers; ++layer) {
        // Keys run 1..kKeys, the same range the firmware's commit checks.
        for (int key = 1; key <= protocol::kKeys; ++key) {
            const std::vector<int>& values = keys[layer][key];
            for (std::size_t offset = 0; offset < values.size(); offset += protocol::kKeyChunkValues) {
                const std::size_t count = std::min<std::size_t>(values.size() - offset, protocol::kKeyChunkValues);
                PayloadWriter request;
                request.u8(static_cast<unsigned>(layer)).u8(static_cast<unsigned>(key));
                // Each chunk carries the array's full length and its offset, so the keyboard can
                // size the key on offset 0 and check that later chunks follow on.
                request.u32(static_cast<std::uint32_t>(values.size())).u32(static_cast<std::uint32_t>(offset));
                for (std::size_t i = 0; i < count; ++i) request.i32(values[offset + i]);
                if (!exchange(ProtocolCommand::StageKey, request.view())) return false;
                steps.within(0, kStagedShare, ++sent, total);
            }
        }
    }
    // The commit may answer Busy with a percent; awaitCommit polls until it is done.
    const std::optional<Report> answer = exchange(ProtocolCommand::CommitKeys, {}, true);
    if (!answer || !awaitCommit(*answer, [&](unsigned percent) { steps.within(kStagedShare, kRunning, percent, 100); }))
        return false;
    steps.complete();
    return true;
}

bool KeyboardClient::readKeys(protocol::KeyArrays& keys, const Progress& progress)
{
    lastError_.clear();
    lost_ = false;
    ProgressSteps steps(progress);
    steps.running(0);
    const std::optional<Report> begun = exchange(ProtocolCommand::ReadKeysBegin, {});
    // ReadKeysBegin makes the keyboard take a snapshot, and the answer holds the total count of
    // values.
    if (!begun) return false;
    PayloadReader header(begun->payload());
    const std::uint32_t total = header.u32();
    if (!header.ok()) return fail("the keyboard's answer makes no sense");
    // One exchange per key at least, plus one per chunk of values.
    const std::size_t units = std::size_t{total} / protocol::kKeyChunkValues + protocol::kLayers * protocol::kKeys;
    std::size_t done = 0;
    protocol::KeyArrays read;
    for (int layer = 0; layer < protocol::kLayers; ++layer) {
        for (int key = 1; key <= protocol::kKeys; ++key) {
            std::vector<int>& values = read[layer][key];
            std::uint32_t length = 0;
            do {
                PayloadWriter request;
                // The request's offset is the count already held, so a retry asks for the same
                // chunk.
                request.u8(static_cast<unsigned>(layer))
                    .u8(static_cast<unsigned>(key))
                    .u32(static_cast<std::uint32_t>(values.size()));
                const std::optional<Report> answer = exchange(ProtocolCommand::ReadKey, request.view());
                if (!answer) return false;
                PayloadReader in(answer->payload());
                const unsigned gotLayer = in.u8();
                const unsigned gotKey = in.u8();
                length = in.u32();
                const std::uint32_t offset = in.u32();
                const std::size_t count = in.remaining() / 4;
                // The answer must echo this key and follow on at our offset; an empty chunk is
                // accepted only once the key is whole, which also covers a key with no values.
                if (!in.ok() || gotLayer != static_cast<unsigned>(layer) || gotKey != static_cast<unsigned>(key) ||
                    length > protocol::kMaxArrayLength || offset != values.size() || in.remaining() % 4 != 0 ||
                    count > length - offset || (count == 0 && offset < length))
                    return fail("the keyboard's answer makes no sense");
                for (std::size_t i = 0; i < count; ++i) values.push_back(in.i32());
                steps.within(0, kRunning, ++done, units);
            } while (values.size() < length);
        }
    }
    keys = std::move(read);
    steps.complete();
    return true;
}

bool KeyboardClient::writeLights(const protocol::Lights& lights)
{
    lastError_.clear();
    lost_ = false;
    // Checked before any report, so a bad value changes nothing on the keyboard.
    if (!std::all_of(lights.begin(), lights.end(), [](int value) { return value >= 0 && value <= 255; }))
        return fail("a light value is out of range");
    for (std::size_t offset = 0; offset < lights.size(); offset += protocol::kLightChunkBytes) {
        const std::size_t count = std::min<std::size_t>(lights.size() - offset, protocol::kLightChunkBytes);
        PayloadWriter request;
        request.u16(static_cast<unsigned>(offset));
        for (std::size_t i = 0; i < count; ++i) request.u8(static_cast<unsigned>(lights[offset + i]));
        // The keyboard stores the set only when the chunk that completes it arrives.
        if (!exchange(ProtocolCommand::WriteLights, request.view())) return false;
    }
    return true;
}

bool KeyboardClient::readLights(protocol::Lights& lights)
{
    lastError_.clear();
    lost_ = false;
    protocol::Lights read{};
    // The offset moves on by what the keyboard sent, not by a fixed chunk; an empty chunk is
    // refused so the loop always advances.
    for (std::size_t offset = 0; offset < read.size();) {
        PayloadWriter request;
        // Offset 0 makes the keyboard load a fresh snapshot.
        request.u16(static_cast<unsigned>(offset));
        const std::optional<Report> answer = exchange(ProtocolCommand::ReadLights, request.view());
        if (!answer) return false;
        PayloadReader in(answer->payload());
        const unsigned gotOffset = in.u16();
        const std::size_t count = in.remaining();
        if (!in.ok() || gotOffset != offset || count == 0 || count > read.size() - offset)
            return fail("the keyboard's answer makes no sense");
        for (std::size_t i = 0; i < count; ++i) read[offset + i] = static_cast<int>(in.u8());
        offset += count;
    }
    lights = read;
    return true;
}

bool KeyboardClient::writeFirmware(std::span<const std::uint8_t> image, const Progress& progress)
{
    lastError_.clear();
    lost_ = false;
    if (image.size() > protocol::kMaxFirmwareBytes) return fail("the firmware image is larger than the keyboard takes");
    ProgressSteps steps(progress);
    steps.running(0);
    // The CRC of the whole image goes ahead in FirmwareBegin so the keyboard can check what it
    // collects.
    const std::uint32_t crc = Report::crc32(image);
    PayloadWriter begin;
    begin.u32(static_cast<std::uint32_t>(image.size())).u32(crc);
    if (!exchange(ProtocolCommand::FirmwareBegin, begin.view())) return false;
    const std::size_t total = chunksOf(image.size(), protocol::kFirmwareChunkBytes);
    std::size_t sent = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += protocol::kFirmwareChunkBytes) {
        const std::size_t count = std::min<std::size_t>(image.size() - offset, protocol::kFirmwareChunkBytes);
        PayloadWriter request;
        request.u32(static_cast<std::uint32_t>(offset)).bytes(image.subspan(offset, count));
        if (!exchange(ProtocolCommand::FirmwareChunk, request.view())) return false;
        steps.within(0, kStagedShare, ++sent, total);
    }
    // A CRC mismatch comes back as a refusal, so nothing is committed.
    if (!exchange(ProtocolCommand::FirmwareVerify, {})) return false;
    const std::optional<Report> answer = exchange(ProtocolCommand::FirmwareCommit, {}, true);
    if (!answer || !awaitCommit(*answer, [&](unsigned percent) { steps.within(kStagedShare, kRunning, percent, 100); }))
        return false;
    steps.complete();
    return true;
}

std::optional<Report> KeyboardClient::exchange(ProtocolCommand command, std::span<const std::uint8_t> payload,
                                               bool busyIsFine)
{
    // Taken once, so every resend carries the same sequence and the keyboard replays its answer
    // instead of carrying the request out twice; the 8-bit count wraps after 255.
    const std::uint8_t sequence = sequence_++;
    const Report request = Report::make(static_cast<std::uint8_t>(command), sequence, 0, payload);
    const std::string name(protocolCommandName(command));
    std::string problem = "the keyboard did not answer (" + name + ")";
    for (int attempt = 0; attempt < timing_.attempts; ++attempt) {
        // A failed send or a disconnect ends the call at once, without retrying.
        if (!transport_.send(request.bytes())) return unplugged();
        // Answers to an earlier request (one that was answered late) are passed over.
        for (;;) {
            std::vector<std::uint8_t> bytes;
            const TransportResult result = transport_.receive(bytes, timing_.answerTimeout);
            if (result == TransportResult::Disconnected) return unplugged();
            // A timeout or a damaged answer breaks out to send the request again.
            if (result == TransportResult::Timeout) break;
            const std::optional<Report> answer = Report::decode(bytes);
            if (!answer) {
                problem = "the keyboard's answers arrive damaged (" + name + ")";
                break;
            }
            // An answer to another sequence or command is a late one to an earlier request; keep
            // reading.
            if (answer->sequence() != sequence || answer->command() != request.command()) continue;
            const auto status = static_cast<ProtocolStatus>(answer->status());
            // A refusal is final: retrying the same request would be refused again.
            if (status == ProtocolStatus::Ok || (busyIsFine && status == ProtocolStatus::Busy)) return answer;
            fail("the keyboard refused " + name + ": " + std::string(protocolStatusText(answer->status())));
            return std::nullopt;
        }
    }
    // After all attempts, the reason is the last trouble seen; with no attempts at all it is "did
    // not answer".
    fail(problem);
    return std::nullopt;
}

bool KeyboardClient::awaitCommit(Report answer, const std::function<void(unsigned)>& percent)
{
    // Each Busy answer carries a percent byte, capped at 100.
    while (static_cast<ProtocolStatus>(answer.status()) == ProtocolStatus::Busy) {
        PayloadReader in(answer.payload());
        percent(std::min(in.u8(), 100u));
        // Each poll is a new request with a new sequence, so only a resent poll is replayed, never
        // counted twice.
        std::optional<Report> next = exchange(ProtocolCommand::CommitStatus, {}, true);
        if (!next) return false;
        answer = *next;
    }
    percent(100);
    return true;
}

std::nullopt_t KeyboardClient::unplugged()
{
    // Lets an optional-returning caller write `return unplugged();` and marks the failure as a
    // lost keyboard.
    lost_ = true;
    fail("the keyboard was unplugged during the transfer");
    return std::nullopt;
}

// Returns false so a bool call can write `return fail(...)`.
bool KeyboardClient::fail(std::string why)
{
    lastError_ = std::move(why);
    return false;
}
