// The list boxes' scroll bars stay in step with their lists: after a recording, New or opening
// the window the thumb shows where the list is, the arrows move from there, and dragging the
// thumb to the end shows a full last page.
#include "tests/keymap/KeyMapWindowFixture.h"

#include "scrollbar/ScrollBarGeometry.h"

using namespace keymaptest;

namespace {

// Builds count macros named "Macro A", "Macro B" and so on, each a press, a 10 ms delay and a
// release of its letter. For example, n = 2 gives "Macro C" with "C Down", "<10 ms>", "C UP".
ActionList namedMacros(int count)
{
    std::vector<std::pair<std::u16string, ActionList>> entries;
    for (int n = 0; n < count; ++n) {
        const std::u16string key(1, char16_t(u'A' + n));
        entries.emplace_back(u"Macro " + key, listOf({key + u" Down", u"<10 ms>", key + u" UP"}));
    }
    return collectionOf(entries);
}

// Where the bar draws its thumb, along the bar: [begin, end).
ScrollBarGeometry::Extent thumbOf(const CSkinScrollBar* bar)
{
    // Uses the Drawing purpose so the extent is where the thumb is painted. Tests compare its end
    // with height minus one cell, the start of the bottom arrow cell.
    return ScrollBarGeometry(bar->height(), bar->cellSize(), bar->scrollInfo(), ScrollBarGeometry::Purpose::Drawing)
        .extent(ScrollCode::ThumbTrack);
}

// Joins the lines with " | " for failure messages.
QString shown(const ActionList& list)
{
    QStringList lines;
    for (const auto& line : list.lines) lines << QString::fromStdU16String(line);
    return lines.join(QStringLiteral(" | "));
}

// Index of the selected line in the whole list: the view start plus the cursor row inside the
// view. ViewStartAt 14 with CursorPos 8 gives 22.
int selectedLine(const ActionList& list) { return list.ViewStartAt + list.CursorPos; }

// Points inside the top and bottom arrow cells, in the bar's own coordinates.
const QPoint kUpArrow(7, 5);
const QPoint kDownArrow(7, 120);

class ScrollBarsInStepTest : public KeyMapWindowTest {
protected:
    void SetUp() override
    {
        KeyMapWindowTest::SetUp();
        // Twelve macros, more than the nine rows the list shows, so the collection bar has room to
        // scroll.
        profile->predefinedMacro = namedMacros(12);
    }

    void clickBar(CSkinScrollBar* bar, QPoint at) { QTest::mouseClick(bar, Qt::LeftButton, {}, at); }
};

}  // namespace

TEST_F(ScrollBarsInStepTest, AfterARecordingTheThumbStandsAtTheLastLineAndTheArrowsMoveFromThere)
{
    auto window = open();
    click(window.get(), tab(2));
    const int keys[] = {Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R, Qt::Key_T, Qt::Key_Y};
    for (int key : keys) release(window.get(), key);  // none is still held from before
    click(window.get(), kRecordMacro);
    for (int key : keys) tap(window.get(), key);
    click(window.get(), kRecordMacro);  // stops it
    const ActionList& actions = window->working().macroActions;
    // Six taps give twelve events with eleven delay lines between them, since a macro never starts
    // with a delay: 23 lines, the last at index 22.
    ASSERT_EQ(actions.lineCount(), 23) << shown(actions).toStdString();
    ASSERT_EQ(selectedLine(actions), 22);

    CSkinScrollBar* actionBar = bar(window.get(), 1007);
    EXPECT_EQ(actionBar->position(), 22);
    EXPECT_EQ(thumbOf(actionBar).end, actionBar->height() - actionBar->cellSize()) << "the thumb sits at the bottom";

    clickBar(actionBar, kUpArrow);
    EXPECT_EQ(selectedLine(actions), 21) << "the up arrow moves up from the last line, not from the top";
    // 23 lines minus 9 rows puts the view start at 14 after the up arrow as well.
    EXPECT_EQ(actions.ViewStartAt, 23 - 9) << "the view stays on the last page";
    EXPECT_LT(thumbOf(actionBar).end, actionBar->height() - actionBar->cellSize());

    clickBar(actionBar, kDownArrow);
    EXPECT_EQ(selectedLine(actions), 22) << "the first click on the down arrow moves down";
    EXPECT_EQ(actions.ViewStartAt, 23 - 9);
}

TEST_F(ScrollBarsInStepTest, AfterNewTheThumbStandsAtTheNewEntry)
{
    auto window = open();
    click(window.get(), tab(2));
    CSkinScrollBar* collectionBar = bar(window.get(), 1006);
    EXPECT_EQ(collectionBar->position(), 0);
    // New followed by Return adds a thirteenth macro at index 12, past the first page.
    click(window.get(), kNewOnLeftList);
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
    EXPECT_EQ(selectedLine(window->working().macroCollection), 12);
    EXPECT_EQ(collectionBar->position(), 12);
    EXPECT_EQ(thumbOf(collectionBar).end, collectionBar->height() - collectionBar->cellSize());

    clickBar(collectionBar, kUpArrow);
    EXPECT_EQ(selectedLine(window->working().macroCollection), 11);
    // Moving the selection up also loads that macro's actions into the action list.
    EXPECT_EQ(window->working().macroActions.lines, namedMacros(12).children[11].lines);
}

TEST_F(ScrollBarsInStepTest, OnOpeningTheThumbShowsTheSelectedLineAndTheDownArrowMovesOnFromIt)
{
    // The key's macro is the eleventh of twelve; its actions were last seen with line 3 selected.
    ActionList stored = namedMacros(12);
    // The eleventh entry (index 10) grows to nine lines. The key gets a copy, with the cursor on
    // row 3, so open() matches it to that entry and restores its cursor.
    ActionList& actions = stored.children[10];
    for (const char16_t* line : {u"B Down", u"<10 ms>", u"B UP", u"C Down", u"<10 ms>", u"C UP"}) actions.append(line);
    actions.ViewStartAt = 0;
    actions.CursorPos = 3;
    profile->predefinedMacro = stored;
    key().kind = Kind::Macro;
    key().actions = actions;

    auto window = open();
    ASSERT_EQ(window->page(), Page::Macro);
    CSkinScrollBar* collectionBar = bar(window.get(), 1006);
    CSkinScrollBar* actionBar = bar(window.get(), 1007);
    EXPECT_EQ(collectionBar->position(), 10);
    EXPECT_EQ(actionBar->position(), 3);
    EXPECT_GT(thumbOf(collectionBar).begin, collectionBar->cellSize()) << "not at the top";

    clickBar(actionBar, kDownArrow);
    EXPECT_EQ(selectedLine(window->working().macroActions), 4) << "the first click on the down arrow moves down";
    EXPECT_EQ(actionBar->position(), 4);

    // Back on the page after another, the bars show the same place.
    click(window.get(), tab(3));
    click(window.get(), tab(2));
    EXPECT_EQ(collectionBar->position(), 10);
    EXPECT_EQ(actionBar->position(), 4);
}

TEST_F(ScrollBarsInStepTest, DraggingTheThumbToTheEndShowsAFullLastPage)
{
    profile->predefinedMacro = namedMacros(20);
    auto window = open();
    click(window.get(), tab(2));
    CSkinScrollBar* collectionBar = bar(window.get(), 1006);
    // Presses two pixels inside the top of the thumb and drags well past the bar's end before
    // releasing.
    const QPoint onThumb(7, thumbOf(collectionBar).begin + 2);
    QTest::mousePress(collectionBar, Qt::LeftButton, {}, onThumb);
    QTest::mouseMove(collectionBar, QPoint(7, collectionBar->height() + 40));
    QTest::mouseRelease(collectionBar, Qt::LeftButton, {}, QPoint(7, collectionBar->height() + 40));

    const ActionList& macros = window->working().macroCollection;
    EXPECT_EQ(selectedLine(macros), 19);
    EXPECT_EQ(macros.ViewStartAt, 20 - 9) << "nine rows of macros, the last at the bottom";
    EXPECT_EQ(collectionBar->position(), 19);
    EXPECT_EQ(thumbOf(collectionBar).end, collectionBar->height() - collectionBar->cellSize());
    grabbed(window.get());
    // All nine row captions are filled, and the ninth row, 229, is checked: the selected last
    // macro sits on the bottom row.
    for (int row = 0; row < 9; ++row) EXPECT_FALSE(caption(*window, 221 + row).isEmpty()) << "row " << row;
    EXPECT_TRUE(recordOf(*window, 229).checked);
}
