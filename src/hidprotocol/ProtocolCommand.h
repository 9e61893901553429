#pragma once

#include <cstdint>
#include <string_view>

// The commands of the keyboard's protocol; each is one request and one answer.
enum class ProtocolCommand : std::uint8_t {
    Identify = 0x01,
    Prepare = 0x02,
    StageKey = 0x03,
    CommitKeys = 0x04,
    CommitStatus = 0x05,
    ReadKeysBegin = 0x06,
    ReadKey = 0x07,
    WriteLights = 0x08,
    ReadLights = 0x09,
    FirmwareBegin = 0x10,
    FirmwareChunk = 0x11,
    FirmwareVerify = 0x12,
    FirmwareCommit = 0x13,
};

// The status byte of an answer.
enum class ProtocolStatus : std::uint8_t {
    Ok = 0x00,
    Busy = 0x01,           // a commit is under way: ask again with CommitStatus
    BadRequest = 0x02,     // a field is out of range or the payload is too short
    OutOfOrder = 0x03,     // a chunk or commit without what must come before it
    StorageFailed = 0x04,  // the keyboard could not keep or read its memory
    VerifyFailed = 0x05,   // the firmware image's size or CRC-32 does not match
    UnknownCommand = 0x06,
};

struct ProtocolCommandInfo {
    ProtocolCommand command;
    std::string_view name;
    // How many bytes a request's payload carries at least; shorter is refused as BadRequest.
    unsigned minRequest;
};

// Every command once; the keyboard's side and the host's messages read it.
const ProtocolCommandInfo* protocolCommandInfo(std::uint8_t code);
std::string_view protocolCommandName(ProtocolCommand command);
// What the status means, for the host's messages ("the keyboard refused a value", ...).
std::string_view protocolStatusText(std::uint8_t status);

// Values and bytes per chunk: what a report's payload holds after the chunk's own fields.
namespace protocol {
inline constexpr unsigned kProtocolVersion = 1;
inline constexpr unsigned kKeyChunkValues = 11;      // StageKey/ReadKey: 56 - 10 header bytes, 4 per value
inline constexpr unsigned kLightChunkBytes = 54;     // WriteLights/ReadLights: 56 - 2 offset bytes
inline constexpr unsigned kFirmwareChunkBytes = 52;  // FirmwareChunk: 56 - 4 offset bytes
inline constexpr unsigned kVersionChunkChars = 54;   // Identify: 56 - protocol version - length
}  // namespace protocol
