// The keyboard's side fed raw requests, as a host of another make (or a broken one) might send
// them: steps out of order and values out of range are refused, and the stored data stays.
#include "hidprotocol/KeyboardFirmware.h"
#include "hidprotocol/MemoryKeyboardStorage.h"
#include "hidprotocol/Payload.h"
#include "hidprotocol/ProtocolCommand.h"
#include "tests/hidprotocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = ProtocolCommand;
using S = ProtocolStatus;

// One host request: the command byte and its raw payload, sent without any checks on the host
// side.
struct Request {
    C command;
    std::vector<std::uint8_t> payload;
};

// Payload layout: layer and key as one byte each, the array's total length and this chunk's offset
// as u32, then each value as i32.
std::vector<std::uint8_t> stageKey(unsigned layer, unsigned key, std::uint32_t total, std::uint32_t offset,
                                   std::vector<int> values)
{
    PayloadWriter out;
    out.u8(layer).u8(key).u32(total).u32(offset);
    for (int v : values) out.i32(v);
    return {out.view().begin(), out.view().end()};
}

// Little-endian, low byte first: 261 becomes {5, 1}.
std::vector<std::uint8_t> u16(unsigned value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

// Offset as u16 followed by count light bytes, each 200, so a stored set can be compared against a
// filled array.
std::vector<std::uint8_t> lightChunk(unsigned offset, std::size_t count)
{
    std::vector<std::uint8_t> payload = u16(offset);
    payload.insert(payload.end(), count, 200);
    return payload;
}

std::vector<std::uint8_t> firmwareBegin(std::uint32_t size, std::uint32_t crc)
{
    PayloadWriter out;
    out.u32(size).u32(crc);
    return {out.view().begin(), out.view().end()};
}

std::vector<std::uint8_t> firmwareChunk(std::uint32_t offset, std::vector<std::uint8_t> bytes)
{
    PayloadWriter out;
    out.u32(offset).bytes(bytes);
    return {out.view().begin(), out.view().end()};
}

class KeyboardFirmwareRequests : public ::testing::Test {
protected:
    // Sends the requests in order; the status of the last answer.
    S run(const std::vector<Request>& requests) { return run(firmware, requests); }
    // Each request takes the next sequence number (wrapping at 256), and its answer must echo it;
    // a missing answer fails the test and returns UnknownCommand, and only the last status is
    // returned.
    S run(KeyboardFirmware& keyboard, const std::vector<Request>& requests)
    {
        S last = S::Ok;
        for (const Request& r : requests) {
            const Report request = Report::make(static_cast<std::uint8_t>(r.command), sequence++, 0, r.payload);
            const std::optional<Report> answer = keyboard.answer(request.bytes());
            EXPECT_TRUE(answer);
            if (!answer) return S::UnknownCommand;
            EXPECT_EQ(answer->sequence(), request.sequence());
            last = static_cast<S>(answer->status());
        }
        return last;
    }

    MemoryKeyboardStorage storage;
    // Declared after storage, so the storage it writes to exists before it is built.
    KeyboardFirmware firmware{storage};
    std::uint8_t sequence = 0;
};

TEST_F(KeyboardFirmwareRequests, StepsOutOfOrderOrOutOfRangeAreRefusedAndStoreNothing)
{
    const std::vector<std::uint8_t> image = {1, 2, 3};
    // image and its CRC serve the firmware cases, where sending {1, 2, 4} instead makes the check
    // fail.
    const std::uint32_t crc = Report::crc32(image);
    struct Case {
        const char* what;
        std::vector<Request> requests;
        S expected;
    };
    // Key chunks must continue at the offset already reached with the same total: after 11 values
    // at offset 0, only offset 11 with total 30 is accepted, so 22 or total 31 is refused. Five
    // light chunks carry 4 × 54 + 46 = 262 bytes, one past the 261-byte set. Only the fully
    // received firmware with a matching CRC passes verify, and a commit is only accepted after a
    // verify that passed.
    const std::vector<Case> cases = {
        {"a key chunk without prepare", {{C::StageKey, stageKey(0, 1, 1, 0, {5})}}, S::OutOfOrder},
        {"a commit without prepare", {{C::CommitKeys, {}}}, S::OutOfOrder},
        {"a commit with a key half staged",
         {{C::Prepare, {}}, {C::StageKey, stageKey(0, 1, 12, 0, std::vector<int>(11, 5))}, {C::CommitKeys, {}}},
         S::OutOfOrder},
        {"a chunk that skips ahead",
         {{C::Prepare, {}},
          {C::StageKey, stageKey(0, 1, 30, 0, std::vector<int>(11, 5))},
          {C::StageKey, stageKey(0, 1, 30, 22, {5})}},
         S::OutOfOrder},
        {"a chunk whose total changed",
         {{C::Prepare, {}},
          {C::StageKey, stageKey(0, 1, 30, 0, std::vector<int>(11, 5))},
          {C::StageKey, stageKey(0, 1, 31, 11, {5})}},
         S::OutOfOrder},
        {"layer 2", {{C::Prepare, {}}, {C::StageKey, stageKey(2, 1, 1, 0, {5})}}, S::BadRequest},
        {"key 0", {{C::Prepare, {}}, {C::StageKey, stageKey(0, 0, 1, 0, {5})}}, S::BadRequest},
        {"key 88", {{C::Prepare, {}}, {C::StageKey, stageKey(0, 88, 1, 0, {5})}}, S::BadRequest},
        {"an array longer than a key holds",
         {{C::Prepare, {}}, {C::StageKey, stageKey(0, 1, 65537, 0, {5})}},
         S::BadRequest},
        {"more values than the total", {{C::Prepare, {}}, {C::StageKey, stageKey(0, 1, 1, 0, {5, 6})}}, S::BadRequest},
        {"a value cut in half",
         {{C::Prepare, {}},
          {C::StageKey,
           [] {
               // Total 2 with one i32 value, then one stray byte, so the values cannot be read as
               // whole i32s.
               auto p = stageKey(0, 1, 2, 0, {5});
               p.push_back(1);
               return p;
           }()}},
         S::BadRequest},
        {"a key chunk too short for its fields", {{C::Prepare, {}}, {C::StageKey, {0, 1, 1}}}, S::BadRequest},
        {"a key read before the read began", {{C::ReadKey, {0, 1, 0, 0, 0, 0}}}, S::OutOfOrder},
        {"a commit poll with no commit", {{C::CommitStatus, {}}}, S::OutOfOrder},
        {"a light chunk not from the start", {{C::WriteLights, lightChunk(54, 54)}}, S::OutOfOrder},
        {"light bytes past the set",
         {{C::WriteLights, lightChunk(0, 54)},
          {C::WriteLights, lightChunk(54, 54)},
          {C::WriteLights, lightChunk(108, 54)},
          {C::WriteLights, lightChunk(162, 54)},
          {C::WriteLights, lightChunk(216, 46)}},
         S::BadRequest},
        {"a light read past the set", {{C::ReadLights, u16(0)}, {C::ReadLights, u16(261)}}, S::BadRequest},
        {"a firmware larger than the keyboard takes",
         {{C::FirmwareBegin, firmwareBegin((64u << 20) + 1, 0)}},
         S::BadRequest},
        {"a firmware chunk without begin", {{C::FirmwareChunk, firmwareChunk(0, image)}}, S::OutOfOrder},
        {"firmware bytes past the size",
         {{C::FirmwareBegin, firmwareBegin(2, crc)}, {C::FirmwareChunk, firmwareChunk(0, image)}},
         S::BadRequest},
        {"a firmware verify before every byte",
         {{C::FirmwareBegin, firmwareBegin(3, crc)},
          {C::FirmwareChunk, firmwareChunk(0, {1, 2})},
          {C::FirmwareVerify, {}}},
         S::OutOfOrder},
        {"a firmware image that arrived changed",
         {{C::FirmwareBegin, firmwareBegin(3, crc)},
          {C::FirmwareChunk, firmwareChunk(0, {1, 2, 4})},
          {C::FirmwareVerify, {}}},
         S::VerifyFailed},
        {"a firmware commit after a failed verify",
         {{C::FirmwareBegin, firmwareBegin(3, crc)},
          {C::FirmwareChunk, firmwareChunk(0, {1, 2, 4})},
          {C::FirmwareVerify, {}},
          {C::FirmwareCommit, {}}},
         S::OutOfOrder},
        {"a firmware commit without verify",
         {{C::FirmwareBegin, firmwareBegin(3, crc)},
          {C::FirmwareChunk, firmwareChunk(0, image)},
          {C::FirmwareCommit, {}}},
         S::OutOfOrder},
        {"an unknown command", {{static_cast<C>(0x7F), {}}}, S::UnknownCommand},
    };
    // Each case starts from fresh storage holding old keys and firmware {9, 9}, so any write, even
    // a partial one, shows up in the three checks below.
    for (const Case& c : cases) {
        MemoryKeyboardStorage memory;
        memory.keys = oldKeys();
        memory.firmware = {9, 9};
        KeyboardFirmware keyboard(memory);
        EXPECT_EQ(run(keyboard, c.requests), c.expected) << c.what;
        EXPECT_EQ(memory.keys, oldKeys()) << c.what;
        EXPECT_EQ(memory.lights, protocol::Lights{}) << c.what;
        EXPECT_EQ(memory.firmware, (std::vector<std::uint8_t>{9, 9})) << c.what;
    }
}

TEST_F(KeyboardFirmwareRequests, ALeftOverCommitNeverStores)
{
    // A slow commit abandoned for another command keeps the old keys; polling it then is out of order.
    firmware.setCommitSteps(2);
    // With two commit steps, CommitKeys answers Busy instead of storing at once.
    EXPECT_EQ(run({{C::Prepare, {}}, {C::StageKey, stageKey(0, 1, 1, 0, {5})}, {C::CommitKeys, {}}}), S::Busy);
    // Any other command abandons the unfinished commit, so the CommitStatus poll after it has no
    // commit to report on.
    EXPECT_EQ(run({{C::Identify, {0}}}), S::Ok);
    EXPECT_EQ(run({{C::CommitStatus, {}}}), S::OutOfOrder);
    // The fixture storage started empty, so still being empty shows that the abandoned commit
    // stored nothing.
    EXPECT_EQ(storage.keys, protocol::KeyArrays{});
}

TEST_F(KeyboardFirmwareRequests, ANewPrepareDropsWhatWasStagedBefore)
{
    // The second Prepare discards the value staged for layer 0, key 1; only layer 1, key 2 reaches
    // storage.
    EXPECT_EQ(run({{C::Prepare, {}},
                   {C::StageKey, stageKey(0, 1, 1, 0, {5})},
                   {C::Prepare, {}},
                   {C::StageKey, stageKey(1, 2, 1, 0, {6})},
                   {C::CommitKeys, {}}}),
              S::Ok);
    protocol::KeyArrays expected;
    expected[1][2] = {6};
    EXPECT_EQ(storage.keys, expected);
}

TEST_F(KeyboardFirmwareRequests, ALightSetStartedAgainFromZeroReplacesTheHalfSent)
{
    // Both chunks are answered Ok, yet 108 of 261 bytes are held back until the set is complete.
    EXPECT_EQ(run({{C::WriteLights, lightChunk(0, 54)}, {C::WriteLights, lightChunk(54, 54)}}), S::Ok);
    EXPECT_EQ(storage.lights, protocol::Lights{}) << "half a set is not stored";
    std::vector<Request> whole;
    // Offsets 0, 54, 108, 162 and 216; the last chunk holds min(54, 45) = 45 bytes, so exactly 261
    // are sent, starting again from zero.
    for (unsigned offset = 0; offset < 261; offset += 54)
        whole.push_back({C::WriteLights, lightChunk(offset, std::min(54u, 261 - offset))});
    EXPECT_EQ(run(whole), S::Ok);
    protocol::Lights expected;
    expected.fill(200);
    EXPECT_EQ(storage.lights, expected);
}

TEST_F(KeyboardFirmwareRequests, DamagedRequestsGetNoAnswer)
{
    Report::Bytes bytes = Report::make(static_cast<std::uint8_t>(C::Prepare), 1, 0, {}).bytes();
    // Flipping one bit inside an otherwise valid report must make the keyboard stay silent rather
    // than answer with an error status.
    bytes[20] ^= 1;
    EXPECT_FALSE(firmware.answer(bytes));
    // A report cut to its first 32 bytes also gets no answer.
    EXPECT_FALSE(firmware.answer(std::span(bytes).first(32)));
}

}  // namespace
