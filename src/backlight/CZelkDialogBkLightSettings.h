#pragma once

#include "backlight/KeyLightColour.h"
#include "skin/CSkinDialog.h"

class KeyboardProfile;

// The backlight settings window: the keyboard picture with every key framed in its colour.
// A key click chooses that key's colour; Set All, MultiKey (the multi-key window) and Default
// change many at once. All of it edits a working copy of the profile's lights: OK and Enter
// store it, Write ("Program") stores it and sends it to the keyboard behind the progress window
// (and tells whether the keyboard took it), Cancel, Escape and the close button discard it.
//
//   CZelkDialogBkLightSettings window(profile, parent);
//   Prompts::current().runModal(window);  // the result does not matter to the caller
class CZelkDialogBkLightSettings : public CSkinDialog {
public:
    explicit CZelkDialogBkLightSettings(KeyboardProfile& profile, QWidget* parent = nullptr);

    // The colours being edited, entry n for KeyIndex n.
    const KeyLightTable& workingLights() const { return lights_; }

protected:
    void initDialog() override;
    void buttonClicked(SkinButton& button) override;
    ColorRef keyLightColour(int keyIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseKeyColour(int keyIndex);
    void setAll(const KeyLight& light);
    void chooseColourForAll();
    void runMultiKey();
    void writeToKeyboard();
    void store();
    void keepAndClose();  // what OK does

    KeyboardProfile& profile_;
    KeyLightTable lights_{};
};
