/*
 * Reads the static meta object of fourteen window and helper classes and compares the class name
 * it reports, and the name of its direct superclass, against a table. The skin dialogs are
 * expected to sit directly under CSkinDialog, which sits under QDialog. The table therefore also
 * pins the inheritance chain, so moving a class under another base fails here. Helper objects are
 * expected directly under QObject, and the scroll bar and tip popup directly under QWidget and
 * QLabel.
 */
#include "backlight/CZelkDialogBkLightMultiSelect.h"
#include "backlight/CZelkDialogBkLightSettings.h"
#include "firmware/CZelkDialogFirmwareUpdate.h"
#include "firmware/FirmwareResultReport.h"
#include "keymap/CZelkDialogKeyMapSettings.h"
#include "keymap/InPlaceEdit.h"
#include "keymap/KeyMapControls.h"
#include "keymap/TipPopup.h"
#include "mainwindow/CZelkDlg.h"
#include "mainwindow/HelpWindow.h"
#include "platform/QtKeyHook.h"
#include "progress/CZelkDialogProgress.h"
#include "scrollbar/CSkinScrollBar.h"
#include "skin/CSkinDialog.h"

#include <gtest/gtest.h>

#include <QMetaObject>

#include <string>

namespace {

// Every window and helper object of ours carries its own meta class (Q_OBJECT): qobject_cast,
// inherits() and the class names Qt reports name our classes, not the Qt class beneath them.
// Without the macro, a class's staticMetaObject is its Qt base's.
TEST(WindowClasses, EachCarriesItsOwnMetaClass)
{
    // The case keeps a reference to the class's static meta object together with the two names
    // expected of it.
    struct Case {
        const QMetaObject& meta;
        const char* name;
        const char* base;
    };
    const Case cases[] = {
        {CSkinDialog::staticMetaObject, "CSkinDialog", "QDialog"},
        {CZelkDlg::staticMetaObject, "CZelkDlg", "CSkinDialog"},
        {CZelkDialogProgress::staticMetaObject, "CZelkDialogProgress", "CSkinDialog"},
        {CZelkDialogKeyMapSettings::staticMetaObject, "CZelkDialogKeyMapSettings", "CSkinDialog"},
        {CZelkDialogBkLightSettings::staticMetaObject, "CZelkDialogBkLightSettings", "CSkinDialog"},
        {CZelkDialogBkLightMultiSelect::staticMetaObject, "CZelkDialogBkLightMultiSelect", "CSkinDialog"},
        {CZelkDialogFirmwareUpdate::staticMetaObject, "CZelkDialogFirmwareUpdate", "CSkinDialog"},
        {HelpWindow::staticMetaObject, "HelpWindow", "QDialog"},
        {CSkinScrollBar::staticMetaObject, "CSkinScrollBar", "QWidget"},
        {TipPopup::staticMetaObject, "TipPopup", "QLabel"},
        {KeyMapControls::staticMetaObject, "KeyMapControls", "QObject"},
        {InPlaceEdit::staticMetaObject, "InPlaceEdit", "QObject"},
        {FirmwareResultReport::staticMetaObject, "FirmwareResultReport", "QObject"},
        {QtKeyHook::staticMetaObject, "QtKeyHook", "QObject"},
    };
    // Names are compared as std::string so a failure prints readable text. The ASSERT on
    // superClass() stops the test before a null superclass is dereferenced.
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.meta.className()), c.name);
        ASSERT_NE(c.meta.superClass(), nullptr) << c.name;
        EXPECT_EQ(std::string(c.meta.superClass()->className()), c.base) << c.name;
    }
}

}  // namespace
