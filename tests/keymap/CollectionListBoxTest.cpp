// The collection list boxes of pages 1 to 3: driven through the real window where the user
// reaches them, and directly for the cases a window can reach only with odd profile data.
#include "keymap/CollectionListBox.h"

#include "tests/keymap/KeyMapWindowFixture.h"

#include "windowtables/KeyMapPages.h"

using namespace keymaptest;

namespace {

// Each action list has two lines, a key line whose letter is 'A' + n and a fixed delay, so
// macro(2) starts with "KeyC Down", the caption the window tests expect after selecting entry 2.
ActionList macro(int n) { return listOf({u"Key" + std::u16string(1, char16_t(u'A' + n)) + u" Down", u"<10 ms>"}); }

// Macros named M0, M1, ... each with actions of its own.
ActionList macros(int count)
{
    std::vector<std::pair<std::u16string, ActionList>> entries;
    // Entry names are "M" plus the single character '0' + n, giving M0 to M8 for macros(9), and
    // each entry gets its own macro(n) as its child list.
    for (int n = 0; n < count; ++n) entries.emplace_back(u"M" + std::u16string(1, char16_t(u'0' + n)), macro(n));
    return collectionOf(entries);
}

// A collection's lines are its entry names, so this copies the names out for comparison with a
// plain vector.
std::vector<std::u16string> names(const ActionList& collection) { return collection.lines; }

// --- through the window -----------------------------------------------------------------------

TEST_F(KeyMapWindowTest, ClickingARowSelectsItsEntryAndShowsItsActions)
{
    profile->predefinedMacro = macros(3);
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), macroRow(2));
    EXPECT_EQ(window->working().macroCollection.CursorPos, 2);
    EXPECT_EQ(window->working().macroActions.lines, macro(2).lines);
    // macro(2) has two lines, and the bar's maximum is lineCount - 1 + 8, here 1 + 8 = 9; the
    // collection bar in later tests follows the same rule.
    EXPECT_EQ(bar(window.get(), 1007)->maximum(), 2 - 1 + 8) << "the action bar follows the shown actions";
    EXPECT_EQ(bar(window.get(), 1006)->position(), 2) << "the thumb at the selected entry";
    grabbed(window.get());
    // Row records are numbered from 221, so the selected row 2 is record 223 and row 0 (record
    // 221) is unchecked.
    EXPECT_TRUE(recordOf(*window, 223).checked);
    EXPECT_FALSE(recordOf(*window, 221).checked);
    EXPECT_EQ(caption(*window, 241), QStringLiteral("KeyC Down"));

    // Clicking a row with no entry under it neither moves the cursor nor opens a rename, unlike a
    // click on the already selected row.
    click(window.get(), macroRow(5));  // no line there
    EXPECT_EQ(window->working().macroCollection.CursorPos, 2);
    EXPECT_FALSE(window->isRenameOpen());
}

TEST_F(KeyMapWindowTest, ActionRowsSelectOnceAndThenDoNothing)
{
    profile->predefinedEmulation = collectionOf({{u"E", listOf({u"A", u"B", u"C"})}});
    auto window = open();
    click(window.get(), tab(3));
    // Unlike collection rows, a second click on the selected action row opens neither the rename
    // edit nor the delay edit.
    click(window.get(), actionRow(1));
    EXPECT_EQ(window->working().emulationActions.CursorPos, 1);
    click(window.get(), actionRow(1));
    EXPECT_EQ(window->working().emulationActions.CursorPos, 1);
    EXPECT_FALSE(window->isRenameOpen());
    EXPECT_FALSE(window->isDelayEditOpen());
    // The left edge of a row is the row's, not the collection bar's beside it.
    click(window.get(), QPoint(216, 120 + 14 * 2));
    // Rows are 14 pixels apart, so y = 148 lands in action row 2 even though x sits at the list's
    // left edge.
    EXPECT_EQ(window->working().emulationActions.CursorPos, 2);
    click(window.get(), actionRow(4));  // no line there
    EXPECT_EQ(window->working().emulationActions.CursorPos, 2);
}

TEST_F(KeyMapWindowTest, RenameByEnterOrByClickingElsewhere)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> finish;
        int selectedAfter;
    };
    const Case cases[] = {
        {"Enter", [](QWidget* w) { QTest::keyClick(inPlaceEdit(w), Qt::Key_Return); }, 1},
        {"click on another row", [](QWidget* w) { click(w, macroRow(0)); }, 1},  // the click only commits
        {"click on a tab", [](QWidget* w) { click(w, tab(4)); }, 1},
    };
    for (const Case& c : cases) {
        profile->predefinedMacro = macros(3);
        auto window = open();
        click(window.get(), tab(2));
        click(window.get(), macroRow(1));
        // The first click selects row 1; only the second, on the now selected row, opens the
        // rename edit.
        click(window.get(), macroRow(1));
        ASSERT_TRUE(window->isRenameOpen()) << c.name;
        QLineEdit* edit = inPlaceEdit(window.get());
        EXPECT_TRUE(edit->isVisible());
        // The edit opens with the current name, and typing replaces it rather than appending, so
        // "Fire" becomes the whole name.
        EXPECT_EQ(edit->text(), QStringLiteral("M1"));
        // Collection rows begin at y = 114 and are 14 pixels apart, so row 1 is at y = 128.
        EXPECT_EQ(edit->geometry(), QRect(37, 128, 141, 13)) << "over the row";
        QTest::keyClicks(edit, QStringLiteral("Fire"));
        c.finish(window.get());
        EXPECT_TRUE(window->isVisible()) << c.name;
        EXPECT_FALSE(window->isRenameOpen()) << c.name;
        EXPECT_FALSE(edit->isVisible());
        EXPECT_EQ(window->working().macroCollection.lines[1], u"Fire") << c.name;
        // Every way of finishing leaves entry 1 selected, even the click on row 0 or on a tab, and
        // the window stays on the macro page.
        EXPECT_EQ(window->working().macroCollection.CursorPos, c.selectedAfter) << c.name;
        EXPECT_EQ(window->page(), Page::Macro) << c.name;
    }
}

TEST_F(KeyMapWindowTest, RenameIsCommittedWhenTheEditLosesTheFocus)
{
    profile->predefinedMacro = macros(2);
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), macroRow(0));  // the selected row
    QLineEdit* edit = inPlaceEdit(window.get());
    // Focus is handed over through the event loop, so the test waits for it instead of checking at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("Focus"));
    QLineEdit* times = control<QLineEdit>(window.get(), 1001);
    times->setFocus(Qt::MouseFocusReason);
    // Moving focus to another control ends the rename asynchronously; the wait gives the commit
    // time to run before the name is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isRenameOpen(); }));
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(window->working().macroCollection.lines[0], u"Focus");
    EXPECT_TRUE(times->hasFocus());
}

TEST_F(KeyMapWindowTest, EmptyAndDuplicateNamesAreTakenAsTyped)
{
    // On page 3 row 0 starts selected, so the click at 122 opens the rename at once.
    profile->predefinedEmulation = collectionOf({{u"E1", listOf({u"A"})}, {u"E2", listOf({u"B"})}});
    auto window = open();
    click(window.get(), tab(3));
    click(window.get(), macroRow(0));
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("E2"));
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
    click(window.get(), macroRow(1));
    click(window.get(), macroRow(1));
    // The edit's text starts selected, so Delete clears the whole name and Enter commits an empty
    // string.
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Delete);
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
    // Neither the duplicate "E2" nor the empty name is refused or changed.
    EXPECT_EQ(names(window->working().emulationCollection), (std::vector<std::u16string>{u"E2", u""}));
}

TEST_F(KeyMapWindowTest, OkOnPageTwoKeepsTheMacrosButLosesAComboRename)
{
    profile->predefinedCombo = collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}}, 6);
    profile->predefinedMacro = macros(2);
    key().kind = Kind::Combo;
    key().actions = listOf({u"Left CTRL", u"C"}, 6);
    auto window = open();
    // The key is a combo, so the window opens on page 1 with row 0 selected, and one click opens
    // the rename.
    click(window.get(), comboRow(0));
    ASSERT_TRUE(window->isRenameOpen());
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Paste"));
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
    EXPECT_EQ(window->working().comboCollection.lines[0], u"Paste");

    click(window.get(), tab(2));
    click(window.get(), macroRow(1));
    click(window.get(), macroRow(1));
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Burst"));
    // Only the page shown when OK is pressed is stored, so macro entry 1 becomes the key's
    // assignment and the combo rename made on page 1 is dropped.
    click(window.get(), kOk);  // commits the open edit, then stores
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(names(profile->predefinedMacro), (std::vector<std::u16string>{u"M0", u"Burst"}));
    EXPECT_EQ(names(profile->predefinedCombo), (std::vector<std::u16string>{u"Copy"}));
    // Storing page 2 with entry 1 selected sets the key to a macro with that entry's actions.
    EXPECT_EQ(key().kind, Kind::Macro);
    EXPECT_EQ(key().actions.lines, macro(1).lines);
}

TEST_F(KeyMapWindowTest, NewProposesTheFirstFreeNameOfTheLanguage)
{
    struct Case {
        std::string language;
        int page;
        std::vector<std::pair<std::u16string, ActionList>> entries;
        QString proposed;
    };
    const Case cases[] = {
        {"zh-CN", 2, {{u"宏定义1", macro(0)}, {u"宏定义3", macro(1)}}, QStringLiteral("宏定义2")},
        {"en-US", 2, {{u"New Macro 1", macro(0)}, {u"new macro 2", macro(1)}}, QStringLiteral("New Macro 2")},
        {"en-US", 3, {{u"New Emu 1", macro(0)}, {u"New Emu 2", macro(1)}}, QStringLiteral("New Emu 3")},
        {"zh-CN", 3, {}, QStringLiteral("模拟击键1")},
        {"zh-CN", 1, {{u"组合键1", macro(0)}}, QStringLiteral("组合键2")},
    };
    for (const Case& c : cases) {
        profile->language = c.language;
        ActionList collection = collectionOf(c.entries, c.page == 1 ? 6 : 9);
        (c.page == 1   ? profile->predefinedCombo
         : c.page == 2 ? profile->predefinedMacro
                       : profile->predefinedEmulation) = collection;
        key().kind = c.page == 1 ? Kind::Combo : Kind::NotSet;  // New on page 1 wants "Combo"
        key().actions = c.entries.empty() ? ActionList() : c.entries[0].second;
        auto window = open();
        click(window.get(), tab(c.page));
        click(window.get(), c.page == 1 ? kNewCombo : kNewOnLeftList);
        // An ASSERT inside the loop ends the whole test on failure, so later cases are not run
        // after a failed one.
        ASSERT_TRUE(window->isRenameOpen()) << c.proposed.toStdString();
        EXPECT_EQ(inPlaceEdit(window.get())->text(), c.proposed);
        // The bar reaches the new entry, the last, and its thumb stands there.
        const CSkinScrollBar* collectionBar = bar(window.get(), 1006);
        // After New there are size + 1 entries, and the highest reachable position, maximum - page
        // + 1, equals the new entry's index.
        EXPECT_EQ(collectionBar->maximum() - collectionBar->page() + 1, static_cast<int>(c.entries.size()));
        EXPECT_EQ(collectionBar->position(), static_cast<int>(c.entries.size()));
        QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
        const ActionList& shown = c.page == 1   ? window->working().comboCollection
                                  : c.page == 2 ? window->working().macroCollection
                                                : window->working().emulationCollection;
        ASSERT_EQ(shown.lineCount(), static_cast<int>(c.entries.size()) + 1);
        EXPECT_EQ(QString::fromStdU16String(shown.lines.back()), c.proposed);
        // CursorPos counts rows from the top of the view, so the selected line index is
        // ViewStartAt + CursorPos.
        EXPECT_EQ(shown.ViewStartAt + shown.CursorPos, shown.lineCount() - 1) << "the new entry is selected";
    }
}

TEST_F(KeyMapWindowTest, NewScrollsSoTheNewEntryIsTheLastVisibleRow)
{
    profile->predefinedMacro = macros(9);
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), macroRow(4));
    click(window.get(), kNewOnLeftList);
    const ActionList& shown = window->working().macroCollection;
    // Nine entries plus the new one make 10 lines, more than the 9 visible rows.
    EXPECT_EQ(shown.lineCount(), 10);
    EXPECT_EQ(shown.ViewStartAt, 1);
    EXPECT_EQ(shown.CursorPos, 8);
    // The edit follows the new entry's row, 8, at y = 114 + 14 * 8.
    EXPECT_EQ(inPlaceEdit(window.get())->geometry(), QRect(37, 114 + 14 * 8, 141, 13));
    EXPECT_EQ(window->working().macroActions.lineCount(), 0) << "a new entry starts empty";
    EXPECT_EQ(shown.children[4].lines, macro(4).lines) << "the entry left keeps its actions";
    grabbed(window.get());
    EXPECT_EQ(caption(*window, 221), QStringLiteral("M1"));
    EXPECT_TRUE(recordOf(*window, 229).checked);
}

TEST_F(KeyMapWindowTest, DeleteShowsTheActionsOfTheEntryThenSelected)
{
    profile->predefinedMacro = macros(3);
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), macroRow(1));
    // Deleting one entry should lower the bar's maximum by exactly one, as it tracks lineCount.
    const int before = bar(window.get(), 1006)->maximum();
    click(window.get(), kDeleteOnLeftList);
    EXPECT_EQ(names(window->working().macroCollection), (std::vector<std::u16string>{u"M0", u"M2"}));
    // Deleting M1 at row 1 leaves the cursor on row 1, now M2, whose actions are shown.
    EXPECT_EQ(window->working().macroCollection.CursorPos, 1);
    EXPECT_EQ(window->working().macroActions.lines, macro(2).lines);
    EXPECT_EQ(bar(window.get(), 1006)->maximum(), before - 1);

    click(window.get(), kDeleteOnLeftList);  // the last one: the cursor moves up
    EXPECT_EQ(names(window->working().macroCollection), (std::vector<std::u16string>{u"M0"}));
    EXPECT_EQ(window->working().macroActions.lines, macro(0).lines);
    click(window.get(), kDeleteOnLeftList);
    // The second of these clicks finds an empty collection and changes nothing; the action list is
    // then empty too.
    click(window.get(), kDeleteOnLeftList);  // nothing left to delete
    EXPECT_EQ(window->working().macroCollection.lineCount(), 0);
    EXPECT_EQ(window->working().macroActions.lineCount(), 0);
}

TEST_F(KeyMapWindowTest, NewAndDeleteOnPageOneWantCombo)
{
    profile->predefinedCombo = collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}}, 6);
    auto window = open();  // a key that is not set opens in "Uniques"
    // The key is not set, so the window opens outside Combo mode, and New and Delete there leave
    // the combos unchanged and open no edit.
    click(window.get(), kNewCombo);
    click(window.get(), kDeleteCombo);
    EXPECT_FALSE(window->isRenameOpen());
    EXPECT_EQ(names(window->working().comboCollection), (std::vector<std::u16string>{u"Copy"}));
    click(window.get(), comboRow(0));  // the selected row
    EXPECT_TRUE(window->isRenameOpen()) << "rows work in both modes";
}

TEST_F(KeyMapWindowTest, DraggingTheCollectionBarSelectsByLineIndex)
{
    profile->predefinedMacro = macros(6);
    auto window = open();
    click(window.get(), tab(2));
    CSkinScrollBar* collectionBar = bar(window.get(), 1006);
    // Six entries give a maximum of 5 + 8, so positions 0 to 5, one per entry.
    ASSERT_EQ(collectionBar->maximum(), 5 + 8);
    // Track 96 of 126 pixels, thumb 61: 21 pixels down the free 35 are position 3 of 5.
    QTest::mousePress(collectionBar, Qt::LeftButton, {}, QPoint(7, 30));
    QTest::mouseMove(collectionBar, QPoint(7, 51));
    // The selection follows the thumb during the drag, before the button is released.
    EXPECT_EQ(window->working().macroCollection.CursorPos, 3) << "selected while dragging";
    QTest::mouseRelease(collectionBar, Qt::LeftButton, {}, QPoint(7, 51));
    EXPECT_EQ(collectionBar->position(), 3);
    const ActionList& shown = window->working().macroCollection;
    EXPECT_EQ(shown.ViewStartAt + shown.CursorPos, 3);
    EXPECT_EQ(window->working().macroActions.lines, macro(3).lines);
    // Switching entries leaves the earlier entry's actions in its child list.
    EXPECT_EQ(shown.children[0].lines, macro(0).lines) << "the macro left keeps its own actions";
    grabbed(window.get());
    // Row 3 is record 224, and the first action caption shows macro(3)'s key line.
    EXPECT_TRUE(recordOf(*window, 224).checked);
    EXPECT_EQ(caption(*window, 241), QStringLiteral("KeyD Down"));
}

TEST_F(KeyMapWindowTest, ScrollingMovesTheRowsUnderAnOpenRenameOnlyAfterItIsCommitted)
{
    profile->predefinedMacro = macros(12);
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), macroRow(0));
    ASSERT_TRUE(window->isRenameOpen());
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("First"));
    // The bar's down arrow: the list scrolls, and the typed name stays with the entry it was for.
    CSkinScrollBar* collectionBar = bar(window.get(), 1006);
    QTest::mouseClick(collectionBar, Qt::LeftButton, {}, QPoint(7, 120));
    // Scrolling first commits the open rename and closes it, and only then moves the rows.
    EXPECT_FALSE(window->isRenameOpen());
    EXPECT_EQ(window->working().macroCollection.lines[0], u"First");
    EXPECT_EQ(window->working().macroCollection.lines[1], u"M1");
    EXPECT_EQ(collectionBar->position(), 1);
}

TEST_F(KeyMapWindowTest, TheActionBarSelectsActionLines)
{
    ActionList longMacro;
    // A view of 9 rows matches the action bar's +8 in its maximum.
    longMacro.SizeOfView = 9;
    for (int i = 0; i < 14; ++i)
        longMacro.setOrAppend(ActionList::kAppendRow, u"<" + std::u16string(1, char16_t(u'a' + i)) + u" ms>");
    profile->predefinedMacro = collectionOf({{u"Long", longMacro}});
    auto window = open();
    click(window.get(), tab(2));
    CSkinScrollBar* actionBar = bar(window.get(), 1007);
    ASSERT_EQ(actionBar->maximum(), 13 + 8);
    const ActionList& actions = window->working().macroActions;
    // Fourteen lines with a 9-row view: the last line, 13, is selected after appending.
    ASSERT_EQ(actions.ViewStartAt + actions.CursorPos, 13) << "appended lines leave the last one selected";
    EXPECT_EQ(actionBar->position(), 13) << "and the thumb shows it";
    // Each click at the top of the bar moves up one line, so 12 clicks go from 13 to 1.
    for (int i = 0; i < 12; ++i) QTest::mouseClick(actionBar, Qt::LeftButton, {}, QPoint(7, 5));
    EXPECT_EQ(actionBar->position(), 1);
    EXPECT_EQ(actions.ViewStartAt + actions.CursorPos, 1);
    EXPECT_EQ(actions.ViewStartAt, 1) << "a line above the view comes in at the top";
    QTest::mouseClick(actionBar, Qt::LeftButton, {}, QPoint(7, 5));
    // Two more clicks from 1 stop at 0; the second has no effect.
    QTest::mouseClick(actionBar, Qt::LeftButton, {}, QPoint(7, 5));
    EXPECT_EQ(actionBar->position(), 0) << "at least the first line";
    // Fourteen clicks at the bottom cover the 13 lines down with one to spare, which is clamped.
    for (int i = 0; i < 14; ++i) QTest::mouseClick(actionBar, Qt::LeftButton, {}, QPoint(7, 120));
    EXPECT_EQ(actionBar->position(), 13) << "at most the last line";
    EXPECT_EQ(actions.ViewStartAt + actions.CursorPos, 13);
    EXPECT_EQ(actions.ViewStartAt, 13 - 8) << "going down ends on a full last page";
    EXPECT_EQ(window->working().macroCollection.CursorPos, 0) << "the collection stays";
}

// --- the in-place edit when the window closes -------------------------------------------------

TEST_F(KeyMapWindowTest, EscapeInTheOpenEditTakesBackWhatWasTypedAndKeepsTheWindow)
{
    profile->predefinedMacro = macros(2);
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), macroRow(0));  // the selected row
    ASSERT_TRUE(window->isRenameOpen());
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Half"));
    // Escape in the open edit restores the old name, and the window stays open.
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isRenameOpen());
    EXPECT_EQ(window->working().macroCollection.lines[0], u"M0");

    // A new entry keeps the name it was offered rather than none.
    click(window.get(), kNewOnLeftList);
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Half"));
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->working().macroCollection.lines[2], u"New Macro 1");

    QTest::keyClick(window.get(), Qt::Key_Escape);  // with the edit closed, Escape closes
    EXPECT_FALSE(window->isVisible());
}

TEST_F(KeyMapWindowTest, AnOpenEditReachesTheProfileOnlyThroughOkOrEnter)
{
    struct Case {
        const char* how;
        std::function<void(CZelkDialogKeyMapSettings*)> close;
        int result;
        bool kept;    // the edit is committed first (a click, or Enter acting as OK)
        bool stored;  // and the page then stored
    };
    const Case cases[] = {
        {"window manager", [](CZelkDialogKeyMapSettings* w) { w->close(); }, QDialog::Rejected, false, false},
        {"Escape from the window", [](CZelkDialogKeyMapSettings* w) { QTest::keyClick(w, Qt::Key_Escape); },
         QDialog::Rejected, false, false},
        {"Cancel", [](CZelkDialogKeyMapSettings* w) { click(w, kCancel); }, QDialog::Rejected, true, false},
        {"Enter from the window", [](CZelkDialogKeyMapSettings* w) { QTest::keyClick(w, Qt::Key_Return); },
         QDialog::Accepted, true, true},
        {"OK", [](CZelkDialogKeyMapSettings* w) { click(w, kOk); }, QDialog::Accepted, true, true},
    };
    for (const Case& c : cases) {
        profile->predefinedMacro = macros(2);
        // Each case starts from a key that is not set, so a stored page shows as Kind::Macro.
        key().kind = Kind::NotSet;
        auto window = open();
        click(window.get(), tab(2));
        click(window.get(), macroRow(0));  // the selected row
        ASSERT_TRUE(window->isRenameOpen()) << c.how;
        QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Half"));
        c.close(window.get());
        // All five ways close the window and the edit, but only some keep the typed name.
        EXPECT_FALSE(window->isVisible()) << c.how;
        EXPECT_EQ(window->result(), c.result) << c.how;
        EXPECT_FALSE(window->isRenameOpen()) << c.how;
        EXPECT_FALSE(inPlaceEdit(window.get())->isVisible()) << c.how;
        // Cancel commits the edit into the working copy without storing it, while closing and
        // Escape discard the typing.
        EXPECT_EQ(window->working().macroCollection.lines[0], c.kept ? u"Half" : u"M0") << c.how;
        EXPECT_EQ(names(profile->predefinedMacro), (std::vector<std::u16string>{c.stored ? u"Half" : u"M0", u"M1"}))
            << c.how;
        // Entry 0 stays selected, so storing page 2 assigns it as a macro.
        EXPECT_EQ(key().kind, c.stored ? Kind::Macro : Kind::NotSet) << c.how;
    }
}

TEST_F(KeyMapWindowTest, ANewEntryNamedInTheEditIsStoredByOk)
{
    // The profile starts with no emulation entries, so New creates the only one.
    auto window = open();
    click(window.get(), tab(3));
    click(window.get(), kNewOnLeftList);
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Typing"));
    click(window.get(), kOk);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(names(profile->predefinedEmulation), (std::vector<std::u16string>{u"Typing"}));
    EXPECT_EQ(key().kind, Kind::NotSet) << "an entry without actions assigns nothing";
}

// --- directly: what only odd data reaches -----------------------------------------------------

class ListBoxTest : public ::testing::Test {
protected:
    // list is declared after the lists and bars it is given, and members are built in declaration
    // order, so these exist when it is built; the tests change collection and read it back, so the
    // list works on these members.
    ListBoxTest() : list(KeyMapPages::of(Page::Macro), collection, actions, collectionBar, actionBar)
    {
        // The action list starts as the selected entry's child, as the window shows it.
        actions = collection.childAt(collection.CursorPos);
    }

    ActionList collection = macros(4);
    ActionList actions;
    CSkinScrollBar collectionBar{Qt::Vertical};
    CSkinScrollBar actionBar{Qt::Vertical};
    CollectionListBox list;
};

TEST_F(ListBoxTest, DeleteRemovesOnlyASelectionThatShows)
{
    struct Case {
        int viewStart;
        int cursor;
        std::vector<std::u16string> left;
    };
    const Case cases[] = {
        {0, 2, {u"M0", u"M1", u"M3"}},         {2, 1, {u"M0", u"M1", u"M2"}},
        {0, 6, {u"M0", u"M1", u"M2", u"M3"}},   // a cursor row without a line
        {0, 12, {u"M0", u"M1", u"M2", u"M3"}},  // a cursor off the rows
        {-1, 0, {u"M0", u"M1", u"M2", u"M3"}},
    };
    for (const Case& c : cases) {
        collection = macros(4);
        collection.ViewStartAt = c.viewStart;
        collection.CursorPos = c.cursor;
        list.deleteSelected();
        EXPECT_EQ(collection.lines, c.left) << c.viewStart << "," << c.cursor;
        // After each case the shown actions are those of the entry then selected, or empty when
        // none is.
        EXPECT_EQ(actions.lines, collection.childAt(collection.CursorPos).lines);
    }
}

TEST_F(ListBoxTest, ScrollCodesMoveWithinTheReachableRange)
{
    struct Case {
        int from;
        int code;
        int tracked;
        int to;
    };
    // 4 lines: maximum 11, page 9, so positions 0 to 3, one for each line.
    const Case cases[] = {
        {0, ScrollCode::LineUp, 0, 0},
        {0, ScrollCode::LineDown, 0, 1},
        {3, ScrollCode::LineDown, 0, 3},
        {3, ScrollCode::PageUp, 0, 0},
        {0, ScrollCode::PageDown, 0, 3},
        {1, ScrollCode::ThumbTrack, 3, 3},
        {1, ScrollCode::ThumbTrack, 0x10002, 2},
        {2, ScrollCode::ThumbPosition, 0, 2},
        {1, 9, 0, 1},
    };
    for (const Case& c : cases) {
        // The bars are set up again from the lists before each case.
        list.followLists();
        ScrollInfo at;
        at.mask = ScrollInfo::Position;
        at.position = c.from;
        collectionBar.setScrollInfo(at, false);
        list.scroll(collectionBar, c.code, c.tracked);
        EXPECT_EQ(collectionBar.position(), c.to) << c.from << " code " << c.code;
        // The selected line index must match the bar's position, clamped to the last line, 3.
        EXPECT_EQ(collection.ViewStartAt + collection.CursorPos, std::min(c.to, 3)) << c.from << " code " << c.code;
    }
}

TEST_F(ListBoxTest, ClickingTheSelectedRowAsksForARenameOverIt)
{
    // Row 0 is already selected, so clicking it asks for a rename of record 221 showing the
    // entry's name.
    const auto rename = list.clickCollectionRow(0);
    ASSERT_TRUE(rename.has_value());
    EXPECT_EQ(rename->recordId, 221);
    EXPECT_EQ(rename->text, u"M0");
    // Clicking a row that is not selected only selects it and shows its actions; no rename is
    // asked for.
    EXPECT_FALSE(list.clickCollectionRow(3).has_value());
    EXPECT_EQ(collection.CursorPos, 3);
    EXPECT_EQ(actions.lines, macro(3).lines);
    // Once row 3 is selected, a second click asks for a rename over its record, 221 + 3.
    EXPECT_EQ(list.clickCollectionRow(3)->recordId, 224);
}

}  // namespace
