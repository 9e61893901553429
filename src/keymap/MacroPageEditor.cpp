/*
 * Keeps the macro page's mode buttons, number edits, in-place delay edit and context menu in step
 * with the working macro and emulation actions. Each handler writes into work_'s actions and then
 * commits them through lists_ into the selected collection entry, so the entry never lags behind
 * an edit. The refresh methods go the other way, from the actions to the checks and edits. A
 * right-click remembers the row's table position and shows a fresh menu; its command inserts or
 * removes lines at that row, trims the list, commits and repaints.
 */
#include "keymap/MacroPageEditor.h"

#include "keymap/KeyMapControls.h"
#include "keymap/KeyMapListBoxes.h"
#include "keymap/KeyMapWorkingState.h"
#include "keymap/MacroContextMenu.h"
#include "keyrecording/MacroEditor.h"
#include "profile/KeyboardProfile.h"
#include "scrollbar/CSkinScrollBar.h"
#include "skin/CSkinDialog.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"

#include <QLineEdit>
#include <QMenu>

namespace {

constexpr KeyMapPageId kMacroPage = KeyMapPageId::Macro;
constexpr KeyMapPageId kEmulationPage = KeyMapPageId::Emulation;

const KeyMapListLayout& macroRows() { return KeyMapPages::of(kMacroPage).list; }

// The edit's number within its bounds; a number outside them is replaced in the edit at once.
int boundedNumber(QLineEdit& edit, const NumberText::Bounds& bounds)
{
    // bound() reports whether it had to change the read number; only then is the edit rewritten,
    // so the edit always ends up showing the value stored.
    const NumberText::Bounded number = NumberText::bound(NumberText::read(edit.text().toStdU16String()), bounds);
    if (number.changed) edit.setText(QString::number(number.value));
    return number.value;
}

// Setting a text that is already there would move the caret of an edit being typed in.
void showText(QLineEdit& edit, const QString& text)
{
    if (edit.text() != text) edit.setText(text);
}

void check(std::vector<SkinButton>& table, int id, bool checked) { findRecord(table, id)->checked = checked; }

void checkPlayMode(std::vector<SkinButton>& table, int mode)
{
    // Exactly one of the three buttons is checked for modes 0 to 2; any other mode leaves all
    // three unchecked.
    check(table, KeyMapId::TimesPlay, mode == 0);
    check(table, KeyMapId::PlayWhileHeld, mode == 1);
    check(table, KeyMapId::PlayToggle, mode == 2);
}

void checkDelayMode(std::vector<SkinButton>& table, bool autoDelay)
{
    check(table, KeyMapId::AutoDelay, autoDelay);
    check(table, KeyMapId::RecordedDelays, !autoDelay);
}

}  // namespace

MacroPageEditor::MacroPageEditor(CSkinDialog& window, const KeyboardProfile& profile, KeyMapWorkingState& work,
                                 KeyMapControls& controls, KeyMapListBoxes& lists)
    : window_(window), profile_(profile), work_(work), controls_(controls), lists_(lists)
{
}

void MacroPageEditor::refreshMacro()
{
    const ActionList& actions = work_.macroActions;
    showText(controls_.timesEdit(), QString::number(actions.Cycles));
    showText(controls_.delayEdit(), QString::number(actions.Delay));
    checkPlayMode(window_.buttonTable, actions.PlayMode);
    checkDelayMode(window_.buttonTable, actions.IsAutoInterval);
    if (actions.IsAutoInterval) controls_.delayEdit().setEnabled(true);
    // The play count only counts when the macro plays a number of times.
    controls_.timesEdit().setEnabled(actions.PlayMode == 0);
}

void MacroPageEditor::refreshEmulation()
{
    showText(controls_.timesEdit(), QString::number(work_.emulationActions.Delay));
}

void MacroPageEditor::setPlayMode(int mode)
{
    checkPlayMode(window_.buttonTable, mode);
    // The mode goes into the actions before the commit, so the selected entry receives it.
    work_.macroActions.PlayMode = mode;
    QLineEdit& times = controls_.timesEdit();
    times.setEnabled(mode == 0);
    if (mode == 0) times.setFocus();
    lists_.commit(kMacroPage);
}

void MacroPageEditor::setAutoDelay(bool autoDelay)
{
    checkDelayMode(window_.buttonTable, autoDelay);
    ActionList& actions = work_.macroActions;
    // Switching to auto takes the edit's current number as the delay first; applyDelayEdit commits
    // once here and again below after the lines are converted.
    if (autoDelay) applyDelayEdit();
    // The conversion is chosen by the old flag, so clicking the mode already set leaves the lines
    // as they are; the flag changes only after.
    if (autoDelay && !actions.IsAutoInterval) actions = MacroEditor::withoutDelayLines(actions);
    if (!autoDelay && actions.IsAutoInterval) actions = MacroEditor::withDelayLines(actions);
    actions.IsAutoInterval = autoDelay;
    lists_.commit(kMacroPage);
    followLists();
    QLineEdit& delay = controls_.delayEdit();
    delay.setEnabled(autoDelay);
    if (autoDelay) delay.setFocus();
}

// The bars show where the changed list now is.
void MacroPageEditor::followLists()
{
    if (CollectionListBox* list = lists_.ofPage(kMacroPage)) list->followLists();
}

void MacroPageEditor::timesEditChanged(KeyMapPageId page)
{
    if (page == kMacroPage) {
        // timesEdit serves two pages: on the macro page it is the play count within kCycles, on
        // the emulation page the delay within kEmulationDelay. Other pages change nothing.
        work_.macroActions.Cycles = boundedNumber(controls_.timesEdit(), MacroEditor::kCycles);
        lists_.commit(kMacroPage);
    } else if (page == kEmulationPage) {
        work_.emulationActions.Delay = boundedNumber(controls_.timesEdit(), MacroEditor::kEmulationDelay);
        lists_.commit(kEmulationPage);
    }
}

void MacroPageEditor::delayEditChanged(KeyMapPageId page)
{
    // The delay edit only counts on the macro page.
    if (page == kMacroPage) applyDelayEdit();
}

void MacroPageEditor::applyDelayEdit()
{
    work_.macroActions.Delay = boundedNumber(controls_.delayEdit(), MacroEditor::kDelay);
    lists_.commit(kMacroPage);
}

std::optional<CollectionListBox::EditRequest> MacroPageEditor::delayEditOfSelectedRow() const
{
    const ActionList& actions = work_.macroActions;
    // CursorPos is the selected line; only a line MacroEditor accepts as an editable delay opens
    // the edit.
    const std::u16string line = actions.textAt(actions.CursorPos);
    if (!MacroEditor::isEditableDelay(line)) return std::nullopt;
    // The edit goes over the row firstActionRow + CursorPos; with CursorPos 3 that is the fourth
    // action row, showing only the line's number.
    return CollectionListBox::EditRequest{macroRows().firstActionRow + actions.CursorPos, MacroEditor::delayText(line)};
}

void MacroPageEditor::keepDelay(const std::u16string& typed)
{
    ActionList& actions = work_.macroActions;
    // The typed number becomes a whole delay line at the selected position.
    actions.setOrAppend(actions.CursorPos, MacroEditor::delayLineOf(typed));
    lists_.commit(kMacroPage);
}

void MacroPageEditor::rightClick(QPoint at, QPoint globalPoint)
{
    // The same record a click there would hit.
    const SkinButton* row = window_.clickTarget(at);
    // Rows outside the action rows, and action rows below the last line, show no menu.
    if (row == nullptr || !macroRows().holdsActionRow(row->id)) return;
    if (work_.macroActions.holdsRow(row->id - macroRows().firstActionRow))
        showMenu(static_cast<int>(row - window_.buttonTable.data()), globalPoint);
}

void MacroPageEditor::showMenu(int position, QPoint globalPoint)
{
    menuRecord = position;
    // Built anew each time, in the language of the moment.
    if (menu_) menu_->deleteLater();
    menu_ = MacroContextMenu::build(&window_, profile_.language);
    for (QAction* action : menu_->findChildren<QAction*>()) {
        // findChildren also finds the submenus' actions; the submenu title actions carry no data
        // and are skipped.
        if (!action->data().isValid()) continue;
        const int command = action->data().toInt();
        // With menu_ as the context, the connection ends when that menu is deleted.
        QObject::connect(action, &QAction::triggered, menu_, [this, command] { menuCommand(command); });
    }
    menu_->popup(globalPoint);
}

void MacroPageEditor::menuCommand(int command)
{
    const std::vector<SkinButton>& table = window_.buttonTable;
    // menuRecord stays -1 until a menu has shown.
    if (!MacroContextMenu::isCommand(command) || menuRecord < 0 || menuRecord >= static_cast<int>(table.size())) return;
    const int row = table[static_cast<std::size_t>(menuRecord)].id - macroRows().firstActionRow;
    ActionList& actions = work_.macroActions;
    const std::vector<int> inserted = MacroContextMenu::insertedCodes(command);
    if (!inserted.empty()) {
        std::vector<std::u16string> lines;
        // Each code becomes the profile's name for it, and all go in before the clicked row; a
        // click inserts two equal lines.
        for (int code : inserted) lines.push_back(profile_.nameOfDeviceCode(code));
        MacroEditor::insertBefore(actions, row, lines);
    } else if (command == MacroContextMenu::kDelete) {
        MacroEditor::remove(actions, row);
    }
    // The list is trimmed to its limit after an insertion, which can drop lines.
    MacroEditor::trimToLimit(actions);
    lists_.commit(kMacroPage);
    followLists();
    window_.update();
}
