// Qt's own dialogs in the program's language: the texts Qt draws itself on message boxes, file
// dialogs and the colour chooser, switched back and forth.
#include "platform/QtTranslations.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString cancelCaption(QDialog& dialog)
{
    // The first QDialogButtonBox child is used. A missing box or Cancel button gives a readable
    // placeholder, which then fails the comparison instead of crashing on a null pointer.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons != nullptr && buttons->button(QDialogButtonBox::Cancel) != nullptr
               ? buttons->button(QDialogButtonBox::Cancel)->text()
               : QStringLiteral("(no Cancel button)");
}

struct Captions {
    QString messageOk;
    QString fileCancel;
    QString colourCancel;
};

// The captions of dialogs made after the switch, as the user sees them.
Captions captionsNow()
{
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
    QFileDialog files;
    // The non-native dialogs are Qt widgets, so their button boxes can be found and carry Qt's
    // translated captions.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    return {box.button(QMessageBox::Ok)->text(), cancelCaption(files), cancelCaption(colours)};
}

class QtTranslationsTest : public ::testing::Test {
protected:
    // English is restored after every test, so later tests see the default captions.
    void TearDown() override { QtTranslations::use("en-US"); }
};

}  // namespace

TEST_F(QtTranslationsTest, QtsOwnButtonsFollowTheLanguageBackAndForth)
{
    ASSERT_FALSE(QtTranslations::folder().isEmpty());
    struct Case {
        std::string language;
        Captions expected;
    };
    // Switching to zh-CN a second time, after en-US, checks that changing the language works in
    // both directions and more than once.
    const Case cases[] = {
        {"zh-CN", {QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("取消")}},
        {"en-US", {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Cancel")}},
        {"zh-CN", {QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("取消")}},
    };
    for (const Case& c : cases) {
        // use returns false when the language's catalogue cannot be loaded, which here usually
        // means the translations are not installed.
        ASSERT_TRUE(QtTranslations::use(c.language)) << c.language << ": is qt6-translations-l10n installed?";
        const Captions shown = captionsNow();
        EXPECT_EQ(shown.messageOk.toStdString(), c.expected.messageOk.toStdString()) << c.language;
        EXPECT_EQ(shown.fileCancel.toStdString(), c.expected.fileCancel.toStdString()) << c.language;
        EXPECT_EQ(shown.colourCancel.toStdString(), c.expected.colourCancel.toStdString()) << c.language;
    }
}

TEST_F(QtTranslationsTest, ALanguageWithoutACatalogueLeavesQtInEnglishNotInTheLanguageBefore)
{
    ASSERT_TRUE(QtTranslations::use("zh-CN"));
    // Asking for a language without a catalogue returns false and leaves the OK button in English,
    // not in the Chinese set just before.
    EXPECT_FALSE(QtTranslations::use("xx-YY"));
    EXPECT_EQ(captionsNow().messageOk.toStdString(), "OK");
}
