#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Builds a report's payload: numbers are least significant byte first.
class PayloadWriter {
public:
    PayloadWriter& u8(unsigned value);
    PayloadWriter& u16(unsigned value);
    PayloadWriter& u32(std::uint32_t value);
    PayloadWriter& i32(int value) { return u32(static_cast<std::uint32_t>(value)); }
    PayloadWriter& bytes(std::span<const std::uint8_t> data);

    std::span<const std::uint8_t> view() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads a payload front to back. Reading past its end yields 0 and makes ok() false for good,
// so a caller checks once after taking every field.
class PayloadReader {
public:
    explicit PayloadReader(std::span<const std::uint8_t> payload) : payload_(payload) {}

    unsigned u8();
    unsigned u16();
    std::uint32_t u32();
    int i32() { return static_cast<int>(u32()); }
    // The next `count` bytes (fewer, with ok() false, when the payload ends first).
    std::span<const std::uint8_t> bytes(std::size_t count);

    std::size_t remaining() const { return payload_.size() - at_; }
    bool ok() const { return ok_; }

private:
    std::uint32_t take(std::size_t width);

    std::span<const std::uint8_t> payload_;
    std::size_t at_ = 0;
    bool ok_ = true;
};
