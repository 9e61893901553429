#pragma once

#include "xml/XmlFlags.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// What a parse, a read or a write met, as a text of small XML entries written one after
// another: an empty element per event, such as <read encoding="UTF-8" length="12"/>, with at
// most a text attribute, a number attribute and "offset2", in that order. The report builds its
// entries itself, so the document, its element builder and text files all add to it without
// depending on one another.
class XmlReport {
public:
    // Once the text is this long, nothing more is added.
    static constexpr std::size_t kCap = 1000;

    XmlReport() = default;
    explicit XmlReport(std::u16string text) : text_(std::move(text)) {}

    const std::u16string& text() const { return text_; }
    // Hands the text over; the report is empty afterwards.
    std::u16string release();
    void clear() { text_.clear(); }

    // Adds the entry `name` at the end, or with XmlReportFlag::kAmend amends the first entry of
    // that name at the top level (adding it when there is none). The text goes to "type",
    // "encoding" or "msg" by the flags, else to "tagname"; the number to "n", "count",
    // "length" or "limit" by the flags, else to "offset" unless it is -1; `number2` to "offset2" unless it
    // is -1. Values are escaped as attribute values.
    void add(std::u16string_view name, std::optional<std::u16string_view> text = std::nullopt,
             XmlReportFlags flags = {}, int number = -1, int number2 = -1);
    // A "file_error": the system's text for the error number (its first line, at most 100
    // characters) in "msg" and the number in "n".
    void addFileError(int error);
    // The entries of another report, after this one's.
    void append(const XmlReport& other) { text_ += other.text_; }

private:
    // Where the first top-level entry of that name starts, or npos.
    std::size_t findEntry(std::u16string_view name) const;
    // Sets an attribute on the start tag at `tag`, whose length follows the change.
    void setAttribute(std::size_t tag, std::size_t& tagLength, std::u16string_view name, std::u16string_view value);

    std::u16string text_;
};
