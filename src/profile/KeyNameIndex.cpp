#include "profile/KeyNameIndex.h"

#include "profile/ActionLines.h"
#include "profile/DecimalText.h"
#include "profile/KeyboardProfile.h"
#include "profile/SameUnits.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace {

constexpr std::u16string_view kDelayMark = u"ms>";
using ActionLines::kPressSuffix;
using ActionLines::kReleaseSuffix;
constexpr std::u16string_view kSuffixes[] = {u"", kReleaseSuffix, kPressSuffix};

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t load8(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    return word;
}

// Up to three characters as one word.
std::uint64_t shortWord(std::u16string_view text)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i) word |= static_cast<std::uint64_t>(text[i]) << (16 * i);
    return word;
}

// A hash of the text whose top bits are well mixed, from its length and at most three of its
// words, so that a long line costs no more than a short one.
std::uint64_t hashOf(std::u16string_view text)
{
    const char* bytes = reinterpret_cast<const char*>(text.data());
    const std::size_t size = text.size() * sizeof(char16_t);
    if (size < 8) return (size ^ shortWord(text)) * kMultiplier;
    // The first, the middle and the last eight bytes: names that share their start and end
    // (a number in the middle) still differ.
    const std::size_t middle = (size / 2 - 4) & ~std::size_t{1};
    const std::uint64_t folded =
        size ^ load8(bytes) ^ std::rotl(load8(bytes + middle), 21) ^ std::rotl(load8(bytes + size - 8), 42);
    return (folded ^ (folded >> 29)) * kMultiplier;
}

// line.ends_with(kDelayMark) in two loads, as every line asks it.
bool endsInDelayMark(std::u16string_view line)
{
    if (line.size() < kDelayMark.size()) return false;
    const char16_t* last = line.data() + line.size() - kDelayMark.size();
    std::uint32_t first2 = 0;
    std::uint32_t mark2 = 0;
    std::memcpy(&first2, last, sizeof first2);
    std::memcpy(&mark2, kDelayMark.data(), sizeof mark2);
    return (first2 == mark2) & (last[2] == kDelayMark[2]);
}

// delayOfLine, here to be compiled into the look-ups.
inline int delayIn(std::u16string_view line)
{
    // The number sits between the leading "<" and the trailing " ms>".
    if (line.size() < ActionLines::kDelayFrameLength) return 0;
    const std::u16string_view number = line.substr(1, line.size() - ActionLines::kDelayFrameLength);
    // Plain digits that cannot overflow, as the recorders write them, read at once; anything
    // else (blanks, a sign, other characters, a long number) as a C decimal.
    constexpr std::size_t kSafeDigits = 9;
    if (number.size() <= kSafeDigits) {
        int value = 0;
        std::size_t i = 0;
        for (; i < number.size(); ++i) {
            const unsigned digit = static_cast<unsigned>(number[i]) - u'0';
            if (digit > 9) break;
            value = value * 10 + static_cast<int>(digit);
        }
        if (i == number.size()) return value;
    }
    return DecimalText::read(number);
}

}  // namespace

KeyNameIndex::KeyNameIndex(const KeyboardProfile& profile)
{
    const std::size_t texts = std::size(kSuffixes) * profile.keyNames.size();
    // At most half full, so a look-up rarely passes more than one slot.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * texts, 16));
    slots_.resize(size);
    mask_ = size - 1;
    shift_ = static_cast<unsigned>(64 - std::countr_zero(size));

    // keyNames is ordered by HostCode, so the first filing of a text is its lowest code: a
    // walk through the catalogue in that order would stop there.
    std::u16string text;
    for (const auto& [hostCode, name] : profile.keyNames) {
        for (std::u16string_view suffix : kSuffixes) {
            text.assign(name).append(suffix);
            file(text, hostCode);
        }
    }
    for (Slot& slot : slots_) {
        const int hostCode = slot.keyCode;
        const bool sendable = slot.length > 0 && hostCode >= 0 && hostCode < KeyboardProfile::kCodeTableSize;
        slot.keyCode = sendable ? profile.deviceCodeOfHost[static_cast<std::size_t>(hostCode)] : 0;
    }
}

void KeyNameIndex::file(std::u16string_view text, int hostCode)
{
    // A line holding "ms>" is a delay whatever else it spells: such texts are never looked up.
    if (text.empty() || text.find(kDelayMark) != std::u16string_view::npos) return;
    Slot& slot = slots_[slotOf(text)];
    if (slot.length > 0) return;
    slot.offset = static_cast<std::uint32_t>(texts_.size());
    slot.length = static_cast<std::uint32_t>(text.size());
    slot.keyCode = hostCode;
    texts_.append(text);
}

// Inline: a call per line costs about as much as the hash.
inline std::size_t KeyNameIndex::slotOf(std::u16string_view text) const
{
    for (std::size_t i = static_cast<std::size_t>(hashOf(text) >> shift_);; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.length == 0) return i;
        if (slot.length == text.size() && sameUnits(text.data(), texts_.data() + slot.offset, text.size())) return i;
    }
}

int KeyNameIndex::delayOfLine(std::u16string_view line) { return delayIn(line); }

// Inline: compiled into the loop over a whole list.
inline int KeyNameIndex::codeOf(std::u16string_view line) const
{
    // Delay lines end in "ms>"; a line holding it elsewhere is a delay too, and no filed
    // text holds it.
    if (endsInDelayMark(line)) return delayIn(line);
    const Slot& slot = slots_[slotOf(line)];
    if (slot.length > 0) return slot.keyCode;
    return line.find(kDelayMark) != std::u16string_view::npos ? delayIn(line) : 0;
}

int KeyNameIndex::deviceCodeOfItem(std::u16string_view line) const { return codeOf(line); }

void KeyNameIndex::deviceCodesOfItems(const std::u16string* lines, int count, int* out) const
{
    for (int k = 0; k < count; ++k) out[k] = codeOf(lines[k]);
}
