// The whole program's run: start-up, the main window's modal run, and the end, which waits for
// a device task that is still running.
#include "app/CZelkApp.h"

#include "app/MissingSkinMessage.h"
#include "device/FaultInjector.h"
#include "mainwindow/CZelkDlg.h"
#include "platform/ScriptedPrompts.h"
#include "platform/WorkerThreads.h"
#include "progress/CZelkDialogProgress.h"
#include "tests/support/AppTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Points in the main window's face coordinates where the tests click with QTest::mouseClick.
const QPoint kWriteKeys(490, 112);
const QPoint kExit(1116, 35);
const QPoint kProgressCancel(282, 218);

// Each test gets a fresh state folder and scripted prompts. A test pushes one handler onto
// prompts.modalRuns for each modal run it expects, with the main window first.
class AppTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Workers are awaited first, so none is still running when the progress wait hook is reset
        // and the resources are reloaded.
        WorkerThreads::waitForAll();
        CZelkDialogProgress::setWait({});
        AppResources::load();  // the run released the bitmaps
    }

    // Runs a window for real, never longer than a few seconds.
    static int runBounded(QDialog& dialog)
    {
        // The timer is parented to the dialog, so it goes when the dialog goes. No test expects
        // 42, so a window that never closes shows up as a failed expectation instead of a hung
        // suite.
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });
        return dialog.exec();
    }

    QTemporaryDir stateDir;
    ScriptedPrompts prompts;
};

}  // namespace

TEST_F(AppTest, StartsInEnglishOnItsSkinAndReleasesTheBitmapsAtTheEnd)
{
    auto profile = profileOnTestKeyboard(stateDir);
    profile->language = "zh-CN";
    // Releasing the bitmaps first means the check inside the window proves that the run loads them
    // itself.
    AppResources::release();
    QString mainWindowClass;
    std::string languageShown;
    bool faceLoaded = false;
    prompts.modalRuns.push_back([&](QDialog& main) {
        // The last dialog asked for is the main window this handler is running.
        if (!prompts.asked.empty()) mainWindowClass = prompts.asked.back().dialogClass;
        // A zero timer runs inside exec, after the window is up. It samples the language and the
        // face, then clicks exit, which ends exec with the Rejected that run() passes on.
        QTimer::singleShot(0, &main, [&] {
            languageShown = profile->language;
            // The face counts as loaded only if bitmap 101 is present and the window has taken
            // that bitmap's size.
            faceLoaded = !AppResources::instance().bitmap(101).isNull() && main.size() == faceImage(101).size();
            QTest::mouseClick(&main, Qt::LeftButton, {}, kExit);
        });
        return runBounded(main);
    });

    EXPECT_EQ(CZelkApp(*profile).run(), QDialog::Rejected);
    EXPECT_EQ(mainWindowClass, QStringLiteral("CZelkDlg"));
    EXPECT_EQ(languageShown, "en-US");
    EXPECT_TRUE(faceLoaded);
    EXPECT_EQ(profile->keyNames.size(), 234u);
    // The run loaded the bitmaps and released them again before returning.
    EXPECT_TRUE(AppResources::instance().bitmap(101).isNull());
}

TEST_F(AppTest, WithoutAKeyboardTheRunEndsAtOnceAfterTheMessage)
{
    SimulatedKeyboard* keyboard = nullptr;
    // profileOnTestKeyboard hands back its simulated keyboard through the pointer, so the
    // disconnect can be set before the run.
    auto profile = profileOnTestKeyboard(stateDir, &keyboard);
    keyboard->faults().setConnected(false);
    // Any modal run still ends by the timer with 42, which differs from the expected Accepted.
    prompts.modalRuns.push_back(runBounded);
    EXPECT_EQ(CZelkApp(*profile).run(), QDialog::Accepted);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Keyboard is not connected!")});
}

TEST_F(AppTest, WithoutItsPicturesTheProgramSaysWhichFolderItNeedsAndEndsWithoutAWindow)
{
    QTemporaryDir place;
    QDir(place.path()).mkpath(QStringLiteral("partial"));
    // The folder missing, and a folder holding only some of the pictures.
    const QString missing = QDir(place.path()).filePath(QStringLiteral("VornicTamskRES"));
    const QString partial = QDir(place.path()).filePath(QStringLiteral("partial"));
    // A folder holding one picture must be treated like a missing folder.
    ASSERT_TRUE(faceImage(101).save(QDir(partial).filePath(QStringLiteral("101.png"))));
    for (const QString& folder : {missing, partial}) {
        auto profile = profileOnTestKeyboard(stateDir);
        // Clearing asked makes messages() see only this pass's message.
        prompts.asked.clear();
        EXPECT_EQ(CZelkApp(*profile, folder).run(), CZelkApp::kMissingSkin) << folder.toStdString();
        // The expected text is built by the same MissingSkinMessage::text, from the folder and the
        // installed skin folder.
        const QString expected = MissingSkinMessage::text(folder, AppResources::installedSkinFolder());
        EXPECT_EQ(prompts.messages(), QStringList{expected});
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Modal), 0) << "no main window";
        EXPECT_TRUE(AppResources::instance().bitmap(101).isNull()) << "nothing kept";
    }
    // One message, both languages, naming the folder and how to get it.
    const QString text = MissingSkinMessage::text(missing, AppResources::installedSkinFolder());
    for (const QString& part : {missing, AppResources::installedSkinFolder(), QStringLiteral("cmake --build"),
                                QStringLiteral("cmake --install"), QStringLiteral("缺少程序的界面图片")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
}

TEST_F(AppTest, EndingWhileACancelledTaskStillRunsWaitsForItBeforeTheProfileGoes)
{
    auto profile = profileOnTestKeyboard(stateDir);
    // The gate is shared with the wait hook and with the releaser thread, so it outlives the
    // fixture's handlers.
    auto gate = std::make_shared<Gate>();
    // Every progress wait blocks until the gate is released, so the worker keeps running past
    // Cancel and exit.
    CZelkDialogProgress::setWait([gate](std::chrono::milliseconds) { gate->wait(); });
    QDialog* mainWindow = nullptr;
    int runningWhenClosed = -1;
    std::thread releaser;

    prompts.modalRuns.push_back([&](QDialog& main) {
        mainWindow = &main;
        // Write Keys starts the worker and opens the progress window, which the second handler
        // answers.
        QTimer::singleShot(0, &main, [&] { QTest::mouseClick(&main, Qt::LeftButton, {}, kWriteKeys); });
        const int result = runBounded(main);
        // Counted after the main window's exec has returned, so 1 means the held worker was still
        // running when the window closed.
        runningWhenClosed = WorkerThreads::unfinished();
        // The worker finishes a little after the window has closed.
        releaser = std::thread([gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            gate->release();
        });
        return result;
    });
    prompts.modalRuns.push_back([&](QDialog& progress) {
        QTimer::singleShot(0, &progress, [&] { QTest::mouseClick(&progress, Qt::LeftButton, {}, kProgressCancel); });
        const int result = runBounded(progress);
        // Posted to the main window, so the exit click lands once control is back in the main
        // window's exec.
        QTimer::singleShot(0, mainWindow, [&] { QTest::mouseClick(mainWindow, Qt::LeftButton, {}, kExit); });
        return result;
    });

    EXPECT_EQ(CZelkApp(*profile).run(), QDialog::Rejected);
    EXPECT_EQ(runningWhenClosed, 1);
    // 0 here means run() returned only after the releaser freed the gate, about 100 ms after the
    // window closed.
    EXPECT_EQ(WorkerThreads::unfinished(), 0) << "the run ended before its worker";
    EXPECT_TRUE(prompts.messages().isEmpty());  // a cancelled task reports no "OK!"
    profile.reset();                            // the profile goes only now, with nothing left working on it
    // The releaser holds its own copy of the gate and must be joined before the test ends.
    releaser.join();
    QApplication::processEvents();  // the worker's late messages find no window
}
