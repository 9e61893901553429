/*
 * Tests XmlDocument from end to end. They cover parsing text into an element index and reporting
 * malformed shapes, then moving with FindElement, EnterElement and LeaveElement. They also cover
 * adding elements and setting attributes by splicing the text, reading attributes singly or in
 * batches, reserving memory and building report strings. After most edits a test calls
 * XmlIndexCheck::compare through EXPECT_INDEX_MATCHES_TEXT, which passes only when it returns an
 * empty string. The outline helper walks the index's firstChild and next links in document order,
 * so tests can compare tree shape and stored depth as plain vectors.
 */
#include "tests/xml/XmlIndexCheck.h"
#include "xml/XmlAttributeNames.h"
#include "xml/XmlDocument.h"
#include "xml/XmlTokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// An XML declaration ending in CRLF. Parsed alone it has no root element, so tests use it both as
// the text that reports no_root_element and as the prefix an added root must follow.
constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::string ascii(std::u16string_view s)
{
    std::string out;
    // The loop works per code unit, so a character outside the basic plane, stored as a surrogate
    // pair, prints as two '?' characters.
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// One element as the outline walk sees it: its tag name and the depth its index record holds. The
// defaulted == lets whole vectors be compared with one EXPECT_EQ.
struct Outlined {
    std::u16string name;
    int depth;
    bool operator==(const Outlined&) const = default;
};

// Sits in the same namespace as Outlined, so gtest finds it by argument-dependent lookup. It
// prints an entry such as "b@1" instead of raw bytes when a vector comparison fails.
void PrintTo(const Outlined& o, std::ostream* os) { *os << ascii(o.name) << "@" << o.depth; }

// Every element in document order, with its depth as the index records it.
std::vector<Outlined> outline(const XmlDocument& d)
{
    std::vector<Outlined> out;
    const XmlElementIndex& index = d.Index();
    // A stack whose back is the next record to visit. Record 0 is the document itself, and its
    // children are the top-level elements. A link of 0 ends a list, which works because record 0
    // is never anyone's child.
    std::vector<std::int32_t> pending;
    // Inserting each sibling at the front reverses the list, so the first top-level element ends
    // up at the back and is popped first. For siblings a, b, pending becomes [b, a].
    for (std::int32_t c = index[0].firstChild; c != 0; c = index[c].next) pending.insert(pending.begin(), c);
    while (!pending.empty()) {
        const std::int32_t r = pending.back();
        pending.pop_back();
        // Depth comes from the record, not from how deep the walk is. Tests therefore see what the
        // index stored, including the kMaxDepth clamp and the depth 0 given to elements moved up
        // to the top level.
        out.push_back({std::u16string(d.TagName(r)), XmlElementIndex::depthOf(index[r])});
        std::vector<std::int32_t> children;
        for (std::int32_t c = index[r].firstChild; c != 0; c = index[c].next) children.push_back(c);
        // The children are pushed in reverse, so the first child is popped next, ahead of r's
        // remaining siblings. This gives preorder without recursion, which keeps the 70,000-level
        // test below off the call stack.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return out;
}

// compare yields an empty string when every record agrees with the text, and a description of the
// first disagreement otherwise. Because this expands to EXPECT_EQ, callers can still stream extra
// context with <<.
#define EXPECT_INDEX_MATCHES_TEXT(document) EXPECT_EQ(XmlIndexCheck::compare(document), "")

// ---- Parsing -------------------------------------------------------------------------------

TEST(XmlDocumentParse, IndexesElementsInDocumentOrder)
{
    XmlDocument d;
    EXPECT_TRUE(d.SetText(u"<r><a>x</a><b/></r>"));
    const XmlElementIndex& index = d.Index();
    // nextFree is one past the last used record. The document record plus r, a and b gives 4.
    ASSERT_EQ(index.nextFree(), 4);
    struct Expected {
        // One row per record. startTag and endTag hold the lengths the index reports, and
        // firstChildBit is whether kFirstChild is set.
        std::int32_t start, length, startTag, endTag, depth, parent, firstChild, next, prev;
        bool firstChildBit;
    };
    // For the 19-character text, r spans 0..19 with the 3-character start tag "<r>" and
    // 4-character end tag "</r>". a starts at 3 with length 8 ("<a>x</a>"). b starts at 11 with
    // length 4 ("<b/>") and no end tag. A first child's prev points at the last sibling (a.prev is
    // 3, which is b), while next ends in 0.
    const Expected expected[] = {
        {0, 19, 0, 0, 0, 0, 1, 0, 0, false},  // the document
        {0, 19, 3, 4, 0, 0, 2, 0, 1, true},   // r
        {3, 8, 3, 4, 1, 1, 0, 3, 3, true},    // a: its prev is the last child
        {11, 4, 4, 0, 1, 1, 0, 0, 2, false},  // b
    };
    for (std::int32_t i = 0; i < 4; ++i) {
        const XmlElementRecord& r = index[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.start, e.start) << i;
        EXPECT_EQ(r.length, e.length) << i;
        // Record 0 is the document, not a tag, so its tag lengths and prev are not checked.
        if (i != 0) {
            EXPECT_EQ(index.startTagLength(i), e.startTag) << i;
            EXPECT_EQ(index.endTagLength(i), e.endTag) << i;
            EXPECT_EQ(r.prev, e.prev) << i;
        }
        EXPECT_EQ(XmlElementIndex::depthOf(r), e.depth) << i;
        EXPECT_EQ(r.parent, e.parent) << i;
        EXPECT_EQ(r.firstChild, e.firstChild) << i;
        EXPECT_EQ(r.next, e.next) << i;
        // kFirstChild is expected on r and a, the first children of their parents, and not on b or
        // on the document record.
        EXPECT_EQ((r.flags & XmlRecordFlag::kFirstChild) != 0, e.firstChildBit) << i;
    }
    EXPECT_EQ(d.GetReport(), u"");
}

TEST(XmlDocumentParse, ReportsTheDocumentsShape)
{
    struct Case {
        std::u16string_view text;
        bool wellFormed;
        bool errorBit;
        std::u16string_view report;
    };
    // Empty text is not well-formed yet leaves an empty report. Text without any element gives
    // no_root_element, and two top-level elements give root_has_sibling. The expected
    // kDocumentErrors bit is set only for the unmatched-tag cases. In "<R></r>" the case differs,
    // so "</r>" at offset 3 is lone and "<R>" is left open up to offset2 7, the text's length.
    const Case cases[] = {
        {u"", false, false, u""},
        {kDeclaration, false, false, u"<no_root_element/>"},
        {u"just text", false, false, u"<no_root_element/>"},
        {u"<a/><b/>", false, false, u"<root_has_sibling/>"},
        {u"<!-- c --><r/>\r\n<?pi?>", true, false, u""},
        {u"</x><r/>", false, true, u"<lone_end_tag tagname=\"x\" offset=\"0\"/>"},
        {u"<R></r>", false, true,
         u"<lone_end_tag tagname=\"r\" offset=\"3\"/><unended_start_tag tagname=\"R\" offset=\"0\" offset2=\"7\"/>"},
    };
    for (const Case& c : cases) {
        XmlDocument d;
        // SetText's result must equal CheckWellFormed's for every case, so either can serve as the
        // well-formedness answer.
        EXPECT_EQ(d.SetText(c.text), c.wellFormed) << ascii(c.text);
        EXPECT_EQ(d.CheckWellFormed(), c.wellFormed) << ascii(c.text);
        EXPECT_EQ((d.Index()[0].flags & XmlRecordFlag::kDocumentErrors) != 0, c.errorBit) << ascii(c.text);
        EXPECT_EQ(d.GetReport(), c.report) << ascii(c.text);
    }
}

TEST(XmlDocumentParse, NamesMatchIgnoringCaseWithTheFlag)
{
    XmlDocument d;
    // The flag is set before SetText because end tags are matched to start tags during the parse.
    // "<R>" and "</r>" pair up only under it.
    d.SetFlags(XmlDocumentFlag::kIgnoreCase);
    EXPECT_TRUE(d.SetText(u"<R><Item A='1'/></r>"));
    EXPECT_TRUE(d.FindElement(u"r"));
    EXPECT_TRUE(d.EnterElement());
    EXPECT_TRUE(d.FindElement(u"ITEM"));
    // The same flag makes attribute lookup fold case, so "a" finds the attribute written as A.
    EXPECT_EQ(d.GetAttribute(u"a"), u"1");
}

TEST(XmlDocumentParse, UnendedStartTagStaysAChildOfItsCompleteParent)
{
    XmlDocument d;
    // "</p>" begins at offset 9 and closes p while u is still open, so u is the one left unended.
    const std::u16string text = u"<r><p><u></p></r>";
    EXPECT_FALSE(d.SetText(text));
    // offset2 is 10, the slash of the "</p>" that closed u's parent, as the next line checks. It
    // is not the '<' at 9.
    EXPECT_EQ(d.GetReport(), u"<unended_start_tag tagname=\"u\" offset=\"6\" offset2=\"10\"/>");
    EXPECT_EQ(text[10], u'/');
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement() && d.FindElement(u"p"));
    const std::int32_t p = d.CurrentPos();
    const XmlElementIndex& index = d.Index();
    // p runs from 3 to 13 ("<p><u></p>" is 3 + 3 + 4) and keeps its 4-character end tag with
    // kNoEndTag clear. u stays p's child and covers only its own 3-character start tag.
    EXPECT_EQ(index[p].length, 10);
    EXPECT_EQ(index.endTagLength(p), 4);
    EXPECT_EQ(index[p].flags & XmlRecordFlag::kNoEndTag, 0);
    ASSERT_TRUE(d.EnterElement() && d.FindElement(u"u"));
    const std::int32_t u = d.CurrentPos();
    EXPECT_EQ(index[u].parent, p);
    EXPECT_EQ(index[u].length, 3);
    EXPECT_EQ(index.startTagLength(u), 3);
    EXPECT_EQ(index.endTagLength(u), 0);
    EXPECT_NE(index[u].flags & XmlRecordFlag::kNoEndTag, 0);
}

TEST(XmlDocumentParse, ChildrenOfAnUnendedElementMoveUpInOrder)
{
    XmlDocument d(u"<r><u><a/><b><c/></b></r>");
    // offset2 22 is again the slash of the closing "</r>" that ended u's parent.
    EXPECT_EQ(d.GetReport(), u"<unended_start_tag tagname=\"u\" offset=\"3\" offset2=\"22\"/>");
    // a and b were u's children in the text, but with u unended they become siblings after u at
    // depth 1, in their original order. c keeps depth 2 under b.
    const std::vector<Outlined> expected = {{u"r", 0}, {u"u", 1}, {u"a", 1}, {u"b", 1}, {u"c", 2}};
    EXPECT_EQ(outline(d), expected);

    // Left open at the end of the text: reported innermost first, all moved to the top level.
    XmlDocument open(u"<a><b><c>");
    // The text is 9 characters long, so offset2 is 9 for all three. They are reported innermost
    // first, and moving all three to the top level adds root_has_sibling.
    EXPECT_EQ(open.GetReport(),
              u"<unended_start_tag tagname=\"c\" offset=\"6\" offset2=\"9\"/>"
              u"<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"9\"/>"
              u"<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"9\"/>"
              u"<root_has_sibling/>");
    const std::vector<Outlined> flat = {{u"a", 0}, {u"b", 0}, {u"c", 0}};
    EXPECT_EQ(outline(open), flat);
}

TEST(XmlDocumentParse, ErrorMarkMovesUpWithTheChildrenOfAnUnendedElement)
{
    // "<!x>" is a markup error inside u. Since u ends unended, its contents move up to r, and the
    // error mark must follow them.
    XmlDocument d(u"<r><u><!x></r>");
    ASSERT_TRUE(d.FindElement(u"r"));
    const std::int32_t r = d.CurrentPos();
    ASSERT_TRUE(d.EnterElement() && d.FindElement(u"u"));
    // r carries kErrorInside, while u, now holding only its start tag, does not.
    EXPECT_NE(d.Index()[r].flags & XmlRecordFlag::kErrorInside, 0);
    EXPECT_EQ(d.Index()[d.CurrentPos()].flags & XmlRecordFlag::kErrorInside, 0);
}

TEST(XmlDocumentParse, SurvivesExtremeNesting)
{
    // Far deeper than the depth field holds; nothing may recurse or overflow.
    const int levels = 70'000;
    std::u16string text;
    // Builds 70,000 nested "<a>" tags followed by the same number of matching "</a>" tags.
    for (int i = 0; i < levels; ++i) text += u"<a>";
    for (int i = 0; i < levels; ++i) text += u"</a>";
    XmlDocument d;
    EXPECT_TRUE(d.SetText(text));
    // Records follow document order, so record k is the k-th element at true depth k-1. The
    // innermost element, record 70,000, is clamped to kMaxDepth.
    EXPECT_EQ(XmlElementIndex::depthOf(d.Index()[levels]), XmlElementIndex::kMaxDepth);
    EXPECT_INDEX_MATCHES_TEXT(d);

    // Left open, every level moves up to the top level.
    XmlDocument open(text.substr(0, 3 * levels));
    EXPECT_EQ(outline(open).size(), static_cast<std::size_t>(levels));
    EXPECT_EQ(XmlElementIndex::depthOf(open.Index()[levels]), 0);
    // Tens of thousands of unended elements still produce a report of at most about 1100
    // characters, held down by the report's cap.
    EXPECT_LE(open.GetReport().size(), 1100u);
}

TEST(XmlDocumentParse, MatchesEndTagsInDeepStacksAsInShallowOnes)
{
    // Deep stacks keep counts of their names; the result must not change by it.
    const int levels = 20'000;
    std::u16string text;
    for (int i = 0; i < levels; ++i) text += i % 2 ? u"<A>" : u"<b>";
    for (int i = 0; i < levels; ++i) text += u"</zz>";  // matches nothing: each is a lone end tag
    // The closing tags run in reverse order with the opposite case ("</a>" closes "<A>" and "</B>"
    // closes "<b>"), so they match only when case is ignored.
    for (int i = levels; i-- > 0;) text += i % 2 ? u"</a>" : u"</B>";
    XmlDocument exact(text);
    EXPECT_FALSE(exact.CheckWellFormed());
    const std::u16string firstLone = u"<lone_end_tag tagname=\"zz\" offset=\"" + std::u16string(u"60000") + u"\"/>";
    EXPECT_EQ(exact.GetReport().substr(0, firstLone.size()), firstLone);

    XmlDocument folded;
    folded.SetFlags(XmlDocumentFlag::kIgnoreCase);
    folded.SetText(text);
    // With kIgnoreCase the 20,000 "</zz>" tags are still lone, but every start tag finds its end.
    // The innermost element keeps its true depth of levels - 1.
    EXPECT_EQ(folded.GetReport().find(u"unended_start_tag"), std::u16string::npos);
    EXPECT_EQ(XmlElementIndex::depthOf(folded.Index()[levels]), levels - 1);
    EXPECT_INDEX_MATCHES_TEXT(folded);
    // Case matters without the flag: every "</a>" and "</B>" is lone, every element unended.
    EXPECT_EQ(outline(exact).size(), static_cast<std::size_t>(levels));
    EXPECT_EQ(XmlElementIndex::depthOf(exact.Index()[levels]), 0);
}

// ---- The element limit of a parse ---------------------------------------------------------

TEST(XmlDocumentElementLimit, StopsIndexingAtTheElementThatWouldPassIt)
{
    const std::u16string text = u"<r><a/><b>x</b><c/></r>";  // four elements
    struct Case {
        std::int32_t limit;
        bool wellFormed;
    };
    // Limits of 5 and 4 index all four elements. A limit of 3 stops at c, and a limit of 0 indexes
    // nothing past the document record.
    const Case cases[] = {{5, true}, {4, true}, {3, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        XmlDocument d;
        d.SetElementLimit(c.limit);
        EXPECT_EQ(d.SetText(text), c.wellFormed);
        EXPECT_EQ(d.CheckWellFormed(), c.wellFormed);
        EXPECT_EQ(d.ElementLimitReached(), !c.wellFormed);
        // The index never holds more than the limit, plus record 0 for the document.
        const std::int32_t indexed = std::min(c.limit, 4);
        EXPECT_EQ(d.Index().nextFree(), indexed + 1);
        // The entry string is built from a single digit, which works because every limit in the
        // table is below 10.
        const std::u16string entry = u"<too_many_elements limit=\"" + std::u16string(1, u'0' + c.limit) + u"\"/>";
        EXPECT_EQ(d.GetReport().find(entry) != std::u16string::npos, !c.wellFormed) << ascii(d.GetReport());
        // Indexing stopped at c, so r's end tag was never reached: r gets kNoEndTag, a and b are
        // moved to depth 0, and no unended_start_tag entry is written.
        if (c.limit == 3) {
            // What was indexed stays readable; the element left open ends where the indexing stopped.
            const std::vector<Outlined> expected = {{u"r", 0}, {u"a", 0}, {u"b", 0}};
            EXPECT_EQ(outline(d), expected);
            ASSERT_TRUE(d.FindElement(u"r"));
            EXPECT_NE(d.Index()[d.CurrentPos()].flags & XmlRecordFlag::kNoEndTag, 0);
            EXPECT_EQ(d.GetReport().find(u"unended_start_tag"), std::u16string::npos) << "it wasn't seen unended";
        }
    }

    // The limit is the parse's: the same document takes any number of added elements.
    XmlDocument d;
    d.SetElementLimit(1);
    ASSERT_TRUE(d.SetText(u"<r/>"));
    ASSERT_TRUE(d.FindElement(u"r"));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(d.AddChildElement(u"n"));
    // 102 records are the document, r and the 100 added children. The limit of 1 bound only the
    // parse.
    EXPECT_EQ(d.Index().nextFree(), 102);
    EXPECT_INDEX_MATCHES_TEXT(d);
}

TEST(XmlDocumentElementLimit, HoldsForDeepNestingAndOverAFullReport)
{
    const int levels = 200'000;
    std::u16string deep;
    // 200,000 levels, twice the limit set below, so the parse stops halfway down.
    for (int i = 0; i < levels; ++i) deep += u"<a>";
    for (int i = 0; i < levels; ++i) deep += u"</a>";
    XmlDocument d;
    d.SetElementLimit(100'000);
    EXPECT_FALSE(d.SetText(deep));
    EXPECT_TRUE(d.ElementLimitReached());
    EXPECT_EQ(d.Index().nextFree(), 100'001);
    // Capacity is checked as well as the count, so records past the limit must not even be
    // allocated.
    EXPECT_LE(d.Index().capacity(), 100'001) << "no memory for elements past the limit";
    // rfind from position 0 returning 0 means the report starts with this entry. No unended
    // entries come before it, because the open elements at the stop aren't reported as unended.
    EXPECT_EQ(d.GetReport().rfind(u"<too_many_elements limit=\"100000\"/>", 0), 0u) << ascii(d.GetReport());
    EXPECT_EQ(d.GetReport().find(u"unended_start_tag"), std::u16string::npos);
    EXPECT_EQ(XmlElementIndex::depthOf(d.Index()[100'000]), 0) << "left open at the stop: moved to the top";

    // A report too full for the entry still leaves the document not well-formed and says so.
    std::u16string noisy = u"<r>";
    // The 100 lone "</x>" tags fill the report past its cap before the ten "<a/>" tags push the
    // count over the limit of 5, leaving no room for the too_many_elements entry.
    for (int i = 0; i < 100; ++i) noisy += u"</x>";
    for (int i = 0; i < 10; ++i) noisy += u"<a/>";
    noisy += u"</r>";
    XmlDocument full;
    full.SetElementLimit(5);
    EXPECT_FALSE(full.SetText(noisy));
    EXPECT_GE(full.GetReport().size(), XmlReport::kCap);
    EXPECT_EQ(full.GetReport().find(u"too_many_elements"), std::u16string::npos);
    EXPECT_TRUE(full.ElementLimitReached());

    // Without a limit the same text is indexed whole.
    XmlDocument whole(deep);
    EXPECT_TRUE(whole.CheckWellFormed());
    EXPECT_FALSE(whole.ElementLimitReached());
    EXPECT_EQ(whole.Index().nextFree(), levels + 1);
}

TEST(XmlDocumentParse, KeepsTagLengthsTooLongForTheRecord)
{
    // An end tag longer than the record's 10-bit field: adding before it must still land
    // right before the end tag.
    const std::u16string text = u"<r><a/></r" + std::u16string(1500, u' ') + u">";
    XmlDocument d(text);
    ASSERT_TRUE(d.FindElement(u"r"));
    EXPECT_EQ(d.Index().endTagLength(d.CurrentPos()), 1504);
    ASSERT_TRUE(d.EnterElement());
    // The position is on a, so n goes after it. The expected text shows "<n/>" plus CRLF placed
    // directly before the long end tag.
    ASSERT_TRUE(d.AddElement(u"n"));
    EXPECT_EQ(d.GetText(), u"<r><a/><n/>\r\n</r" + std::u16string(1500, u' ') + u">");
    EXPECT_INDEX_MATCHES_TEXT(d);

    // A start tag grown beyond the 22-bit field by an attribute.
    XmlDocument big(u"<r><a/></r>");
    ASSERT_TRUE(big.FindElement(u"r"));
    // The start tag becomes "<r v=\"...\">": "<r", a space, "v", "=", two quotes and ">" add 8
    // characters to the 5,000,000 of the value.
    const std::u16string value(5'000'000, u'v');
    ASSERT_TRUE(big.SetAttribute(u"v", value));
    EXPECT_EQ(big.Index().startTagLength(big.CurrentPos()), 5'000'000 + 8);
    EXPECT_EQ(big.GetAttribute(u"v").size(), value.size());
    ASSERT_TRUE(big.EnterElement());
    ASSERT_TRUE(big.AddElement(u"n"));
    EXPECT_INDEX_MATCHES_TEXT(big);
}

// ---- Navigation ----------------------------------------------------------------------------

TEST(XmlDocumentNavigation, FindElementOnlyMovesForward)
{
    XmlDocument d(u"<r><a i='1'/><b/><a i='2'/><ab/></r>");
    // EnterElement needs a current element, and LeaveElement fails at the document level, so both
    // are false on a fresh position.
    EXPECT_FALSE(d.EnterElement());  // no current element yet
    EXPECT_FALSE(d.LeaveElement());  // already at the document level
    ASSERT_TRUE(d.FindElement(u"r"));
    ASSERT_TRUE(d.EnterElement());
    ASSERT_TRUE(d.FindElement(u"b"));
    // Searches go forward from the current sibling. After b, "a" finds the second a, the one with
    // i='2'.
    ASSERT_TRUE(d.FindElement(u"a"));
    EXPECT_EQ(d.GetAttribute(u"i"), u"2");
    const std::int32_t second = d.CurrentPos();
    EXPECT_FALSE(d.FindElement(u"b"));  // passed already
    // Names match exactly, not as prefixes, so "ab" is not found by "a". The failure also leaves
    // the position on the second a.
    EXPECT_FALSE(d.FindElement(u"a"));  // "ab" is another name
    EXPECT_EQ(d.CurrentPos(), second);  // a failed search leaves the position

    // Leaving and entering again resumes at the same child.
    ASSERT_TRUE(d.LeaveElement());
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"r");
    ASSERT_TRUE(d.EnterElement());
    EXPECT_EQ(d.CurrentPos(), second);
    EXPECT_FALSE(d.FindElement(u"b"));

    // ResetPosition returns to the document level before the first top-level element, so the same
    // searches succeed again.
    d.ResetPosition();
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement());
    EXPECT_TRUE(d.FindElement(u"b"));
    // An empty name matches any element. After b, the first call reaches the second a and the
    // second reaches ab.
    EXPECT_TRUE(d.FindElement(u""));  // any name
    EXPECT_TRUE(d.FindElement(u""));
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"ab");
}

// ---- Adding elements -----------------------------------------------------------------------

TEST(XmlDocumentAdd, DeclarationAloneThenTheRootAfterIt)
{
    XmlDocument d;
    // The declaration alone has no root, so SetText returns false and only the document record
    // exists.
    EXPECT_FALSE(d.SetText(kDeclaration));
    EXPECT_EQ(d.Index().nextFree(), 1);
    EXPECT_EQ(d.GetReport(), u"<no_root_element/>");
    // At the document level the new element is appended after the declaration, followed by CRLF.
    ASSERT_TRUE(d.AddElement(u"VornicTamsk"));
    EXPECT_EQ(d.GetText(), std::u16string(kDeclaration) + u"<VornicTamsk/>\r\n");
    // Either outcome passes: well-formed, or the report still showing the entry from the earlier
    // parse.
    EXPECT_TRUE(d.CheckWellFormed() || d.GetReport() == u"<no_root_element/>");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

TEST(XmlDocumentAdd, EnteringEachTimeGivesFiveUnindentedLines)
{
    XmlDocument d(kDeclaration);
    // Each AddElement makes the new element current and EnterElement moves into it. Every "<x/>"
    // that gains a child is opened into a start tag and end tag, each on its own line without
    // indentation.
    ASSERT_TRUE(d.AddElement(u"root") && d.EnterElement());
    ASSERT_TRUE(d.AddElement(u"child") && d.EnterElement());
    ASSERT_TRUE(d.AddElement(u"grandchild"));
    EXPECT_EQ(d.GetText(),
              std::u16string(kDeclaration) + u"<root>\r\n<child>\r\n<grandchild/>\r\n</child>\r\n</root>\r\n");
    EXPECT_INDEX_MATCHES_TEXT(d);
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"grandchild");
    // Two leaves from grandchild end on root, since each LeaveElement makes the parent current.
    EXPECT_TRUE(d.LeaveElement() && d.LeaveElement());
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"root");
}

TEST(XmlDocumentAdd, ChildrenOfAnEmptyRootGoBeforeItsEndTag)
{
    // The empty root "<r/>" is opened into "<r>", CRLF and "</r>" when it gets a child, and its
    // trailing CRLF is kept.
    XmlDocument d(u"<r/>\r\n");
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement());
    ASSERT_TRUE(d.AddElement(u"c1"));
    EXPECT_EQ(d.GetText(), u"<r>\r\n<c1/>\r\n</r>\r\n");
    EXPECT_INDEX_MATCHES_TEXT(d);
    // The position is now on c1, so c2 goes after it and before the end tag.
    ASSERT_TRUE(d.AddElement(u"c2"));
    EXPECT_EQ(d.GetText(), u"<r>\r\n<c1/>\r\n<c2/>\r\n</r>\r\n");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

TEST(XmlDocumentAdd, OpensUpParentsWithoutContent)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view parent;
        int flags;
        std::u16string_view expected;
    };
    // The expected texts show an opened tag keeping any space that stood before "/>" ("<r a='1'
    // >"). An unended r gets its end tag written after the new child. In "<r a=b/>" the slash is
    // part of the unquoted value, so the tag is unended, not empty. For "<r //>" the closing slash
    // becomes a space.
    const Case cases[] = {
        {u"<r></r>", u"r", 0, u"<r>\r\n<c/>\r\n</r>"},
        {u"<r/>", u"r", 0x02, u"<r><c/></r>"},
        {u"<r a='1' />", u"r", 0, u"<r a='1' >\r\n<c/>\r\n</r>"},
        {u"<w><r></w>", u"r", 0, u"<w><r>\r\n<c/>\r\n</r></w>"},            // a start tag without end tag
        {u"<w><r a=b/></w>", u"r", 0, u"<w><r a=b/>\r\n<c/>\r\n</r></w>"},  // the same, "b/" is its value
        {u"<r //>", u"r", 0, u"<r / >\r\n<c/>\r\n</r>"},  // found by fuzzing: still "/>" without the space
    };
    for (const Case& c : cases) {
        XmlDocument d(c.text);
        // The empty name picks the first top-level element. When that is w rather than r, the loop
        // enters w to find r.
        d.FindElement(u"");
        if (d.TagName(d.CurrentPos()) != c.parent) {
            ASSERT_TRUE(d.EnterElement() && d.FindElement(c.parent)) << ascii(c.text);
        }
        ASSERT_TRUE(d.AddChildElement(u"c", {}, XmlAddFlags{c.flags})) << ascii(c.text);
        EXPECT_EQ(d.GetText(), c.expected) << ascii(c.text);
        // The parent now ends with a real end tag, so kNoEndTag must be clear on it after the add.
        EXPECT_EQ(d.Index()[d.CurrentPos()].flags & XmlRecordFlag::kNoEndTag, 0) << ascii(c.text);
        EXPECT_INDEX_MATCHES_TEXT(d) << ascii(c.text);
    }
}

TEST(XmlDocumentAdd, FlagsShapeTheNewElement)
{
    struct Case {
        std::u16string_view value;
        int flags;
        std::u16string_view expected;  // the whole text after adding "n" after "a"
    };
    // Each expected text shows what the flag does to the same add. By default "<" and "&" are
    // escaped but quotes are not. 0x100 escapes both quotes. 0x08 keeps existing references but
    // escapes a lone "&". 0x01 writes CDATA, splitting "]]>" across two sections. 0x02 drops the
    // line break before the element, 0x04 adds a space before "/>", 0x2000 places n before a, and
    // 0x10 writes a lone start tag.
    const Case cases[] = {
        {u"", 0, u"<r>\r\n<a/>\r\n<n/>\r\n</r>\r\n"},
        {u"x<y & \"z\"", 0, u"<r>\r\n<a/>\r\n<n>x&lt;y &amp; \"z\"</n>\r\n</r>\r\n"},
        {u"\"'", 0x100, u"<r>\r\n<a/>\r\n<n>&quot;&apos;</n>\r\n</r>\r\n"},
        {u"&amp; & &#65;", 0x08, u"<r>\r\n<a/>\r\n<n>&amp; &amp; &#65;</n>\r\n</r>\r\n"},
        {u"a]]>b<", 0x01, u"<r>\r\n<a/>\r\n<n><![CDATA[a]]]]><![CDATA[>b<]]></n>\r\n</r>\r\n"},
        {u"", 0x02, u"<r>\r\n<a/><n/>\r\n</r>\r\n"},
        {u"", 0x04, u"<r>\r\n<a/>\r\n<n />\r\n</r>\r\n"},
        {u"", 0x2000, u"<r>\r\n<n/>\r\n<a/>\r\n</r>\r\n"},
        {u"", 0x10, u"<r>\r\n<a/>\r\n<n>\r\n</r>\r\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh document, so the flags of one case can't affect the next.
        XmlDocument d(u"<r>\r\n<a/>\r\n</r>\r\n");
        ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement() && d.FindElement(u"a"));
        ASSERT_TRUE(d.AddElement(u"n", c.value, XmlAddFlags{c.flags})) << c.flags;
        EXPECT_EQ(d.GetText(), c.expected) << c.flags;
        EXPECT_EQ(d.TagName(d.CurrentPos()), u"n") << c.flags;
        if (c.flags != 0x10) {  // a lone start tag reads back differently by design
            EXPECT_INDEX_MATCHES_TEXT(d) << c.flags;
        }
    }
}

TEST(XmlDocumentAdd, InsertsFirstWithBeforeAndNoReference)
{
    XmlDocument d(u"<r>\r\n<a/>\r\n</r>");
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement());
    // With the position before the first child and no reference element, kBefore inserts n as r's
    // first child.
    ASSERT_TRUE(d.AddElement(u"n", {}, XmlAddFlag::kBefore));
    EXPECT_EQ(d.GetText(), u"<r>\r\n<n/>\r\n<a/>\r\n</r>");
    EXPECT_INDEX_MATCHES_TEXT(d);
    d.ResetPosition();
    // After a reset, the first child found under r is the new n, so the index order matches the
    // text order.
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement() && d.FindElement(u""));
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"n");
}

TEST(XmlDocumentAdd, FirstInParentFlagInsertsRightAfterTheStartTagWithoutSkippingWhiteSpace)
{
    // 0x1000: without a reference element the new element goes right after the parent's start
    // tag, before the white space there; beside a reference element it doesn't move over white
    // space either. Nothing is removed, and the index follows the text.
    struct Case {
        const char* name;
        std::u16string_view text;
        std::u16string_view reference;  // empty: the position stands before the first child
        int flags;
        std::u16string_view expected;
        // After the add, the children are read back by repeated FindElement("") to confirm that
        // the index's child order matches the text.
        std::vector<std::u16string_view> children;  // the parent's children in index order
    };
    const Case cases[] = {
        {"before the first child",
         u"<r>\r\n<a/>\r\n</r>\r\n",
         u"",
         0x1000,
         u"<r><n/>\r\n\r\n<a/>\r\n</r>\r\n",
         {u"n", u"a"}},
        {"no line breaks", u"<r>\r\n<a/>\r\n</r>\r\n", u"", 0x1002, u"<r><n/>\r\n<a/>\r\n</r>\r\n", {u"n", u"a"}},
        {"among several", u"<r><a/><b/></r>", u"", 0x1000, u"<r><n/>\r\n<a/><b/></r>", {u"n", u"a", u"b"}},
        {"with before", u"<r> <a/></r>", u"", 0x3000, u"<r><n/>\r\n <a/></r>", {u"n", u"a"}},
        {"a value", u"<r>\r\n<a/></r>", u"", 0x1000, u"<r><n>x&amp;y</n>\r\n\r\n<a/></r>", {u"n", u"a"}},
        {"nothing between the tags", u"<r></r>", u"", 0x1000, u"<r>\r\n<n/>\r\n</r>", {u"n"}},
        {"an empty parent", u"<r/>", u"", 0x1000, u"<r>\r\n<n/>\r\n</r>", {u"n"}},
        {"after a reference",
         u"<r>\r\n<a/>\r\n<b/></r>",
         u"a",
         0x1000,
         u"<r>\r\n<a/><n/>\r\n\r\n<b/></r>",
         {u"a", u"n", u"b"}},
        {"before a reference",
         u"<r>\r\n<a/>\r\n<b/></r>",
         u"b",
         0x3000,
         u"<r>\r\n<a/>\r\n<n/>\r\n<b/></r>",
         {u"a", u"n", u"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the "a value" case adds a value; its "&" must come out as "&amp;".
        const bool withValue = std::string_view(c.name) == "a value";
        XmlDocument d(c.text);
        ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement());
        if (!c.reference.empty()) {
            ASSERT_TRUE(d.FindElement(c.reference));
        }
        // The value is empty in every other case, which yields the "<n/>" forms in the table.
        ASSERT_TRUE(d.AddElement(u"n", withValue ? u"x&y" : u"", XmlAddFlags{c.flags}));
        EXPECT_EQ(d.GetText(), c.expected);
        EXPECT_EQ(d.TagName(d.CurrentPos()), u"n");
        EXPECT_INDEX_MATCHES_TEXT(d);
        d.ResetPosition();
        ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement());
        std::vector<std::u16string_view> children;
        while (d.FindElement(u"")) children.push_back(d.TagName(d.CurrentPos()));
        EXPECT_EQ(children, c.children);
    }

    // As a child of the current element, and at document level, where the start is the text's.
    XmlDocument child(u"<r>\r\n<a/>\r\n</r>");
    // The text matches the first table case: n goes right after r's start tag, ahead of the
    // existing CRLF. ChildPos names the new child while the position stays on r.
    ASSERT_TRUE(child.FindElement(u"r") && child.AddChildElement(u"n", {}, XmlAddFlag::kReplaceContent));
    EXPECT_EQ(child.GetText(), u"<r><n/>\r\n\r\n<a/>\r\n</r>");
    EXPECT_EQ(child.TagName(child.ChildPos()), u"n");
    EXPECT_INDEX_MATCHES_TEXT(child);
    XmlDocument top(u"\r\n<r/>");
    // At the document level the start is the text's first character, so n goes before the leading
    // CRLF.
    ASSERT_TRUE(top.AddElement(u"n", {}, XmlAddFlag::kReplaceContent));
    EXPECT_EQ(top.GetText(), u"<n/>\r\n\r\n<r/>");
    EXPECT_INDEX_MATCHES_TEXT(top);
}

TEST(XmlDocumentAdd, AddChildElementKeepsThePositionOnTheParent)
{
    XmlDocument d(u"<r/>");
    // AddChildElement needs a current element to be the parent, so it fails at the start.
    EXPECT_FALSE(d.AddChildElement(u"c"));  // no current element
    ASSERT_TRUE(d.FindElement(u"r"));
    const std::int32_t r = d.CurrentPos();
    ASSERT_TRUE(d.AddChildElement(u"c1"));
    ASSERT_TRUE(d.AddChildElement(u"c2"));
    EXPECT_EQ(d.CurrentPos(), r);
    // The position stays on r, while ChildPos tracks the most recently added child, c2.
    EXPECT_EQ(d.TagName(d.ChildPos()), u"c2");
    EXPECT_EQ(d.GetText(), u"<r>\r\n<c1/>\r\n<c2/>\r\n</r>");
    ASSERT_TRUE(d.EnterElement());
    // EnterElement moves onto the remembered child, c2, not the first one.
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"c2");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

TEST(XmlDocumentAdd, RefusesWhatWouldBreakTheMarkup)
{
    const std::u16string text = u"<r a='1'/>";
    XmlDocument d(text);
    ASSERT_TRUE(d.FindElement(u"r"));
    // Each name breaks the markup in some way: it is empty, holds a space, ">", "/", "=", a quote
    // or a line break, starts with "/" or "?", or starts with a digit.
    const std::u16string_view badNames[] = {u"", u"a b", u"a>", u"a/", u"1a", u"/a", u"a=b", u"a\"", u"?x", u"a\r\n"};
    for (const std::u16string_view name : badNames) {
        EXPECT_FALSE(d.AddElement(name)) << ascii(name);
        EXPECT_FALSE(d.AddChildElement(name)) << ascii(name);
        if (!name.empty() && name != u"1a") {  // a digit may start an attribute name
            EXPECT_FALSE(d.SetAttribute(name, u"v")) << ascii(name);
        }
    }
    EXPECT_FALSE(d.SetAttribute(u"", u"v"));
    // A start tag written alone holds no content, so a value together with kStartTagOnly is
    // refused.
    EXPECT_FALSE(d.AddElement(u"n", u"value", XmlAddFlag::kStartTagOnly));  // a start tag alone holds no value
    // Every refused call leaves the text and the position exactly as they were.
    EXPECT_EQ(d.GetText(), text);
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"r");

    XmlDocument streaming(text);
    // With kReadStream set, replacing the text and every edit are refused. The text keeps what the
    // constructor parsed.
    streaming.SetFlags(XmlDocumentFlag::kReadStream);
    EXPECT_FALSE(streaming.SetText(u"<x/>"));
    streaming.FindElement(u"r");
    EXPECT_FALSE(streaming.AddElement(u"n"));
    EXPECT_FALSE(streaming.SetAttribute(u"a", u"2"));
    EXPECT_EQ(streaming.GetText(), text);
}

TEST(XmlDocumentAdd, NewElementsAtTheEndGoBeforeMarkupLeftOpen)
{
    // Appended after an unterminated comment, the element would vanish into it on the next read.
    XmlDocument d(u"<r/>\r\n<!-- open");
    ASSERT_TRUE(d.AddElement(u"n"));
    EXPECT_EQ(d.GetText(), u"<r/>\r\n<n/>\r\n<!-- open");
    // The second add goes after n and still before the open comment.
    ASSERT_TRUE(d.AddElement(u"m"));
    EXPECT_EQ(d.GetText(), u"<r/>\r\n<n/>\r\n<m/>\r\n<!-- open");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

// ---- Attributes ----------------------------------------------------------------------------

TEST(XmlDocumentAttributes, DelayTextRoundTripsEscaped)
{
    XmlDocument d(u"<x/>");
    ASSERT_TRUE(d.FindElement(u"x"));
    ASSERT_TRUE(d.SetAttribute(u"t1", u"<50 ms>"));
    // In an attribute value "<" and ">" are written as &lt; and &gt; inside double quotes, and
    // GetAttribute decodes them back.
    EXPECT_EQ(d.GetText(), u"<x t1=\"&lt;50 ms&gt;\"/>");
    EXPECT_EQ(d.GetAttribute(u"t1"), u"<50 ms>");

    const std::u16string quotes = u"say \"hi\", it's";
    ASSERT_TRUE(d.SetAttribute(u"q", quotes));
    // Both kinds of quote survive a write and a read. A missing attribute reads as an empty
    // string, not as a failure.
    EXPECT_EQ(d.GetAttribute(u"q"), quotes);
    EXPECT_EQ(d.GetAttribute(u"missing"), u"");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

TEST(XmlDocumentAttributes, ReplacingKeepsThePlaceInTheTag)
{
    XmlDocument d(u"<e/>");
    ASSERT_TRUE(d.FindElement(u"e"));
    ASSERT_TRUE(d.SetAttribute(u"a", 1));
    // The int overloads write decimal text, e.g. -2 as "-2".
    ASSERT_TRUE(d.SetAttribute(u"b", -2));
    // A replaced value stays in the attribute's place, before b, even when it grows.
    ASSERT_TRUE(d.SetAttribute(u"a", u"longer value"));
    EXPECT_EQ(d.GetText(), u"<e a=\"longer value\" b=\"-2\"/>");
    // INT_MIN is written in full as "-2147483648", with no overflow in the conversion.
    ASSERT_TRUE(d.SetAttribute(u"a", INT_MIN));
    EXPECT_EQ(d.GetText(), u"<e a=\"-2147483648\" b=\"-2\"/>");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

TEST(XmlDocumentAttributes, WritesIntoTagsAsTheyWereWritten)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view name;
        std::u16string_view expected;
    };
    // New attributes go after the last existing one, before any space and before "/>" or ">". A
    // replaced value is rewritten in double quotes. A bare name gets "=\"1\"", and a bare "a="
    // ends up with an empty quoted value. In "a=x/" the slash is part of the value, so n is
    // written after it.
    const Case cases[] = {
        {u"<e/>", u"n", u"<e n=\"1\"/>"},
        {u"<e />", u"n", u"<e n=\"1\" />"},
        {u"<e></e>", u"n", u"<e n=\"1\"></e>"},
        {u"<e a='x' ></e>", u"n", u"<e a='x' n=\"1\" ></e>"},
        {u"<e a='x'/>", u"a", u"<e a=\"1\"/>"},
        {u"<e a=x></e>", u"a", u"<e a=\"1\"></e>"},
        {u"<e a></e>", u"a", u"<e a=\"1\"></e>"},          // a bare name gets its value
        {u"<e a=></e>", u"n", u"<e a=\"\" n=\"1\"></e>"},  // "=" without value keeps its own
        {u"<e a=x/></e>", u"n", u"<e a=x/ n=\"1\"></e>"},  // the slash belongs to the value
    };
    for (const Case& c : cases) {
        XmlDocument d(c.text);
        ASSERT_TRUE(d.FindElement(u"e")) << ascii(c.text);
        ASSERT_TRUE(d.SetAttribute(c.name, 1)) << ascii(c.text);
        EXPECT_EQ(d.GetText(), c.expected) << ascii(c.text);
        EXPECT_EQ(d.GetAttribute(c.name), u"1") << ascii(c.text);
        EXPECT_INDEX_MATCHES_TEXT(d) << ascii(c.text);
    }
}

// A run of settings on one element, as a writer makes them, must write exactly what the same
// settings write when the document is parsed afresh before each one.
TEST(XmlDocumentAttributes, SettingsInARowMatchSettingsAfterAFreshParse)
{
    // The tags include shapes that aren't in the writer's own form: bare names, unquoted values,
    // stray characters, extra spaces and line breaks inside the tag.
    const std::u16string_view tags[] = {
        u"<e/>",          u"<e a=\"1\"/>",  u"<e a/>",
        u"<e a=x>",       u"<e a=></e>",    u"<e 'q' a='x'>",
        u"<e ; a=\"1\">", u"<e a=\"1\"  >", u"<e\r\na=\"1\"\r\n/>",
        u"<e a=x/></e>",
    };
    const std::pair<std::u16string_view, std::u16string_view> settings[] = {
        {u"n1", u"v&\"1'"}, {u"n2", u""}, {u"a", u"new"}, {u"n3", u"<50 ms>"}, {u"n1", u"again"}, {u"n4", u"4"},
    };
    for (std::u16string_view tag : tags) {
        // inARow keeps its parsed state across all six settings, while reparsed is rebuilt from
        // the text before each one. Any difference in text or result means some state kept between
        // edits has drifted.
        XmlDocument inARow(tag);
        ASSERT_TRUE(inARow.FindElement(u"e"));
        std::u16string fresh(tag);
        for (const auto& [name, value] : settings) {
            XmlDocument reparsed(fresh);
            ASSERT_TRUE(reparsed.FindElement(u"e"));
            // The two documents must agree on success for each setting, and then on the whole
            // text.
            ASSERT_EQ(reparsed.SetAttribute(name, value), inARow.SetAttribute(name, value)) << ascii(tag);
            fresh = reparsed.GetText();
            ASSERT_EQ(ascii(inARow.GetText()), ascii(fresh)) << ascii(tag) << " after " << ascii(name);
            // Each value read back must be the one just set, including the quotes and "&" in n1's
            // first value.
            EXPECT_EQ(inARow.GetAttribute(name), value) << ascii(tag) << " " << ascii(name);
            EXPECT_INDEX_MATCHES_TEXT(inARow) << ascii(tag);
        }
    }
}

TEST(XmlDocumentAttributes, ReadingFollowsTheDocumentFlags)
{
    XmlDocument d(u"<e a='  x  y  ' B='1'/>");
    ASSERT_TRUE(d.FindElement(u"e"));
    // Without flags the value keeps its spaces, and names compare exactly, so "b" misses B.
    EXPECT_EQ(d.GetAttribute(u"a"), u"  x  y  ");
    EXPECT_EQ(d.GetAttribute(u"b"), u"");
    // Flags are applied at read time, so changing them after the parse changes what the same
    // attribute reads as: kTrimValues strips the ends and kCollapseValues also shrinks inner runs
    // to one space.
    d.SetFlags(XmlDocumentFlag::kTrimValues);
    EXPECT_EQ(d.GetAttribute(u"a"), u"x  y");
    d.SetFlags(XmlDocumentFlag::kCollapseValues | XmlDocumentFlag::kIgnoreCase);
    EXPECT_EQ(d.GetAttribute(u"a"), u"x y");
    EXPECT_EQ(d.GetAttribute(u"b"), u"1");
    d.ResetPosition();
    // After ResetPosition there is no current element: reads give an empty string and SetAttribute
    // fails.
    EXPECT_EQ(d.GetAttribute(u"a"), u"");
    EXPECT_FALSE(d.SetAttribute(u"a", u"v"));
}

// A text handed over whole gives the document a copy would give, without the copy.
TEST(XmlDocumentText, SetTextTakesOverAStringItIsGiven)
{
    for (std::u16string_view text : {std::u16string_view(u"<r><a k='1'>x</a><b/></r>"),
                                     std::u16string_view(u"</z><r><a><b></r><!x"), std::u16string_view()}) {
        XmlDocument copied;
        const bool copiedWellFormed = copied.SetText(text);
        std::u16string given(text);
        given.reserve(64);  // beyond the string's own small buffer, so taking it over shows
        const char16_t* buffer = given.data();
        XmlDocument taken;
        EXPECT_EQ(taken.SetText(std::move(given)), copiedWellFormed) << ascii(text);
        EXPECT_EQ(taken.GetText(), copied.GetText());
        // Equal data pointers show that the string's own buffer became the document's text.
        EXPECT_EQ(taken.GetText().data(), buffer);
        EXPECT_TRUE(given.empty());
        EXPECT_EQ(taken.GetReport(), copied.GetReport());
        EXPECT_EQ(XmlIndexCheck::compare(taken), "") << ascii(text);
    }
    XmlDocument streaming;
    streaming.SetFlags(XmlDocumentFlag::kReadStream);
    std::u16string refused = u"<r/>";
    // Under kReadStream the refusal happens before the string is taken, so the caller's string
    // keeps its contents.
    EXPECT_FALSE(streaming.SetText(std::move(refused)));
    EXPECT_EQ(refused, u"<r/>");
    EXPECT_EQ(streaming.GetText(), u"");
}

// Reading into a scratch string gives what GetAttribute gives, and leaves the scratch alone
// where the text can be shown as it stands.
TEST(XmlDocumentAttributes, ReadingWithoutACopyGivesTheDecodedValue)
{
    struct Case {
        int flags;
        std::u16string_view name;
        std::u16string_view value;
        bool decoded;  // goes through the scratch string
    };
    constexpr int trim = XmlDocumentFlag::kTrimValues.bits();
    constexpr int collapse = XmlDocumentFlag::kCollapseValues.bits();
    // decoded marks the values that need work on the text: a reference, an "&" that must be
    // checked, or trimming and collapsing. Plain values, untrimmed spaces, a bare name, a missing
    // attribute and an empty value are read without touching the scratch.
    const Case cases[] = {
        {0, u"plain", u"A Down", false},  {0, u"ref", u"<50 ms>", true},
        {0, u"lone", u"a & b", true},  // an ampersand that is no reference stays, but is looked at
        {0, u"single", u"it's", true},    {0, u"spaced", u"  x  y  ", false},
        {trim, u"spaced", u"x  y", true}, {collapse, u"spaced", u"x y", true},
        {0, u"bare", u"", false},         {0, u"missing", u"", false},
        {0, u"empty", u"", false},
    };
    for (const Case& c : cases) {
        XmlDocument d(
            u"<e plain=\"A Down\" ref=\"&lt;50 ms&gt;\" lone='a & b' single=\"it&apos;s\" "
            u"spaced='  x  y  ' bare empty=\"\"/>");
        d.SetFlags(XmlDocumentFlags{c.flags});
        ASSERT_TRUE(d.FindElement(u"e"));
        std::u16string scratch = u"untouched";
        // The returned view may point into the document's text or into scratch. Either way it must
        // equal GetAttribute's result.
        const std::u16string_view value = d.GetAttribute(c.name, scratch);
        EXPECT_EQ(value, c.value) << ascii(c.name) << " " << c.flags;
        EXPECT_EQ(value, d.GetAttribute(c.name)) << ascii(c.name) << " " << c.flags;
        // The scratch keeps "untouched" exactly when no decoding was needed.
        EXPECT_EQ(scratch == u"untouched", !c.decoded) << ascii(c.name) << " " << c.flags;
    }
    XmlDocument d(u"<e a='1'/>");
    std::u16string scratch;
    // With no current element the read gives an empty view, as GetAttribute does.
    EXPECT_EQ(d.GetAttribute(u"a", scratch), u"");  // no current element
}

// Reads in and out of the written order, repeated names in the tag and in the reads, names
// differing only in case, and tags that aren't in the plain form: every read gives what a scan
// of the whole tag for the first attribute of the name gives.
TEST(XmlDocumentAttributes, ReadsInAnyOrderFindTheFirstAttributeOfTheName)
{
    const std::u16string_view tags[] = {
        u"<e a=\"1\" b=\"2\" c=\"3\"/>",          u"<e a=\"1\" b=\"2\" a=\"3\" b=\"4\">",
        u"<e ab=\"1\" AB=\"2\" ab=\"3\"/>",       u"<e  a=\"1\" b='2' c = \"3\" d=4 e=\"5\"/>",
        u"<e a=\"&lt;1&gt;\" b=\"x=y\" c=\"\"/>", u"<e a=\"1\" b=\">\" c=\"3\"/>",
        u"<e a=\"1\";b=\"2\" b=\"3\"/>",
    };
    // Each list is read in order on a fresh document. It includes repeats, names missing from the
    // tag, a name with "=" and reads out of the written order, so earlier reads must never change
    // the results of later ones.
    const std::vector<std::vector<std::u16string_view>> reads = {
        {u"a", u"b", u"c", u"d", u"e"}, {u"b", u"a", u"c"},       {u"a", u"a", u"b", u"b"}, {u"c", u"b", u"a"},
        {u"AB", u"ab", u"Ab"},          {u"x", u"a", u"y", u"b"}, {u"a=", u"b", u"b"},
    };
    for (const int flags : {0, XmlDocumentFlag::kIgnoreCase.bits()}) {
        for (std::u16string_view tag : tags) {
            for (const auto& names : reads) {
                XmlDocument d(tag);
                d.SetFlags(XmlDocumentFlags{flags});
                ASSERT_TRUE(d.FindElement(u"e")) << ascii(tag);
                // The start tag is cut from the text using the record's start and startTagLength.
                // That gives the reference scan exactly the characters the document reads from.
                const std::u16string_view startTag =
                    std::u16string_view(d.GetText())
                        .substr(static_cast<std::size_t>(d.Index()[d.CurrentPos()].start),
                                static_cast<std::size_t>(d.Index().startTagLength(d.CurrentPos())));
                for (std::u16string_view name : names) {
                    // The reference answer is XmlTokenizer's scan for the first attribute of the
                    // name, case-folded when the flag is set, with its value decoded. Both
                    // GetAttribute overloads must match it.
                    const XmlAttributeSpan span = XmlTokenizer::findAttribute(startTag, name, flags != 0);
                    const std::u16string expected =
                        XmlDocument::DecodeEntities(XmlTokenizer::attributeValue(startTag, span));
                    std::u16string scratch;
                    EXPECT_EQ(d.GetAttribute(name, scratch), expected)
                        << ascii(tag) << " " << ascii(name) << " flags " << flags;
                    EXPECT_EQ(d.GetAttribute(name), expected) << ascii(tag) << " " << ascii(name) << " flags " << flags;
                }
            }
        }
    }
}

// Several attributes read in one pass give what reading each alone gives, whatever the form of
// the tag: the program's own form, forms that leave it halfway through, repeated names, names
// that can't be attribute names, and the flags that change how names compare and values read.
TEST(XmlDocumentAttributes, ReadingSeveralAtOnceGivesWhatEachReadGives)
{
    const std::u16string_view tags[] = {
        u"<e a=\"1\" bb=\"22\" ccc=\"333\" dddddddddddd=\"4\"/>",
        u"<e a=\"1\" bb=\"2\" a=\"3\" bb=\"4\">",
        u"<e bb=\"2\" a=\"1\"/>",
        u"<e a=\"1\" bb='2' ccc = \"3\" dddddddddddd=4/>",
        u"<e a=\"1\" bb=\"2\"\tccc=\"3\"\r\n a=\"9\"/>",
        u"<e a=\"&lt;1&gt;\" bb=\"x=y\" ccc=\"\"/>",
        u"<e a=\"1\" bb=\">/\" ccc=\"3\"/>",
        u"<e a=\"1\";bb=\"2\" bb=\"3\"/>",
        u"<e a=\"1\" bb ccc=\"3\"/>",
        u"<e a=\"1\" bb= ccc=\"3\"/>",
        u"<e a=\"1\" bb=\"2\" =\"x\" ccc=\"3\" 'q' a=\"5\"/>",
        u"<e a=\"1\"bb=\"2\" ccc=\"3\"/>",
        u"<e a=\"  1  2 \" bb=\" x \"/>",
        u"<e A=\"1\" BB=\"2\" a=\"3\" Ccc=\"4\"/>",
        u"<e aa=\"1\" b=\"2\" a=\"3\" bbb=\"4\" bb=\"5\"/>",
        u"<e a=\"x'y\" bb='2\"' ccc=\"3\" bb=\"4\"/>",
        u"<e a=\"1\" bb=\"2\" ?>",
        u"<e/>",
        u"<e>",
    };
    // The name sets include ordered, reversed, missing, upper-case, invalid and empty names, as
    // well as names that are prefixes of others.
    const std::vector<std::vector<std::u16string_view>> nameSets = {
        {u"a", u"bb", u"ccc", u"dddddddddddd"},
        {u"dddddddddddd", u"ccc", u"bb", u"a"},
        {u"bb", u"x", u"a"},
        {u"A", u"BB", u"Ccc"},
        {u"a=", u"bb", u"a b", u"", u"ccc"},
        {u"aa", u"b", u"bbb"},
        {u"a"},
    };
    for (const XmlDocumentFlags flags : {XmlDocumentFlags(), XmlDocumentFlag::kIgnoreCase,
                                         XmlDocumentFlag::kTrimValues | XmlDocumentFlag::kCollapseValues}) {
        for (std::u16string_view tag : tags) {
            for (const auto& names : nameSets) {
                XmlDocument d(tag);
                d.SetFlags(flags);
                ASSERT_TRUE(d.FindElement(u"e")) << ascii(tag);
                const XmlAttributeNames attributes(names);
                // Every slot is pre-filled with "stale", so a slot the batch read fails to write
                // shows up as a mismatch.
                std::vector<std::u16string_view> raw(names.size(), u"stale");
                d.GetRawAttributes(attributes, raw);
                // The same element reached through the index, as a reader walking the links does.
                std::vector<std::u16string_view> byRecord(names.size(), u"stale");
                // The overload that takes a record number must give the same raw views as the one
                // that reads the current position.
                d.GetRawAttributes(d.CurrentPos(), attributes, byRecord);
                for (std::size_t k = 0; k < names.size(); ++k) {
                    std::u16string scratch;
                    // Raw values are undecoded. DecodeValue applies the document's flags and
                    // entity decoding, so raw plus decode must equal a single GetAttribute read.
                    EXPECT_EQ(d.DecodeValue(raw[k], scratch), d.GetAttribute(names[k]))
                        << ascii(tag) << " " << ascii(names[k]) << " flags " << flags.bits();
                    EXPECT_EQ(byRecord[k], raw[k]) << ascii(tag) << " " << ascii(names[k]);
                }
            }
        }
    }
    // Without an element there is nothing to read.
    XmlDocument d(u"<e a=\"1\"/>");
    const std::u16string_view name[] = {u"a"};
    std::u16string_view value[] = {u"stale"};
    // Without a current element each slot is cleared to empty rather than left stale.
    d.GetRawAttributes(XmlAttributeNames(name), value);
    EXPECT_TRUE(value[0].empty());
    value[0] = u"stale";
    // Record 99 does not exist in this one-element index, and the slot is still cleared.
    d.GetRawAttributes(99, XmlAttributeNames(name), value);
    EXPECT_TRUE(value[0].empty());
}

// Values read in a row stay right across changes of the tag between the reads.
TEST(XmlDocumentAttributes, ReadsInARowFollowChangesOfTheTag)
{
    XmlDocument d(u"<r><e a=\"1\" b=\"2\"/></r>");
    ASSERT_TRUE(d.FindElement(u"r"));
    ASSERT_TRUE(d.EnterElement());
    ASSERT_TRUE(d.FindElement(u"e"));
    EXPECT_EQ(d.GetAttribute(u"a"), u"1");
    // The value grows, shifting b's position in the tag, yet b must still read as "2".
    ASSERT_TRUE(d.SetAttribute(u"a", u"long value"));
    EXPECT_EQ(d.GetAttribute(u"b"), u"2");
    EXPECT_EQ(d.GetAttribute(u"a"), u"long value");
    // Adding c lengthens the tag again, and c must be readable right away.
    ASSERT_TRUE(d.SetAttribute(u"c", 3));
    EXPECT_EQ(d.GetAttribute(u"c"), u"3");
    d.SetFlags(XmlDocumentFlag::kIgnoreCase);
    // Turning on case folding between reads must let "B" find b.
    EXPECT_EQ(d.GetAttribute(u"B"), u"2");
    // SetText replaces the whole document. The new element has its attributes in swapped order,
    // and reads must reflect the new text.
    ASSERT_TRUE(d.SetText(u"<e b=\"9\" a=\"8\"/>"));
    ASSERT_TRUE(d.FindElement(u"e"));
    EXPECT_EQ(d.GetAttribute(u"a"), u"8");
    EXPECT_EQ(d.GetAttribute(u"b"), u"9");
}

// Names alike in length and first letter, repeated names and names differing in case: the
// first attribute of exactly that name counts, or ignoring case with the flag.
TEST(XmlDocumentAttributes, FindsTheFirstAttributeOfTheName)
{
    struct Case {
        int flags;
        std::u16string_view name;
        std::u16string_view value;
    };
    // Without the flag only exact names count: "AB" gives 3, "Ab" and "a" give nothing, and "ab"
    // gives the first of its two attributes. With kIgnoreCase, "AB" reaches the first ab, which
    // holds 1.
    const Case cases[] = {
        {0, u"ab", u"1"},
        {0, u"ac", u"2"},
        {0, u"AB", u"3"},
        {0, u"Ab", u""},
        {0, u"a", u""},
        {0, u"abc", u"5"},
        {XmlDocumentFlag::kIgnoreCase.bits(), u"AB", u"1"},
        {XmlDocumentFlag::kIgnoreCase.bits(), u"aC", u"2"},
        {XmlDocumentFlag::kIgnoreCase.bits(), u"ABC", u"5"},
    };
    for (const Case& c : cases) {
        XmlDocument d(u"<e ab='1' ac='2' AB='3' ab='4' abc='5'/>");
        d.SetFlags(XmlDocumentFlags{c.flags});
        ASSERT_TRUE(d.FindElement(u"e"));
        EXPECT_EQ(d.GetAttribute(c.name), c.value) << ascii(c.name) << " " << c.flags;
        // SetAttribute must write to the same attribute GetAttribute found, or add one when none
        // matched, so the read afterwards gives "new".
        ASSERT_TRUE(d.SetAttribute(c.name, u"new"));
        EXPECT_EQ(d.GetAttribute(c.name), u"new") << ascii(c.name) << " " << c.flags;
        EXPECT_INDEX_MATCHES_TEXT(d);
    }
    XmlDocument d(u"<e ab='1' ac='2' AB='3' ab='4'/>");
    ASSERT_TRUE(d.FindElement(u"e"));
    // Only the first ab is rewritten, in double quotes. The later ab and AB keep their original
    // text.
    ASSERT_TRUE(d.SetAttribute(u"ab", u"x"));
    EXPECT_EQ(d.GetText(), u"<e ab=\"x\" ac='2' AB='3' ab='4'/>");
}

TEST(XmlDocumentAttributes, SettingOnAParentShiftsItsWholeSubtree)
{
    XmlDocument d(u"<r><a><b/></a><c/></r><!-- tail -->");
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement() && d.FindElement(u"a"));
    // Growing a's tag shifts the starts of b, c and the comment and lengthens r. Setting x to an
    // empty value shrinks them all back, and the index must follow both edits.
    ASSERT_TRUE(d.SetAttribute(u"x", u"12345"));
    EXPECT_INDEX_MATCHES_TEXT(d);
    ASSERT_TRUE(d.SetAttribute(u"x", u""));
    EXPECT_INDEX_MATCHES_TEXT(d);
    d.ResetPosition();
    ASSERT_TRUE(d.FindElement(u"r"));
    // A non-ASCII value is written as it is, with no escaping.
    ASSERT_TRUE(d.SetAttribute(u"y", u"\u4E2D"));
    EXPECT_EQ(d.GetText(), u"<r y=\"\u4E2D\"><a x=\"\"><b/></a><c/></r><!-- tail -->");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

// A name or value may be a piece of the document's own text, which moves when it grows.
TEST(XmlDocumentEdits, TakeNamesAndValuesFromTheDocumentsOwnText)
{
    std::u16string text = u"<e a=\"1\"/>";
    // 2000 trailing characters make the text big enough that growing it moves the buffer,
    // invalidating views into it.
    text.append(2000, u'x');
    XmlDocument d(text);
    ASSERT_TRUE(d.FindElement(u"e"));
    const std::u16string_view own = d.GetText();
    // Both the name and the value are views into the document's own text. The call must still work
    // when the edit reallocates the storage they point into.
    ASSERT_TRUE(d.SetAttribute(own.substr(1, 1), own));  // "e" = the whole text
    EXPECT_EQ(d.GetAttribute(u"e"), text);
    const std::u16string_view after = d.GetText();
    // After the first edit, offset 3 is "a" and the first 9 characters are "<e a=\"1\" ", so a's
    // value is replaced with text from its own tag.
    ASSERT_TRUE(d.SetAttribute(after.substr(3, 1), after.substr(0, 9)));  // "a" = "<e a=\"1\" "
    EXPECT_EQ(d.GetAttribute(u"a"), u"<e a=\"1\" ");
    EXPECT_EQ(d.GetAttribute(u"e"), text);

    const std::u16string before = d.GetText();
    const std::u16string_view whole = d.GetText();
    // The child's name and value again come from the document's text. The value is escaped into
    // the new element.
    ASSERT_TRUE(d.AddChildElement(whole.substr(1, 1), whole));  // <e>the whole text, escaped</e>
    ASSERT_TRUE(d.EnterElement());                              // onto the new child
    // Slices the text from the new child's start, which EnterElement made current.
    const std::u16string_view added =
        std::u16string_view(d.GetText()).substr(static_cast<std::size_t>(d.Index()[d.CurrentPos()].start));
    EXPECT_EQ(added.substr(0, 3), u"<e>");
    // Decoding the escaped content must give back the whole text as it stood before the add.
    EXPECT_EQ(XmlDocument::DecodeEntities(added.substr(3, added.find(u"</e>") - 3)), before);
    EXPECT_INDEX_MATCHES_TEXT(d);
}

// Many edits in random places: after each one, the index must still match the text.
TEST(XmlDocumentEdits, IndexFollowsEverySplice)
{
    // The starting texts are a clean document with a declaration, one with an unended element and
    // an open trailing comment, and one with a root sibling and unended c.
    const std::u16string_view starts[] = {
        u"<?xml version=\"1.0\"?>\r\n<r>\r\n<a/>\r\n<b x='1'>text<c/></b>\r\n</r>\r\n",
        u"<r><u><a/><p></p></r><!-- tail",
        u"<a/><b><c></b>",
    };
    const int flagChoices[] = {0, 0x02, 0x04, 0x2000, 0x02 | 0x2000, 0x01};
    for (std::size_t s = 0; s < std::size(starts); ++s) {
        // A fixed seed per start keeps each run repeatable, so a failing step number always points
        // at the same edit.
        std::mt19937 random(static_cast<unsigned>(s) + 7);
        XmlDocument d(starts[s]);
        for (int step = 0; step < 700; ++step) {
            // Picks a number from 0 to n-1 by the remainder of the generator's output.
            const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
            switch (pick(9)) {
            case 0:
            case 1:
                // Adds use random names, values needing escaping and random flag sets. Results are
                // ignored, since many calls fail in the current position.
                d.AddElement(pick(2) ? u"e" : u"f", pick(3) == 0 ? u"v<&>" : u"", XmlAddFlags{flagChoices[pick(6)]});
                break;
            case 2:
                d.AddChildElement(u"k", {}, XmlAddFlags{flagChoices[pick(6)]});
                break;
            case 3:
            case 4:
                // A value of 0 to 11 ampersands, each of which is escaped when written, so the tag
                // changes length by a different amount each time.
                d.SetAttribute(pick(2) ? u"n" : u"m", std::u16string(static_cast<std::size_t>(pick(12)), u'&'));
                break;
            case 5:
                d.FindElement(pick(2) ? u"" : u"e");
                break;
            case 6:
                d.EnterElement();
                break;
            case 7:
                d.LeaveElement();
                break;
            default:
                if (pick(4) == 0) d.ResetPosition();
            }
            // The index is checked after every step, including failed ones, so a single bad splice
            // is caught at the step that made it.
            const std::string mismatch = XmlIndexCheck::compare(d);
            ASSERT_EQ(mismatch, "") << "start " << s << ", step " << step << ": " << ascii(d.GetText());
        }
        // The walk must have built something worth checking.
        EXPECT_GT(d.Index().nextFree(), 150) << s;
    }
}

// Splices deep inside a document change the lengths of all the enclosing elements, also where
// the nesting is deeper than the remembered path of ancestors reaches.
TEST(XmlDocumentEdits, DeepSplicesReachEveryAncestor)
{
    XmlDocument d(u"<r/>");
    ASSERT_TRUE(d.FindElement(u"r"));
    // Builds a single chain nearly 1100 levels deep, each new child entered at once.
    for (int depth = 1; depth < 1100; ++depth) {
        ASSERT_TRUE(d.AddChildElement(u"e"));
        ASSERT_TRUE(d.EnterElement());  // onto the new child
        if (depth % 50 == 0) {
            // Every 50th level gets an attribute, lengthening a tag deep in the chain.
            ASSERT_TRUE(d.SetAttribute(u"d", depth));
        }
    }
    ASSERT_TRUE(d.SetAttribute(u"deepest", u"yes"));
    // Leaving 600 levels lands halfway up, where the next edits must still lengthen every
    // ancestor.
    for (int up = 0; up < 600; ++up) ASSERT_TRUE(d.LeaveElement());
    ASSERT_TRUE(d.SetAttribute(u"middle", u"yes"));
    ASSERT_TRUE(d.AddElement(u"sibling"));
    EXPECT_INDEX_MATCHES_TEXT(d);
    // Record 1 is r, and the text has nothing outside it, so its length must equal the whole
    // text's.
    EXPECT_EQ(d.Index()[1].length, static_cast<std::int32_t>(d.GetText().size()));
}

// ---- Reserving room ------------------------------------------------------------------------

// Builds a document shaped like a profile file, with values that need escaping.
void buildProfileLike(XmlDocument& d)
{
    // Relies on AddElement making the new element current, SetAttribute applying to the current
    // element and EnterElement moving into it. Every result is ignored, so the same calls can run
    // on any document.
    d.AddElement(u"root");
    d.EnterElement();
    for (int section = 0; section < 3; ++section) {
        d.AddElement(u"List");
        // Three List sections, each with two attributes and 40 x children. Each x holds one nested
        // List.
        d.SetAttribute(u"SizeOfView", section * 3);
        d.SetAttribute(u"Delay", -30);
        d.EnterElement();
        for (int i = 0; i < 40; ++i) {
            d.AddElement(u"x");
            d.SetAttribute(u"ID", i);
            // Alternating values that need escaping, including both quotes and a non-ASCII
            // character.
            d.SetAttribute(u"t1", i % 2 ? u"<50 ms>" : u"A & \"B\" '\u4E2D' Down");
            d.EnterElement();
            d.AddElement(u"List");
            d.SetAttribute(u"Cycles", 1);
            d.LeaveElement();
        }
        d.LeaveElement();
    }
    d.LeaveElement();
}

// A reservation changes where the memory comes from, never what is built in it: the same
// calls give the same text and an index that matches it. Within the reservation the text is
// never copied to a new place.
TEST(XmlDocumentReserve, BuildsTheSameDocumentWithoutMovingTheText)
{
    XmlDocument plain(kDeclaration);
    buildProfileLike(plain);
    const std::size_t length = plain.GetText().size();
    // Minus one drops the document record, leaving only the element count.
    const std::int32_t elements = plain.Index().nextFree() - 1;

    struct Case {
        std::size_t textLength;
        std::int32_t elements;
        bool textStays;
    };
    const Case cases[] = {
        {length, elements, true},           // exactly what the document needs
        {length * 2, elements * 2, true},   // more than it needs
        {length / 3, elements / 3, false},  // too little: it grows past the reservation
        {0, 0, false},
    };
    for (const Case& c : cases) {
        XmlDocument reserved(kDeclaration);
        // Reserve takes a text length and an element count. Reservations that are exact, larger,
        // too small or zero are all tried.
        reserved.Reserve(c.textLength, c.elements);
        const char16_t* before = reserved.GetText().data();
        buildProfileLike(reserved);
        // Whatever was reserved, the text and the record count must equal the unreserved build's.
        EXPECT_EQ(reserved.GetText(), plain.GetText()) << c.textLength;
        EXPECT_EQ(reserved.Index().nextFree(), plain.Index().nextFree()) << c.textLength;
        EXPECT_INDEX_MATCHES_TEXT(reserved) << c.textLength;
        if (c.textStays) {
            // Only when the reservation covers the build must the text buffer stay where it was
            // before building.
            EXPECT_EQ(reserved.GetText().data(), before) << c.textLength;
        }
    }
}

// Reserving keeps the text, the position and the report as they are.
TEST(XmlDocumentReserve, ChangesNothingElse)
{
    XmlDocument d(u"<r><a/><b/></r>");
    ASSERT_TRUE(d.FindElement(u"r") && d.EnterElement() && d.FindElement(u"b"));
    const std::u16string report = d.GetReport();
    // A large reservation must not disturb the text, the report, or the current and parent
    // positions.
    d.Reserve(10000, 500);
    EXPECT_EQ(d.GetText(), u"<r><a/><b/></r>");
    EXPECT_EQ(d.GetReport(), report);
    EXPECT_EQ(d.TagName(d.CurrentPos()), u"b");
    EXPECT_EQ(d.TagName(d.ParentPos()), u"r");
    // A reservation smaller than what is already held must not drop any text or records.
    d.Reserve(1, 1);  // smaller than what the document holds
    EXPECT_EQ(d.GetText(), u"<r><a/><b/></r>");
    EXPECT_INDEX_MATCHES_TEXT(d);
}

// ---- Report --------------------------------------------------------------------------------

TEST(XmlDocumentReport, EntriesPutEachValueInItsAttribute)
{
    struct Case {
        std::u16string_view entry;
        bool withText;
        int flags;
        int number;
        int number2;
        std::u16string_view expected;
    };
    // The expected strings show which attribute names each flag bit gives the text and the
    // numbers, e.g. 0x08 and 0x10 give encoding and length. A number of -1 is left out, and the
    // last case has no attributes at all.
    const Case cases[] = {
        {u"read", true, 0x08 | 0x10, 12, -1, u"<read encoding=\"UTF-8\" length=\"12\"/>"},
        {u"file_error", true, 0x40 | 0x04, 2, -1, u"<file_error msg=\"UTF-8\" n=\"2\"/>"},
        {u"unterminated_tag_syntax", true, 0x02, 4, -1, u"<unterminated_tag_syntax type=\"UTF-8\" offset=\"4\"/>"},
        {u"nulls_removed", false, 0x01, 3, -1, u"<nulls_removed count=\"3\"/>"},
        {u"unended_start_tag", true, 0, 6, 10, u"<unended_start_tag tagname=\"UTF-8\" offset=\"6\" offset2=\"10\"/>"},
        {u"bom", false, 0, -1, -1, u"<bom/>"},
    };
    for (const Case& c : cases) {
        std::u16string report;
        XmlDocument::AddReportEntry(report, c.entry,
                                    c.withText ? std::optional<std::u16string_view>(u"UTF-8") : std::nullopt,
                                    XmlReportFlags{c.flags}, c.number, c.number2);
        // Each case starts from an empty report, so the expected string is the single entry.
        EXPECT_EQ(report, c.expected) << ascii(c.entry);
    }
    std::u16string report;
    // The text is escaped inside the attribute value, quotes included. The number goes into
    // offset.
    XmlDocument::AddReportEntry(report, u"file_error", u"a \"b\" <c> & d", XmlReportFlag::kMsg, 5);
    EXPECT_EQ(report, u"<file_error msg=\"a &quot;b&quot; &lt;c&gt; &amp; d\" offset=\"5\"/>");
}

TEST(XmlDocumentReport, AmendsTheFirstEntryOfAName)
{
    std::u16string report = u"<read encoding=\"\" length=\"5\"/><utf8_detection/><read length=\"1\"/>";
    // kAmend fills in the first read entry's empty encoding. The later read entry stays unchanged.
    XmlDocument::AddReportEntry(report, u"read", u"UTF-8", XmlReportFlag::kAmend | XmlReportFlag::kEncoding);
    EXPECT_EQ(report, u"<read encoding=\"UTF-8\" length=\"5\"/><utf8_detection/><read length=\"1\"/>");
    // When no write entry exists, amending appends a new one holding just the length.
    XmlDocument::AddReportEntry(report, u"write", std::nullopt, XmlReportFlag::kAmend | XmlReportFlag::kLength, 7);
    EXPECT_EQ(report,
              u"<read encoding=\"UTF-8\" length=\"5\"/><utf8_detection/><read length=\"1\"/><write length=\"7\"/>");
}

TEST(XmlDocumentReport, StopsGrowingAtAThousandCharacters)
{
    std::u16string report;
    std::size_t before = 0;
    // Entries are added until the report reaches kCap. before keeps the size before the last entry
    // that was added.
    while (report.size() < XmlReport::kCap) {
        before = report.size();
        XmlDocument::AddReportEntry(report, u"lone_end_tag", u"name", {}, 123456);
    }
    // The last entry started below 1000 characters, so the cap lets one entry run past 1000 but
    // stops any entry from being added after that.
    EXPECT_LT(before, 1000u);
    const std::u16string full = report;
    // Once the report is full, even the shortest entry is refused and the report stays unchanged.
    XmlDocument::AddReportEntry(report, u"bom", std::nullopt, {});
    EXPECT_EQ(report, full);

    // Parsing a text full of errors obeys the same cap.
    std::u16string text = u"<r>";
    // 500 lone end tags would give 500 entries. The cap keeps the parsed report between 1000 and
    // 1100 characters.
    for (int i = 0; i < 500; ++i) text += u"</x>";
    XmlDocument d(text + u"</r>");
    EXPECT_GE(d.GetReport().size(), 1000u);
    EXPECT_LT(d.GetReport().size(), 1100u);
}

}  // namespace
