/*
 * Keeps the key mapping window's edits apart from the profile. open() copies in the three
 * predefined collections and the selected key's assignment in the current layer, and returns the
 * page to show. store() writes one page's result back to that assignment and to the page's
 * collection. clearPage() empties a single page. The Of accessors map pages to fields, sending any
 * other page to the combo lists or the multimedia choice.
 */
#include "keymap/KeyMapWorkingState.h"

#include "profile/ActionLines.h"
#include "profile/KeyboardProfile.h"

namespace {

using Page = KeyMapPageId;
using ActionLines::kComboViewRows;
using ActionLines::kListViewRows;
// Keeps a host code within 0 to 511 before it indexes deviceCodeOfHost: 513 becomes 1.
constexpr int kHostCodeMask = 511;

// A collection copied in with the view size of the list box that shows it, and the actions of
// its selected entry.
void copyIn(ActionList& collection, ActionList& actions, const ActionList& source, int rows)
{
    collection.assignFrom(source);
    // The view size comes from the list box that shows the collection, not from the profile.
    collection.SizeOfView = rows;
    actions = collection.childAt(collection.CursorPos);
}

// An assignment's actions matched to a collection entry (added as "default" if none has them).
void selectEntry(ActionList& collection, ActionList& actions, const ActionList& assigned)
{
    ActionList::selectOrAddDefault(collection, assigned);
    actions = collection.childAt(collection.CursorPos);
}

// HostCode of a KeyCode, -1 for a code outside the table (a file may hold anything).
int hostCodeOf(const KeyboardProfile& profile, int keyCode)
{
    // A code outside the table gives -1, which store() treats as no single key.
    if (keyCode < 0 || keyCode >= KeyboardProfile::kCodeTableSize) return -1;
    return profile.hostCodeOfDevice[static_cast<std::size_t>(keyCode)];
}

// Actions stored with their kind when there is at least one line.
void storeActions(KeyAssignment& entry, const ActionList& actions, int kind)
{
    // Empty actions leave the entry as store() reset it, NotSet.
    if (actions.lineCount() < 1) return;
    entry.actions.assignFrom(actions);
    entry.kind = kind;
}

}  // namespace

KeyMapPageId KeyMapWorkingState::open(const KeyboardProfile& profile)
{
    // The combo page's list box shows kComboViewRows rows; the macro and emulation boxes show
    // kListViewRows.
    copyIn(comboCollection, comboActions, profile.predefinedCombo, kComboViewRows);
    copyIn(macroCollection, macroActions, profile.predefinedMacro, kListViewRows);
    copyIn(emulationCollection, emulationActions, profile.predefinedEmulation, kListViewRows);
    singleKeyCode = -1;
    // "Uniques" unless the key holds a combination: the switch of page 1 opens showing it.
    singleKeyMode = true;
    multimediaChoice = mouseChoice = functionChoice = powerChoice = kNoChoice;

    // A key without an entry opens page 1 with everything at its defaults.
    if (!KeyboardProfile::hasEntry(profile.selectedKey, profile.currentLayer)) return Page::UniCombo;
    const KeyAssignment& assigned = profile.assignment(profile.selectedKey, profile.currentLayer);
    switch (assigned.kind) {
    case Kind::Single:
        singleKeyCode = hostCodeOf(profile, assigned.code);
        return Page::UniCombo;
    case Kind::Combo:
        singleKeyMode = false;
        selectEntry(comboCollection, comboActions, assigned.actions);
        return Page::UniCombo;
    case Kind::Macro:
        selectEntry(macroCollection, macroActions, assigned.actions);
        return Page::Macro;
    case Kind::Emulation:
        selectEntry(emulationCollection, emulationActions, assigned.actions);
        return Page::Emulation;
    case Kind::Multimedia:
        multimediaChoice = assigned.code;
        return Page::Multimedia;
    case Kind::Mouse:
        mouseChoice = assigned.code;
        return Page::Mouse;
    case Kind::Function:
        functionChoice = assigned.code;
        return Page::Function;
    case Kind::Power:
        powerChoice = assigned.code;
        return Page::Power;
    // Any other kind opens page 1.
    default:
        return Page::UniCombo;
    }
}

void KeyMapWorkingState::store(KeyboardProfile& profile, KeyMapPageId page) const
{
    if (!KeyboardProfile::hasEntry(profile.selectedKey, profile.currentLayer)) return;
    KeyAssignment& entry = profile.assignment(profile.selectedKey, profile.currentLayer);
    // Reset first, so a page left incomplete leaves the key unassigned.
    entry.kind = Kind::NotSet;
    switch (page) {
    case Page::UniCombo:
        if (!singleKeyMode) {
            storeActions(entry, comboActions, Kind::Combo);
        } else if (singleKeyCode >= 0) {
            const int code = profile.deviceCodeOfHost[static_cast<std::size_t>(singleKeyCode & kHostCodeMask)];
            // A host code with no device code, 0 or below, leaves the entry NotSet.
            if (code > 0) {
                entry.code = code;
                entry.kind = Kind::Single;
            }
        }
        // A page's collection is kept even when its choice is incomplete.
        profile.predefinedCombo.assignFrom(comboCollection);
        return;
    case Page::Macro:
        storeActions(entry, macroActions, Kind::Macro);
        profile.predefinedMacro.assignFrom(macroCollection);
        return;
    case Page::Emulation:
        storeActions(entry, emulationActions, Kind::Emulation);
        profile.predefinedEmulation.assignFrom(emulationCollection);
        return;
    default:
        break;
    }

    const int choice = choiceOf(page);
    // A choice of zero or below leaves the entry NotSet.
    if (choice <= 0) return;
    entry.code = choice;
    // The kind comes from the page's choice table: a Mouse page choice stores a Mouse kind.
    entry.kind = KeyMapPages::of(page).choices.kind;
    if (entry.kind == Kind::Function && choice == kLevelDownCode) {
        // Level down works only when both layers of the key carry it.
        KeyAssignment& other = profile.assignment(profile.selectedKey, 1 - profile.currentLayer);
        other.kind = Kind::Function;
        other.code = kLevelDownCode;
    }
}

void KeyMapWorkingState::clearPage(KeyMapPageId page)
{
    // Clearing page 1 drops the single key too but leaves the mode switch as it is.
    if (page == Page::UniCombo) singleKeyCode = -1;
    if (KeyMapPages::hasListBox(page)) {
        collectionOf(page).clear();
        actionsOf(page).clear();
    } else {
        choiceOf(page) = kNoChoice;
    }
}

ActionList& KeyMapWorkingState::collectionOf(KeyMapPageId page)
{
    if (page == Page::Macro) return macroCollection;
    if (page == Page::Emulation) return emulationCollection;
    return comboCollection;
}

ActionList& KeyMapWorkingState::actionsOf(KeyMapPageId page)
{
    if (page == Page::Macro) return macroActions;
    if (page == Page::Emulation) return emulationActions;
    return comboActions;
}

int& KeyMapWorkingState::choiceOf(KeyMapPageId page)
{
    if (page == Page::Mouse) return mouseChoice;
    if (page == Page::Function) return functionChoice;
    if (page == Page::Power) return powerChoice;
    // The Multimedia page and any page with no choice share multimediaChoice.
    return multimediaChoice;
}

int KeyMapWorkingState::choiceOf(KeyMapPageId page) const
{
    // Mirrors the non-const overload's mapping page for page.
    if (page == Page::Mouse) return mouseChoice;
    if (page == Page::Function) return functionChoice;
    if (page == Page::Power) return powerChoice;
    return multimediaChoice;
}
