/*
 * Unit tests for ActionList: a list of text lines, each paired with a child ActionList, seen
 * through a view of SizeOfView rows that starts at line ViewStartAt, with CursorPos a row counted
 * from that start. Helpers build lists whose child k is tagged "child line k", so a line and its
 * child that drift apart are caught. Parameterised tables pin down how appending, removing and
 * selecting move the view. Other tests cover deep copies even when a list is copied into itself,
 * lookup, joining, comparing play settings, and picking or adding an entry in a collection of
 * macros.
 */
#include "actionlist/ActionList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::u16string lineName(int i)
{
    // The digits and letters are ASCII, so widening each char to char16_t one by one gives the
    // same text.
    const std::string s = "line " + std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

// A list of n lines "line 0".."line n-1" whose child k holds the single line "child k", with
// the given view. Children make it visible when a line and its child get separated.
ActionList makeList(int n, int sizeOfView, int viewStartAt = 0, int cursorPos = 0)
{
    ActionList list;
    list.SizeOfView = sizeOfView;
    for (int i = 0; i < n; ++i) {
        list.lines.push_back(lineName(i));
        ActionList child;
        child.lines.push_back(u"child " + lineName(i));
        // The empty grandchild gives the child as many children as lines, one each.
        child.children.emplace_back();
        list.children.push_back(child);
    }
    list.ViewStartAt = viewStartAt;
    list.CursorPos = cursorPos;
    return list;
}

// Names the cases of a parameterised table after their name field.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    // gtest names each instance after this string, so the name fields in the tables hold only
    // letters and digits.
    return info.param.name;
}

// A child's first line must be "child " plus its own line. Children with no lines, the fresh ones
// that insertion and appending give, are skipped.
void expectAligned(const ActionList& list)
{
    ASSERT_EQ(list.lines.size(), list.children.size());
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        if (!list.children[i].lines.empty()) {
            EXPECT_EQ(list.children[i].lines[0], u"child " + list.lines[i]) << "index " << i;
        }
    }
}

// Every field but SizeOfView, compared with the values a new list starts with. Clearing and fresh
// children must both match these.
void expectDefaultsBesideView(const ActionList& list)
{
    EXPECT_EQ(list.ViewStartAt, 0);
    EXPECT_EQ(list.CursorPos, 0);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_TRUE(list.children.empty());
    EXPECT_EQ(list.Cycles, 1);
    EXPECT_FALSE(list.IsAutoInterval);
    EXPECT_EQ(list.Delay, 30);
    EXPECT_EQ(list.PlayMode, 0);
}

TEST(ActionListBasics, ConstructionGivesEmptyListWithDefaults)
{
    const ActionList list;
    EXPECT_EQ(list.SizeOfView, 0);
    expectDefaultsBesideView(list);
}

TEST(ActionListBasics, ClearKeepsViewSizeAndResetsEverythingElse)
{
    ActionList list = makeList(12, 9, 3, 4);
    list.Cycles = 7;
    list.IsAutoInterval = true;
    list.Delay = 500;
    list.PlayMode = 2;
    list.clear();
    EXPECT_EQ(list.SizeOfView, 9);
    expectDefaultsBesideView(list);
}

TEST(ActionListBasics, TextAtAndChildAtAddressRowsFromTheViewStart)
{
    const ActionList list = makeList(5, 9, 2, 0);
    EXPECT_EQ(list.textAt(0), u"line 2");
    EXPECT_EQ(list.textAt(2), u"line 4");
    EXPECT_EQ(list.textAt(-2), u"line 0");
    EXPECT_EQ(list.childAt(1).lines, std::vector<std::u16string>{u"child line 3"});
}

TEST(ActionListBasics, RowsBeyondTheEndGiveEmptyTextAndAFreshChild)
{
    ActionList list = makeList(3, 6, 1, 0);
    // With view start 1, these rows reach indexes 3, 4 and -1, and kAppendRow in both signs, all
    // outside the three lines.
    for (int row : {2, 3, -2, ActionList::kAppendRow, -ActionList::kAppendRow}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.textAt(row), u"");
        const ActionList child = list.childAt(row);
        // A child for a missing row still inherits the parent's view size of 6.
        EXPECT_EQ(child.SizeOfView, 6);
        expectDefaultsBesideView(child);
    }
    // A view from a file may point anywhere; the row arithmetic must not overflow.
    list.ViewStartAt = 2147483000;
    EXPECT_EQ(list.textAt(ActionList::kAppendRow), u"");
}

TEST(ActionListBasics, ChildAtAndStoreChildCopyDeeply)
{
    ActionList list = makeList(2, 9);
    ActionList child = list.childAt(0);
    // Changing the returned child must leave the stored one alone, so childAt gives a copy.
    child.lines[0] = u"changed";
    EXPECT_EQ(list.children[0].lines[0], u"child line 0");

    // View start 0, so row 1 is index 1. Only the child is replaced, and later changes to `child`
    // must not reach the stored copy.
    list.storeChild(1, child);
    child.lines[0] = u"changed again";
    EXPECT_EQ(list.children[1].lines[0], u"changed");
    EXPECT_EQ(list.lines[1], u"line 1");  // the line itself stays
}

TEST(ActionListBasics, StoreChildBeyondTheEndChangesNothing)
{
    ActionList list = makeList(2, 9);
    const ActionList before = list;
    // With view start 0, row 2 is just past the two lines and row -1 is just before them. Neither
    // may add or replace anything.
    list.storeChild(2, makeList(1, 6));
    list.storeChild(-1, makeList(1, 6));
    EXPECT_EQ(list.lines, before.lines);
    ASSERT_EQ(list.children.size(), 2u);
    EXPECT_EQ(list.children[0].lines, before.children[0].lines);
    EXPECT_EQ(list.children[1].lines, before.children[1].lines);
}

TEST(ActionListBasics, StoreChildAcceptsTheListItselfAsSource)
{
    ActionList list = makeList(2, 9);
    // The source is the target's own contents. The stored child must hold the list as it was
    // before storing: both lines and the old child 0.
    list.storeChild(0, list);
    ASSERT_EQ(list.children[0].lines.size(), 2u);
    EXPECT_EQ(list.children[0].lines[1], u"line 1");
    EXPECT_EQ(list.children[0].children[0].lines[0], u"child line 0");
}

TEST(ActionListCopy, AssignFromCopiesEverythingDeeply)
{
    ActionList source = makeList(4, 6, 1, 2);
    source.Cycles = 9;
    source.IsAutoInterval = true;
    source.Delay = 75;
    source.PlayMode = 1;
    ActionList target = makeList(7, 9, 5, 1);
    // Every field comes from the source, the view included. The target's seven lines and its view
    // 5/1 must not survive.
    target.assignFrom(source);

    EXPECT_EQ(target.SizeOfView, 6);
    EXPECT_EQ(target.ViewStartAt, 1);
    EXPECT_EQ(target.CursorPos, 2);
    EXPECT_EQ(target.Cycles, 9);
    EXPECT_TRUE(target.IsAutoInterval);
    EXPECT_EQ(target.Delay, 75);
    EXPECT_EQ(target.PlayMode, 1);
    EXPECT_EQ(target.lines, source.lines);
    expectAligned(target);

    source.children[0].lines[0] = u"changed";
    EXPECT_EQ(target.children[0].lines[0], u"child line 0");
}

TEST(ActionListCopy, AssignFromItselfOrItsOwnChildLosesNothing)
{
    ActionList list = makeList(3, 9);
    // Copying into itself must not empty the list before reading it.
    list.assignFrom(list);
    EXPECT_EQ(list.lineCount(), 3);
    expectAligned(list);

    // The source lives inside the target's children, so it must be read before those children are
    // replaced.
    list.assignFrom(list.children[1]);
    EXPECT_EQ(list.lines, std::vector<std::u16string>{u"child line 1"});
    EXPECT_EQ(list.children.size(), 1u);
}

// Appending: view before the append, and the view expected after it.
struct AppendCase {
    const char* name;
    int lines;
    int sizeOfView;
    int viewStartAt;
    int cursorPos;
    int expectedViewStartAt;
    int expectedCursorPos;
};

std::ostream& operator<<(std::ostream& out, const AppendCase& c) { return out << c.name; }

class ActionListAppend : public testing::TestWithParam<AppendCase> {};

TEST_P(ActionListAppend, NewLineIsLastAndSelected)
{
    const AppendCase& c = GetParam();
    // Both calls must treat kAppendRow the same way: append, then select the new line.
    for (const bool viaInsert : {false, true}) {
        SCOPED_TRACE(viaInsert ? "insertAt" : "setOrAppend");
        ActionList list = makeList(c.lines, c.sizeOfView, c.viewStartAt, c.cursorPos);
        if (viaInsert)
            list.insertAt(ActionList::kAppendRow, u"new");
        else
            list.setOrAppend(ActionList::kAppendRow, u"new");

        // In each case ViewStartAt + CursorPos is the new line's index, which the textAt check
        // below confirms.
        EXPECT_EQ(list.ViewStartAt, c.expectedViewStartAt);
        EXPECT_EQ(list.CursorPos, c.expectedCursorPos);
        ASSERT_EQ(list.lineCount(), c.lines + 1);
        EXPECT_EQ(list.lines.back(), u"new");
        EXPECT_EQ(list.textAt(list.CursorPos), u"new");
        ASSERT_EQ(list.children.size(), list.lines.size());
        EXPECT_EQ(list.children.back().SizeOfView, c.sizeOfView);
        expectDefaultsBesideView(list.children.back());
        expectAligned(list);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionListAppend,
    testing::Values(AppendCase{"EmptyList", 0, 9, 0, 0, 0, 0}, AppendCase{"FitsInView", 3, 9, 0, 1, 0, 3},
                    AppendCase{"FillsLastRow", 8, 9, 0, 0, 0, 8}, AppendCase{"TenthLineScrollsByOne", 9, 9, 0, 4, 1, 8},
                    AppendCase{"ScrolledFarBack", 20, 6, 10, 0, 15, 5},
                    AppendCase{"ViewPastTheEnd", 5, 9, 30, 2, 30, -25}, AppendCase{"NoRows", 2, 0, 0, 0, 3, -1}),
    caseName<AppendCase>);

TEST(ActionListEdit, SetOrAppendOnAValidRowReplacesOnlyTheText)
{
    ActionList list = makeList(4, 9, 1, 2);
    // Row 1 from view start 1 is index 2. Its child and the view stay as they were.
    list.setOrAppend(1, u"replaced");
    EXPECT_EQ(list.lines[2], u"replaced");
    EXPECT_EQ(list.children[2].lines[0], u"child line 2");
    EXPECT_EQ(list.lineCount(), 4);
    EXPECT_EQ(list.ViewStartAt, 1);
    EXPECT_EQ(list.CursorPos, 2);
}

TEST(ActionListEdit, InsertAtPutsLineBeforeTheAddressedOneAndKeepsTheView)
{
    ActionList list = makeList(5, 9, 1, 3);
    list.insertAt(2, u"inserted");
    ASSERT_EQ(list.lineCount(), 6);
    EXPECT_EQ(list.lines[3], u"inserted");
    EXPECT_EQ(list.lines[4], u"line 3");
    EXPECT_EQ(list.ViewStartAt, 1);
    EXPECT_EQ(list.CursorPos, 3);
    EXPECT_EQ(list.children[3].SizeOfView, 9);
    EXPECT_TRUE(list.children[3].lines.empty());
    expectAligned(list);
}

TEST(ActionListEdit, InsertingALineOfTheListItselfCopiesIt)
{
    ActionList list = makeList(3, 9);
    list.insertAt(0, list.lines[2]);
    list.setOrAppend(ActionList::kAppendRow, list.lines[0]);
    EXPECT_EQ(list.lines, (std::vector<std::u16string>{u"line 2", u"line 0", u"line 1", u"line 2", u"line 2"}));
}

// Removing: list and view before, row removed, then the line gone and the view after.
struct RemoveCase {
    const char* name;
    int lines;
    int sizeOfView;
    int viewStartAt;
    int cursorPos;
    int row;
    const char16_t* removedLine;
    int expectedViewStartAt;
    int expectedCursorPos;
};

std::ostream& operator<<(std::ostream& out, const RemoveCase& c) { return out << c.name; }

class ActionListRemove : public testing::TestWithParam<RemoveCase> {};

TEST_P(ActionListRemove, RemovesLineWithItsChildAndRepairsTheView)
{
    const RemoveCase& c = GetParam();
    ActionList list = makeList(c.lines, c.sizeOfView, c.viewStartAt, c.cursorPos);
    list.removeAt(c.row);
    ASSERT_EQ(list.lineCount(), c.lines - 1);
    // findLine gives -1 once the line is gone, so each line text must be unique, as makeList makes
    // them.
    EXPECT_EQ(list.findLine(c.removedLine), -1);
    EXPECT_EQ(list.ViewStartAt, c.expectedViewStartAt);
    EXPECT_EQ(list.CursorPos, c.expectedCursorPos);
    expectAligned(list);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionListRemove,
                         testing::Values(RemoveCase{"InView", 5, 9, 0, 2, 2, u"line 2", 0, 2},
                                         RemoveCase{"RowFromViewStart", 12, 9, 3, 1, 1, u"line 4", 3, 1},
                                         RemoveCase{"RowPastTheEndRemovesLast", 4, 9, 0, 1, ActionList::kAppendRow,
                                                    u"line 3", 0, 1},
                                         RemoveCase{"NegativeIndexRemovesLast", 4, 9, 0, 1, -3, u"line 3", 0, 1},
                                         RemoveCase{"OnlyLine", 1, 9, 0, 0, 0, u"line 0", 0, 0},
                                         RemoveCase{"OnlyLineWithOddView", 1, 9, 4, 3, 0, u"line 0", 0, 0},
                                         RemoveCase{"CursorOnLastLine", 10, 9, 1, 8, 8, u"line 9", 1, 7},
                                         RemoveCase{"ViewStartPastTheRest", 3, 9, 2, 0, 0, u"line 2", 1, 0},
                                         RemoveCase{"ViewStartAndCursorPastTheRest", 4, 9, 3, 2, 0, u"line 3", 2, 0}),
                         caseName<RemoveCase>);

TEST(ActionListEdit, RemovingFromAnEmptyListDoesNothing)
{
    ActionList list;
    list.SizeOfView = 9;
    list.ViewStartAt = 4;
    list.CursorPos = 2;
    // An empty list keeps even a view that points nowhere.
    list.removeAt(0);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.ViewStartAt, 4);
    EXPECT_EQ(list.CursorPos, 2);
}

// Selecting: view before, index asked for, view after.
struct SelectCase {
    const char* name;
    int lines;
    int viewStartAt;
    int cursorPos;
    int index;
    int expectedViewStartAt;
    int expectedCursorPos;
};

std::ostream& operator<<(std::ostream& out, const SelectCase& c) { return out << c.name; }

class ActionListSelect : public testing::TestWithParam<SelectCase> {};

TEST_P(ActionListSelect, MovesCursorOrScrollsLineToFirstRow)
{
    const SelectCase& c = GetParam();
    ActionList list = makeList(c.lines, 6, c.viewStartAt, c.cursorPos);
    list.selectIndex(c.index);
    EXPECT_EQ(list.ViewStartAt, c.expectedViewStartAt);
    EXPECT_EQ(list.CursorPos, c.expectedCursorPos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionListSelect,
                         testing::Values(SelectCase{"InViewMovesOnlyCursor", 20, 5, 0, 8, 5, 3},
                                         SelectCase{"FirstVisibleRow", 20, 5, 3, 5, 5, 0},
                                         SelectCase{"LastVisibleRow", 20, 5, 0, 10, 5, 5},
                                         SelectCase{"AboveTheView", 20, 5, 2, 3, 3, 0},
                                         SelectCase{"JustBelowTheView", 20, 5, 2, 11, 11, 0},
                                         SelectCase{"NegativeClampsToFirst", 20, 5, 2, -4, 0, 0},
                                         SelectCase{"PastTheEndClampsToLast", 20, 0, 2, 99, 19, 0},
                                         SelectCase{"PastTheEndWithLastInView", 6, 0, 2, 99, 0, 5},
                                         SelectCase{"EmptyListStaysAsItWas", 0, 0, 0, 3, 0, 0},
                                         SelectCase{"EmptyListKeepsOddView", 0, 2, 1, -1, 2, 1}),
                         caseName<SelectCase>);

TEST(ActionListFind, FindLineIsExactAndCaseSensitive)
{
    ActionList list;
    for (const char16_t* text : {u"Macro", u"macro", u"Macro", u"Macro "})
        list.setOrAppend(ActionList::kAppendRow, text);
    // Among the two "Macro" lines the first, index 0, wins. A trailing space and different case
    // both count as different text.
    EXPECT_EQ(list.findLine(u"Macro"), 0);
    EXPECT_EQ(list.findLine(u"macro"), 1);
    EXPECT_EQ(list.findLine(u"Macro "), 3);
    EXPECT_EQ(list.findLine(u"MACRO"), -1);
    EXPECT_EQ(list.findLine(u""), -1);
}

TEST(ActionListJoin, JoinedLinesPutsTheSeparatorOnlyBetweenLines)
{
    struct Case {
        std::vector<std::u16string> lines;
        std::u16string_view separator;
        std::u16string expected;
    };
    const Case cases[] = {
        {{}, u" | ", u""},
        {{u"A"}, u" | ", u"A"},
        {{u"Ctrl", u"Alt", u"Del"}, u" | ", u"Ctrl | Alt | Del"},
        {{u"", u"", u""}, u",", u",,"},  // empty lines still get their separators
        {{u"A", u"B"}, u"", u"AB"},
        {{u"宏", u"😀"}, u" | ", u"宏 | 😀"},
    };
    for (const Case& c : cases) {
        ActionList list;
        for (const auto& line : c.lines) list.setOrAppend(ActionList::kAppendRow, line);
        // Appended lines get fresh children. Filling them proves the joined text reads only the
        // top-level lines.
        for (auto& child : list.children)  // children never show in the joined text
            child.setOrAppend(ActionList::kAppendRow, u"child");
        EXPECT_EQ(list.joinedLines(c.separator), c.expected) << c.lines.size() << " lines";
    }
}

// Every line here is appended, so each gets a fresh, empty child.
ActionList macroOf(std::vector<std::u16string> lines)
{
    ActionList list;
    list.SizeOfView = 9;
    for (const auto& line : lines) list.setOrAppend(ActionList::kAppendRow, line);
    return list;
}

TEST(ActionListCompare, SameActionsComparesLinesAndPlaySettingsOnly)
{
    const ActionList base = macroOf({u"A Down", u"<50 ms>", u"A UP"});
    struct Case {
        const char* name;
        void (*change)(ActionList&);
        bool same;
    };
    const Case cases[] = {
        {"Identical", [](ActionList&) {}, true},
        {"SizeOfView", [](ActionList& l) { l.SizeOfView = 6; }, true},
        {"View",
         [](ActionList& l) {
             l.ViewStartAt = 2;
             l.CursorPos = 1;
         },
         true},
        {"Children",
         [](ActionList& l) {
             l.children[0].lines.push_back(u"x");
             l.children[0].children.emplace_back();
         },
         true},
        {"Cycles", [](ActionList& l) { l.Cycles = 2; }, false},
        {"IsAutoInterval", [](ActionList& l) { l.IsAutoInterval = true; }, false},
        {"Delay", [](ActionList& l) { l.Delay = 31; }, false},
        {"PlayMode", [](ActionList& l) { l.PlayMode = 1; }, false},
        {"LineCase", [](ActionList& l) { l.lines[2] = u"A Up"; }, false},
        {"ExtraLine", [](ActionList& l) { l.setOrAppend(ActionList::kAppendRow, u"<0 ms>"); }, false},
        {"MissingLine", [](ActionList& l) { l.removeAt(ActionList::kAppendRow); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionList other = base;
        c.change(other);
        EXPECT_EQ(ActionList::sameActions(base, other), c.same);
        // Asked both ways, so the comparison must give the same answer whichever list comes first.
        EXPECT_EQ(ActionList::sameActions(other, base), c.same);
    }
}

// A collection of n entries "entry k" whose child k holds the single action "key k".
ActionList collectionOf(int n, int viewStartAt, int cursorPos)
{
    ActionList collection;
    collection.SizeOfView = 6;
    for (int k = 0; k < n; ++k) {
        collection.setOrAppend(ActionList::kAppendRow, lineName(k));
        ActionList child;
        child.SizeOfView = 6;
        child.setOrAppend(ActionList::kAppendRow, u"key " + lineName(k));
        // Appending selects the new line, and the cursor is a row from the view start, so this
        // reaches the new entry. For k = 9 with six rows the view starts at 4 and the cursor is on
        // row 5.
        collection.storeChild(collection.CursorPos, child);
    }
    collection.ViewStartAt = viewStartAt;
    collection.CursorPos = cursorPos;
    return collection;
}

ActionList actionsOf(int k)
{
    ActionList actions;
    actions.SizeOfView = 9;  // not compared
    actions.setOrAppend(ActionList::kAppendRow, u"key " + lineName(k));
    return actions;
}

TEST(ActionListSelectOrAddDefault, MatchingEntryIsSelectedLikeSelectIndex)
{
    struct Case {
        int entry;
        int expectedViewStartAt;
        int expectedCursorPos;
    };
    // View 2 shows entries 2 to 7. Entry 5 lies in it and moves only the cursor, to row 3. Entries
    // 0 and 9 lie outside, so each becomes the first row of the view.
    for (const Case& c : {Case{5, 2, 3}, Case{0, 0, 0}, Case{9, 9, 0}}) {
        SCOPED_TRACE(c.entry);
        ActionList collection = collectionOf(10, 2, 0);
        // A static call made through an instance. The collection is both the object and the first
        // argument.
        collection.selectOrAddDefault(collection, actionsOf(c.entry));
        EXPECT_EQ(collection.lineCount(), 10);
        EXPECT_EQ(collection.ViewStartAt, c.expectedViewStartAt);
        EXPECT_EQ(collection.CursorPos, c.expectedCursorPos);
    }
}

TEST(ActionListSelectOrAddDefault, FirstOfEqualEntriesWins)
{
    ActionList collection = collectionOf(10, 0, 0);
    // View start 0, so entry 7 now holds the same actions as entry 3. Index 3 must be selected,
    // not 7.
    collection.storeChild(7, actionsOf(3));
    ActionList::selectOrAddDefault(collection, actionsOf(3));
    EXPECT_EQ(collection.ViewStartAt + collection.CursorPos, 3);
}

TEST(ActionListSelectOrAddDefault, NoMatchAppendsDefaultHoldingACopyOfTheActions)
{
    ActionList collection = collectionOf(10, 0, 1);
    ActionList actions = actionsOf(42);
    actions.Cycles = 3;
    ActionList::selectOrAddDefault(collection, actions);

    ASSERT_EQ(collection.lineCount(), 11);
    EXPECT_EQ(collection.lines.back(), u"default");
    // The new entry has index 10 in a view of 6 rows, so the view starts at 10 - 5 = 5 with the
    // cursor on row 5.
    EXPECT_EQ(collection.ViewStartAt, 5);
    EXPECT_EQ(collection.CursorPos, 5);
    const ActionList& stored = collection.children.back();
    EXPECT_TRUE(ActionList::sameActions(stored, actions));
    EXPECT_EQ(stored.SizeOfView, 9);  // the copy keeps the actions' own view size
    EXPECT_EQ(collection.children[9].lines[0], u"key line 9");
}

TEST(ActionListSelectOrAddDefault, EmptyCollectionGetsItsFirstEntry)
{
    ActionList collection;
    collection.SizeOfView = 9;
    // With no entries there is nothing to match, so the first entry is "default" and the cursor is
    // on row 0.
    ActionList::selectOrAddDefault(collection, actionsOf(1));
    ASSERT_EQ(collection.lineCount(), 1);
    EXPECT_EQ(collection.lines[0], u"default");
    EXPECT_EQ(collection.CursorPos, 0);
    EXPECT_TRUE(ActionList::sameActions(collection.children[0], actionsOf(1)));
}

}  // namespace
