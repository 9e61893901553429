/*
 * Writes and reads payload fields least significant byte first: the writer appends to its vector
 * and returns itself so calls chain, and the reader walks a span with a cursor and an error flag
 * that never resets.
 */
#include "hidprotocol/Payload.h"

#include <algorithm>

PayloadWriter& PayloadWriter::u8(unsigned value)
{
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
}

PayloadWriter& PayloadWriter::u16(unsigned value) { return u8(value & 0xFFu).u8((value >> 8) & 0xFFu); }

PayloadWriter& PayloadWriter::u32(std::uint32_t value) { return u16(value & 0xFFFFu).u16(value >> 16); }

PayloadWriter& PayloadWriter::bytes(std::span<const std::uint8_t> data)
{
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
}

unsigned PayloadReader::u8() { return take(1); }
unsigned PayloadReader::u16() { return take(2); }
std::uint32_t PayloadReader::u32() { return take(4); }

std::span<const std::uint8_t> PayloadReader::bytes(std::size_t count)
{
    // An overrun hands back what is left, so the cursor ends at the payload's end.
    if (count > remaining()) {
        ok_ = false;
        count = remaining();
    }
    const auto part = payload_.subspan(at_, count);
    at_ += count;
    return part;
}

std::uint32_t PayloadReader::take(std::size_t width)
{
    // Putting the cursor at the end makes every later read fail as well, so ok() stays false.
    if (width > remaining()) {
        ok_ = false;
        at_ = payload_.size();
        return 0;
    }
    std::uint32_t value = 0;
    // Byte i is shifted by 8*i: bytes 0x34 0x12 read with width 2 give 0x1234.
    for (std::size_t i = 0; i < width; ++i) value |= std::uint32_t{payload_[at_ + i]} << (8 * i);
    at_ += width;
    return value;
}
