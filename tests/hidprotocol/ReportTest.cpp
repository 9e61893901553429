/*
 * Checks the fixed 64-byte frame that Report builds and decodes. A frame made with Report::make
 * carries command, sequence, status and payload, with zero padding up to a CRC-32 in bytes 60..63.
 * Report::decode refuses a frame of the wrong length, one with any changed byte, or one whose
 * payload length field points past the report even when the checksum fits. Report::make cuts a
 * payload that is too long to kMaxPayload bytes.
 */
#include "hidprotocol/Report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// This is the valid frame every test starts from: command 0x03, sequence 42, status 0 and five
// payload bytes. It is copied into a vector so that cases can damage it.
Bytes goodFrame()
{
    const std::uint8_t payload[] = {1, 2, 3, 4, 5};
    const Report report = Report::make(0x03, 42, 0, payload);
    return Bytes(report.bytes().begin(), report.bytes().end());
}

TEST(Report, CarriesItsFieldsAndPadsThePayload)
{
    const Bytes frame = goodFrame();
    ASSERT_EQ(frame.size(), 64u);
    const auto report = Report::decode(frame);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->command(), 0x03);
    EXPECT_EQ(report->sequence(), 42);
    EXPECT_EQ(report->status(), 0);
    EXPECT_EQ(Bytes(report->payload().begin(), report->payload().end()), (Bytes{1, 2, 3, 4, 5}));
    // The five payload bytes end at byte 8, so every byte from 9 up to the checksum at 60 must be
    // zero.
    for (std::size_t i = 9; i < 60; ++i) EXPECT_EQ(frame[i], 0) << "byte " << i;
}

TEST(Report, ChecksumIsTheCrc32OfZip)
{
    // The check value every CRC-32 implementation publishes, so a capture can be checked by hand.
    const std::string text = "123456789";
    EXPECT_EQ(Report::crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
    // And it sits in bytes 60..63, least significant first, over bytes 0..59.
    const Bytes frame = goodFrame();
    const std::uint32_t crc = Report::crc32({frame.data(), 60});
    // Byte 63 is widened before the 24-bit shift because a uint8_t promotes to int, and a high bit
    // shifted into the sign bit would overflow.
    EXPECT_EQ(frame[60] | frame[61] << 8 | frame[62] << 16 | static_cast<std::uint32_t>(frame[63]) << 24, crc);
}

TEST(Report, DamagedFramesAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each case changes one thing. The sequence and padding cases show that the checksum covers
    // the header and the padding, not only the payload.
    const Case cases[] = {
        {"cut short", [](Bytes& b) { b.resize(63); }},
        {"one byte too long", [](Bytes& b) { b.push_back(0); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"payload byte changed", [](Bytes& b) { b[6] ^= 1; }},
        {"padding byte changed", [](Bytes& b) { b[40] = 1; }},
        {"checksum changed", [](Bytes& b) { b[63] ^= 0x80; }},
        {"sequence changed", [](Bytes& b) { b[1] ^= 1; }},
    };
    for (const Case& c : cases) {
        Bytes frame = goodFrame();
        c.damage(frame);
        EXPECT_FALSE(Report::decode(frame)) << c.what;
    }
}

TEST(Report, PayloadLengthBeyondTheReportIsRefusedEvenWithAGoodChecksum)
{
    Bytes frame = goodFrame();
    // 57 claims more payload than the frame holds. The checksum is then rewritten, so only the
    // length check is left to refuse the frame.
    frame[3] = 57;
    const std::uint32_t crc = Report::crc32({frame.data(), 60});
    for (int i = 0; i < 4; ++i) frame[60 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    EXPECT_FALSE(Report::decode(frame));
}

TEST(Report, ALongPayloadIsCutToTheReport)
{
    // 80 bytes is more than kMaxPayload. make keeps kMaxPayload bytes, and the result still
    // decodes.
    const Bytes payload(80, 0xAB);
    const Report report = Report::make(1, 0, 0, payload);
    EXPECT_EQ(report.payload().size(), Report::kMaxPayload);
    EXPECT_TRUE(Report::decode(report.bytes()));
}

}  // namespace
