/*
 * Runs the collection and action list boxes of one page over two working ActionLists and their
 * scroll bars. Row clicks, New, Delete and bar actions move the lists' cursors and views. Any
 * change of the collection's selection first commits the actions into the entry being left, then
 * loads the new entry's actions through showActionsOfSelected(). followLists() then matches both
 * bars to the lists, and refresh() copies captions, checks and disabled flags into the row records
 * for painting.
 */
#include "keymap/CollectionListBox.h"

#include "scrollbar/CSkinScrollBar.h"
#include "windowtables/KeyMapTable.h"

#include <algorithm>

namespace {

// Only the low 16 bits of a dragged position travel with a scroll notification.
constexpr int kTrackBits = 0xFFFF;

void fillRows(std::vector<SkinButton>& table, int firstId, int rows, const ActionList& list,
              const std::string& language)
{
    for (int k = 0; k < rows; ++k) {
        // Rows the table has no record for are skipped.
        SkinButton* row = findRecord(table, firstId + k);
        if (row == nullptr) continue;
        row->captions[language] = list.textAt(k);
        // An empty row holds nothing to act on: never shown selected, never lit.
        row->checked = k == list.CursorPos && list.holdsRow(k);
        // A row past the list's last line is disabled.
        row->disabled = !list.holdsRow(k);
    }
}

}  // namespace

CollectionListBox::CollectionListBox(const KeyMapPage& page, ActionList& collection, ActionList& actions,
                                     CSkinScrollBar& collectionBar, CSkinScrollBar& actionBar)
    : page_(page), collection_(collection), actions_(actions), collectionBar_(collectionBar), actionBar_(actionBar)
{
}

void CollectionListBox::commit() { collection_.storeChild(collection_.CursorPos, actions_); }

std::optional<CollectionListBox::EditRequest> CollectionListBox::clickCollectionRow(int row)
{
    // A row without a line does nothing. Otherwise the actions are committed before the selection
    // can move, so they stay with the entry they were edited in.
    if (!collection_.holdsRow(row)) return std::nullopt;
    commit();
    // A click on the row already selected asks for a rename over that row's record, found by
    // offset from the first row's id: row 2 lies over record firstCollectionRow + 2.
    if (row == collection_.CursorPos) return EditRequest{layout().firstCollectionRow + row, collection_.textAt(row)};
    collection_.CursorPos = row;
    showActionsOfSelected();
    return std::nullopt;
}

CollectionListBox::ActionClick CollectionListBox::clickActionRow(int row)
{
    // A firstActionRow of 0 marks a page without action rows.
    if (layout().firstActionRow == 0 || !actions_.holdsRow(row)) return ActionClick::Ignored;
    if (row == actions_.CursorPos) return ActionClick::SelectedAgain;
    actions_.CursorPos = row;
    followLists();
    return ActionClick::Selected;
}

std::optional<CollectionListBox::EditRequest> CollectionListBox::addEntry(const std::string& language)
{
    collection_.append(std::u16string());
    showActionsOfSelected();
    // The edit is laid over the row at the collection's cursor as it stands after the append.
    return EditRequest{layout().firstCollectionRow + collection_.CursorPos, firstFreeName(language)};
}

void CollectionListBox::deleteSelected()
{
    if (collection_.lineCount() < 1) return;
    // Only an entry the user can see selected goes; a cursor left off its rows (by a file)
    // would otherwise remove the last entry instead.
    const bool selectedRowShown = collection_.CursorPos >= 0 && collection_.CursorPos < layout().rows;
    if (selectedRowShown && collection_.holdsRow(collection_.CursorPos)) collection_.removeAt(collection_.CursorPos);
    showActionsOfSelected();
}

void CollectionListBox::rename(int row, const std::u16string& name) { collection_.setOrAppend(row, name); }

void CollectionListBox::scroll(CSkinScrollBar& bar, int code, int trackedPosition)
{
    const ScrollInfo info = bar.scrollInfo();
    int position = info.position;
    switch (code) {
    case ScrollCode::LineUp:
        position -= 1;
        break;
    case ScrollCode::LineDown:
        position += 1;
        break;
    case ScrollCode::PageUp:
        position -= info.page;
        break;
    case ScrollCode::PageDown:
        position += info.page;
        break;
    case ScrollCode::ThumbTrack:
        position = trackedPosition & kTrackBits;
        break;
    default:
        break;
    }
    // Keeps the thumb inside the range. With minimum 0, maximum 20 and page 5, the upper bound is
    // 16: a LineDown from 16 stays at 16, and a LineUp from 0 stays at 0. The minimum is applied
    // last, so it wins if the range is shorter than a page.
    position = std::max(std::min(position, info.maximum - info.minimum - info.page + 1), info.minimum);

    if (&bar == &collectionBar_) {
        // The collection bar moves the selection, so the actions are committed first and the new
        // entry's actions loaded afterwards.
        commit();
        scrollTo(collection_, position);
        showActionsOfSelected();
    } else if (layout().firstActionRow != 0) {
        scrollTo(actions_, position);
    }
    // Runs after either bar moves, so the thumb snaps to the line actually selected.
    followLists();
}

void CollectionListBox::followLists()
{
    follow(collectionBar_, page_.collectionBar, collection_);
    follow(actionBar_, page_.actionBar, actions_);
}

void CollectionListBox::follow(CSkinScrollBar& bar, const KeyMapBar& shape, const ActionList& list)
{
    ScrollInfo info;
    info.mask = ScrollInfo::Range | ScrollInfo::Page | ScrollInfo::Position;
    info.minimum = 0;
    info.maximum = shape.maximumFor(list.lineCount());
    info.page = shape.page;
    // A bar that is not line-based always sits at position 0.
    info.position = shape.lineBased ? selectedLine(list) : 0;
    const ScrollInfo now = bar.scrollInfo();
    if (now.minimum == info.minimum && now.maximum == info.maximum && now.page == info.page &&
        now.position == info.position)
        return;  // unchanged: no repaint
    bar.setScrollInfo(info, true);
}

int CollectionListBox::selectedLine(const ActionList& list)
{
    if (list.lineCount() == 0) return 0;
    const long long line = static_cast<long long>(list.ViewStartAt) + list.CursorPos;
    return static_cast<int>(std::clamp<long long>(line, 0, list.lineCount() - 1));
}

void CollectionListBox::scrollTo(ActionList& list, int line) const
{
    // An empty list keeps its view and cursor untouched.
    if (list.lineCount() == 0) return;
    const int rows = layout().rows;
    line = std::clamp(line, 0, list.lineCount() - 1);
    // The view moves as little as it must: a line above it comes in at the top, a line below
    // it at the bottom, so going down ends on a full last page.
    if (line < list.ViewStartAt) {
        list.ViewStartAt = line;
    } else if (line >= static_cast<long long>(list.ViewStartAt) + rows) {
        list.ViewStartAt = line - rows + 1;
    }
    // CursorPos is kept relative to the view, not to the list.
    list.CursorPos = line - list.ViewStartAt;
}

void CollectionListBox::refresh(std::vector<SkinButton>& table, const std::string& language) const
{
    fillRows(table, layout().firstCollectionRow, layout().rows, collection_, language);
    if (layout().firstActionRow != 0) fillRows(table, layout().firstActionRow, layout().rows, actions_, language);
}

void CollectionListBox::showActionsOfSelected()
{
    // Overwrites the working actions with the selected entry's, so anything not committed before
    // this call is lost.
    actions_ = collection_.childAt(collection_.CursorPos);
    followLists();
}

std::u16string CollectionListBox::firstFreeName(const std::string& language) const
{
    // Of lines + 1 numbers at least one is free.
    std::u16string name;
    for (int n = 1; n <= collection_.lineCount() + 1; ++n) {
        name = layout().defaultName(language, n);
        // The first number whose default name no entry has wins. With entries using numbers 1 and
        // 2, number 3 is taken.
        if (collection_.findLine(name) < 0) break;
    }
    return name;
}
