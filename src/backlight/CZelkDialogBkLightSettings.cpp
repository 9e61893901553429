/*
 * Runs the backlight settings window over a working copy of the profile's key lights. initDialog
 * loads the button table and copies profile_.keyLights into lights_; painting reads each key's
 * colour from lights_, and button clicks edit it. Only store() writes lights_ back: OK, Enter and
 * Write call it before closing, while the Cancel and Close buttons close without it. The multi-key
 * window trades its selection with this one through the profile's multiSelected, multiSelectLights
 * and multiSelectColour fields.
 */
#include "backlight/CZelkDialogBkLightSettings.h"

#include "backlight/CZelkDialogBkLightMultiSelect.h"
#include "platform/Prompts.h"
#include "profile/KeyboardProfile.h"
#include "progress/CZelkDialogProgress.h"
#include "windowtables/BacklightKeys.h"
#include "windowtables/BkLightSettingsTable.h"

#include <QKeyEvent>

#include <algorithm>

// This compile-time check means the window's keys and the profile's keys are counted alike, so a
// key index from a button always names a key of the profile.
static_assert(BacklightKeys::kKeyCount == KeyboardProfile::kKeyCount, "one light per key of the profile");

CZelkDialogBkLightSettings::CZelkDialogBkLightSettings(KeyboardProfile& profile, QWidget* parent)
    : CSkinDialog(SkinStyle::of(SkinWindow::BkLightSettings), profile.language, parent), profile_(profile)
{
}

void CZelkDialogBkLightSettings::initDialog()
{
    const std::vector<SkinButton>& records = BkLightSettingsTable::records();
    // This overwrites the start of buttonTable. buttonTable must hold at least as many entries as
    // the table records, since std::copy does no bounds check.
    std::copy(records.begin(), records.end(), buttonTable.begin());
    // Edits change only lights_ until store() runs.
    lights_ = profile_.keyLights;
}

ColorRef CZelkDialogBkLightSettings::keyLightColour(int keyIndex) const
{
    // Values outside 0..255 from a profile file are clamped here for painting only; lights_ keeps
    // them as stored.
    return KeyLightColour::toColorRef(lights_[static_cast<std::size_t>(keyIndex)]);
}

void CZelkDialogBkLightSettings::buttonClicked(SkinButton& button)
{
    // Key buttons are handled before the id switch, so a key's id never reaches it.
    if (BacklightKeys::isKey(button)) return chooseKeyColour(button.keyIndex);
    switch (button.id) {
    case BkLightSettingsId::Close:
    case BkLightSettingsId::Cancel:
        done(QDialog::Rejected);
        break;
    case BkLightSettingsId::Default:
        // Every entry becomes a value-initialised KeyLight, the same value describe treats as
        // black and skips.
        setAll(KeyLight{});
        break;
    case BkLightSettingsId::Write:
        writeToKeyboard();
        break;
    case BkLightSettingsId::Ok:
        keepAndClose();
        break;
    case BkLightSettingsId::SetAll:
        chooseColourForAll();
        break;
    case BkLightSettingsId::MultiKey:
        runMultiKey();
        break;
    default:
        break;
    }
}

void CZelkDialogBkLightSettings::chooseKeyColour(int keyIndex)
{
    KeyLight& light = lights_[static_cast<std::size_t>(keyIndex)];
    // The chooser opens on the key's current colour, clamped. No result means the user cancelled,
    // and the key stays as it was.
    const std::optional<QColor> chosen = Prompts::current().chooseColour(KeyLightColour::toQColor(light), this);
    if (!chosen) return;
    const KeyLight picked = KeyLightColour::fromQColor(*chosen);
    // The same colour again changes nothing, so nothing needs painting.
    if (picked == light) return;
    light = picked;
    update();
}

void CZelkDialogBkLightSettings::setAll(const KeyLight& light)
{
    lights_.fill(light);  // entry 0 too, though no key shows it
    update();
}

void CZelkDialogBkLightSettings::chooseColourForAll()
{
    // The chooser opens on black whatever the keys hold. Cancelling it leaves every key unchanged.
    const std::optional<QColor> chosen = Prompts::current().chooseColour(QColor(0, 0, 0), this);
    if (chosen) setAll(KeyLightColour::fromQColor(*chosen));
}

void CZelkDialogBkLightSettings::runMultiKey()
{
    // The old selection is cleared and the current working colours are handed over before the
    // multi-key window is built, as that window expects.
    profile_.multiSelected.fill(0);
    profile_.multiSelectLights = lights_;
    CZelkDialogBkLightMultiSelect multiKey(profile_, this);
    if (Prompts::current().runModal(multiKey) == QDialog::Accepted) {
        // This runs only when the window closes with OK. Each entry j marked non-zero takes the
        // one chosen colour: with keys 5 and 9 selected and red chosen, 5 and 9 turn red and the
        // others stay. Cancel leaves lights_ untouched.
        for (std::size_t j = 0; j < lights_.size(); ++j)
            if (profile_.multiSelected[j] != 0) lights_[j] = profile_.multiSelectColour;
    }
    // The window repaints whether or not anything changed.
    update();
}

void CZelkDialogBkLightSettings::writeToKeyboard()
{
    // The colours reach the profile before the write starts and stay there whatever the keyboard
    // answers.
    store();
    CZelkDialogProgress progress(profile_, this);
    progress.task = CZelkDialogProgress::kWriteLights;
    // "OK!", or that the keyboard did not take them; nothing when the user closed the window.
    if (Prompts::current().runModal(progress) == QDialog::Accepted)
        Prompts::current().showMessage(progress.report(), this);
    // The colours are in the profile either way; the caller sees the same result as for OK.
    done(QDialog::Accepted);
}

// This is the only place the working copy reaches the profile.
void CZelkDialogBkLightSettings::store() { profile_.keyLights = lights_; }

void CZelkDialogBkLightSettings::keepAndClose()
{
    store();
    done(QDialog::Accepted);
}

void CZelkDialogBkLightSettings::keyPressEvent(QKeyEvent* event)
{
    // Enter keeps the colours, as OK does; Escape discards them, as Cancel does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return keepAndClose();
    // Any other key, Escape included, goes to the base dialog.
    CSkinDialog::keyPressEvent(event);
}
