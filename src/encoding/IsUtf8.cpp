/*
 * Checks bytes for the shape of UTF-8 with state carried across feed calls: a byte of 0x80 or more
 * outside a sequence starts one, whose following bytes need only their top bit set, and a zero
 * byte ends the scan for good.
 */
#include "encoding/IsUtf8.h"

namespace {

// Bytes that follow a lead byte, chosen by its bits 5, 4 and 3; -1 for an invalid lead.
int followingBytes(unsigned char lead)
{
    // For example 0xE2 (1110 0010) has bit 5 set and bit 4 clear, so two bytes follow.
    if (!(lead & 0x20)) return 1;
    if (!(lead & 0x10)) return 2;
    if (!(lead & 0x08)) return 3;
    return -1;
}

}  // namespace

void Utf8Guess::feed(const unsigned char* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length && valid_ && !stopped_; ++i) {
        const unsigned char byte = bytes[i];
        if (following_ > 0) {
            if (!(byte & 0x80)) valid_ = false;
            --following_;
            continue;
        }
        if (byte == 0) {
            stopped_ = true;
        } else if (byte >= 0x80) {
            ++sequences_;
            following_ = followingBytes(byte);
            if (following_ < 0) valid_ = false;
        }
    }
}

bool IsUtf8(const unsigned char* bytes, std::size_t length, int* nonAsciiSequences, bool* failedAtEnd)
{
    Utf8Guess guess;
    guess.feed(bytes, length);
    if (nonAsciiSequences) *nonAsciiSequences = guess.nonAsciiSequences();
    if (failedAtEnd) *failedAtEnd = guess.failedAtEnd();
    return guess.isUtf8();
}
