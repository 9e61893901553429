#pragma once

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

    explicit XmlAttributeNames(std::span<const std::u16string_view> names);

    std::size_t size() const { return names_.size(); }
    std::u16string_view operator[](std::size_t k) const { return names_[k]; }
    // Bit k set: names[k] is a name token and can be found.
    std::uint32_t findable() const { return findable_; }

private:
    std::span<const std::u16string_view> names_;
    std::uint32_t findable_ = 0;
};
