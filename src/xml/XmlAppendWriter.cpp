/*
 * Builds an XmlDocument's text and element index strictly front to back. `open_` is a stack of the
 * elements still open, and `startTagOpen_` says whether the innermost one's start tag is still
 * unterminated. The first child or the close of an element decides how that start tag ends: `open`
 * writes `>` and a line break, while `close` writes the empty form `/>`. Each record's offsets and
 * tag lengths are set as its markup is written, and `finish`, also run by the destructor, closes
 * what is left and puts the navigation position and caches where the document's own editing calls
 * leave them.
 */
#include "xml/XmlAppendWriter.h"

#include "xml/XmlDecimal.h"
#include "xml/XmlDocument.h"
#include "xml/XmlEntities.h"
#include "xml/XmlTokenizer.h"

#include <limits>

namespace {
constexpr std::u16string_view kLineBreak = u"\r\n";
}

XmlAppendWriter::XmlAppendWriter(XmlDocument& document, std::u16string_view prolog, std::size_t textLength,
                                 std::int32_t elements)
    : document_(document)
{
    document_.SetText(prolog);
    // Zero for both leaves the capacity that SetText gave; otherwise room is made once, so
    // appending doesn't reallocate as the text grows.
    if (textLength != 0 || elements != 0) document_.Reserve(textLength, elements);
}

XmlAppendWriter::~XmlAppendWriter() { finish(); }

bool XmlAppendWriter::open(std::u16string_view name)
{
    // The step-by-step calls refuse such names too, and a longer text can't be indexed.
    if (!XmlTokenizer::isWritableName(name, true) ||
        document_.text_.size() + name.size() + 8 > XmlDocument::kMaxTextLength)
        return false;
    // The parent's start tag must end, with its `>` and line break, before this element's `<`, or
    // the record's start would point inside the parent's tag.
    endStartTag();
    XmlElementIndex& index = document_.index_;
    // Record 0 is the document, so with nothing open the element goes to document level.
    const std::int32_t parent = open_.empty() ? 0 : open_.back().record;
    const std::int32_t record = index.allocate();
    XmlElementRecord& r = index[record];
    r.start = static_cast<std::int32_t>(document_.text_.size());
    r.flags = 0;
    XmlElementIndex::setDepth(r, static_cast<std::int32_t>(open_.size()));
    r.firstChild = 0;
    document_.linkLast(parent, record);
    document_.text_ += u'<';
    document_.text_ += name;
    // The name's length is kept so `close` can copy the name back out of the start tag for the end
    // tag.
    open_.push_back({record, static_cast<std::int32_t>(name.size())});
    startTagOpen_ = true;
    return true;
}

bool XmlAppendWriter::attribute(std::u16string_view name, std::u16string_view value)
{
    // The escaped length is measured once: the three-argument form uses it both for the size check
    // and to copy the value unchanged when nothing needs an entity.
    const std::size_t escaped = XmlEntities::encodedLength(value, XmlAddFlag::kEscapeQuotes);
    return attribute(name, value, escaped);
}

bool XmlAppendWriter::attribute(std::u16string_view name, int value)
{
    char16_t digits[XmlDecimal::kMaxDigits];
    const std::u16string_view text = XmlDecimal::write(value, digits);
    return attribute(name, text, text.size());  // digits and a sign never need escaping
}

bool XmlAppendWriter::attribute(std::u16string_view name, std::u16string_view value, std::size_t escaped)
{
    if (!startTagOpen_ || !XmlTokenizer::isWritableName(name, false)) return false;
    std::u16string& text = document_.text_;
    // Checked before the first character is appended, so a refused attribute writes nothing.
    if (text.size() + name.size() + escaped + 8 > XmlDocument::kMaxTextLength) return false;
    text += u' ';
    text += name;
    text += u"=\"";
    if (escaped == value.size())
        text += value;
    else
        XmlEntities::append(text, value, XmlAddFlag::kEscapeQuotes);
    text += u'"';
    return true;
}

void XmlAppendWriter::endStartTag()
{
    if (!startTagOpen_) return;
    // The open element gets a child: its start tag ends here and it will have an end tag.
    std::u16string& text = document_.text_;
    text += u'>';
    const std::int32_t record = open_.back().record;
    // Only the start tag's length is known here; the end tag's stays 0 until `close`. For example,
    // `<a x="1">` begun at offset 10 ends at size 19, giving 9.
    document_.index_.setTagLengths(record, static_cast<std::int32_t>(text.size()) - document_.index_[record].start, 0);
    text += kLineBreak;
    startTagOpen_ = false;
}

bool XmlAppendWriter::close()
{
    if (open_.empty()) return false;
    std::u16string& text = document_.text_;
    XmlElementIndex& index = document_.index_;
    const auto [record, nameLength] = open_.back();
    const std::int32_t start = index[record].start;
    // No child came, so the element takes the empty form and its whole length is its start tag.
    // For example, `<b/>` gives length 4 and start tag 4.
    if (startTagOpen_) {
        text += u"/>";
        const auto length = static_cast<std::int32_t>(text.size()) - start;
        index[record].length = length;
        index.setTagLengths(record, length, 0);
        startTagOpen_ = false;
    } else {
        const std::int32_t startTag = index.startTagLength(record);
        const std::size_t endTagAt = text.size();
        text += u"</";
        // Appending a piece of the string to itself is safe even when it moves.
        text.append(text, static_cast<std::size_t>(start) + 1, static_cast<std::size_t>(nameLength));
        text += u'>';
        index[record].length = static_cast<std::int32_t>(text.size()) - start;
        // The end tag is `</`, the name and `>`: 4 characters for a name of one.
        index.setTagLengths(record, startTag, static_cast<std::int32_t>(text.size() - endTagAt));
    }
    text += kLineBreak;
    open_.pop_back();
    lastClosed_ = record;
    return true;
}

void XmlAppendWriter::finish()
{
    while (!open_.empty()) close();
    XmlElementIndex& index = document_.index_;
    // Record 0's length always covers the whole text.
    index[0].length = static_cast<std::int32_t>(document_.text_.size());
    const std::int32_t last = lastClosed_;
    document_.parentPos_ = last == 0 ? 0 : index[last].parent;
    document_.currentPos_ = last;
    const std::int32_t firstChild = last == 0 ? 0 : index[last].firstChild;
    // A first child's `prev` is the last child, so the child position lands on the last element's
    // last child.
    document_.childPos_ = firstChild == 0 ? 0 : index[firstChild].prev;
    // The text was written without going through the caches, so any attribute lists and ancestor
    // path kept from before no longer describe it.
    document_.attributesOf_ = -1;
    document_.nextAttribute_.record = -1;
    document_.path_.clear();
}
