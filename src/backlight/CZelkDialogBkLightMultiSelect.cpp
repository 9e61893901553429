/*
 * Lets the user pick several backlight keys and one colour for them. A click on a key toggles its
 * checked state and mirrors it into the profile's multiSelected. Set Colour asks for a colour,
 * stores it in multiSelectColour and accepts. Keys are shown in their colours from a copy of
 * multiSelectLights taken when the window opens.
 */
#include "backlight/CZelkDialogBkLightMultiSelect.h"

#include "platform/Prompts.h"
#include "profile/KeyboardProfile.h"
#include "windowtables/BacklightKeys.h"
#include "windowtables/BkLightMultiSelectTable.h"

#include <algorithm>

CZelkDialogBkLightMultiSelect::CZelkDialogBkLightMultiSelect(KeyboardProfile& profile, QWidget* parent)
    : CSkinDialog(SkinStyle::of(SkinWindow::BkLightMultiSelect), profile.language, parent), profile_(profile)
{
}

void CZelkDialogBkLightMultiSelect::initDialog()
{
    // Fresh records: every key starts unselected, as the caller cleared multiSelected.
    const std::vector<SkinButton>& records = BkLightMultiSelectTable::records();
    // buttonTable must have room for every record, since the copy writes from its start.
    std::copy(records.begin(), records.end(), buttonTable.begin());
    lights_ = profile_.multiSelectLights;
}

ColorRef CZelkDialogBkLightMultiSelect::keyLightColour(int keyIndex) const
{
    // keyIndex must lie within lights_, as the index is not checked.
    return KeyLightColour::toColorRef(lights_[static_cast<std::size_t>(keyIndex)]);
}

void CZelkDialogBkLightMultiSelect::buttonClicked(SkinButton& button)
{
    // Keys are handled first, so a key's id is never compared with Close or SetColour.
    if (BacklightKeys::isKey(button)) return toggle(button);
    if (button.id == BkLightMultiSelectId::Close)
        done(QDialog::Rejected);
    else if (button.id == BkLightMultiSelectId::SetColour)
        chooseColour();
}

void CZelkDialogBkLightMultiSelect::toggle(SkinButton& key)
{
    key.checked = !key.checked;
    profile_.multiSelected[static_cast<std::size_t>(key.keyIndex)] = key.checked ? 1 : 0;
    update();
}

void CZelkDialogBkLightMultiSelect::chooseColour()
{
    // The chooser starts from black.
    const std::optional<QColor> chosen = Prompts::current().chooseColour(QColor(0, 0, 0), this);
    if (!chosen) return;  // the window stays open, the selection as it was
    profile_.multiSelectColour = KeyLightColour::fromQColor(*chosen);
    done(QDialog::Accepted);
}
