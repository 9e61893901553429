/*
 * Maps command codes to their names and minimum request sizes, and status bytes to the phrases the
 * host's messages use. Both tables are searched one entry at a time by code, since the command
 * codes jump from 0x09 to 0x10 and cannot index the table directly. A code or status that is not
 * in its table gets a null pointer or a fallback text.
 */
#include "hidprotocol/ProtocolCommand.h"

#include <algorithm>
#include <array>

namespace {

using C = ProtocolCommand;

// The request payload each command needs at least (docs/protocol.md has the fields).
constexpr std::array<ProtocolCommandInfo, 13> kCommands{{
    {C::Identify, "Identify", 1},
    {C::Prepare, "Prepare", 0},
    {C::StageKey, "StageKey", 10},
    {C::CommitKeys, "CommitKeys", 0},
    {C::CommitStatus, "CommitStatus", 0},
    {C::ReadKeysBegin, "ReadKeysBegin", 0},
    {C::ReadKey, "ReadKey", 6},
    {C::WriteLights, "WriteLights", 2},
    {C::ReadLights, "ReadLights", 2},
    {C::FirmwareBegin, "FirmwareBegin", 8},
    {C::FirmwareChunk, "FirmwareChunk", 4},
    {C::FirmwareVerify, "FirmwareVerify", 0},
    {C::FirmwareCommit, "FirmwareCommit", 0},
}};

struct StatusText {
    ProtocolStatus status;
    std::string_view text;
};

constexpr std::array<StatusText, 7> kStatusTexts{{
    {ProtocolStatus::Ok, "done"},
    {ProtocolStatus::Busy, "still busy"},
    {ProtocolStatus::BadRequest, "a value out of range"},
    {ProtocolStatus::OutOfOrder, "a step out of order"},
    {ProtocolStatus::StorageFailed, "its memory could not be read or written"},
    {ProtocolStatus::VerifyFailed, "the firmware image arrived damaged"},
    {ProtocolStatus::UnknownCommand, "an unknown command"},
}};

}  // namespace

const ProtocolCommandInfo* protocolCommandInfo(std::uint8_t code)
{
    // The byte is compared with each entry's enum value, so a code such as 0x0A that names no
    // command finds nothing and gives null.
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), [&](const ProtocolCommandInfo& info) {
        return static_cast<std::uint8_t>(info.command) == code;
    });
    return found == kCommands.end() ? nullptr : &*found;
}

std::string_view protocolCommandName(ProtocolCommand command)
{
    // Goes through the same table by code, so an enum value without an entry is named "unknown".
    const ProtocolCommandInfo* info = protocolCommandInfo(static_cast<std::uint8_t>(command));
    return info ? info->name : "unknown";
}

std::string_view protocolStatusText(std::uint8_t status)
{
    const auto found = std::find_if(kStatusTexts.begin(), kStatusTexts.end(), [&](const StatusText& entry) {
        return static_cast<std::uint8_t>(entry.status) == status;
    });
    // Any status byte outside the seven listed, such as 0x07, gets the fallback text.
    return found == kStatusTexts.end() ? "an unknown status" : found->text;
}
