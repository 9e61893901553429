#pragma once

#include "backlight/KeyLightColour.h"
#include "skin/CSkinDialog.h"

class KeyboardProfile;

// The multi-key window: pick any set of keys on the keyboard picture (a selected key shows its
// checked look) and one colour for them. The caller clears the profile's multiSelected and
// fills multiSelectLights first; the window keeps the selection in multiSelected, and Set Color
// puts the chosen colour in multiSelectColour and ends with OK. The close button ends with
// Cancel. The window itself changes no key's colour.
class CZelkDialogBkLightMultiSelect : public CSkinDialog {
public:
    explicit CZelkDialogBkLightMultiSelect(KeyboardProfile& profile, QWidget* parent = nullptr);

protected:
    void initDialog() override;
    void buttonClicked(SkinButton& button) override;
    ColorRef keyLightColour(int keyIndex) const override;

private:
    void toggle(SkinButton& key);
    void chooseColour();

    KeyboardProfile& profile_;
    KeyLightTable lights_{};  // only for the frames
};
