/*
 * Builds, checks and checksums the fixed 64-byte reports. make fills the four header bytes, copies
 * the payload into the zeroed body and writes the CRC-32 of bytes 0..59 after it. decode copies
 * the incoming bytes and accepts them only when the length byte and that CRC agree. Both get the
 * checksum from crc32, which wraps zlib.
 */
#include "hidprotocol/Report.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Least significant byte first: bytes 0x78 0x56 0x34 0x12 give 0x12345678.
std::uint32_t readCrc(const Report::Bytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

Report Report::make(std::uint8_t command, std::uint8_t sequence, std::uint8_t status,
                    std::span<const std::uint8_t> payload)
{
    Report report;
    // A longer payload is cut to 56 bytes, and the length byte then says 56.
    const std::size_t length = std::min(payload.size(), kMaxPayload);
    report.bytes_[0] = command;
    report.bytes_[1] = sequence;
    report.bytes_[2] = status;
    report.bytes_[3] = static_cast<std::uint8_t>(length);
    // Bytes past the payload stay zero from bytes_{}, and the CRC covers them too.
    std::copy_n(payload.begin(), length, report.bytes_.begin() + kHeader);
    const std::uint32_t crc = crc32({report.bytes_.data(), kCrcAt});
    for (std::size_t i = 0; i < 4; ++i) report.bytes_[kCrcAt + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return report;
}

std::optional<Report> Report::decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != kSize) return std::nullopt;
    Report report;
    std::copy(bytes.begin(), bytes.end(), report.bytes_.begin());
    if (report.bytes_[3] > kMaxPayload) return std::nullopt;
    if (readCrc(report.bytes_, kCrcAt) != crc32({report.bytes_.data(), kCrcAt})) return std::nullopt;
    return report;
}

std::uint32_t Report::crc32(std::span<const std::uint8_t> bytes)
{
    // zlib takes at most a uInt per call; reports and chunks are far smaller, images are fed in parts.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Parts of at most 2^30 bytes fit zlib's uInt length; an empty span skips the loop and
        // returns the seed of 0.
        const std::size_t part = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        crc = ::crc32(crc, bytes.data() + done, static_cast<uInt>(part));
        done += part;
    }
    return static_cast<std::uint32_t>(crc);
}
