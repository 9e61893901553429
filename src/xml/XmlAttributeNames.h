#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Names of attributes that a reader asks for together (XmlDocument::GetRawAttributes), looked
// over once when the set is made instead of at every element read: a name that is no name
// token (empty, or holding white space or a markup delimiter) can't be an attribute's and is
// never found. The names are not copied: they are meant to be a constant table. They must
// differ from one another; beyond kMaxNames they are ignored.
class XmlAttributeNames {
public:
    static constexpr std::size_t kMaxNames = 32;

    // An attribute in the form the program writes, ` name="`, as blocks of eight characters for
    // comparing eight at a time: `masks` holds, per block, the bytes that count (two per
    // character). No blocks for a name too long for it.
    struct Written {
        static constexpr std::size_t kBlocks = 4;
        std::array<char16_t, 8 * kBlocks> units{};
        std::array<int, kBlocks> masks{};
        std::size_t blocks = 0;
        std::size_t length = 0;  // characters that count
    };

    explicit XmlAttributeNames(std::span<const std::u16string_view> names);

    std::size_t size() const { return names_.size(); }
    std::u16string_view operator[](std::size_t k) const { return names_[k]; }
    // Bit k set: names[k] is a name token and can be found.
    std::uint32_t findable() const { return findable_; }
    const Written& written(std::size_t k) const { return written_[k]; }

private:
    std::span<const std::u16string_view> names_;
    std::uint32_t findable_ = 0;
    std::array<Written, kMaxNames> written_{};
};
