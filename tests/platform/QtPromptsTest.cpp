// The real Qt prompts, driven while they are shown. The user's configuration folder is moved
// into a temporary one, since Qt's file dialog keeps its history there.
#include "platform/QtPrompts.h"

#include "platform/LastFolder.h"
#include "tests/device/ScopedEnv.h"
#include "tests/support/WhenShown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// configDir is shared by the whole suite, while files and prompts are new for each test.
class QtPromptsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        configDir = std::make_unique<QTemporaryDir>();
        // This is set before any test runs, so Qt's own settings and the program's LastFolder file
        // both go under the temporary folder.
        qputenv("XDG_CONFIG_HOME", configDir->path().toUtf8());
    }
    static void TearDownTestSuite() { configDir.reset(); }

    static std::unique_ptr<QTemporaryDir> configDir;
    QTemporaryDir files;
    QtPrompts prompts;
};

std::unique_ptr<QTemporaryDir> QtPromptsTest::configDir;

const FileDialogRequest kProfileFiles{QStringLiteral("pro(*.pro)|*.pro|All Files(*.*)|*.*||"), QStringLiteral("pro")};

}  // namespace

TEST_F(QtPromptsTest, MessageBoxShowsTheTextWithOnlyAnOkButton)
{
    QString shownText;
    QMessageBox::StandardButtons buttons;
    // The callback is set up before the blocking call and has to close the box itself, here by
    // clicking Ok, so that showMessage can return.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    prompts.showMessage(QStringLiteral("Can't open firmware file\r\nsecond line"), nullptr);
    // The "\r\n" in the text is shown as a single "\n".
    EXPECT_EQ(shownText, QStringLiteral("Can't open firmware file\nsecond line"));
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(QtPromptsTest, QuestionOffersBothAnswersAndKeepsTheSafeOneForEnterAndEscape)
{
    const QuestionRequest question{QStringLiteral("Damaged.\r\nLoad it?"), QStringLiteral("Load"),
                                   QStringLiteral("Keep")};
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        bool answer;
    };
    const Case cases[] = {
        {"yes",
         [](QMessageBox* box) {
             for (QAbstractButton* button : box->buttons())
                 if (button->text() == QStringLiteral("Load")) button->click();
         },
         true},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        QString shownText;
        QStringList captions;
        QString defaultCaption;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            shownText = box->text();
            for (QAbstractButton* button : box->buttons()) captions << button->text();
            // The default button is checked for null, so a box without one records an empty
            // caption instead of failing.
            defaultCaption = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
            c.act(box);
        });
        EXPECT_EQ(prompts.askQuestion(question, nullptr), c.answer) << c.name;
        EXPECT_EQ(shownText, QStringLiteral("Damaged.\nLoad it?")) << c.name;
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Keep"), QStringLiteral("Load")})) << c.name;
        EXPECT_EQ(defaultCaption, QStringLiteral("Keep")) << c.name;
    }
}

TEST_F(QtPromptsTest, ColourChooserStartsFromTheGivenColourAndReturnsTheChoice)
{
    QColor startedFrom;
    whenShown<QColorDialog>([&](QColorDialog* dialog) {
        startedFrom = dialog->currentColor();
        dialog->setCurrentColor(QColor(12, 34, 56));
        dialog->accept();
    });
    // Accepting returns the colour selected in the dialog, which opened on the colour passed in.
    // Rejecting yields nullopt.
    EXPECT_EQ(prompts.chooseColour(QColor(255, 0, 0), nullptr), QColor(12, 34, 56));
    EXPECT_EQ(startedFrom, QColor(255, 0, 0));

    whenShown<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(prompts.chooseColour(QColor(0, 0, 0), nullptr), std::nullopt);
}

TEST_F(QtPromptsTest, CustomColoursLastForTheRunButNotBeyondIt)
{
    // Custom colours of an earlier run, as Qt would have kept them.
    const QString settingsPath = QDir(configDir->path()).filePath(QStringLiteral("QtProject.conf"));
    const QByteArray earlierRun = "[Qt]\ncustomColors\\0=4278782217\n";  // RGB(9, 9, 9)
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written before any chooser opens, so Qt could read these colours at the
        // first open.
        file.write(earlierRun);
    }

    QColor customAtStart;
    whenShown<QColorDialog>([&](QColorDialog* dialog) {
        customAtStart = QColorDialog::customColor(0);
        QColorDialog::setCustomColor(3, QColor(0, 200, 0));  // the user adds a custom colour
        dialog->accept();
    });
    prompts.chooseColour(Qt::black, nullptr);

    QColor customLater;
    whenShown<QColorDialog>([&](QColorDialog* dialog) {
        customLater = QColorDialog::customColor(3);
        dialog->reject();
    });
    QtPrompts().chooseColour(Qt::black, nullptr);  // any prompts object shares the one chooser

    // Slot 0 is white, not the colour from the file, so earlier runs' custom colours are not
    // loaded. The colour set in slot 3 is still there for the second chooser, and the file keeps
    // its original bytes.
    EXPECT_EQ(customAtStart, QColor(Qt::white));
    EXPECT_EQ(customLater, QColor(0, 200, 0));
    QFile file(settingsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlierRun);
}

TEST_F(QtPromptsTest, SaveDialogUsesTheFilterAndAppendsTheDefaultExtension)
{
    QStringList filters;
    QString suffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        mode = dialog->acceptMode();
        dialog->selectFile(QDir(files.path()).filePath(QStringLiteral("profile")));
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own checks run
    });
    const auto chosen = prompts.saveFileName(kProfileFiles, nullptr);
    EXPECT_EQ(filters, QStringList({QStringLiteral("pro (*.pro)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(suffix, QStringLiteral("pro"));
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    // Choosing "profile" gives "profile.pro", because the default suffix is appended.
    EXPECT_EQ(chosen, QDir(files.path()).filePath(QStringLiteral("profile.pro")));
}

TEST_F(QtPromptsTest, SaveDialogAsksBeforeOverwriting)
{
    const QString existing = QDir(files.path()).filePath(QStringLiteral("existing.pro"));
    QFile(existing).open(QIODevice::WriteOnly);
    bool asked = false;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        // This second callback is set up inside the first, because the overwrite question appears
        // only while the file dialog is being accepted. Clicking Yes lets the save go through.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
        });
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(prompts.saveFileName(kProfileFiles, nullptr), existing);
    EXPECT_TRUE(asked);
}

TEST_F(QtPromptsTest, OpenDialogReturnsAnExistingFileOrNothingOnCancel)
{
    const QString existing = QDir(files.path()).filePath(QStringLiteral("keys.pro"));
    QFile(existing).open(QIODevice::WriteOnly);
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        fileMode = dialog->fileMode();
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(prompts.openFileName(kProfileFiles, nullptr), existing);
    EXPECT_EQ(fileMode, QFileDialog::ExistingFile);

    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    // An empty request still opens a dialog, and cancelling it gives nullopt.
    EXPECT_EQ(prompts.openFileName({}, nullptr), std::nullopt);
}

TEST_F(QtPromptsTest, RunModalReturnsTheWindowsResult)
{
    for (int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        QDialog dialog;
        // The zero-delay timer fires only once runModal's event loop is running. It ends the
        // dialog with the result that runModal must return.
        QTimer::singleShot(0, &dialog, [&dialog, result] { dialog.done(result); });
        EXPECT_EQ(prompts.runModal(dialog), result);
    }
}

TEST_F(QtPromptsTest, FileDialogsOpenInTheHomeFolderAtFirstThenWhereAFileWasLastChosen)
{
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", home.path().toStdString());
    // HOME points to a new temporary folder, and the remembered folder is deleted, so the first
    // dialog has nothing to go on.
    QFile::remove(LastFolder::settingsFile());
    const QString profiles = QDir(files.path()).filePath(QStringLiteral("profiles"));
    ASSERT_TRUE(QDir().mkpath(profiles));
    const QString chosen = QDir(profiles).filePath(QStringLiteral("keys.pro"));
    QFile(chosen).open(QIODevice::WriteOnly);

    // Each step: how the dialog ends, and the folder it must have opened in.
    struct Step {
        const char* name;
        bool save;
        std::function<void(QFileDialog*)> act;
        QString openedIn;
    };
    const auto choose = [chosen](QFileDialog* dialog) {
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();
    };
    const auto cancel = [](QFileDialog* dialog) { dialog->reject(); };
    // The first step opens in home and picks a file in profiles. After that, both a save and a
    // cancelled open start in profiles, so a cancel does not change the remembered folder.
    const Step steps[] = {
        {"first open, not the working folder", false, choose, home.path()},
        {"save after an open", true, cancel, profiles},
        {"a cancelled dialog changes nothing", false, cancel, profiles},
    };
    for (const Step& step : steps) {
        QString openedIn;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            openedIn = dialog->directory().absolutePath();
            step.act(dialog);
        });
        // A new QtPrompts for each step means the folder can only come from the settings file.
        QtPrompts fresh;  // nothing carried in memory between dialogs
        if (step.save)
            fresh.saveFileName(kProfileFiles, nullptr);
        else
            fresh.openFileName(kProfileFiles, nullptr);
        EXPECT_EQ(openedIn, step.openedIn) << step.name;
    }
    // Kept in the program's own settings under XDG_CONFIG_HOME, for the next run.
    EXPECT_EQ(LastFolder::settingsFile(),
              QDir(configDir->path()).filePath(QStringLiteral("vornictamsk/vornictamsk.conf")));
    QFile settings(LastFolder::settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains(profiles.toUtf8()));
}

TEST_F(QtPromptsTest, AFolderThatIsGoneSendsTheDialogHome)
{
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", home.path().toStdString());
    const QString gone = QDir(files.path()).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    // remember is given a file path and keeps the folder that holds it, as the next check shows.
    LastFolder::remember(QDir(gone).filePath(QStringLiteral("keys.pro")));
    ASSERT_EQ(LastFolder::get(), gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());

    QString openedIn;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        openedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    prompts.openFileName(kProfileFiles, nullptr);
    // The remembered folder no longer exists, so the dialog opens in home instead.
    EXPECT_EQ(openedIn, home.path());
}
