#pragma once

// The flags of the XML engine, one type per family: document flags (how a document reads,
// compares and stores its text), adding flags (how AddElement and entity encoding write) and
// report flags (where AddReportEntry puts its values). The families share bit values, so each
// is its own type: flags of one family can't be given where another's are meant.
template <typename Family>
class XmlFlags {
public:
    constexpr XmlFlags() = default;
    constexpr explicit XmlFlags(int bits) : bits_(bits) {}

    constexpr int bits() const { return bits_; }
    // Whether any of `flags` is set; for one flag, whether it is.
    constexpr bool has(XmlFlags flags) const { return (bits_ & flags.bits_) != 0; }
    constexpr XmlFlags without(XmlFlags flags) const { return XmlFlags(bits_ & ~flags.bits_); }

    friend constexpr XmlFlags operator|(XmlFlags a, XmlFlags b) { return XmlFlags(a.bits_ | b.bits_); }
    friend constexpr XmlFlags operator&(XmlFlags a, XmlFlags b) { return XmlFlags(a.bits_ & b.bits_); }
    constexpr XmlFlags& operator|=(XmlFlags flags)
    {
        bits_ |= flags.bits_;
        return *this;
    }
    friend constexpr bool operator==(XmlFlags, XmlFlags) = default;

private:
    int bits_ = 0;
};

struct XmlDocumentFlagFamily;
struct XmlAddFlagFamily;
struct XmlReportFlagFamily;

using XmlDocumentFlags = XmlFlags<XmlDocumentFlagFamily>;
using XmlAddFlags = XmlFlags<XmlAddFlagFamily>;
using XmlReportFlags = XmlFlags<XmlReportFlagFamily>;

// Document flags. Loading a file sets the byte-order-mark flag of the mark it starts with, and
// saving writes the mark whose flag is set; reading and writing a file set a streaming mode
// while the file is open.
namespace XmlDocumentFlag {
inline constexpr XmlDocumentFlags kUtf16Bom{0x01};
inline constexpr XmlDocumentFlags kUtf8Bom{0x04};
inline constexpr XmlDocumentFlags kIgnoreCase{0x08};  // names compare without regard to ASCII case
inline constexpr XmlDocumentFlags kReadStream{0x10};
inline constexpr XmlDocumentFlags kWriteStream{0x20};
inline constexpr XmlDocumentFlags kAppendStream{0x40};
inline constexpr XmlDocumentFlags kUtf16BigEndianBom{0x80};
// Attribute values read without leading and trailing white space; with kCollapseValues each
// inner run of white space also becomes one space.
inline constexpr XmlDocumentFlags kTrimValues{0x100};
inline constexpr XmlDocumentFlags kCollapseValues{0x200};

inline constexpr XmlDocumentFlags kStreamModes = kReadStream | kWriteStream | kAppendStream;
inline constexpr XmlDocumentFlags kByteOrderMarks = kUtf16Bom | kUtf8Bom | kUtf16BigEndianBom;
}  // namespace XmlDocumentFlag

// Adding flags, given to AddElement; entity encoding takes kKeepReferences and kEscapeQuotes.
namespace XmlAddFlag {
inline constexpr XmlAddFlags kCdata{0x01};           // the value as a CDATA section
inline constexpr XmlAddFlags kNoLineBreaks{0x02};    // no CR LF, and no moving over white space
inline constexpr XmlAddFlags kSpacedEmpty{0x04};     // an empty element ends in " />"
inline constexpr XmlAddFlags kKeepReferences{0x08};  // escaping copies existing references unchanged
inline constexpr XmlAddFlags kStartTagOnly{0x10};    // a start tag without end tag; refused with a value
inline constexpr XmlAddFlags kEscapeQuotes{0x100};   // escaping as for attribute values
// Without a reference element: first in the parent, right after its start tag, without
// moving over the white space there. Beside a reference element: without moving over white
// space either. Nothing of the parent's content is removed.
inline constexpr XmlAddFlags kReplaceContent{0x1000};
inline constexpr XmlAddFlags kBefore{0x2000};  // before the reference element instead of after it
inline constexpr XmlAddFlags kChild{0x4000};   // as a child of the current element (AddChildElement)
}  // namespace XmlAddFlag

// Report flags: which attribute an entry's text and number go to, and amending.
namespace XmlReportFlag {
inline constexpr XmlReportFlags kCount{0x01};     // the number is "count"
inline constexpr XmlReportFlags kType{0x02};      // the text is "type"
inline constexpr XmlReportFlags kN{0x04};         // the number is "n"
inline constexpr XmlReportFlags kEncoding{0x08};  // the text is "encoding"
inline constexpr XmlReportFlags kLength{0x10};    // the number is "length"
inline constexpr XmlReportFlags kAmend{0x20};     // amend the first entry of that name
inline constexpr XmlReportFlags kMsg{0x40};       // the text is "msg"
inline constexpr XmlReportFlags kLimit{0x80};     // the number is "limit"
}  // namespace XmlReportFlag
