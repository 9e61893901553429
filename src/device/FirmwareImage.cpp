/*
 * Computes a checksum over a firmware image and finds the version text stored inside it. crc32 is
 * the usual table-driven reflected CRC-32, with a 256-entry table built at compile time.
 * versionText looks for kVersionTag and returns the printable ASCII run that follows it, but only
 * when KeyboardState::validVersion accepts that run.
 */
#include "device/FirmwareImage.h"

#include "device/KeyboardState.h"

#include <algorithm>
#include <array>

namespace {

// Entry n is the byte value n put through eight shift-and-xor steps, so crc32 can then handle a
// whole byte per lookup.
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

bool printable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

std::uint32_t FirmwareImage::crc32(const unsigned char* bytes, std::size_t size)
{
    // The register starts all ones and is inverted at the end, so an empty input (size 0) gives
    // 0xFFFFFFFF ^ 0xFFFFFFFF = 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::optional<std::string> FirmwareImage::versionText(const unsigned char* bytes, std::size_t size)
{
    if (bytes == nullptr) return std::nullopt;
    const unsigned char* end = bytes + size;
    // Only the first occurrence of the tag counts: if its text fails validVersion, the result is
    // nullopt even when a later tag would pass.
    const unsigned char* tag = std::search(bytes, end, kVersionTag.begin(), kVersionTag.end(),
                                           [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
    if (tag == end) return std::nullopt;
    const unsigned char* first = tag + kVersionTag.size();
    // The text stops at the first byte outside 0x20..0x7E, or at the end of the image.
    const unsigned char* last = std::find_if_not(first, end, printable);
    std::string text(first, last);
    if (!KeyboardState::validVersion(text)) return std::nullopt;
    return text;
}
