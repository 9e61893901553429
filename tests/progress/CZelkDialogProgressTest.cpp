// The progress window with its real faces, running device tasks on worker threads. The
// worker's pauses are held at a gate, so each test decides when a task may finish.
#include "progress/CZelkDialogProgress.h"

#include "device/FaultInjector.h"
#include "device/KeyboardState.h"
#include "device/MessageSink.h"
#include "device/SimulatedKeyboard.h"
#include "platform/AppResources.h"
#include "platform/Prompts.h"
#include "platform/WorkerThreads.h"
#include "profile/KeyboardProfile.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/GlyphInk.h"
#include "tests/support/PixelCount.h"
#include "windowtables/ProgressBarLayout.h"
#include "windowtables/ProgressTable.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using Progress = CZelkDialogProgress;

// Each test gets its own state folder, simulated keyboard and profile, and every pause a progress
// worker asks for is turned into a wait on a gate, so a task can reach 100 percent yet not finish
// until the test releases the gate.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window's faces and captions come from these resources, so they are loaded before any
        // dialog is built.
        AppResources::load();
        // The wait hook is installed before the first window opens, so even that window's first
        // worker pause blocks.
        holdWorkersAt(gate);
        // The profile as the program has it, on a simulated keyboard of this test's own.
        profile = profileOnTestKeyboard(stateDir, &keyboard);
    }

    void TearDown() override
    {
        // Every gate installed during the test is opened, not only the current one, so no worker
        // stays blocked.
        for (const auto& g : gates) g->release();
        // The profile member is destroyed after TearDown returns, so any worker still holding it
        // must be done by this point.
        WorkerThreads::waitForAll();  // no worker may outlive the profile
        // Clears the static hook, so later pauses stop going to this test's gate.
        Progress::setWait({});
    }

    // Tests that released the gate and need a shut one again make a new gate and call this;
    // recording it lets TearDown open it too.
    void holdWorkersAt(const std::shared_ptr<Gate>& g)
    {
        gates.push_back(g);
        // The lambda ignores the requested duration and blocks until the gate opens; it holds its
        // own reference, so the gate outlives any swap of the fixture's member.
        Progress::setWait([g](std::chrono::milliseconds) { g->wait(); });
    }

    std::unique_ptr<Progress> open(int task)
    {
        // Every test sets the task on a new window before showing it.
        auto dialog = std::make_unique<Progress>(*profile);
        dialog->task = task;
        dialog->show();
        // Waiting for exposure makes later grabs and clicks act on a painted window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // A key write whose worker waits behind another device task until the gate opens, so the
    // device posts nothing meanwhile: the bar moves only by the messages a test posts.
    std::unique_ptr<Progress> openQuiet()
    {
        // The blocker captures the gate by value, so it keeps waiting on this gate even after a
        // test replaces the fixture's member.
        WorkerThreads::start([g = gate] { g->wait(); });
        return open(Progress::kWriteKeys);
    }

    // In these tests 139 is the face with an empty bar, 140 the hover face and 141 the face with a
    // full bar.
    static QImage face(int id) { return faceImage(id); }

    // Pixels brighter than the panel inside a rectangle: caption text.
    static int textPixels(const QImage& image, const QRect& rect) { return PixelCount::brighterThan(image, rect, 110); }

    // Holds the program state for the test's profile and keyboard, and is removed when the fixture
    // goes.
    QTemporaryDir stateDir;
    // Starts shut; releasing it lets every worker held at it go on.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    // Every gate ever installed, so TearDown can open them all.
    std::vector<std::shared_ptr<Gate>> gates;
    // Filled in by profileOnTestKeyboard through the pointer passed in SetUp.
    SimulatedKeyboard* keyboard = nullptr;  // the keyboard of `profile`
    // Declared last, so it is destroyed before the state folder it uses is removed.
    std::unique_ptr<KeyboardProfile> profile;
};

// The bar's middle row; the bar's pixels run from x = 40 for 290 pixels, so pixel checks along
// this row tell filled from empty.
constexpr int kBarRow = ProgressBarLayout::kTop + ProgressBarLayout::kHeight / 2;

}  // namespace

// A new window starts at 1 percent, and 1 * 290 / 100 = 2.9 truncates to 2, so pixels 40 and 41
// show the full face and 42 the empty one.
TEST_F(ProgressTest, OpensOnItsFaceWithFiveRecordsAndATwoPixelBar)
{
    auto dialog = openQuiet();
    EXPECT_EQ(dialog->size(), face(139).size());
    EXPECT_FALSE(dialog->mask().contains(QPoint(0, 0)));  // rounded corner cut by the colour key
    EXPECT_TRUE(dialog->mask().contains(QPoint(185, 125)));
    // Opening registers the window's message handle in the profile.
    EXPECT_EQ(profile->progressWindow.load(), dialog->messageHandle());
    EXPECT_EQ(dialog->progress(), 1);
    EXPECT_EQ(dialog->barWidth(), 2);

    // Only the first five records are real (ids 89, 93, 187, 188, 193, with the last three
    // labels); the rest carry id -1.
    ASSERT_EQ(dialog->buttonTable.size(), 107u);
    const int ids[] = {89, 93, 187, 188, 193};
    for (std::size_t i = 0; i < dialog->buttonTable.size(); ++i) {
        const SkinButton& b = dialog->buttonTable[i];
        EXPECT_EQ(b.id, i < 5 ? ids[i] : -1) << i;
        EXPECT_EQ(b.isLabel, i >= 2 && i < 5) << i;
    }

    const QImage shown = dialog->grab().toImage();
    const QImage full = face(141);
    const QImage empty = face(139);
    EXPECT_EQ(shown.pixel(40, kBarRow), full.pixel(40, kBarRow));
    EXPECT_EQ(shown.pixel(41, kBarRow), full.pixel(41, kBarRow));
    EXPECT_EQ(shown.pixel(42, kBarRow), empty.pixel(42, kBarRow));
    // Guards the check above: at x = 42 the two faces must differ for that check to prove
    // anything.
    EXPECT_NE(full.pixel(42, kBarRow), empty.pixel(42, kBarRow));
}

TEST_F(ProgressTest, WritingLightsFillsTheBarAtOnceAndEndsWithOk)
{
    auto dialog = open(Progress::kWriteLights);
    // The light write reaches 100 percent at once, then pauses at the gate before it completes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->progress() == 100; }));
    EXPECT_TRUE(dialog->isVisible());  // still in the pause before completion
    const QImage shown = dialog->grab().toImage();
    const QImage full = face(141);
    // All 290 bar pixels, x = 40 through 329, match the full face.
    for (int x = 40; x < 330; ++x) ASSERT_EQ(shown.pixel(x, kBarRow), full.pixel(x, kBarRow)) << x;
    EXPECT_NE(shown.pixel(330, kBarRow), full.pixel(329, kBarRow));

    // Opening the gate ends the pause; the window then closes with Accepted.
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A progress message sets percent = wParam * 2 / 3 and width = percent * 290 / 100, both
// truncated: 75 gives 50 and 145, 149 gives 99 and 287, and 225 gives 150 and 435 with no clamp.
TEST_F(ProgressTest, ProgressMessagesSetTheBarWithoutClamping)
{
    struct Case {
        std::uintptr_t wParam;
        int percent;
        int width;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {75, 50, 145}, {149, 99, 287}, {150, 100, 290}, {225, 150, 435}};
    // The quiet window's own worker posts nothing, so only the posted messages move the bar.
    auto dialog = openQuiet();
    const QImage full = face(141);
    const QImage empty = face(139);
    for (const Case& c : cases) {
        postMessage(dialog->messageHandle(), kMsgProgress, c.wParam, 0);
        QApplication::processEvents();
        EXPECT_EQ(dialog->progress(), c.percent) << c.wParam;
        EXPECT_EQ(dialog->barWidth(), c.width) << c.wParam;
        const QImage shown = dialog->grab().toImage();
        // However wide the bar is said to be, only the face's 290 pixels can be drawn, so 435 is
        // checked as 290.
        const int drawnEnd = 40 + std::min(c.width, 290);
        if (c.width > 0) {
            EXPECT_EQ(shown.pixel(drawnEnd - 1, kBarRow), full.pixel(drawnEnd - 1, kBarRow)) << c.wParam;
        }
        if (c.width < 290) {
            EXPECT_EQ(shown.pixel(drawnEnd, kBarRow), empty.pixel(drawnEnd, kBarRow)) << c.wParam;
        }
    }
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ProgressTest, CloseAndCancelEndWithCancelAndNoOtherPointDoes)
{
    // The close button, the cancel button, and the "Cancel" text over it (labels are skipped).
    for (QPoint point : {QPoint(343, 27), QPoint(282, 205), QPoint(282, 220)}) {
        auto dialog = open(Progress::kWriteKeys);
        QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, QPoint(150, 125));  // the warning text
        QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, QPoint(185, 161));  // the bar
        EXPECT_TRUE(dialog->isVisible());
        // Only this click may close the window; the two clicks before it must not.
        QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, point);
        EXPECT_FALSE(dialog->isVisible()) << point.x() << "," << point.y();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // A cancelled window leaves its progress at 0.
        EXPECT_EQ(dialog->progress(), 0);
    }
}

TEST_F(ProgressTest, AnUnknownTaskEndsAtOnceWithCancelAndStartsNoWorker)
{
    // None of these is one of the three known tasks, so the window ends Rejected at once without
    // starting a worker.
    for (int task : {0, 2, 5, -1}) {
        Progress dialog(*profile);
        dialog.task = task;
        // 42 is neither Accepted nor Rejected, so a window that hangs fails the expectation
        // instead of stalling the run.
        QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(42); });  // keeps a broken build from hanging
        EXPECT_EQ(Prompts::current().runModal(dialog), QDialog::Rejected) << task;
        EXPECT_EQ(WorkerThreads::unfinished(), 0);
    }
}

TEST_F(ProgressTest, RunModallyATaskEndsWithOkWhenItsWorkerIsDone)
{
    // With the gate open, each task's pause passes at once and the modal run ends when the worker
    // is done.
    gate->release();
    for (int task : {Progress::kWriteKeys, Progress::kReadAll, Progress::kWriteLights}) {
        Progress dialog(*profile);
        dialog.task = task;
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });
        EXPECT_EQ(Prompts::current().runModal(dialog), QDialog::Accepted) << task;
    }
}

TEST_F(ProgressTest, ACancelledWorkerRunsOnAndItsMessagesAreDropped)
{
    auto dialog = open(Progress::kWriteKeys);
    const WindowHandle first = dialog->messageHandle();
    // A click on the cancel button; the window is then destroyed at once.
    QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, QPoint(282, 218));
    dialog.reset();  // the window is gone while its worker still waits

    // The worker is still held at the gate after its window is gone.
    EXPECT_EQ(WorkerThreads::unfinished(), 1);
    gate->release();
    WorkerThreads::waitForAll();
    QApplication::processEvents();  // its completion message finds no window
    // The profile still names the destroyed window, so the late completion was dropped rather than
    // handled.
    EXPECT_EQ(profile->progressWindow.load(), first);
}

TEST_F(ProgressTest, ATaskAfterACancelledOneWaitsForItAndIsNotEndedByIt)
{
    auto first = open(Progress::kWriteKeys);
    // The close button cancels the first window while its worker stays held at the gate.
    QTest::mouseClick(first.get(), Qt::LeftButton, {}, QPoint(343, 27));
    ASSERT_FALSE(first->isVisible());

    auto secondGate = std::make_shared<Gate>();
    holdWorkersAt(secondGate);
    auto second = open(Progress::kWriteLights);
    QTest::qWait(50);
    // Still at its opening 1 percent: the second worker cannot start until the cancelled one
    // finishes.
    EXPECT_EQ(second->progress(), 1);  // its worker waits for the cancelled one

    gate->release();  // the cancelled task finishes and reports completion
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->progress() == 100; }));
    QTest::qWait(50);
    EXPECT_TRUE(second->isVisible());  // the first task's completion did not end this window

    secondGate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second->isVisible(); }));
    EXPECT_EQ(second->result(), QDialog::Accepted);
}

namespace {

// What the keyboard holds in the tests below: a key and a light the profile does not have.
void storeOnTheKeyboard(KeyboardProfile& profile)
{
    // Written straight through the profile, not through a window, then reset, so the keyboard
    // holds what the profile lacks.
    KeyAssignment& a = profile.assignment(43, 0);
    a.kind = Kind::Single;
    a.code = 60;
    profile.keyLights[1] = KeyLight{255, 0, 0};
    ASSERT_TRUE(profile.writeKeysToDevice(0));
    ASSERT_TRUE(profile.writeLightsToDevice());
    profile.resetProfile();
}

}  // namespace

TEST_F(ProgressTest, ACancelledReadNeverChangesTheProfileHoweverLateItsWorkerFinishes)
{
    storeOnTheKeyboard(*profile);
    // Cancelled once by the cancel button and once by the close button.
    for (QPoint cancel : {QPoint(282, 218), QPoint(343, 27)}) {
        auto dialog = open(Progress::kReadAll);
        QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, cancel);
        ASSERT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->succeeded());

        // The worker ends while the window still exists, and its completion is delivered.
        gate->release();
        WorkerThreads::waitForAll();
        QApplication::processEvents();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(profile->assignment(43, 0).kind, Kind::NotSet);
        EXPECT_EQ(profile->keyLights[1], KeyLight{});
        // A released gate is not reused; a new shut one holds the next round's worker.
        gate = std::make_shared<Gate>();
        holdWorkersAt(gate);
    }
}

TEST_F(ProgressTest, ACompletedReadHandsTheKeyboardsKeysAndLightsOverOnlyWhenTheWindowEnds)
{
    storeOnTheKeyboard(*profile);
    // Index 0 is checked at the end to show the read leaves it as it was.
    profile->keyLights[0] = KeyLight{7, 8, 9};  // belongs to no key: never read, kept
    auto dialog = open(Progress::kReadAll);
    // The keys have been read into the task's own profile, which the worker holds at the gate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->progress() == 100; }));
    // At 100 percent the profile is still unchanged; the worker is held at the gate.
    EXPECT_EQ(profile->assignment(43, 0).kind, Kind::NotSet);

    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->succeeded());
    // The report of a successful task.
    EXPECT_EQ(dialog->report(), QStringLiteral("OK!"));
    EXPECT_EQ(profile->assignment(43, 0).kind, Kind::Single);
    EXPECT_EQ(profile->assignment(43, 0).code, 60);
    EXPECT_EQ(profile->keyLights[1], (KeyLight{255, 0, 0}));
    EXPECT_EQ(profile->keyLights[0], (KeyLight{7, 8, 9}));
}

TEST_F(ProgressTest, AWriteSendsTheProfileAsItWasWhenTheWindowOpened)
{
    KeyAssignment& a = profile->assignment(43, 0);
    a.kind = Kind::Single;
    a.code = 60;
    profile->keyLights[1] = KeyLight{0, 0, 255};
    // For each write, a blocker holds the task's worker so the profile can be changed after the
    // window opens but before the worker reads anything.
    for (int task : {Progress::kWriteKeys, Progress::kWriteLights}) {
        auto held = std::make_shared<Gate>();
        gates.push_back(held);
        WorkerThreads::start([held] { held->wait(); });  // the task's worker waits behind this one
        auto dialog = open(task);
        // Changed after the window opened, before the worker has read anything.
        a.code = 61;
        profile->keyLights[1] = KeyLight{0, 255, 0};
        held->release();
        gate->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); })) << task;
        EXPECT_TRUE(dialog->succeeded()) << task;
        // Restored so the next task's window opens on the same values as the first.
        a.code = 60;
        profile->keyLights[1] = KeyLight{0, 0, 255};
    }
    const KeyboardState stored = keyboard->storedState();
    EXPECT_EQ(stored.lights[2], 255);  // blue, as when the window opened
    EXPECT_EQ(stored.lights[1], 0);
    // A second profile on the same state folder reads back the keys the write sent: code 60, not
    // the later 61.
    auto reading = profileOnTestKeyboard(stateDir);
    ASSERT_TRUE(reading->readKeysFromDevice(0));
    EXPECT_EQ(reading->assignment(43, 0).code, 60);
}

TEST_F(ProgressTest, AFailedCallEndsTheTaskAtOnceAndItsReportSaysWhichStepFailed)
{
    struct Case {
        int task;
        DeviceCall failing;
        QString english;
        QString chinese;
    };
    const QString writeKeys = QStringLiteral("Failed on writing the keys into the keyboard");
    const QString readKeys = QStringLiteral("Failed on reading the keys from the keyboard");
    const QString readLights = QStringLiteral("Failed on reading the lights from the keyboard");
    const QString writeLights = QStringLiteral("Failed on writing the lights into the keyboard");
    const Case cases[] = {
        {Progress::kWriteKeys, DeviceCall::Prepare, writeKeys, QStringLiteral("向键盘写入按键失败")},
        {Progress::kWriteKeys, DeviceCall::WriteKeyConfigurationToDev, writeKeys, QStringLiteral("向键盘写入按键失败")},
        {Progress::kReadAll, DeviceCall::ReadKeyDefinationFromDev, readKeys, QStringLiteral("从键盘读取按键失败")},
        {Progress::kReadAll, DeviceCall::GetKeyConfiguration, readKeys, QStringLiteral("从键盘读取按键失败")},
        {Progress::kReadAll, DeviceCall::GetKeyboardLightArea, readLights, QStringLiteral("从键盘读取背光失败")},
        {Progress::kWriteLights, DeviceCall::SetKeyboardLightArea, writeLights, QStringLiteral("向键盘写入背光失败")},
    };
    storeOnTheKeyboard(*profile);
    for (const Case& c : cases) {
        // Each failure is checked in both languages, since the report text depends on the
        // profile's language.
        for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
            profile->language = language;
            keyboard->faults().clear();
            // Only the named device call fails; faults from the previous round are cleared first.
            keyboard->faults().failCall(c.failing);
            // The lights are read after the pause that follows the keys; no pause is waited for
            // after a failed step, so the other cases end with the gate shut.
            if (c.failing == DeviceCall::GetKeyboardLightArea) gate->release();
            Progress dialog(*profile);
            dialog.task = c.task;
            QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });  // keeps a broken build from hanging
            // A failed task still ends the modal run with Accepted; only succeeded() and the
            // report tell it failed.
            EXPECT_EQ(Prompts::current().runModal(dialog), QDialog::Accepted) << c.english.toStdString();
            EXPECT_FALSE(dialog.succeeded());
            EXPECT_EQ(dialog.report(), language == LanguageCode::English ? c.english : c.chinese);
            EXPECT_EQ(profile->assignment(43, 0).kind, Kind::NotSet) << "nothing of a failed read arrives";
            EXPECT_EQ(profile->keyLights[1], KeyLight{});
            // A fresh shut gate for the next round, as the old one may be open.
            gate = std::make_shared<Gate>();
            holdWorkersAt(gate);
        }
    }
}

TEST_F(ProgressTest, EnterDoesNotEndTheWindowBeforeTheTaskAndEscapeCancels)
{
    auto dialog = openQuiet();
    // Neither Enter key may end the window before its task is done.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    // Escape behaves like the cancel button: Rejected and not succeeded.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->succeeded());
}

TEST_F(ProgressTest, WritingAfterACancelledReadLeavesTheKeyboardAloneUntilTheReadHasFinished)
{
    profile->keyLights[1] = KeyLight{0, 0, 255};
    ASSERT_TRUE(profile->writeLightsToDevice());

    // The close button cancels the read while its worker stays held at the first gate.
    auto reading = open(Progress::kReadAll);
    QTest::mouseClick(reading.get(), Qt::LeftButton, {}, QPoint(343, 27));
    auto secondGate = std::make_shared<Gate>();
    holdWorkersAt(secondGate);
    profile->keyLights[1] = KeyLight{0, 255, 0};
    auto writing = open(Progress::kWriteLights);
    QTest::qWait(50);
    const auto stored = keyboard->storedState();
    // The keyboard still holds the blue written first, since the write is queued behind the
    // cancelled read.
    EXPECT_EQ(stored.lights[0], 0);  // still the blue written first: the write has not started
    EXPECT_EQ(stored.lights[2], 255);

    // Opening both gates lets the read finish and then the write run to completion.
    gate->release();
    secondGate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writing->isVisible(); }));
    EXPECT_EQ(writing->result(), QDialog::Accepted);
}

TEST_F(ProgressTest, HoverLightsTheCancelButtonFromTheHoverFace)
{
    auto dialog = open(Progress::kWriteKeys);
    QTest::mouseMove(dialog.get(), QPoint(282, 205));
    // Record 1 is the cancel button (id 93); hovering marks it hovered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->buttonTable[1].hovered; }));
    const QImage shown = dialog->grab().toImage();
    const QImage hover = face(140);
    const QImage normal = face(139);
    // The button's rim, left of its caption.
    EXPECT_EQ(shown.pixel(238, 218), hover.pixel(238, 218));
    // Guards the check above: the hover and normal faces differ at the rim pixel.
    EXPECT_NE(hover.pixel(238, 218), normal.pixel(238, 218));
    EXPECT_EQ(shown.pixel(343, 12), normal.pixel(343, 12));  // the close button is not lit
    // Saved for a person to look at; nothing reads it back.
    shown.save(testOutputFile(QStringLiteral("progress-hover.png")));
}

TEST_F(ProgressTest, CaptionsShowInBothLanguages)
{
    QImage shown[2];
    int i = 0;
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto dialog = openQuiet();
        // Sets the bar to 66 percent (100 * 2 / 3), so the bar shows as it does mid-task while the
        // captions are checked.
        postMessage(dialog->messageHandle(), kMsgProgress, 100, 0);
        QApplication::processEvents();
        shown[i] = dialog->grab().toImage();
        shown[i].save(testOutputFile(QStringLiteral("progress-%1.png").arg(QString::fromStdString(language))));
        for (const SkinButton& label : ProgressTable::records()) {
            if (!label.isLabel) continue;
            // More than 25 bright pixels inside a label's rectangle count as text drawn there.
            EXPECT_GT(textPixels(shown[i], toQRect(label.rect)), 25) << language << " label " << label.id;
        }
        const QStringList wrong = glyphink::captionsOffTheirButtons(*dialog, dialog->buttonTable, language);
        EXPECT_TRUE(wrong.isEmpty()) << language << ": " << wrong.join(QStringLiteral("; ")).toStdString();
        ++i;
    }
    // The warning text's strip must differ between the two languages.
    EXPECT_NE(shown[0].copy(42, 116, 291, 19), shown[1].copy(42, 116, 291, 19));
}
