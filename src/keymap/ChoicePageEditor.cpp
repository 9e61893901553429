/*
 * Keeps the choice buttons of pages 4 to 7 in step with the working state's choice for that page.
 * choose() changes both the stored choice and the checks on a click, and refresh() rebuilds every
 * check from the stored choice alone.
 */
#include "keymap/ChoicePageEditor.h"

#include "keymap/KeyMapWorkingState.h"
#include "windowtables/KeyMapPages.h"

ChoicePageEditor::ChoicePageEditor(std::vector<SkinButton>& table, KeyMapWorkingState& work)
    : table_(table), work_(work)
{
}

bool ChoicePageEditor::holds(KeyMapPageId page, int id) { return KeyMapPages::of(page).choices.holds(id); }

bool ChoicePageEditor::showsTip(KeyMapPageId page, int id)
{
    const KeyMapChoiceRange& choices = KeyMapPages::of(page).choices;
    return choices.hasTips && choices.holds(id);
}

void ChoicePageEditor::choose(KeyMapPageId page, SkinButton& button)
{
    int& choice = work_.choiceOf(page);
    // A click on the checked button clears the choice. Any other click takes the button's value
    // and unchecks all of the page's buttons first, so the flip below leaves only this one
    // checked.
    if (button.checked) {
        choice = KeyMapWorkingState::kNoChoice;
    } else {
        choice = button.value;
        for (SkinButton& other : table_)
            if (holds(page, other.id)) other.checked = false;
    }
    button.checked = !button.checked;
}

void ChoicePageEditor::refresh(KeyMapPageId page)
{
    const int choice = work_.choiceOf(page);
    for (SkinButton& button : table_)
        if (holds(page, button.id)) button.checked = button.value == choice;
}
