/*
 * Keeps a document as one UTF-16 text plus an index of element records: offsets, lengths, tag
 * lengths, depth, parent and sibling links. `parse` rebuilds the index from the text, and
 * `parentPos_`, `currentPos_` and `childPos_` give the position that navigation and edits work
 * from. Every edit goes through `openGap`, which splices the text and drops the cached attribute
 * lists, then `shiftRecords` moves the records after the splice and grows the enclosing elements.
 * A child list runs forward through `next` to 0, while the first child's `prev` points at the last
 * child, so appending needs no walk.
 */
#include "xml/XmlDocument.h"

#include "xml/HugePages.h"
#include "xml/TextFile.h"
#include "xml/XmlDecimal.h"
#include "xml/XmlElementBuilder.h"
#include "xml/XmlEntities.h"
#include "xml/XmlTagScan.h"
#include "xml/XmlTokenizer.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>
#include <limits>
#include <new>

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

std::u16string_view lineBreakOf(XmlAddFlags flags)
{
    // Every line break this file inserts comes from here, so the flag turns all of them off at
    // once.
    return flags.has(XmlAddFlag::kNoLineBreaks) ? std::u16string_view() : kLineBreak;
}

bool overlaps(std::u16string_view view, const std::u16string& text)
{
    // `std::less` gives one order over all pointers, even ones into different arrays, where `<`
    // alone does not.
    const std::less<const char16_t*> before;
    return !view.empty() && !text.empty() && before(view.data(), text.data() + text.size()) &&
           before(text.data(), view.data() + view.size());
}

}  // namespace

bool XmlDocument::SetText(std::u16string_view text)
{
    // Both refusals come before the current text is touched, so a failed call leaves the document
    // as it was.
    if (streaming() || text.size() > kMaxTextLength) return false;
    text_.assign(text);
    report_.clear();
    parse();
    return CheckWellFormed();
}

bool XmlDocument::SetText(std::u16string&& text)
{
    if (streaming() || text.size() > kMaxTextLength) return false;
    text_ = std::move(text);
    text.clear();  // a moved-from string is only valid, not empty
    HugePages::prefer(text_.data(), text_.capacity() * sizeof(char16_t));
    report_.clear();
    parse();
    return CheckWellFormed();
}

void XmlDocument::Reserve(std::size_t textLength, std::int32_t elements)
{
    text_.reserve(std::min(textLength, kMaxTextLength));
    HugePages::prefer(text_.data(), text_.capacity() * sizeof(char16_t));
    // Record 0 stands for the document; the elements come after it.
    index_.reserve(elements < std::numeric_limits<std::int32_t>::max() ? elements + 1 : elements);
}

// A document's offsets are 32-bit: whatever is read must fit them, as UTF-16 units never
// outnumber the bytes they come from.
static_assert(TextFile::kMaxReadBytes <= static_cast<std::int64_t>(XmlDocument::kMaxTextLength));

bool XmlDocument::LoadFromFile(const std::u16string& path)
{
    if (streaming()) return false;
    // A file larger than the memory left is a failed read like any other, not the end of the
    // program: what was taken is given back and the report says why.
    try {
        // The read sets `flags_` too, including the byte-order mark it found.
        const bool read = ReadTextFile(path, text_, &report_, &flags_);
        // Even after a failed read the index must describe the (now empty) text.
        parse();
        return read && CheckWellFormed();
    } catch (const std::bad_alloc&) {
        // Swapping with an empty string gives the capacity back, which `clear` would keep.
        std::u16string().swap(text_);
        report_.clear();
        report_.addFileError(ENOMEM);
        parse();
        return false;
    }
}

bool XmlDocument::SaveToFile(const std::u16string& path)
{
    if (streaming()) return false;
    return WriteTextFile(path, text_, &report_, &flags_);
}

void XmlDocument::parse()
{
    // The records are about to be renumbered, so the position, the cached attribute lists and the
    // ancestor path all refer to nothing.
    ResetPosition();
    attributesOf_ = -1;
    nextAttribute_.record = -1;
    path_.clear();
    const auto length = static_cast<std::int32_t>(text_.size());
    elementLimitReached_ = false;
    // Record 0 stands for the document; with a limit, the index never grows past its elements.
    const std::int32_t records = elementLimit_ < kNoElementLimit ? elementLimit_ + 1 : XmlElementIndex::kMaxCapacity;
    // The first capacity guesses one record per 64 characters plus 8: 6400 characters give 108,
    // never beyond the record limit.
    index_.clear(std::min(length / 64 + 8, records), records);
    openMarkupAt_ = -1;
    if (length == 0) return;
    XmlElementBuilder builder(text_, index_, report_, ignoreCase(), elementLimit_);
    builder.build();
    elementLimitReached_ = builder.limitReached();
    // Where markup was left unterminated, or -1. `insideParent` places elements appended at
    // document level before it.
    openMarkupAt_ = builder.unterminatedAt();
    XmlElementRecord& document = index_[0];
    document.start = 0;
    document.length = length;
    if (document.firstChild == 0)
        report_.add(u"no_root_element");
    else if (index_[document.firstChild].next != 0)
        report_.add(u"root_has_sibling");
    ResetPosition();
}

namespace {

// Names told apart by length and their first and last characters, ignoring case, as one bit of
// 64: different bits mean different names whichever way names compare.
std::uint64_t nameBit(std::u16string_view name)
{
    // Only ASCII letters are folded.
    const auto fold = [](char16_t c) { return static_cast<unsigned>(c >= u'A' && c <= u'Z' ? c + 32 : c); };
    // For example, "id" gives 2 * 7 + 105 * 3 + 100 = 429, and 429 % 64 = 45, so bit 45.
    return std::uint64_t{1} << ((name.size() * 7 + fold(name.front()) * 3 + fold(name.back())) % 64);
}

}  // namespace

// A fast path for reading attributes in the order they are written. `nextAttribute_` holds the
// record, the place just past the last value read and a mask of the names read. A name is taken
// only if it stands at exactly that place in the written form. For example, in `<a x="1" y="2"/>`,
// reading "x" from place 2 finds the value at 6, closes at 7 and moves to 8, where "y" is found
// the same way. Any miss returns false, and `rawAttribute` then scans the whole tag.
bool XmlDocument::nextAttributeIfNamed(std::u16string_view tag, std::u16string_view name,
                                       std::u16string_view& value) const
{
    const auto n = static_cast<std::int32_t>(tag.size());
    NextAttribute& next = nextAttribute_;
    if (next.record != currentPos_) {
        // A new element: its first attribute comes right after the tag name.
        std::int32_t at = 1;
        while (at < n && !XmlTokenizer::endsNameToken(tag[static_cast<std::size_t>(at)])) ++at;
        next = NextAttribute{currentPos_, at, 0};
    }
    // Taken only when the name can't be one read before: the first attribute of a name is the
    // one that counts, and it may lie before this place.
    const std::uint64_t bit = nameBit(name);
    const auto length = static_cast<std::int32_t>(name.size());
    const std::int32_t at = next.at;
    // If the bit is set, an earlier name may be this one, and its first attribute could lie behind
    // the current place. The length test makes sure the space, name, `=` and quote all fit inside
    // the tag.
    if ((next.namesRead & bit) != 0 || at + length + 3 >= n) return false;
    // The plain form the program writes: one space, the name, "=" and a double-quoted value.
    const char16_t* p = tag.data();
    if (p[at] != u' ' || p[at + 1 + length] != u'=' || p[at + 2 + length] != u'"' ||
        !XmlTokenizer::namesEqual(tag.substr(static_cast<std::size_t>(at + 1), name.size()), name, ignoreCase()))
        return false;
    // A name holding a delimiter could match characters that run across several attributes.
    for (char16_t c : name)
        if (XmlTokenizer::endsNameToken(c)) return false;  // no attribute name holds such a character
    const std::int32_t valueStart = at + 3 + length;
    std::int32_t close = valueStart;
    while (close < n && p[close] != u'"') ++close;
    if (close >= n) return false;
    next.at = close + 1;
    next.namesRead |= bit;
    value = tag.substr(static_cast<std::size_t>(valueStart), static_cast<std::size_t>(close - valueStart));
    return true;
}

bool XmlDocument::CheckWellFormed() const
{
    // A write stream is always accepted. A read stream needs only no document errors. Otherwise
    // the document must also have exactly one root.
    if (flags_.has(XmlDocumentFlag::kWriteStream)) return true;
    const XmlElementRecord& document = index_[0];
    if (document.flags & XmlRecordFlag::kDocumentErrors) return false;
    if (flags_.has(XmlDocumentFlag::kReadStream)) return true;
    return document.firstChild != 0 && index_[document.firstChild].next == 0;
}

void XmlDocument::ResetPosition()
{
    parentPos_ = 0;
    currentPos_ = 0;
    childPos_ = 0;
}

std::u16string_view XmlDocument::TagName(std::int32_t record) const
{
    // One past the `<` is the name's first character.
    const std::int32_t from = index_[record].start + 1;
    const std::int32_t end = XmlTokenizer::nameTokenEnd(text_, from);
    return std::u16string_view(text_).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(end - from));
}

bool XmlDocument::FindElement(std::u16string_view name)
{
    if (flags_.has(XmlDocumentFlag::kWriteStream)) return false;
    // The search covers only siblings: those after the current element, or the parent's children
    // from the first when there is no current one. On a match the child position resets, so a
    // later EnterElement starts before the first child.
    std::int32_t candidate = currentPos_ != 0 ? index_[currentPos_].next : index_[parentPos_].firstChild;
    for (; candidate != 0; candidate = index_[candidate].next) {
        if (tagNameIs(candidate, name)) {
            currentPos_ = candidate;
            parentPos_ = index_[candidate].parent;
            childPos_ = 0;
            return true;
        }
    }
    return false;
}

bool XmlDocument::EnterElement()
{
    if (currentPos_ == 0) return false;
    parentPos_ = currentPos_;
    // `childPos_` is the child last left or added, or 0 for none, so entering again returns to it.
    currentPos_ = childPos_;
    childPos_ = 0;
    return true;
}

bool XmlDocument::LeaveElement()
{
    if (parentPos_ == 0) return false;
    // The element left becomes the remembered child, so EnterElement goes back to it.
    childPos_ = currentPos_;
    currentPos_ = parentPos_;
    parentPos_ = index_[parentPos_].parent;
    return true;
}

// Writes one element's markup into `out` and returns its start and end tag lengths. An empty value
// gives the empty form, or only a start tag with kStartTagOnly, and no end tag.
XmlDocument::ElementMarkup XmlDocument::composeElement(std::u16string& out, std::u16string_view name,
                                                       std::u16string_view value, XmlAddFlags flags)
{
    ElementMarkup e;
    out.clear();
    out += u'<';
    out += name;
    if (value.empty()) {
        if (flags.has(XmlAddFlag::kStartTagOnly))
            out += u'>';
        else
            out += flags.has(XmlAddFlag::kSpacedEmpty) ? u" />" : u"/>";
        e.startTag = static_cast<std::int32_t>(out.size());
        return e;
    }
    out += u'>';
    e.startTag = static_cast<std::int32_t>(out.size());
    if (flags.has(XmlAddFlag::kCdata)) {
        // A section can't hold its own terminator; it is split around every "]]>".
        out += u"<![CDATA[";
        // For example, the value `a]]>b` becomes `<![CDATA[a]]]]><![CDATA[>b]]>`: `]]` ends one
        // section and `>` opens the next.
        for (std::size_t from = 0;;) {
            const std::size_t at = value.find(u"]]>", from);
            if (at == std::u16string_view::npos) {
                out += value.substr(from);
                break;
            }
            out += value.substr(from, at - from);
            out += u"]]]]><![CDATA[>";
            from = at + 3;
        }
        out += u"]]>";
    } else {
        XmlEntities::append(out, value, flags);
    }
    const std::size_t endStart = out.size();
    out += u"</";
    out += name;
    out += u'>';
    // For example, name "a" gives 4 for `</a>`.
    e.endTag = static_cast<std::int32_t>(out.size() - endStart);
    return e;
}

bool XmlDocument::AddChildElement(std::u16string_view name, std::u16string_view value, XmlAddFlags flags)
{
    return AddElement(name, value, flags | XmlAddFlag::kChild);
}

bool XmlDocument::AddElement(std::u16string_view name, std::u16string_view value, XmlAddFlags flags)
{
    // A read stream takes no edits. Adding a child needs a current element and is refused on a
    // write stream.
    if (flags_.has(XmlDocumentFlag::kReadStream)) return false;
    const bool asChild = flags.has(XmlAddFlag::kChild);
    if (asChild && (currentPos_ == 0 || flags_.has(XmlDocumentFlag::kWriteStream))) return false;
    if (flags.has(XmlAddFlag::kStartTagOnly) && !value.empty()) return false;
    // A name that isn't a name token would break the markup around it.
    if (!XmlTokenizer::isWritableName(name, true)) return false;

    // As a child, the element goes into the current element, beside the child last visited.
    // Otherwise it becomes a sibling of the current element.
    const std::int32_t parent = asChild ? currentPos_ : parentPos_;
    const std::int32_t ref = asChild ? childPos_ : currentPos_;
    // Composed apart first: name and value may be pieces of the text, which moves as it grows.
    const ElementMarkup element = composeElement(markup_, name, value, flags);
    Insertion insertion;
    // There are three places: beside the reference, inside a parent that has no end tag (which
    // must be opened up), or at the start or end of the parent's content.
    if (ref != 0)
        insertion = besideReference(ref, flags);
    else if (parent != 0 && index_.endTagLength(parent) == 0)
        insertion = openingUp(parent, flags);
    else
        insertion = insideParent(parent, flags);
    // `openingUp` found the tag not ending as its record says.
    if (insertion.at < 0) return false;
    // When opening up, `</` and the parent's name are added. The closing `>` is the old tag's own:
    // for `<a/>` the slash is removed and its `>` stays, and for `<a>` the insertion goes before
    // the `>`.
    const std::size_t size = insertion.before.size() + markup_.size() + insertion.after.size() +
                             (insertion.closeParent ? 2 + static_cast<std::size_t>(insertion.parentNameLength) : 0);
    char16_t* out = openGap(insertion.at, insertion.removed, size);
    if (out == nullptr) return false;
    out = std::copy(insertion.before.begin(), insertion.before.end(), out);
    out = std::copy(markup_.begin(), markup_.end(), out);
    out = std::copy(insertion.after.begin(), insertion.after.end(), out);
    if (insertion.closeParent) {
        // The parent's name lies before the gap, so it is still where it was.
        *out++ = u'<';
        *out++ = u'/';
        const char16_t* parentName = text_.data() + insertion.parentNameAt;
        std::copy(parentName, parentName + insertion.parentNameLength, out);
    }
    // Records are shifted before the new one exists, so its offset, already final, isn't moved
    // again.
    shiftRecords(parent, insertion.at, static_cast<std::int32_t>(size) - insertion.removed);
    // This is set only when the parent was opened up: it now has a start tag of its own and an end
    // tag.
    if (insertion.parentStartTag >= 0) {
        index_.setTagLengths(parent, insertion.parentStartTag, insertion.parentEndTag);
        index_[parent].flags &= ~XmlRecordFlag::kNoEndTag;
    }
    const auto start = insertion.at + static_cast<std::int32_t>(insertion.before.size());
    const std::int32_t record =
        addRecord(parent, ref, start, element, static_cast<std::int32_t>(markup_.size()), flags);

    // As a child, the position stays on the parent and the new element becomes the remembered
    // child. Otherwise the new element becomes the current one.
    if (asChild) {
        childPos_ = record;
    } else {
        parentPos_ = parent;
        currentPos_ = record;
        childPos_ = 0;
    }
    return true;
}

XmlDocument::Insertion XmlDocument::besideReference(std::int32_t ref, XmlAddFlags flags) const
{
    const XmlElementRecord& r = index_[ref];
    Insertion insertion;
    // Before the reference means at its `<`, after it means just past its last character.
    insertion.at = flags.has(XmlAddFlag::kBefore) ? r.start : r.start + r.length;
    // Skipping white space that runs up to markup puts the element after the line break that
    // follows the reference. For example, after `</b>\r\n<c/>` the insertion point moves to
    // `<c/>`, and the added `after` line break separates the two.
    if (!flags.has(XmlAddFlag::kNoLineBreaks | XmlAddFlag::kReplaceContent))
        insertion.at = skipWhiteSpaceToMarkup(insertion.at);
    insertion.after = lineBreakOf(flags);
    return insertion;
}

// An empty parent ("<a/>") or one without end tag ("<a>") is opened up around the child.
XmlDocument::Insertion XmlDocument::openingUp(std::int32_t parent, XmlAddFlags flags) const
{
    const XmlElementRecord& p = index_[parent];
    const bool startTagOnly = (p.flags & XmlRecordFlag::kNoEndTag) != 0;
    Insertion insertion;
    // The insertion point lands on the `/` of `/>` (removed) or on the `>` of a start-tag-only
    // element (kept).
    insertion.at = p.start + index_.startTagLength(parent) - (startTagOnly ? 1 : 2);
    insertion.removed = startTagOnly ? 0 : 1;
    if (text_[static_cast<std::size_t>(insertion.at)] != (startTagOnly ? u'>' : u'/')) {
        insertion.at = -1;
        return insertion;
    }
    // "<a //>" minus its last slash would still end in "/>" and stay empty.
    const bool slashBefore = !startTagOnly && text_[static_cast<std::size_t>(insertion.at - 1)] == u'/';
    const std::u16string_view lineBreak = lineBreakOf(flags);
    if (lineBreak.empty())
        insertion.before = slashBefore ? u" >" : u">";
    else
        insertion.before = slashBefore ? u" >\r\n" : u">\r\n";
    insertion.after = lineBreak;
    insertion.closeParent = true;
    insertion.parentNameAt = p.start + 1;
    insertion.parentNameLength = static_cast<std::int32_t>(TagName(parent).size());
    // The start tag now ends at the first character inserted: "<a" plus ">" or " >".
    insertion.parentStartTag = insertion.at - p.start + static_cast<std::int32_t>(slashBefore ? 2 : 1);
    // The end tag is `</`, the name and `>`.
    insertion.parentEndTag = insertion.parentNameLength + 3;
    return insertion;
}

XmlDocument::Insertion XmlDocument::insideParent(std::int32_t parent, XmlAddFlags flags) const
{
    const XmlElementRecord& p = index_[parent];
    const std::int32_t startTag = parent != 0 ? index_.startTagLength(parent) : 0;
    const std::int32_t endTag = parent != 0 ? index_.endTagLength(parent) : 0;
    const bool first = flags.has(XmlAddFlag::kBefore | XmlAddFlag::kReplaceContent);
    const std::u16string_view lineBreak = lineBreakOf(flags);
    Insertion insertion;
    // The insertion goes first (right after the start tag) or last (right before the end tag).
    // Record 0 has no tags, so at document level this means offset 0 or the end of the text.
    insertion.at = first ? p.start + startTag : p.start + p.length - endTag;
    // Appended at document level, the element goes before markup that was left unterminated, not
    // after it.
    if (parent == 0 && !first && openMarkupAt_ >= 0) insertion.at = openMarkupAt_;
    // For example, `<a></a>` becomes `<a>\r\n<b/>\r\n</a>`.
    if (parent != 0 && p.length == startTag + endTag) {
        // Nothing between the tags: the child gets a line of its own.
        insertion.before = lineBreak;
    } else if (!flags.has(XmlAddFlag::kNoLineBreaks | XmlAddFlag::kReplaceContent)) {
        insertion.at = skipWhiteSpaceToMarkup(insertion.at);
    }
    insertion.after = lineBreak;
    return insertion;
}

std::int32_t XmlDocument::addRecord(std::int32_t parent, std::int32_t ref, std::int32_t start,
                                    const ElementMarkup& element, std::int32_t length, XmlAddFlags flags)
{
    const std::int32_t record = index_.allocate();
    XmlElementRecord& r = index_[record];
    r.start = start;
    r.length = length;
    r.flags = flags.has(XmlAddFlag::kStartTagOnly) ? XmlRecordFlag::kNoEndTag : 0;
    // A document-level element has depth 0, and each level below adds one.
    XmlElementIndex::setDepth(r, parent == 0 ? 0 : XmlElementIndex::depthOf(index_[parent]) + 1);
    r.firstChild = 0;
    index_.setTagLengths(record, element.startTag, element.endTag);
    const bool before = flags.has(XmlAddFlag::kBefore);
    // Without a reference element the new element is linked where its text went: first or last.
    const bool first = flags.has(XmlAddFlag::kBefore | XmlAddFlag::kReplaceContent);
    // The link order follows where the text went, so the sibling order always matches the order in
    // the text.
    if (ref != 0)
        before ? linkBefore(parent, ref, record) : linkAfter(parent, ref, record);
    else if (first && index_[parent].firstChild != 0)
        linkBefore(parent, index_[parent].firstChild, record);
    else
        linkLast(parent, record);
    return record;
}

std::int32_t XmlDocument::skipWhiteSpaceToMarkup(std::int32_t at) const
{
    auto i = static_cast<std::size_t>(at);
    while (i < text_.size() && XmlTokenizer::isWhiteSpace(text_[i])) ++i;
    // If anything other than white space comes before the next `<`, the original position stays,
    // so text content is never split.
    return (i == text_.size() || text_[i] == u'<') ? static_cast<std::int32_t>(i) : at;
}

bool XmlDocument::splice(std::int32_t at, std::int32_t removed, std::u16string_view inserted)
{
    // Inserted characters that lie in the text would be read after the text moves or shifts, so a
    // copy is made first. The copy is a separate string, so the call inside doesn't copy again.
    if (overlaps(inserted, text_)) {
        // The text may move while it makes room; the inserted characters go first.
        const std::u16string copy(inserted);
        return splice(at, removed, copy);
    }
    char16_t* gap = openGap(at, removed, inserted.size());
    if (gap != nullptr) std::copy(inserted.begin(), inserted.end(), gap);
    return gap != nullptr;
}

char16_t* XmlDocument::openGap(std::int32_t at, std::int32_t removed, std::size_t inserted)
{
    const std::size_t length = text_.size() - static_cast<std::size_t>(removed) + inserted;
    // On failure nothing has changed and the caller gets null.
    if (length > kMaxTextLength) return nullptr;
    // Room for half as much again, so a run of additions doesn't copy the text each time.
    if (length > text_.capacity()) {
        // For example, a length of 1000 reserves 1628.
        text_.reserve(length + length / 2 + 128);
        HugePages::prefer(text_.data(), text_.capacity() * sizeof(char16_t));
    }
    // The gap is filled with spaces. The caller overwrites all of them.
    text_.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(removed), inserted, u' ');
    attributesOf_ = -1;
    nextAttribute_.record = -1;
    // Unterminated markup at or after the splice moves by the size change.
    if (openMarkupAt_ >= at) openMarkupAt_ += static_cast<std::int32_t>(inserted) - removed;
    return text_.data() + at;
}

void XmlDocument::shiftRecords(std::int32_t enclosing, std::int32_t at, std::int32_t delta)
{
    // Three kinds of record are moved: children of `enclosing` at or after `at`, with their
    // subtrees; the enclosing element and every ancestor, which grow by `delta`; and the later
    // siblings of each, with their subtrees.
    if (delta == 0) return;
    // Children of the enclosing element that begin at or after the splice: a run at the end
    // of its child list, found from the last child backwards.
    if (const std::int32_t first = index_[enclosing].firstChild) {
        std::int32_t child = index_[first].prev;
        for (;;) {
            if (index_[child].start < at) break;
            shiftSubtree(child, delta);
            if (child == first) break;
            child = index_[child].prev;
        }
    }
    // With an ancestor path, the chain is walked from `path_` instead of through the parent links.
    // `path_[k]` is the ancestor at depth k, ending with `enclosing` itself.
    if (followPath(enclosing)) {
        for (std::size_t k = path_.size(); k-- > 0;) {
            XmlElementRecord& r = index_[path_[k]];
            r.length += delta;
            for (std::int32_t s = r.next; s != 0; s = index_[s].next) shiftSubtree(s, delta);
        }
        // Record 0 isn't in the path, but its length must still cover the whole text.
        index_[0].length += delta;
        return;
    }
    // This walk includes record 0, whose length grows like any ancestor's.
    for (std::int32_t a = enclosing;; a = index_[a].parent) {
        index_[a].length += delta;
        if (a == 0) break;
        for (std::int32_t s = index_[a].next; s != 0; s = index_[s].next) shiftSubtree(s, delta);
    }
}

// Fills `path_` with the ancestors of `enclosing` by depth, leaving out record 0. The walk stops
// at the first slot that already holds the right ancestor, so edits in the same area rewrite only
// the tail. For example, with path [5, 9, 12] and `enclosing` 14 at depth 2 under 9, only slot 2
// changes.
bool XmlDocument::followPath(std::int32_t enclosing)
{
    constexpr std::int32_t kLongestPath = 1024;  // deeper documents walk the parent links
    if (enclosing == 0) {
        path_.clear();
        return true;
    }
    const std::int32_t depth = XmlElementIndex::depthOf(index_[enclosing]);
    // Very deep documents fall back to the parent links rather than keeping a long path.
    if (depth >= kLongestPath) return false;
    // Shrinking cuts off slots deeper than `enclosing`, and new slots get -1, which matches no
    // record.
    path_.resize(static_cast<std::size_t>(depth) + 1, -1);
    std::int32_t a = enclosing;
    std::int32_t k = depth;
    for (; k >= 0 && path_[static_cast<std::size_t>(k)] != a; --k) {
        if (a == 0) break;
        path_[static_cast<std::size_t>(k)] = a;
        a = index_[a].parent;
    }
    // Either an ancestor was found in place, or the walk ran out exactly at the top. Anything
    // else is a depth that doesn't match the parent links: walk them instead.
    const bool consistent = k >= 0 ? a != 0 : a == 0;
    if (!consistent) {
        path_.clear();
        return false;
    }
    return true;
}

void XmlDocument::shiftSubtree(std::int32_t root, std::int32_t delta)
{
    // A preorder walk without recursion: only starts move, since lengths inside a moved subtree
    // don't change.
    std::int32_t node = root;
    for (;;) {
        index_[node].start += delta;
        if (index_[node].firstChild != 0) {
            node = index_[node].firstChild;
            continue;
        }
        while (node != root && index_[node].next == 0) node = index_[node].parent;
        if (node == root) return;
        node = index_[node].next;
    }
}

void XmlDocument::linkLast(std::int32_t parent, std::int32_t record)
{
    XmlElementRecord& r = index_[record];
    r.parent = parent;
    r.next = 0;
    const std::int32_t first = index_[parent].firstChild;
    if (first == 0) {
        index_[parent].firstChild = record;
        // An only child is its own `prev`, which keeps the rule that the first child's `prev` is
        // the last child.
        r.prev = record;
        r.flags |= XmlRecordFlag::kFirstChild;
        return;
    }
    const std::int32_t last = index_[first].prev;
    r.prev = last;
    index_[last].next = record;
    index_[first].prev = record;
}

void XmlDocument::linkAfter(std::int32_t parent, std::int32_t ref, std::int32_t record)
{
    XmlElementRecord& r = index_[record];
    r.parent = parent;
    r.prev = ref;
    r.next = index_[ref].next;
    if (r.next != 0)
        index_[r.next].prev = record;
    else
        index_[index_[parent].firstChild].prev = record;
    index_[ref].next = record;
}

void XmlDocument::linkBefore(std::int32_t parent, std::int32_t ref, std::int32_t record)
{
    XmlElementRecord& r = index_[record];
    r.parent = parent;
    r.next = ref;
    // If the reference was first, this takes its `prev`, the last child, so the circular link
    // carries over to the new first child.
    r.prev = index_[ref].prev;
    if (index_[parent].firstChild == ref) {
        index_[parent].firstChild = record;
        index_[ref].flags &= ~XmlRecordFlag::kFirstChild;
        r.flags |= XmlRecordFlag::kFirstChild;
    } else {
        index_[r.prev].next = record;
    }
    index_[ref].prev = record;
}

bool XmlDocument::SetAttribute(std::u16string_view name, int value)
{
    char16_t digits[XmlDecimal::kMaxDigits];
    return SetAttribute(name, XmlDecimal::write(value, digits));
}

bool XmlDocument::SetAttribute(std::u16string_view name, std::u16string_view value)
{
    // A read stream, no current element, or a name that is no name token is refused before
    // anything is written.
    if (flags_.has(XmlDocumentFlag::kReadStream) || currentPos_ == 0 || !XmlTokenizer::isWritableName(name, false))
        return false;
    if (overlaps(name, text_) || overlaps(value, text_)) {
        // Name or value lie in the text, which moves as it makes room: they go first.
        const std::u16string ownName(name);
        const std::u16string ownValue(value);
        return SetAttribute(ownName, ownValue);
    }
    const std::int32_t record = currentPos_;
    const std::int32_t start = index_[record].start;
    const std::int32_t startTag = index_.startTagLength(record);
    const std::u16string_view tag =
        std::u16string_view(text_).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(startTag));
    // The list is cached per record. The default span, `attributesEnd_`, describes the place after
    // the last attribute, where a new one would go.
    const std::vector<XmlAttributeSpan>& attributes = attributesOf(record, tag);
    XmlAttributeSpan span = attributesEnd_;
    // The first attribute of the name is the one replaced, as it is the one reading finds.
    for (const XmlAttributeSpan& here : attributes) {
        if (XmlTokenizer::namesEqual(XmlTokenizer::attributeName(tag, here), name, ignoreCase())) {
            span = here;
            break;
        }
    }

    const XmlAttributeWrite write = XmlAttributeWrite::of(span);
    const std::size_t escaped = XmlEntities::encodedLength(value, XmlAddFlag::kEscapeQuotes);
    // The size is the prefix, then the name and `=` when the name is written, the escaped value,
    // and two quotes.
    const std::size_t size = write.prefix.size() + (write.named ? name.size() + 1 : 0) + escaped + 2;
    const std::int32_t at = start + write.at;
    char16_t* out = openGap(at, write.removed, size);
    if (out == nullptr) return false;
    out = std::copy(write.prefix.begin(), write.prefix.end(), out);
    if (write.named) {
        out = std::copy(name.begin(), name.end(), out);
        *out++ = u'=';
    }
    *out++ = u'"';
    // Most values need no escaping at all: a length that didn't grow says so.
    out = escaped == value.size() ? std::copy(value.begin(), value.end(), out)
                                  : XmlEntities::encodeInto(out, value, XmlAddFlag::kEscapeQuotes);
    *out = u'"';

    const auto delta = static_cast<std::int32_t>(size) - write.removed;
    // Only the start tag changes length; the end tag keeps its own.
    index_.setTagLengths(record, startTag + delta, index_.endTagLength(record));
    // The element itself is the enclosing one, so its children move and its own length and its
    // ancestors' lengths grow.
    shiftRecords(record, at, delta);
    // `openGap` dropped the cache. For an appended attribute it is rebuilt here instead of by a
    // rescan: the earlier spans still hold, and the new one starts one character after the last
    // token, with its name, `=` and quoted value.
    if (!span.found && !span.danglingEquals) {
        // Appended after the last attribute: the earlier ones stay where they were.
        XmlAttributeSpan added;
        added.found = true;
        added.nameStart = span.lastTokenEnd + 1;
        added.nameEnd = added.nameStart + static_cast<std::int32_t>(name.size());
        added.hasValue = true;
        added.quoted = true;
        added.valueStart = added.nameEnd + 1;
        added.valueEnd = span.lastTokenEnd + static_cast<std::int32_t>(size);
        added.lastTokenEnd = added.valueEnd;
        attributes_.push_back(added);
        attributesEnd_.lastTokenEnd = added.valueEnd;
        attributesEnd_.danglingEquals = false;
        attributesOf_ = record;
    }
    return true;
}

const std::vector<XmlAttributeSpan>& XmlDocument::attributesOf(std::int32_t record, std::u16string_view tag) const
{
    if (attributesOf_ != record) {
        attributesEnd_ = XmlTokenizer::listAttributes(tag, attributes_);
        attributesOf_ = record;
    }
    return attributes_;
}

bool XmlDocument::rawAttribute(std::u16string_view name, std::u16string_view& value) const
{
    if (currentPos_ == 0 || name.empty()) return false;
    const std::u16string_view tag =
        std::u16string_view(text_).substr(static_cast<std::size_t>(index_[currentPos_].start),
                                          static_cast<std::size_t>(index_.startTagLength(currentPos_)));
    // The fast path serves attributes read in written order. Anything else falls back to scanning
    // the whole tag, where the first attribute of the name wins.
    if (nextAttributeIfNamed(tag, name, value)) return true;
    for (const XmlAttributeSpan& span : attributesOf(currentPos_, tag))
        if (XmlTokenizer::namesEqual(XmlTokenizer::attributeName(tag, span), name, ignoreCase())) {
            value = XmlTokenizer::attributeValue(tag, span);
            return true;
        }
    return false;
}

std::u16string XmlDocument::GetAttribute(std::u16string_view name) const
{
    std::u16string_view raw;
    return rawAttribute(name, raw) ? XmlEntities::decode(raw, flags_) : std::u16string();
}

std::u16string_view XmlDocument::GetAttribute(std::u16string_view name, std::u16string& scratch) const
{
    std::u16string_view raw;
    if (!rawAttribute(name, raw)) return {};
    return DecodeValue(raw, scratch);
}

std::u16string_view XmlDocument::StartTag(std::int32_t record) const
{
    // Record 0 and numbers not yet given out have no start tag and give an empty view.
    if (record <= 0 || record >= index_.nextFree()) return {};
    return std::u16string_view(text_).substr(static_cast<std::size_t>(index_[record].start),
                                             static_cast<std::size_t>(index_.startTagLength(record)));
}

void XmlDocument::GetRawAttributes(std::int32_t record, const XmlAttributeNames& names,
                                   std::span<std::u16string_view> values) const
{
    const std::u16string_view tag = StartTag(record);
    if (tag.empty()) {
        // With no tag, every value is cleared, so no stale value is left for the caller.
        std::fill(values.begin(), values.end(), std::u16string_view());
        return;
    }
    const auto start = static_cast<std::size_t>(tag.data() - text_.data());
    // The room from the tag's start to the end of the text is passed along with the tag.
    XmlTokenizer::pickAttributes(tag, names, values, ignoreCase(), text_.size() - start);
}

std::u16string_view XmlDocument::decodeInto(std::u16string_view raw, std::u16string& scratch) const
{
    // The returned view points into `scratch` and holds only until `scratch` changes.
    scratch = XmlEntities::decode(raw, flags_);
    return scratch;
}

std::u16string XmlDocument::EncodeEntities(std::u16string_view text, XmlAddFlags flags)
{
    return XmlEntities::encode(text, flags);
}

std::size_t XmlDocument::EncodedLength(std::u16string_view text, XmlAddFlags flags)
{
    return XmlEntities::encodedLength(text, flags);
}

std::u16string XmlDocument::DecodeEntities(std::u16string_view text, XmlDocumentFlags flags)
{
    return XmlEntities::decode(text, flags);
}

void XmlDocument::AddReportEntry(std::u16string& report, std::u16string_view entry,
                                 std::optional<std::u16string_view> text, XmlReportFlags flags, int number, int number2)
{
    // The string is moved into a report, added to, and moved back, so the entry is added by the
    // same rules as any report's.
    XmlReport amended(std::move(report));
    amended.add(entry, text, flags, number, number2);
    report = amended.release();
}
