/*
 * Turns the tokenizer's nodes into a tree of element records in the index, in one pass over the
 * text. build() loops over the nodes. startTag appends a record as the last child of the innermost
 * open element and, unless the element is empty, makes it innermost. endTag closes the innermost
 * element, or closes an ancestor after closeUnended has ended everything inside it; malformed
 * nodes and lone end tags only add report entries and error flags. Open elements are reached
 * through parent links from innermost_, with depth_ kept alongside, and on a deep stack openNames_
 * counts open names so that an unmatched end tag needs no walk. When closeUnended has moved
 * children, all depths are recomputed before build returns.
 */
#include "xml/XmlElementBuilder.h"

#include <algorithm>

namespace {
// Stacks deeper than this keep counts of their names; shallower ones are simply searched.
constexpr std::int64_t kDeepStack = 64;
}  // namespace

std::size_t XmlElementBuilder::NameHash::operator()(std::u16string_view name) const
{
    // The hash folds ASCII capitals to lower case first, so names that NameEqual takes as equal
    // when ignoring case also hash alike; each UTF-16 unit is xored in, then multiplied.
    std::size_t h = 14695981039346656037ull;
    for (char16_t c : name) {
        if (ignoreCase && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

std::u16string_view XmlElementBuilder::nameOf(std::int32_t record) const
{
    // The name starts right after the "<"; the tokenizer decides where the name token ends.
    const std::int32_t from = index_[record].start + 1;
    const std::int32_t end = XmlTokenizer::nameTokenEnd(text_, from);
    return text_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(end - from));
}

bool XmlElementBuilder::named(std::int32_t record, std::u16string_view name) const
{
    const auto from = static_cast<std::size_t>(index_[record].start + 1);
    // Compares only name.size() units, after checking they fit in the text, so no name token needs
    // to be cut out first.
    if (from + name.size() > text_.size() ||
        !XmlTokenizer::namesEqual(text_.substr(from, name.size()), name, ignoreCase_))
        return false;
    // The name token must end right there.
    const std::size_t end = from + name.size();
    // A matching prefix of a longer name is rejected, because the unit after it must end the name
    // token.
    return end == text_.size() || XmlTokenizer::endsNameToken(text_[end]);
}

void XmlElementBuilder::countOpen(std::u16string_view name, int change)
{
    // A name is added with count 0 if it is missing. It is erased when its count returns to 0, so
    // count(name) != 0 means at least one open element bears it. Keys are views into text_.
    const auto it = openNames_.try_emplace(name, 0).first;
    it->second += change;
    if (it->second == 0) openNames_.erase(it);
}

bool XmlElementBuilder::anyOpenNamed(std::u16string_view name)
{
    // Counting starts lazily, the first time a lookup happens deeper than 64. One walk up the
    // stack then counts every open name, and startTag, pop and closeUnended keep the counts up to
    // date from there.
    if (!countingNames_ && depth_ > kDeepStack) {
        for (std::int32_t r = innermost_; r != 0; r = index_[r].parent) countOpen(nameOf(r), 1);
        countingNames_ = true;
    }
    // While not counting, this returns true, so the caller walks the stack itself.
    return !countingNames_ || openNames_.count(name) != 0;
}

void XmlElementBuilder::stopCounting()
{
    // Stops only below half the threshold, at depth 31 or less, so a depth hovering around 64
    // doesn't rebuild the counts again and again.
    if (countingNames_ && depth_ < kDeepStack / 2) {
        openNames_.clear();
        countingNames_ = false;
    }
}

void XmlElementBuilder::build()
{
    XmlTokenizer tokenizer(text_);
    for (;;) {
        tokenizer.skipText();  // text between the markup builds nothing
        const XmlNode& node = tokenizer.next();
        switch (node.type) {
        case XmlNodeType::kElement:
            if (!startTag(node)) {
                limitReached_ = true;
                index_[0].flags |= XmlRecordFlag::kDocumentErrors;
                // Elements still open end where the refused element starts, without an
                // "unended_start_tag" entry each.
                closeUnended(0, node.start, false);
                report_.add(u"too_many_elements", std::nullopt, XmlReportFlag::kLimit, elementLimit_);
                if (childrenMoved_) recomputeDepths();
                return;
            }
            break;
        case XmlNodeType::kEndTag:
            endTag(node);
            break;
        case XmlNodeType::kMalformed:
            malformed(node);
            break;
        case XmlNodeType::kEndOfText:
            // At the end of the text, all open elements end there and each one is reported.
            if (innermost_ != 0) closeUnended(0, static_cast<std::int32_t>(text_.size()), true);
            if (childrenMoved_) recomputeDepths();
            return;
        default:
            break;
        }
    }
}

bool XmlElementBuilder::startTag(const XmlNode& node)
{
    // Record 0 is the document, so records 1..elementLimit_ are allowed. With a limit of 3, the
    // fourth start tag sees nextFree() 4 > 3 and is refused.
    if (index_.nextFree() > elementLimit_) return false;
    const std::int32_t record = index_.allocate();
    XmlElementRecord& r = index_[record];
    r.start = node.start;
    r.length = node.length;
    r.flags = 0;
    // depth_ counts the open ancestors, so a top-level element gets depth 0. The value is clamped
    // to what the flag bits hold.
    XmlElementIndex::setDepth(r, static_cast<std::int32_t>(std::min<std::int64_t>(depth_, XmlElementIndex::kMaxDepth)));
    r.firstChild = 0;
    // The end-tag length stays 0 until an end tag closes the element.
    index_.setTagLengths(record, node.length, 0);
    linkLastChild(innermost_, record);
    // An empty element is linked but never opened, so nothing ever pops it.
    if (!node.emptyElement) {
        innermost_ = record;
        ++depth_;
        if (countingNames_) countOpen(nameOf(record), 1);
    }
    return true;
}

void XmlElementBuilder::linkLastChild(std::int32_t parent, std::int32_t record)
{
    XmlElementRecord& r = index_[record];
    XmlElementRecord& p = index_[parent];
    r.parent = parent;
    r.next = 0;
    // The first child's prev always points to the last child, so appending takes constant time. A
    // lone child points to itself, and the last child's next is 0.
    if (p.firstChild == 0) {
        p.firstChild = record;
        r.prev = record;
        r.flags |= XmlRecordFlag::kFirstChild;
        return;
    }
    XmlElementRecord& first = index_[p.firstChild];
    // The new record follows the old last child and becomes the new last child.
    r.prev = first.prev;
    index_[first.prev].next = record;
    first.prev = record;
}

void XmlElementBuilder::endTag(const XmlNode& node)
{
    // The name follows the "</".
    const std::u16string_view name(text_.data() + node.start + 2, static_cast<std::size_t>(node.nameLength));
    // Mostly the end tag closes the innermost element.
    if (innermost_ != 0 && named(innermost_, name)) return closeWithEndTag(node);
    std::int32_t match = 0;
    // anyOpenNamed returns false only when the counts show no open element with this name, which
    // saves the walk. The walk starts at the parent because the innermost element was already
    // tested.
    if (innermost_ != 0 && anyOpenNamed(name)) {
        for (std::int32_t r = index_[innermost_].parent; r != 0; r = index_[r].parent) {
            if (named(r, name)) {
                match = r;
                break;
            }
        }
    }
    if (match == 0) {
        // An end tag that matches no open element closes nothing.
        report_.add(u"lone_end_tag", name, {}, node.start);
        markError();
        return;
    }
    // Ends every element inside the match, so the match becomes innermost and the end tag then
    // closes it.
    closeUnended(match, node.start + 1, true);
    closeWithEndTag(node);
}

void XmlElementBuilder::closeWithEndTag(const XmlNode& node)
{
    const std::int32_t closed = innermost_;
    XmlElementRecord& r = index_[closed];
    // The element runs from its "<" to the end of its end tag. For a start at 10 and an end tag of
    // length 4 at 20, the length is 14.
    r.length = node.start + node.length - r.start;
    index_.setTagLengths(closed, index_.startTagLength(closed), node.length);
    pop();
}

void XmlElementBuilder::pop()
{
    // The name is uncounted while innermost_ still names this record.
    if (countingNames_) [[unlikely]]
        countOpen(nameOf(innermost_), -1);
    innermost_ = index_[innermost_].parent;
    --depth_;
    stopCounting();
}

void XmlElementBuilder::malformed(const XmlNode& node)
{
    const XmlSyntaxError& e = node.error;
    // A malformed node that has a kind and reaches the end of the text is markup left open there.
    if (node.start + node.length == static_cast<std::int32_t>(text_.size()) && e.kind != nullptr)
        unterminatedAt_ = node.start;
    if (e.kind != nullptr)
        report_.add(e.entry, std::u16string_view(e.kind), XmlReportFlag::kType, e.offset);
    else
        report_.add(e.entry, std::nullopt, {}, e.offset);
    markError();
}

void XmlElementBuilder::markError()
{
    index_[0].flags |= XmlRecordFlag::kDocumentErrors;
    // Only the innermost open element is flagged; closeUnended later passes the flag on to the
    // survivor.
    if (innermost_ != 0) index_[innermost_].flags |= XmlRecordFlag::kErrorInside;
}

void XmlElementBuilder::closeUnended(std::int32_t survivor, std::int32_t offset2, bool report)
{
    if (innermost_ == survivor) return;
    // Innermost first, as the stack is walked.
    bool errorInside = false;
    std::int64_t closedCount = 0;
    // Each closed element shrinks to its start tag, and its error flag moves to the survivor.
    for (std::int32_t c = innermost_; c != survivor; c = index_[c].parent) {
        if (countingNames_) countOpen(nameOf(c), -1);
        ++closedCount;
        XmlElementRecord& r = index_[c];
        const std::int32_t startTag = index_.startTagLength(c);
        r.length = startTag;
        r.flags |= XmlRecordFlag::kNoEndTag;
        errorInside = errorInside || (r.flags & XmlRecordFlag::kErrorInside) != 0;
        r.flags &= ~XmlRecordFlag::kErrorInside;
        index_.setTagLengths(c, startTag, 0);
        if (report) report_.add(u"unended_start_tag", nameOf(c), {}, r.start, offset2);
    }
    // The children of every closed element become children of the survivor, after the
    // outermost closed element, in the order they were written. Each closed element is the
    // last child of the next one out, so its children, appended to that one's children, come
    // right after it; innermost first, every element is moved once.
    std::int32_t outermost = innermost_;
    // Example: survivor S holds A, A holds a1 and B, B holds c1. B's children are appended to A,
    // giving a1, B, c1. A's children are then appended to S, giving A, a1, B, c1.
    for (std::int32_t c = innermost_; c != survivor; c = index_[c].parent) {
        outermost = c;
        XmlElementRecord& closed = index_[c];
        const std::int32_t first = closed.firstChild;
        if (first == 0) continue;
        closed.firstChild = 0;
        const std::int32_t last = index_[first].prev;
        // The closed element is a child of its parent, so the parent has a first child here.
        XmlElementRecord& parentFirst = index_[index_[closed.parent].firstChild];
        const std::int32_t parentLast = parentFirst.prev;
        index_[parentLast].next = first;
        index_[first].prev = parentLast;
        parentFirst.prev = last;
        childrenMoved_ = true;
    }
    // Everything after the outermost closed element was moved, because that element was the
    // survivor's last child.
    for (std::int32_t c = index_[outermost].next; c != 0; c = index_[c].next) {
        index_[c].parent = survivor;
        index_[c].flags &= ~XmlRecordFlag::kFirstChild;
    }
    // Record 0 needs no kErrorInside, since it gets kDocumentErrors instead.
    if (errorInside && survivor != 0) index_[survivor].flags |= XmlRecordFlag::kErrorInside;
    index_[0].flags |= XmlRecordFlag::kDocumentErrors;
    innermost_ = survivor;
    depth_ -= closedCount;
    stopCounting();
}

void XmlElementBuilder::recomputeDepths()
{
    // A parent always has a smaller record index than its children, also after moves.
    for (std::int32_t i = 1; i < index_.nextFree(); ++i) {
        XmlElementRecord& r = index_[i];
        // Moves only hand children to an ancestor with a smaller index, so one forward pass sees
        // every parent's new depth before its children.
        XmlElementIndex::setDepth(r, r.parent == 0 ? 0 : XmlElementIndex::depthOf(index_[r.parent]) + 1);
    }
}
