// The file form of an ActionList: ActionListXml, ActionListReader and the reader's limits.
#include "actionlist/ActionList.h"
#include "profilefile/ActionListReader.h"
#include "profilefile/ActionListXml.h"
#include "tests/profilefile/ProfileFileTestSupport.h"
#include "xml/XmlAppendWriter.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <functional>

namespace {

using ProfileFileTest::kDeclaration;
using ProfileFileTest::sameList;
using ProfileFileTest::utf8;

// The child a line gets when its own list is a new ActionList. It shows the attribute order
// writeToXml uses and the CRLF that ends every written line.
constexpr std::u16string_view kEmptyChild =
    u"<List SizeOfView=\"9\" ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"1\" IsAutoInterval=\"0\" Delay=\"30\" "
    u"PlayMode=\"0\"/>\r\n";

// Cycles 3, Delay 250, PlayMode 2, a set IsAutoInterval and a nonzero ViewStartAt and CursorPos
// all differ from the empty child above, so a dropped field shows. The third line holds &, quotes,
// an apostrophe and a non-ASCII character, to test escaping and encoding.
ActionList macroWithEveryField()
{
    ActionList list;
    list.SizeOfView = 9;
    for (const char16_t* line : {u"A Down", u"<50 ms>", u"Tom & \"Jerry's\" 宏"})
        list.setOrAppend(ActionList::kAppendRow, line);
    list.ViewStartAt = 2;
    list.CursorPos = 1;
    list.Cycles = 3;
    list.IsAutoInterval = true;
    list.Delay = 250;
    list.PlayMode = 2;
    return list;
}

// Reads the first List of a document made from text.
ActionList readList(std::u16string_view text, ActionList list = ActionList())
{
    // `list` is taken by value, so a caller can pass a pre-filled list and check what reading
    // keeps, clears or sets.
    XmlDocument document;
    document.SetText(text);
    // EXPECT reports a failed read but still returns the list for the caller's own checks.
    EXPECT_TRUE(ActionListXml::readFromXml(list, document));
    return list;
}

TEST(ActionListXml, WritesTheListAndEveryLineWithItsChild)
{
    XmlDocument document;
    document.SetText(kDeclaration);
    EXPECT_TRUE(ActionListXml::writeToXml(macroWithEveryField(), document));

    // Each line becomes an x element whose ID is its index and whose t1 is its escaped text (&lt;
    // &gt; &amp; &quot; &apos;), with its child list inside.
    const std::u16string expected = std::u16string(kDeclaration) +
                                    u"<List SizeOfView=\"9\" ViewStartAt=\"2\" CursorPos=\"1\" Cycles=\"3\" "
                                    u"IsAutoInterval=\"1\" Delay=\"250\" PlayMode=\"2\">\r\n" +
                                    u"<x ID=\"0\" t1=\"A Down\">\r\n" + std::u16string(kEmptyChild) + u"</x>\r\n" +
                                    u"<x ID=\"1\" t1=\"&lt;50 ms&gt;\">\r\n" + std::u16string(kEmptyChild) +
                                    u"</x>\r\n" + u"<x ID=\"2\" t1=\"Tom &amp; &quot;Jerry&apos;s&quot; 宏\">\r\n" +
                                    std::u16string(kEmptyChild) + u"</x>\r\n" + u"</List>\r\n";
    // Both sides are compared as UTF-8, so gtest shows a mismatch as text.
    EXPECT_EQ(utf8(document.GetText()), utf8(expected));
}

TEST(ActionListXml, AppendingWritesWhatWriteToXmlWrites)
{
    // A collection: entries whose children hold lines of their own, with odd fields.
    ActionList collection;
    collection.SizeOfView = 6;
    collection.setOrAppend(ActionList::kAppendRow, u"entry & <one>");
    collection.storeChild(collection.CursorPos, macroWithEveryField());
    collection.setOrAppend(ActionList::kAppendRow, u"");
    collection.Delay = -7;
    // A negative Delay and INT_MIN check that signed values survive the writer unchanged across
    // the int range.
    collection.Cycles = INT_MIN;

    XmlDocument stepped;
    stepped.SetText(kDeclaration);
    ActionListXml::writeToXml(collection, stepped);
    XmlDocument appended;
    {
        // The document's text is read only after the writer has been destroyed at the end of this
        // block.
        XmlAppendWriter writer(appended, kDeclaration);
        ActionListXml::append(collection, writer);
    }
    EXPECT_EQ(utf8(appended.GetText()), utf8(stepped.GetText()));
    // The appended text must also read back into the same collection, not only match the stepped
    // text.
    EXPECT_TRUE(sameList(readList(appended.GetText()), collection));
}

TEST(ActionListXml, RoundTripKeepsEveryFieldOfEveryLevel)
{
    ActionList collection;
    collection.SizeOfView = 9;
    collection.setOrAppend(ActionList::kAppendRow, u"first & <best>");
    collection.setOrAppend(ActionList::kAppendRow, u"");
    collection.storeChild(0, macroWithEveryField());
    collection.selectIndex(0);
    collection.Delay = -7;  // the list form carries whatever the fields hold

    XmlDocument written;
    written.SetText(kDeclaration);
    ActionListXml::writeToXml(collection, written);

    // `read` starts with another SizeOfView and a stale line, so sameList shows that reading
    // replaces both rather than adding to them.
    ActionList read;
    read.SizeOfView = 123;
    read.setOrAppend(ActionList::kAppendRow, u"stale");
    XmlDocument document;
    document.SetText(written.GetText());
    ActionListReader(document).read(read);
    EXPECT_TRUE(sameList(read, collection));
}

TEST(ActionListXml, ReadsGapsRepeatsAndMissingAttributes)
{
    struct Case {
        const char* name;
        std::u16string_view text;
        std::function<void(const ActionList&)> check;
    };
    // The loop below fills each start list with SizeOfView 77, one stale line and Cycles 9, and
    // the checks compare against those values.
    const Case cases[] = {
        {"no List element: cleared, view size kept", u"<Other SizeOfView=\"4\"/>",
         [](const ActionList& l) {
             // With no List element, everything is reset to a new list's values (Cycles 1, Delay
             // 30, no lines) except SizeOfView, which stays 77.
             EXPECT_EQ(l.SizeOfView, 77);
             EXPECT_TRUE(l.lines.empty());
             EXPECT_EQ(l.Cycles, 1);
             EXPECT_EQ(l.Delay, 30);
         }},
        {"missing attributes read as 0, not as the defaults", u"<List/>",
         [](const ActionList& l) {
             // A List with no attributes sets each field to 0, even though a new list holds Cycles
             // 1 and Delay 30.
             EXPECT_EQ(l.SizeOfView, 0);
             EXPECT_EQ(l.Cycles, 0);
             EXPECT_EQ(l.Delay, 0);
             EXPECT_FALSE(l.IsAutoInterval);
         }},
        {"IsAutoInterval other than 0 is true", u"<List IsAutoInterval=\"5\"/>",
         [](const ActionList& l) { EXPECT_TRUE(l.IsAutoInterval); }},
        {"numbers with blanks, sign and trailing text", u"<List Delay=\" -12ms\" Cycles=\"+4\" PlayMode=\"x\"/>",
         [](const ActionList& l) {
             // " -12ms" gives -12: the leading blank is skipped, the sign is taken and the
             // trailing text ignored. "+4" gives 4 and "x" gives 0.
             EXPECT_EQ(l.Delay, -12);
             EXPECT_EQ(l.Cycles, 4);
             EXPECT_EQ(l.PlayMode, 0);
         }},
        {"a gap in the IDs leaves an empty line with a new child",
         u"<List SizeOfView=\"9\"><x ID=\"0\" t1=\"A\"><List SizeOfView=\"9\"/></x><x ID=\"2\" "
         u"t1=\"C\"><List/></x></List>",
         [](const ActionList& l) {
             // IDs 0 and 2 make three lines; the missing ID 1 becomes empty text with a new
             // ActionList as its child.
             ASSERT_EQ(l.lines, (std::vector<std::u16string>{u"A", u"", u"C"}));
             ASSERT_EQ(l.children.size(), 3u);
             EXPECT_TRUE(sameList(l.children[1], ActionList()));
             EXPECT_EQ(l.children[0].SizeOfView, 9);
         }},
        {"any order, a repeated ID overwrites",
         u"<List><x ID=\"1\" t1=\"B\"/><x ID=\"0\" t1=\"A\"/><x ID=\"1\" t1=\"b\"><List Cycles=\"5\"/></x></List>",
         [](const ActionList& l) {
             // x elements apply in document order: the second ID 1 replaces "B" with "b" and
             // brings its child with Cycles 5.
             EXPECT_EQ(l.lines, (std::vector<std::u16string>{u"A", u"b"}));
             EXPECT_EQ(l.children[1].Cycles, 5);
         }},
        {"an x without List gets a cleared child; without ID it is line 0", u"<List><x t1=\"only\"/></List>",
         [](const ActionList& l) {
             EXPECT_EQ(l.lines, std::vector<std::u16string>{u"only"});
             EXPECT_TRUE(sameList(l.children[0], ActionList()));
         }},
        {"other elements are passed over",
         u"<List Delay=\"9\"><!-- c --><y ID=\"0\" t1=\"no\"/><x ID=\"0\" t1=\"yes\"/>text</List>",
         [](const ActionList& l) {
             // The comment, the y element (even with ID 0) and the loose text add nothing; only
             // the x element and the List's own Delay count.
             EXPECT_EQ(l.lines, std::vector<std::u16string>{u"yes"});
             EXPECT_EQ(l.Delay, 9);
         }},
        {"references in t1 are decoded", u"<List><x ID=\"0\" t1=\"&lt;50 ms&gt; &amp; &#x41;&quot;\"/></List>",
         [](const ActionList& l) { EXPECT_EQ(l.lines, std::vector<std::u16string>{u"<50 ms> & A\""}); }},
    };
    // SCOPED_TRACE puts the case's name on every failure raised inside its check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionList start;
        start.SizeOfView = 77;
        start.setOrAppend(ActionList::kAppendRow, u"stale");
        start.Cycles = 9;
        c.check(readList(c.text, start));
    }
}

TEST(ActionListXml, AutoIntervalFiveIsWrittenBackAsOne)
{
    XmlDocument document;
    document.SetText(kDeclaration);
    // Any nonzero IsAutoInterval reads as true, and true is written as 1, so the value 5 does not
    // survive a round trip.
    ActionListXml::writeToXml(readList(u"<List IsAutoInterval=\"5\"/>"), document);
    EXPECT_NE(document.GetText().find(u" IsAutoInterval=\"1\" "), std::u16string::npos) << utf8(document.GetText());
}

TEST(ActionListReaderLimits, LineIdsOutsideTheBoundAreIgnored)
{
    struct Case {
        std::u16string_view id;
        std::size_t lines;
    };
    const Case cases[] = {
        {u"-1", 1},         {u"-2147483648", 1},          {u"65536", 1},
        {u"4294967296", 1}, {u"99999999999999999999", 1}, {u"65535", 65536},  // the highest line a list may have
    };
    for (const Case& c : cases) {
        const ActionList list = readList(u"<List><x ID=\"0\" t1=\"kept\"/><x ID=\"" + std::u16string(c.id) +
                                         u"\" t1=\"far\"><List Cycles=\"3\"/></x></List>");
        ASSERT_EQ(list.lines.size(), c.lines) << utf8(c.id);
        // Lines and children stay the same length whether the far ID is kept or dropped.
        ASSERT_EQ(list.children.size(), c.lines) << utf8(c.id);
        EXPECT_EQ(list.lines.front(), u"kept");
        if (c.lines > 1) {
            EXPECT_EQ(list.lines.back(), u"far");
            EXPECT_EQ(list.children.back().Cycles, 3);
        }
    }
}

TEST(ActionListReaderLimits, DeepNestingIsCutAtTheDepthLimit)
{
    // Far deeper than any stack would survive if every level were read.
    constexpr int kLevels = 100000;
    std::u16string text;
    text.reserve(kLevels * 36);
    for (int i = 0; i < kLevels; ++i) text += u"<List Cycles=\"2\"><x ID=\"0\" t1=\"n\">";
    for (int i = 0; i < kLevels; ++i) text += u"</x></List>";

    const ActionList list = readList(text);
    int depth = 0;
    const ActionList* level = &list;
    // Follows the first child down while it has a line, counting levels. The count must equal
    // kMaxDepth, and the level below the last one is a new ActionList.
    for (; !level->lines.empty(); level = &level->children.front()) {
        ++depth;
        EXPECT_EQ(level->Cycles, 2) << depth;
        EXPECT_EQ(level->lines.front(), u"n") << depth;
    }
    EXPECT_EQ(depth, ActionListReader::kMaxDepth);
    EXPECT_TRUE(sameList(*level, ActionList())) << "the deepest line keeps a new child";
}

TEST(ActionListReaderLimits, LinesOfOneLoadStopAtTheBudget)
{
    // Three lists that each ask for 40 lines, against a budget of 100: the third is skipped.
    std::u16string text = u"<List>";
    for (int entry = 0; entry < 3; ++entry)
        text += u"<x ID=\"" + ProfileFileTest::ascii16(std::to_string(entry)) +
                u"\"><List><x ID=\"39\" t1=\"z\"/></List></x>";
    text += u"</List>";

    XmlDocument document;
    document.SetText(text);
    ActionList list;
    // The budget is the reader's second argument. The outer list still gets its three lines; only
    // the third child's 40 lines are dropped.
    ActionListReader(document, 100).read(list);
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.children[0].lines.size(), 40u);
    EXPECT_EQ(list.children[1].lines.size(), 40u);
    EXPECT_TRUE(list.children[2].lines.empty()) << "40 more lines would pass the budget";
}

TEST(ActionListReaderLimits, LongTextsArePaidForFromTheSameBudget)
{
    // Six lines numbered in order against a budget of thirteen: room for the six is made at
    // once, which leaves room for seven more lines' worth. One-character texts live inside their
    // strings; texts of 100 characters take some 220 bytes each, so only three of them fit.
    struct Case {
        std::size_t textLength;
        std::size_t textsKept;
    };
    for (const Case& c : {Case{1, 6}, Case{100, 3}}) {
        const std::u16string text(c.textLength, u'k');
        std::u16string xml = u"<List>";
        for (int id = 0; id < 6; ++id)
            xml += u"<x ID=\"" + ProfileFileTest::ascii16(std::to_string(id)) + u"\" t1=\"" + text + u"\"/>";
        XmlDocument document;
        document.SetText(xml + u"</List>");
        ActionList list;
        ActionListReader reader(document, 13);
        reader.read(list);
        // Counts the lines that hold the full text; a line cut by the budget doesn't match.
        const auto kept = static_cast<std::size_t>(std::count(list.lines.begin(), list.lines.end(), text));
        EXPECT_EQ(kept, c.textsKept) << c.textLength;
        // budgetRanOut is false when all six texts fit and true when only three of the long ones
        // did.
        EXPECT_EQ(reader.budgetRanOut(), c.textsKept < 6) << c.textLength;
    }
}

TEST(ActionListReaderLimits, TheBudgetPaysForTheRoomAListGrowsBy)
{
    // Line 40 after line 39 doubles the list's room to 80 lines, while its 40 lines are still
    // held: past a budget of 100, though 41 lines are not.
    struct Case {
        std::size_t budget;
        std::size_t lines;
    };
    for (const Case& c : {Case{100, 40}, Case{120, 41}}) {
        XmlDocument document;
        document.SetText(u"<List><x ID=\"39\" t1=\"a\"/><x ID=\"40\" t1=\"b\"/></List>");
        ActionList list;
        ActionListReader reader(document, c.budget);
        reader.read(list);
        EXPECT_EQ(list.lines.size(), c.lines) << c.budget;
        EXPECT_EQ(reader.budgetRanOut(), c.lines == 40) << c.budget;
    }
}

}  // namespace
