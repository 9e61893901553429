#pragma once

#include "xml/XmlAttributeNames.h"
#include "xml/XmlElementIndex.h"
#include "xml/XmlFlags.h"
#include "xml/XmlReport.h"
#include "xml/XmlTagScan.h"
#include "xml/XmlTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An XML document kept as one UTF-16 text plus an index of its elements. Reading moves a
// position through the elements by name; writing splices new markup into the text and keeps
// the index in step. Parsing never fails: problems go to the report, a text of small
// entries such as <lone_end_tag tagname="a" offset="12"/>.
class XmlDocument {
public:
    // Offsets are 32-bit; a longer text is refused rather than indexed wrongly.
    static constexpr std::size_t kMaxTextLength = 0x7FFFFFF0;

    XmlDocument() = default;
    explicit XmlDocument(std::u16string_view text) { SetText(text); }

    bool SetText(std::u16string_view text);
    // The same, taking over the caller's string instead of copying it: a text made in memory
    // is then held once. The string is left empty, or as it was when the text is refused.
    bool SetText(std::u16string&& text);
    bool SetText(const char16_t* text) { return SetText(std::u16string_view(text)); }
    // Makes room for a text of `textLength` characters and an index of `elements` elements in
    // all, for a caller that knows how large the document it builds will become: the text and
    // the index then take their memory once instead of growing step by step. Changes nothing
    // else. A parse (SetText, LoadFromFile) sizes the index afresh, so reserve after it.
    void Reserve(std::size_t textLength, std::int32_t elements);
    const std::u16string& GetText() const { return text_; }
    const std::u16string& GetReport() const { return report_.text(); }
    bool CheckWellFormed() const;

    void ResetPosition();
    bool FindElement(std::u16string_view name);
    bool EnterElement();
    bool LeaveElement();

    bool AddElement(std::u16string_view name, std::u16string_view value = {}, XmlAddFlags flags = {});
    bool AddChildElement(std::u16string_view name, std::u16string_view value = {}, XmlAddFlags flags = {});
    bool SetAttribute(std::u16string_view name, std::u16string_view value);
    bool SetAttribute(std::u16string_view name, int value);
    std::u16string GetAttribute(std::u16string_view name) const;
    // The same value without a string of its own: a view of the text where decoding changes
    // nothing (the common case), else of `scratch`, which receives the decoded value. Valid
    // until the document or `scratch` changes.
    std::u16string_view GetAttribute(std::u16string_view name, std::u16string& scratch) const;
    // Several attributes of the current element in one pass over its start tag, for a reader
    // that knows which ones it wants: values[k] becomes the value of names[k] as written
    // (references not decoded; DecodeValue gives what GetAttribute gives), empty where the
    // element has no such attribute. The first attribute of a name counts, as for GetAttribute.
    // Valid until the text changes.
    void GetRawAttributes(const XmlAttributeNames& names, std::span<std::u16string_view> values) const
    {
        GetRawAttributes(currentPos_, names, values);
    }
    // The same for any element of the index, for a reader that walks the index links itself.
    void GetRawAttributes(std::int32_t record, const XmlAttributeNames& names,
                          std::span<std::u16string_view> values) const;
    // A value as written, decoded as GetAttribute decodes it: the value itself where decoding
    // changes nothing (the common case), else `scratch`, which receives the decoded value.
    std::u16string_view DecodeValue(std::u16string_view raw, std::u16string& scratch) const
    {
        // Only references, trimming and collapsing change a value.
        const auto length = static_cast<std::int32_t>(raw.size());
        if (!flags_.has(XmlDocumentFlag::kTrimValues | XmlDocumentFlag::kCollapseValues) &&
            XmlTagScan::scanFor<u'&'>(raw.data(), 0, length) == length)
            return raw;
        return decodeInto(raw, scratch);
    }

    // Escaping as AddElement escapes values (kEscapeQuotes: as SetAttribute does).
    static std::u16string EncodeEntities(std::u16string_view text, XmlAddFlags flags = {});
    // The length of what EncodeEntities returns, without making it.
    static std::size_t EncodedLength(std::u16string_view text, XmlAddFlags flags = {});
    // Decoding as GetAttribute decodes values, by the trim and collapse flags of a document.
    static std::u16string DecodeEntities(std::u16string_view text, XmlDocumentFlags flags = {});
    // Appends or amends one entry of a report text (XmlReport::add).
    static void AddReportEntry(std::u16string& report, std::u16string_view entry,
                               std::optional<std::u16string_view> text, XmlReportFlags flags, int number = -1,
                               int number2 = -1);

    // Reading and writing whole files, in the encoding of their byte-order mark or declaration.
    bool LoadFromFile(const std::u16string& path);
    bool SaveToFile(const std::u16string& path);

    // A parse indexes at most this many elements: where one more would follow, indexing
    // stops, the report gets <too_many_elements limit="N"/> and the document is not
    // well-formed. It bounds what a parse of an untrusted text takes beside the text (32 bytes
    // an element); adding elements later is not limited. None by default.
    static constexpr std::int32_t kNoElementLimit = std::numeric_limits<std::int32_t>::max();
    void SetElementLimit(std::int32_t limit) { elementLimit_ = std::max<std::int32_t>(limit, 0); }
    std::int32_t ElementLimit() const { return elementLimit_; }
    // Whether the last parse stopped at the element limit (also when the report was too full
    // to say so).
    bool ElementLimitReached() const { return elementLimitReached_; }

    XmlDocumentFlags Flags() const { return flags_; }
    void SetFlags(XmlDocumentFlags flags) { flags_ = flags; }

    // The position and the index, for inspection.
    std::int32_t ParentPos() const { return parentPos_; }
    std::int32_t CurrentPos() const { return currentPos_; }
    std::int32_t ChildPos() const { return childPos_; }
    const XmlElementIndex& Index() const { return index_; }
    // The name token of an element's start tag.
    std::u16string_view TagName(std::int32_t record) const;
    // The text of an element's start tag, "<" to ">"; empty for the document itself or a record
    // the index doesn't hold.
    std::u16string_view StartTag(std::int32_t record) const;
    // Whether an element's tag name is `name`, compared as FindElement compares it.
    bool TagNameIs(std::int32_t record, std::u16string_view name) const { return tagNameIs(record, name); }

private:
    friend class XmlAppendWriter;

    // The tag lengths of a new element's markup, which is composed into markup_ without its
    // line break.
    struct ElementMarkup {
        std::int32_t startTag = 0;
        std::int32_t endTag = 0;
    };
    static ElementMarkup composeElement(std::u16string& out, std::u16string_view name, std::u16string_view value,
                                        XmlAddFlags flags);
    // Where and how a new element goes into the text: `before`, the element, `after`, and
    // with `closeParent` the end tag of the parent without its ">" ("</" and the name).
    struct Insertion {
        std::int32_t at = 0;  // -1: the parent's markup isn't what its record says
        std::int32_t removed = 0;
        std::u16string_view before;
        std::u16string_view after;
        bool closeParent = false;
        std::int32_t parentNameAt = 0;
        std::int32_t parentNameLength = 0;
        std::int32_t parentStartTag = -1;  // the parent's new tag lengths, when it was opened up
        std::int32_t parentEndTag = 0;
    };
    Insertion besideReference(std::int32_t ref, XmlAddFlags flags) const;
    Insertion openingUp(std::int32_t parent, XmlAddFlags flags) const;
    Insertion insideParent(std::int32_t parent, XmlAddFlags flags) const;
    std::int32_t addRecord(std::int32_t parent, std::int32_t ref, std::int32_t start, const ElementMarkup& element,
                           std::int32_t length, XmlAddFlags flags);
    // The markup of the element being added; kept, so adding takes no memory once it has some.
    std::u16string markup_;

    bool streaming() const { return flags_.has(XmlDocumentFlag::kStreamModes); }
    bool ignoreCase() const { return flags_.has(XmlDocumentFlag::kIgnoreCase); }
    void parse();
    bool tagNameIs(std::int32_t record, std::u16string_view name) const
    {
        if (name.empty()) return true;
        const auto from = static_cast<std::size_t>(index_[record].start + 1);
        if (from + name.size() > text_.size()) return false;
        // Tag names are short: compared here character by character rather than by a call.
        const char16_t* at = text_.data() + from;
        if (ignoreCase()) {
            if (!XmlTokenizer::namesEqualIgnoringCase(std::u16string_view(at, name.size()), name)) return false;
        } else {
            for (std::size_t i = 0; i < name.size(); ++i)
                if (at[i] != name[i]) return false;
        }
        // The name token must end right there.
        const std::size_t end = from + name.size();
        return end == text_.size() || XmlTokenizer::endsNameToken(text_[end]);
    }
    std::u16string_view decodeInto(std::u16string_view raw, std::u16string& scratch) const;
    // Replaces `removed` characters at `at`; false (nothing changed) when the text would get too long.
    bool splice(std::int32_t at, std::int32_t removed, std::u16string_view inserted);
    // Replaces `removed` characters at `at` with room for `inserted` characters and returns
    // where they go; null (nothing changed) when the text would get too long.
    char16_t* openGap(std::int32_t at, std::int32_t removed, std::size_t inserted);
    std::int32_t skipWhiteSpaceToMarkup(std::int32_t at) const;
    void shiftRecords(std::int32_t enclosing, std::int32_t at, std::int32_t delta);
    bool followPath(std::int32_t enclosing);
    void shiftSubtree(std::int32_t root, std::int32_t delta);
    void linkAfter(std::int32_t parent, std::int32_t ref, std::int32_t record);
    void linkBefore(std::int32_t parent, std::int32_t ref, std::int32_t record);
    void linkLast(std::int32_t parent, std::int32_t record);

    std::u16string text_;
    XmlReport report_;
    std::int32_t parentPos_ = 0;
    std::int32_t currentPos_ = 0;
    std::int32_t childPos_ = 0;
    XmlDocumentFlags flags_;
    XmlElementIndex index_;
    std::int32_t elementLimit_ = kNoElementLimit;
    bool elementLimitReached_ = false;
    // Where markup left open at the end of the text begins (-1: none). Elements added at the
    // end of the document go before it, or the open markup would swallow them.
    std::int32_t openMarkupAt_ = -1;
    // The attributes of the element read or written last: readers ask for several in a row,
    // writers set several in a row. Any change of the text drops them, except an attribute
    // added after the last one, which joins them.
    mutable std::int32_t attributesOf_ = -1;
    mutable std::vector<XmlAttributeSpan> attributes_;
    mutable XmlAttributeSpan attributesEnd_;  // where a new attribute goes
    const std::vector<XmlAttributeSpan>& attributesOf(std::int32_t record, std::u16string_view tag) const;
    // The value of the current element's attribute as written; false when it has none.
    bool rawAttribute(std::u16string_view name, std::u16string_view& value) const;
    // Readers mostly ask for the attributes of an element in the order they are written: the
    // next one is checked where the last one read ended, before the whole tag is scanned.
    // Valid while `record` is current and the text doesn't change; `namesRead` holds nameBit()
    // of every attribute read this way, all of them before `at`.
    struct NextAttribute {
        std::int32_t record = -1;
        std::int32_t at = 0;
        std::uint64_t namesRead = 0;
    };
    mutable NextAttribute nextAttribute_;
    // The value of the attribute at that place when it has this name; false when it hasn't or
    // when the name may be one read before.
    bool nextAttributeIfNamed(std::u16string_view tag, std::u16string_view name, std::u16string_view& value) const;
    // The elements that enclose the last splice, by depth (path_[0] the root element). Splices
    // come in runs at the same place, so the next one finds its outer ancestors here and updates
    // them without chasing parent links one by one. Parents of existing elements never change
    // between parses, so an element found at its depth brings its whole ancestry with it.
    std::vector<std::int32_t> path_;
};
