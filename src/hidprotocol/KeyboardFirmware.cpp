/*
 * Answers one host request at a time against the keyboard's storage. answer() decodes the report,
 * replays the last answer for a byte-identical repeat, otherwise checks the payload length from
 * the command table and dispatches through handle() to one handler, then records request and
 * answer. Multi-part work keeps state between requests: staged keys after Prepare, collected light
 * bytes, the firmware image after FirmwareBegin, and snapshots for reads. Keys and firmware reach
 * storage only through startCommit and finishCommit, after the Busy polls that commitSteps_ sets.
 * Required orders: Prepare, StageKey..., CommitKeys, CommitStatus polls; FirmwareBegin,
 * FirmwareChunk..., FirmwareVerify, FirmwareCommit.
 */
#include "hidprotocol/KeyboardFirmware.h"

#include "hidprotocol/Payload.h"

#include <algorithm>

namespace {

std::uint32_t valueCount(const protocol::KeyArrays& keys)
{
    std::size_t count = 0;
    for (const auto& layer : keys)
        for (const auto& values : layer) count += values.size();
    return static_cast<std::uint32_t>(count);
}

}  // namespace

std::optional<Report> KeyboardFirmware::answer(std::span<const std::uint8_t> request)
{
    const std::optional<Report> decoded = Report::decode(request);
    if (!decoded) return std::nullopt;
    // The sequence is part of the report, so only a resend of the same request matches, not a new
    // request with equal content.
    if (lastRequest_ && *lastRequest_ == decoded->bytes()) return lastAnswer_;

    PayloadReader in(decoded->payload());
    Result result = status(ProtocolStatus::UnknownCommand);
    if (const ProtocolCommandInfo* info = protocolCommandInfo(decoded->command())) {
        // Anything but a poll leaves a commit that was still under way: it never stores.
        if (info->command != ProtocolCommand::CommitStatus) pending_ = Pending::None;
        // Handlers read their fixed fields from a payload at least minRequest bytes long.
        result = decoded->payload().size() < info->minRequest ? status(ProtocolStatus::BadRequest)
                                                              : handle(info->command, in);
    }
    lastRequest_ = decoded->bytes();
    // The answer echoes the request's command and sequence, which the host matches against.
    lastAnswer_ =
        Report::make(decoded->command(), decoded->sequence(), static_cast<std::uint8_t>(result.status), result.payload);
    return lastAnswer_;
}

KeyboardFirmware::Result KeyboardFirmware::handle(ProtocolCommand command, PayloadReader& in)
{
    switch (command) {
    case ProtocolCommand::Identify:
        return identify(in);
    case ProtocolCommand::Prepare:
        return prepare();
    case ProtocolCommand::StageKey:
        return stageKey(in);
    case ProtocolCommand::CommitKeys:
        return commitKeys();
    case ProtocolCommand::CommitStatus:
        return commitStatus();
    case ProtocolCommand::ReadKeysBegin:
        return readKeysBegin();
    case ProtocolCommand::ReadKey:
        return readKey(in);
    case ProtocolCommand::WriteLights:
        return writeLights(in);
    case ProtocolCommand::ReadLights:
        return readLights(in);
    case ProtocolCommand::FirmwareBegin:
        return firmwareBegin(in);
    case ProtocolCommand::FirmwareChunk:
        return firmwareChunk(in);
    case ProtocolCommand::FirmwareVerify:
        return firmwareVerify();
    case ProtocolCommand::FirmwareCommit:
        return firmwareCommit();
    }
    return status(ProtocolStatus::UnknownCommand);
}

KeyboardFirmware::Result KeyboardFirmware::identify(PayloadReader& in)
{
    const unsigned offset = in.u8();
    std::string version;
    if (!storage_.loadVersion(version)) return status(ProtocolStatus::StorageFailed);
    // Cut to the protocol's maximum so the length byte and the host's limit hold.
    version.resize(std::min<std::size_t>(version.size(), protocol::kMaxVersionChars));
    // An offset equal to the length is allowed and answers an empty chunk, which is how the host
    // learns the text is whole.
    if (offset > version.size()) return status(ProtocolStatus::BadRequest);
    // A 20-character version read 8 at a time comes back as 8, 8 and 4 characters at offsets 0, 8
    // and 16.
    const std::size_t count = std::min<std::size_t>(version.size() - offset, protocol::kVersionChunkChars);
    PayloadWriter out;
    out.u8(protocol::kProtocolVersion).u8(static_cast<unsigned>(version.size()));
    out.bytes({reinterpret_cast<const std::uint8_t*>(version.data()) + offset, count});
    return ok(out);
}

KeyboardFirmware::Result KeyboardFirmware::prepare()
{
    prepared_ = true;
    staged_ = {};
    stagedReceived_ = {};
    return ok({});
}

KeyboardFirmware::Result KeyboardFirmware::stageKey(PayloadReader& in)
{
    if (!prepared_) return status(ProtocolStatus::OutOfOrder);
    const int layer = static_cast<int>(in.u8());
    const int key = static_cast<int>(in.u8());
    const std::uint32_t total = in.u32();
    const std::uint32_t offset = in.u32();
    const std::size_t values = in.remaining() / 4;
    if (!protocol::validLayer(layer) || !protocol::validKey(key) || total > protocol::kMaxArrayLength ||
        in.remaining() % 4 != 0 || values > protocol::kKeyChunkValues || offset > total || values > total - offset)
        return status(ProtocolStatus::BadRequest);
    std::vector<int>& staged = staged_[layer][key];
    std::uint32_t& received = stagedReceived_[layer][key];
    // A key starts over at offset 0; later chunks follow on exactly, with the same total.
    if (offset == 0) {
        // A length of 10 sent 4 at a time arrives at offsets 0, 4 and 8; received goes 4, 8, 10.
        // Offset 4 again after 8 is OutOfOrder.
        staged.assign(total, 0);
        received = 0;
    } else if (offset != received || total != staged.size()) {
        return status(ProtocolStatus::OutOfOrder);
    }
    for (std::size_t i = 0; i < values; ++i) staged[offset + i] = in.i32();
    received = offset + static_cast<std::uint32_t>(values);
    return ok({});
}

KeyboardFirmware::Result KeyboardFirmware::commitKeys()
{
    if (!prepared_) return status(ProtocolStatus::OutOfOrder);
    // Every key must be whole; a key never staged has 0 of 0, a key left part way fails the
    // commit.
    for (int layer = 0; layer < protocol::kLayers; ++layer)
        for (int key = 1; key <= protocol::kKeys; ++key)
            if (stagedReceived_[layer][key] != staged_[layer][key].size()) return status(ProtocolStatus::OutOfOrder);
    return startCommit(Pending::Keys);
}

KeyboardFirmware::Result KeyboardFirmware::commitStatus()
{
    if (pending_ == Pending::None) return status(ProtocolStatus::OutOfOrder);
    // With 4 steps: the commit answers Busy 0, then polls answer 25, 50 and 75, and the fourth
    // poll stores.
    if (--stepsLeft_ > 0) {
        PayloadWriter out;
        out.u8(static_cast<unsigned>(100 * (commitSteps_ - stepsLeft_) / commitSteps_));
        return {ProtocolStatus::Busy, {out.view().begin(), out.view().end()}};
    }
    return finishCommit();
}

KeyboardFirmware::Result KeyboardFirmware::startCommit(Pending what)
{
    pending_ = what;
    stepsLeft_ = commitSteps_;
    // With no steps the store happens at once and the commit answers Ok.
    if (stepsLeft_ == 0) return finishCommit();
    PayloadWriter out;
    out.u8(0);
    return {ProtocolStatus::Busy, {out.view().begin(), out.view().end()}};
}

KeyboardFirmware::Result KeyboardFirmware::finishCommit()
{
    // Staging is cleared whether or not the store succeeds, so a retry starts from Prepare or
    // FirmwareBegin.
    const Pending what = pending_;
    pending_ = Pending::None;
    bool stored = false;
    if (what == Pending::Keys) {
        stored = storage_.storeKeys(staged_);
        prepared_ = false;
        staged_ = {};
        stagedReceived_ = {};
    } else {
        stored = storage_.storeFirmware(image_);
        firmwareBegun_ = firmwareVerified_ = false;
        image_ = {};
    }
    if (!stored) return status(ProtocolStatus::StorageFailed);
    PayloadWriter out;
    out.u8(100);
    return ok(out);
}

KeyboardFirmware::Result KeyboardFirmware::readKeysBegin()
{
    protocol::KeyArrays keys;
    if (!storage_.loadKeys(keys)) return status(ProtocolStatus::StorageFailed);
    // Later ReadKey requests read this copy, so one read sees one consistent set even if a commit
    // stores meanwhile.
    keySnapshot_ = std::move(keys);
    PayloadWriter out;
    out.u32(valueCount(*keySnapshot_));
    return ok(out);
}

KeyboardFirmware::Result KeyboardFirmware::readKey(PayloadReader& in)
{
    if (!keySnapshot_) return status(ProtocolStatus::OutOfOrder);
    const int layer = static_cast<int>(in.u8());
    const int key = static_cast<int>(in.u8());
    const std::uint32_t offset = in.u32();
    if (!protocol::validLayer(layer) || !protocol::validKey(key)) return status(ProtocolStatus::BadRequest);
    const std::vector<int>& values = (*keySnapshot_)[layer][key];
    // offset == size is allowed and answers an empty chunk with the length, which ends the host's
    // loop for that key.
    if (offset > values.size()) return status(ProtocolStatus::BadRequest);
    const std::size_t count = std::min<std::size_t>(values.size() - offset, protocol::kKeyChunkValues);
    PayloadWriter out;
    out.u8(static_cast<unsigned>(layer)).u8(static_cast<unsigned>(key));
    out.u32(static_cast<std::uint32_t>(values.size())).u32(offset);
    for (std::size_t i = 0; i < count; ++i) out.i32(values[offset + i]);
    return ok(out);
}

KeyboardFirmware::Result KeyboardFirmware::writeLights(PayloadReader& in)
{
    const unsigned offset = in.u16();
    const std::size_t count = in.remaining();
    // Offset 0 restarts a set; any other offset must follow on from the bytes held, checked before
    // the chunk's size.
    if (offset == 0) lightsIn_.clear();
    if (offset != lightsIn_.size()) return status(ProtocolStatus::OutOfOrder);
    if (count == 0 || count > protocol::kLightChunkBytes || offset + count > protocol::kLightValues)
        return status(ProtocolStatus::BadRequest);
    const auto bytes = in.bytes(count);
    lightsIn_.insert(lightsIn_.end(), bytes.begin(), bytes.end());
    if (lightsIn_.size() < protocol::kLightValues) return ok({});
    // The chunk that completes the set stores it whole.
    protocol::Lights lights{};
    std::copy(lightsIn_.begin(), lightsIn_.end(), lights.begin());
    lightsIn_.clear();
    return storage_.storeLights(lights) ? ok({}) : status(ProtocolStatus::StorageFailed);
}

KeyboardFirmware::Result KeyboardFirmware::readLights(PayloadReader& in)
{
    const unsigned offset = in.u16();
    // Only offset 0 reloads from storage; later offsets read this snapshot.
    if (offset == 0) {
        protocol::Lights lights{};
        if (!storage_.loadLights(lights)) return status(ProtocolStatus::StorageFailed);
        lightSnapshot_ = lights;
    }
    if (!lightSnapshot_) return status(ProtocolStatus::OutOfOrder);
    if (offset >= protocol::kLightValues) return status(ProtocolStatus::BadRequest);
    const std::size_t count = std::min<std::size_t>(protocol::kLightValues - offset, protocol::kLightChunkBytes);
    PayloadWriter out;
    out.u16(offset);
    for (std::size_t i = 0; i < count; ++i)
        out.u8(static_cast<unsigned>(std::clamp((*lightSnapshot_)[offset + i], 0, 255)));
    return ok(out);
}

KeyboardFirmware::Result KeyboardFirmware::firmwareBegin(PayloadReader& in)
{
    const std::uint32_t size = in.u32();
    const std::uint32_t crc = in.u32();
    // Any earlier transfer is dropped before the check, so a refused begin leaves none open.
    firmwareBegun_ = firmwareVerified_ = false;
    image_ = {};
    if (size > protocol::kMaxFirmwareBytes) return status(ProtocolStatus::BadRequest);
    firmwareBegun_ = true;
    firmwareSize_ = size;
    firmwareCrc_ = crc;
    image_.reserve(size);
    return ok({});
}

KeyboardFirmware::Result KeyboardFirmware::firmwareChunk(PayloadReader& in)
{
    if (!firmwareBegun_) return status(ProtocolStatus::OutOfOrder);
    const std::uint32_t offset = in.u32();
    const std::size_t count = in.remaining();
    if (offset != image_.size()) return status(ProtocolStatus::OutOfOrder);
    // offset equals the bytes held, which never exceed firmwareSize_, so the subtraction cannot
    // wrap.
    if (count == 0 || count > protocol::kFirmwareChunkBytes || count > firmwareSize_ - offset)
        return status(ProtocolStatus::BadRequest);
    const auto bytes = in.bytes(count);
    image_.insert(image_.end(), bytes.begin(), bytes.end());
    // Any new chunk undoes a verify.
    firmwareVerified_ = false;
    return ok({});
}

KeyboardFirmware::Result KeyboardFirmware::firmwareVerify()
{
    if (!firmwareBegun_ || image_.size() != firmwareSize_) return status(ProtocolStatus::OutOfOrder);
    const std::uint32_t crc = Report::crc32(image_);
    firmwareVerified_ = crc == firmwareCrc_;
    PayloadWriter out;
    out.u32(static_cast<std::uint32_t>(image_.size())).u32(crc);
    // Size and computed CRC are answered either way; a mismatch is VerifyFailed and the commit
    // stays refused.
    return {firmwareVerified_ ? ProtocolStatus::Ok : ProtocolStatus::VerifyFailed,
            {out.view().begin(), out.view().end()}};
}

KeyboardFirmware::Result KeyboardFirmware::firmwareCommit()
{
    // Needs a successful verify with no chunk since.
    if (!firmwareVerified_) return status(ProtocolStatus::OutOfOrder);
    return startCommit(Pending::Firmware);
}

KeyboardFirmware::Result KeyboardFirmware::ok(const PayloadWriter& out)
{
    return {ProtocolStatus::Ok, {out.view().begin(), out.view().end()}};
}
