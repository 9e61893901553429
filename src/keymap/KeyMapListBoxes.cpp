/*
 * Holds one CollectionListBox for each page that has a list box. All of them share the two scroll
 * bars, and each one works on its own page's lists in the working state. Clicks on records and the
 * enabling of New and Delete are routed to the page's box.
 */
#include "keymap/KeyMapListBoxes.h"

#include "keymap/KeyMapWorkingState.h"

KeyMapListBoxes::KeyMapListBoxes(KeyMapWorkingState& work, CSkinScrollBar& collectionBar, CSkinScrollBar& actionBar)
    : work_(work), collectionBar_(collectionBar), actionBar_(actionBar)
{
    lists_.reserve(KeyMapPages::kAll.size());
    for (KeyMapPageId page : KeyMapPages::kAll)
        if (KeyMapPages::hasListBox(page))
            lists_.emplace_back(KeyMapPages::of(page), work.collectionOf(page), work.actionsOf(page), collectionBar,
                                actionBar);
}

CollectionListBox* KeyMapListBoxes::ofPage(KeyMapPageId page)
{
    if (!KeyMapPages::hasListBox(page)) return nullptr;
    // Page n sits at index n - 1, which relies on the list-box pages being numbered 1 to 3 and
    // coming first in kAll.
    return &lists_[static_cast<std::size_t>(KeyMapPages::numberOf(page) - 1)];
}

void KeyMapListBoxes::commit(KeyMapPageId page)
{
    if (CollectionListBox* list = ofPage(page)) list->commit();
}

bool KeyMapListBoxes::newAndDeleteAllowed(const KeyMapListLayout& layout) const
{
    // Only a layout that needs Combo mode, and only while "Uniques" is chosen, blocks New and
    // Delete.
    return !(layout.needsComboMode && work_.singleKeyMode);
}

void KeyMapListBoxes::markDisabled(KeyMapPageId page, std::vector<SkinButton>& table) const
{
    if (!KeyMapPages::hasListBox(page)) return;
    const KeyMapListLayout& layout = KeyMapPages::of(page).list;
    const bool allowed = newAndDeleteAllowed(layout);
    if (SkinButton* add = findRecord(table, layout.newId)) add->disabled = !allowed;
    if (SkinButton* remove = findRecord(table, layout.deleteId))
        remove->disabled = !allowed || work_.collectionOf(page).lineCount() == 0;
}

KeyMapListBoxes::Click KeyMapListBoxes::click(KeyMapPageId page, int id, const std::string& language)
{
    CollectionListBox* list = ofPage(page);
    // A page without a list box returns a Click with handled false.
    if (list == nullptr) return {};
    const KeyMapListLayout& layout = list->layout();
    const bool newAndDeleteAllowed = this->newAndDeleteAllowed(layout);
    Click click;
    click.handled = true;
    if (layout.holdsCollectionRow(id)) {
        // Record ids are turned into row indexes by subtracting the first row's id.
        click.rename = list->clickCollectionRow(id - layout.firstCollectionRow);
    } else if (layout.holdsActionRow(id)) {
        click.actionSelectedAgain =
            list->clickActionRow(id - layout.firstActionRow) == CollectionListBox::ActionClick::SelectedAgain;
    } else if (id == layout.newId) {
        // A blocked New or Delete still counts as handled, so the click goes no further.
        if (newAndDeleteAllowed) click.rename = list->addEntry(language);
    } else if (id == layout.deleteId) {
        if (newAndDeleteAllowed) list->deleteSelected();
    } else {
        click.handled = false;
    }
    return click;
}

void KeyMapListBoxes::showCleared(KeyMapPageId page)
{
    if (CollectionListBox* list = ofPage(page)) list->followLists();
}
