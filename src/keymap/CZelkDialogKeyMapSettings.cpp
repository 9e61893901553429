/*
 * Runs the key-mapping window around one current page and one working state. A click is handled in
 * order: buttonClicked refreshes the page from the working state, closeWhatIsOpen keeps an open
 * in-place edit, stops a running recorder and decides whether the click still acts, and
 * performAction then tries fixed records, tabs, list boxes, choice records and last the combo and
 * macro page records. Each paint clears the wanted tip in beforePaint, lets hoverImageDrawn set it
 * and shows or hides it in paintOver. initDialog must fill buttonTable before the first paint,
 * because refreshPage and the edit's row lookups read it.
 */
#include "keymap/CZelkDialogKeyMapSettings.h"

#include "device/KeyHook.h"
#include "keymap/TipPopup.h"
#include "profile/KeyboardProfile.h"
#include "scrollbar/CSkinScrollBar.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"
#include "windowtables/SkinStyle.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

CZelkDialogKeyMapSettings::CZelkDialogKeyMapSettings(KeyboardProfile& profile, QWidget* parent)
    : CSkinDialog(SkinStyle::of(SkinWindow::KeyMapSettings), profile.language, parent),
      profile_(profile),
      controls_(*this),
      lists_(work_, controls_.collectionScroll(), controls_.actionScroll()),
      recording_(*this, profile, work_, lists_),
      comboPage_(buttonTable, profile, work_, controls_.comboText()),
      macroPage_(*this, profile, work_, controls_, lists_),
      choicePages_(buttonTable, work_),
      inPlaceEdit_(controls_.inPlaceEdit(), KeyMapControls::editFont(),
                   [this](const QRect& at, const std::u16string& text) { inPlaceEditKept(at, text); })
{
    // The page is read when the text changes, not when the connection is made, so the editor
    // always gets the page showing then.
    connect(&controls_.timesEdit(), &QLineEdit::textChanged, this,
            [this] { macroPage_.timesEditChanged(currentPage_); });
    connect(&controls_.delayEdit(), &QLineEdit::textChanged, this,
            [this] { macroPage_.delayEditChanged(currentPage_); });
    // The bar is captured by pointer, so one handler serves both bars and still knows which one
    // moved.
    for (CSkinScrollBar* bar : {&controls_.collectionScroll(), &controls_.actionScroll()})
        connect(bar, &CSkinScrollBar::scrolled, this,
                [this, bar](int code, int position) { onVerticalScroll(*bar, code, position); });
}

CZelkDialogKeyMapSettings::~CZelkDialogKeyMapSettings()
{
    // The children outlive this part of the window: nothing of theirs may call back into it.
    controls_.disconnectFrom(this);
}

// --- opening and pages ------------------------------------------------------------------------

void CZelkDialogKeyMapSettings::initDialog()
{
    controls_.tip().deactivate();
    // Filled before the first paint, since refreshPage and the in-place edit's row lookups read
    // buttonTable.
    buttonTable = KeyMapTable::records();
    controls_.placeFor(language());
    // open loads the working state from the profile and returns the page to start on.
    const KeyMapPageId page = work_.open(profile_);
    // The switch of page 1 shows the mode the key opened with.
    comboPage_.showMode();
    switchToPage(page);
}

void CZelkDialogKeyMapSettings::switchToPage(KeyMapPageId page)
{
    currentPage_ = page;
    controls_.showPage(KeyMapPages::of(page));
    // Closed, not kept: on a tab click closeWhatIsOpen has kept any open edit already, and a tip
    // from the old page must not stay up.
    inPlaceEdit_.close();
    controls_.tip().deactivate();
    // Only pages with a list box return one; the others give null.
    if (CollectionListBox* list = lists_.ofPage(page)) list->followLists();
    update();
}

CSkinDialog::ImageIds CZelkDialogKeyMapSettings::imageIds() const
{
    const KeyMapPage& page = KeyMapPages::of(currentPage_);
    return {page.backgroundImage, page.hoverImage, page.checkedImage, page.disabledImage};
}

// --- painting ---------------------------------------------------------------------------------

void CZelkDialogKeyMapSettings::beforePaint()
{
    // Cleared on every paint, so a tip stays only while hoverImageDrawn sets it again during this
    // paint.
    tipWanted_.clear();
    refreshPage();
}

void CZelkDialogKeyMapSettings::hoverImageDrawn(const SkinButton& button)
{
    if (ChoicePageEditor::showsTip(currentPage_, button.id)) tipWanted_ = tipOf(button);
}

void CZelkDialogKeyMapSettings::paintOver(QPainter& painter)
{
    controls_.paintRims(painter);
    // A checked choice gets no hover image, and so no tip.
    if (tipWanted_.isEmpty() || !isVisible())
        controls_.tip().deactivate();
    else
        controls_.tip().activate(tipWanted_, mapToGlobal(lastMousePoint));
}

void CZelkDialogKeyMapSettings::refreshPage()
{
    // The combo, macro and emulation pages have editors of their own; every other page is handled
    // as a choice page.
    switch (currentPage_) {
    case KeyMapPageId::UniCombo:
        comboPage_.refresh();
        break;
    case KeyMapPageId::Macro:
        macroPage_.refreshMacro();
        break;
    case KeyMapPageId::Emulation:
        macroPage_.refreshEmulation();
        break;
    default:
        choicePages_.refresh(currentPage_);
        break;
    }
    if (CollectionListBox* list = lists_.ofPage(currentPage_)) list->refresh(buttonTable, language());
    // Buttons that cannot act now look it.
    lists_.markDisabled(currentPage_, buttonTable);
    recording_.markDisabled(buttonTable);
}

// --- clicks -----------------------------------------------------------------------------------

void CZelkDialogKeyMapSettings::buttonClicked(SkinButton& button)
{
    // The click acts on what the user sees, which is the working state as last painted.
    refreshPage();
    // performAction runs only when neither an open edit nor a running recorder took the click.
    if (closeWhatIsOpen(button.id)) performAction(button);
}

void CZelkDialogKeyMapSettings::disabledButtonClicked(SkinButton& button)
{
    // A button that cannot act does nothing; the click still closes what is open, as any does.
    closeWhatIsOpen(button.id);
}

bool CZelkDialogKeyMapSettings::closeWhatIsOpen(int clicked)
{
    if (inPlaceEdit_.isOpen()) {
        inPlaceEdit_.keep();
        // The edit's text is kept whatever was clicked; only records that end the window go on to
        // act.
        if (!KeyMapId::endsWindow(clicked)) return false;
    }
    if (recording_.isRunning()) {
        // Asked before stop, while the recorder is still running; with an edit open as well, both
        // are closed before the answer is given.
        const bool acts = recording_.clickActsAfterStop(clicked);
        stopRecording();
        if (!acts) return false;
    }
    return true;
}

void CZelkDialogKeyMapSettings::performAction(SkinButton& button)
{
    const int id = button.id;
    switch (id) {
    case KeyMapId::Clear:
        clearPage();
        return;
    case KeyMapId::Ok:
        // Only the page showing is stored, and the repaint comes before the window ends.
        work_.store(profile_, currentPage_);
        update();
        done(QDialog::Accepted);
        return;
    case KeyMapId::Cancel:
    case KeyMapId::Close:
        done(QDialog::Rejected);
        return;
    case KeyMapId::CaptureSingle:
    case KeyMapId::RecordCombo:
    case KeyMapId::RecordMacro:
    case KeyMapId::RecordEmulation:
        // Repaints only when start reports that a recorder began.
        if (recording_.start(button)) update();
        return;
    default:
        break;
    }
    // Tab ids form one range, so KeyMapPages::ofTab maps any id within it to a page.
    if (id >= KeyMapId::FirstTab && id <= KeyMapId::LastTab) {
        switchToPage(KeyMapPages::ofTab(id));
        return;
    }
    // List boxes are asked before choice records, and those before page records; the first that
    // handles the id ends the search.
    if (listBoxAction(id)) {
        update();
        return;
    }
    if (ChoicePageEditor::holds(currentPage_, id)) {
        choicePages_.choose(currentPage_, button);
        update();
        return;
    }
    pageAction(button);
}

bool CZelkDialogKeyMapSettings::listBoxAction(int id)
{
    const KeyMapListBoxes::Click click = lists_.click(currentPage_, id, language());
    // The list can ask for a rename edit and still report the click as handled.
    if (click.rename) openInPlaceEdit(*click.rename, InPlaceEdit::Purpose::Rename);
    // A delay line selected again opens for editing its number.
    if (click.actionSelectedAgain && currentPage_ == KeyMapPageId::Macro) {
        if (const auto delay = macroPage_.delayEditOfSelectedRow())
            openInPlaceEdit(*delay, InPlaceEdit::Purpose::Delay);
    }
    return click.handled;
}

void CZelkDialogKeyMapSettings::pageAction(SkinButton& button)
{
    switch (button.id) {
    case KeyMapId::UniquesChoice:
    case KeyMapId::ComboChoice:
        comboPage_.flipMode(button);
        // The click has stopped a running capture already; never leave the keys hooked regardless.
        stopRecording();
        break;
    case KeyMapId::TimesPlay:
        macroPage_.setPlayMode(0);
        break;
    case KeyMapId::PlayWhileHeld:
        macroPage_.setPlayMode(1);
        break;
    case KeyMapId::PlayToggle:
        macroPage_.setPlayMode(2);
        break;
    case KeyMapId::AutoDelay:
        macroPage_.setAutoDelay(true);
        break;
    case KeyMapId::RecordedDelays:
        macroPage_.setAutoDelay(false);
        break;
    default:
        // An id that no part handles changes nothing and needs no repaint.
        return;
    }
    update();
}

void CZelkDialogKeyMapSettings::clearPage()
{
    // Both the working state and the list's display are cleared, so the next paint shows an empty
    // page.
    work_.clearPage(currentPage_);
    lists_.showCleared(currentPage_);
    update();
}

void CZelkDialogKeyMapSettings::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a right release on the macro page goes to the editor, with both the window point and
    // the screen point; the base still gets every release.
    if (event->button() == Qt::RightButton && currentPage_ == KeyMapPageId::Macro)
        macroPage_.rightClick(event->position().toPoint(), event->globalPosition().toPoint());
    CSkinDialog::mouseReleaseEvent(event);
}

void CZelkDialogKeyMapSettings::onVerticalScroll(CSkinScrollBar& bar, int code, int position)
{
    // The rows move under an open edit: its text belongs to the row it was opened over.
    inPlaceEdit_.keep();
    // Pages without a list ignore the scroll but still repaint.
    if (CollectionListBox* list = lists_.ofPage(currentPage_)) list->scroll(bar, code, position);
    update();
}

// --- the in-place edit ------------------------------------------------------------------------

void CZelkDialogKeyMapSettings::openInPlaceEdit(const CollectionListBox::EditRequest& request,
                                                InPlaceEdit::Purpose purpose)
{
    // When no record has that id, no edit opens.
    if (const SkinButton* row = findRecord(buttonTable, request.recordId))
        inPlaceEdit_.open(toQRect(row->rect), request.text, purpose);
}

void CZelkDialogKeyMapSettings::inPlaceEditKept(const QRect& at, const std::u16string& text)
{
    // The row is found by the rectangle the edit was opened over, and only among rows shown now.
    const auto covered = std::find_if(buttonTable.begin(), buttonTable.end(),
                                      [&](const SkinButton& row) { return isShown(row) && toQRect(row.rect) == at; });
    CollectionListBox* list = lists_.ofPage(currentPage_);
    if (covered != buttonTable.end() && list != nullptr) {
        const KeyMapListLayout& rows = list->layout();
        // Collection row ids run on from firstCollectionRow: with a first of 40, record 42 renames
        // entry 2.
        if (rows.holdsCollectionRow(covered->id))
            list->rename(covered->id - rows.firstCollectionRow, text);
        else if (currentPage_ == KeyMapPageId::Macro && rows.holdsActionRow(covered->id))
            macroPage_.keepDelay(text);
    }
    update();
}

// --- ending and the recorders -----------------------------------------------------------------

void CZelkDialogKeyMapSettings::done(int result)
{
    // Close drops an open edit; on OK closeWhatIsOpen has already kept it, before the page was
    // stored.
    inPlaceEdit_.close();
    stopRecording();
    controls_.tip().deactivate();
    CSkinDialog::done(result);
}

void CZelkDialogKeyMapSettings::keyPressEvent(QKeyEvent* event)
{
    // Enter that no edit took is the OK record: it stores what the page shows, as a click on
    // OK does. Escape cancels, as the base window has it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Goes through buttonClicked, so an open edit is kept and a recorder stopped just as for a
        // click; without an OK record Enter does nothing, and it never reaches the base.
        if (SkinButton* ok = findRecord(buttonTable, KeyMapId::Ok)) buttonClicked(*ok);
        return;
    }
    CSkinDialog::keyPressEvent(event);
}

void CZelkDialogKeyMapSettings::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, as when minimising, and leaves a recorder
    // running.
    if (!event->spontaneous()) stopRecording();
    CSkinDialog::hideEvent(event);
}

void CZelkDialogKeyMapSettings::stopRecording()
{
    // Returns early, so nothing is repainted when no recorder runs.
    if (!recording_.isRunning()) return;
    recording_.stop();
    update();
}

void CZelkDialogKeyMapSettings::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Key-hook messages never reach the base.
    if (message != kMsgKeyEvent) {
        CSkinDialog::onWindowMessage(message, wParam, lParam);
        return;
    }
    // keyEvent tells whether the recording changed, and only then does the window repaint.
    if (recording_.keyEvent(wParam, lParam)) update();
}
