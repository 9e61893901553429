#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// One 64-byte report of the keyboard's vendor interface, requests and answers alike:
//   0 command, 1 sequence number, 2 status (0 in requests), 3 payload length 0..56,
//   4..59 payload (zero-padded), 60..63 CRC-32 of bytes 0..59, least significant byte first.
class Report {
public:
    static constexpr std::size_t kSize = 64;
    static constexpr std::size_t kMaxPayload = 56;
    using Bytes = std::array<std::uint8_t, kSize>;

    // A report of `payload`, which must be at most kMaxPayload bytes (longer is cut).
    static Report make(std::uint8_t command, std::uint8_t sequence, std::uint8_t status,
                       std::span<const std::uint8_t> payload);

    // The report these bytes carry; nothing when they are not exactly kSize bytes, name a
    // payload longer than kMaxPayload or fail their CRC.
    static std::optional<Report> decode(std::span<const std::uint8_t> bytes);

    std::uint8_t command() const { return bytes_[0]; }
    std::uint8_t sequence() const { return bytes_[1]; }
    std::uint8_t status() const { return bytes_[2]; }
    std::span<const std::uint8_t> payload() const { return {bytes_.data() + kHeader, bytes_[3]}; }
    const Bytes& bytes() const { return bytes_; }

    static std::uint32_t crc32(std::span<const std::uint8_t> bytes);

private:
    static constexpr std::size_t kHeader = 4;
    static constexpr std::size_t kCrcAt = kHeader + kMaxPayload;

    Bytes bytes_{};
};
