// Qt's own dialogs over the running program: they speak the window's language, wear the skin's
// dark colours, and the file dialogs open where a file was chosen last, also in a later run.
// The whole program runs with the real prompts, as a user has it.
#include "app/CZelkApp.h"

#include "platform/AppResources.h"
#include "platform/LastFolder.h"
#include "profilefile/ProfileFile.h"
#include "progress/CZelkDialogProgress.h"
#include "tests/device/ScopedEnv.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/WhenShown.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QPoint kLanguage(1077, 112);
const QPoint kSave(82, 112);
const QPoint kOpen(197, 112);
const QPoint kWriteKeys(490, 112);
const QPoint kExit(1116, 35);

class StockDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZelkDialogProgress::setWait([](std::chrono::milliseconds) {});
    }
    void TearDown() override
    {
        CZelkDialogProgress::setWait({});
        AppResources::load();  // the run released the bitmaps
    }

    // Runs the program, doing `use` in its main window, then the exit button. Whatever is still
    // open after a few seconds is closed, so a fault never hangs the suite.
    void runProgram(const std::function<void(QWidget& main)>& use)
    {
        QTimer::singleShot(0, [use] {
            auto* main = qobject_cast<QWidget*>(QApplication::activeModalWidget());
            ASSERT_NE(main, nullptr);
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] {
                while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
            });
            guard.start(8000);
            use(*main);
            QTest::mouseClick(main, Qt::LeftButton, {}, kExit);
        });
        CZelkApp(*profile).run();
    }

    QTemporaryDir stateDir;
    std::unique_ptr<KeyboardProfile> profile = profileOnTestKeyboard(stateDir);
};

// The colour of a grabbed dialog's own background, well inside its frame.
QColor backgroundOf(QWidget& dialog)
{
    const QImage shot = dialog.grab().toImage();
    return shot.pixelColor(6, shot.height() - 6);
}

bool isSkinDark(const QColor& c) { return c.red() < 40 && c.green() < 40 && c.blue() < 48; }

}  // namespace

TEST_F(StockDialogsTest, TheMessageAfterWritingSaysOkInTheWindowsLanguageOnTheDarkPanel)
{
    struct Case {
        int languageClicks;
        const char* button;
        const char* picture;
    };
    const Case cases[] = {
        {1, "确定", "message-box-zh.png"},
        {2, "OK", "message-box-en.png"},
    };
    for (const Case& c : cases) {
        QString caption;
        QColor background;
        bool shown = false;
        runProgram([&](QWidget& main) {
            for (int i = 0; i < c.languageClicks; ++i) QTest::mouseClick(&main, Qt::LeftButton, {}, kLanguage);
            whenShown<QMessageBox>([&](QMessageBox* box) {
                shown = true;
                caption = box->button(QMessageBox::Ok)->text();
                background = backgroundOf(*box);
                box->grab().save(testOutputFile(QString::fromLatin1(c.picture)));
                box->button(QMessageBox::Ok)->click();
            });
            QTest::mouseClick(&main, Qt::LeftButton, {}, kWriteKeys);  // the progress window, then "OK!"
        });
        ASSERT_TRUE(shown) << c.picture;
        EXPECT_EQ(caption.toStdString(), c.button);
        EXPECT_TRUE(isSkinDark(background)) << c.picture << ": " << background.name().toStdString();
    }
}

TEST_F(StockDialogsTest, FileDialogsOpenAtHomeFirstAndWhereAFileWasOpenedInTheRunBefore)
{
    QTemporaryDir home;
    QTemporaryDir config;
    const ScopedEnv homeEnv("HOME", home.path().toStdString());
    const ScopedEnv configEnv("XDG_CONFIG_HOME", config.path().toStdString());
    const QString profiles = QDir(home.path()).filePath(QStringLiteral("profiles"));
    ASSERT_TRUE(QDir().mkpath(profiles));
    const QString saved = QDir(profiles).filePath(QStringLiteral("gaming.pro"));
    ASSERT_TRUE(saveProfileFile(*profile, saved.toStdU16String()));

    QString firstOpenedIn;
    runProgram([&](QWidget& main) {
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            firstOpenedIn = dialog->directory().absolutePath();
            dialog->selectFile(saved);
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(&main, Qt::LeftButton, {}, kOpen);
    });

    // The next run, in Chinese: the save dialog opens where the profile came from.
    QString nextOpenedIn;
    QString cancel;
    QColor background;
    runProgram([&](QWidget& main) {
        QTest::mouseClick(&main, Qt::LeftButton, {}, kLanguage);
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            nextOpenedIn = dialog->directory().absolutePath();
            cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            background = backgroundOf(*dialog);
            dialog->grab().save(testOutputFile(QStringLiteral("save-dialog-zh.png")));
            dialog->reject();
        });
        QTest::mouseClick(&main, Qt::LeftButton, {}, kSave);
    });

    EXPECT_EQ(firstOpenedIn, home.path());
    EXPECT_EQ(nextOpenedIn, profiles);
    EXPECT_EQ(cancel.toStdString(), "取消");
    EXPECT_TRUE(isSkinDark(background)) << background.name().toStdString();
    EXPECT_TRUE(LastFolder::settingsFile().startsWith(config.path()));
}
