// The firmware window with its real faces, on a simulated keyboard of each test's own. The
// file dialog answers from a script; updates run on real worker threads.
#include "firmware/CZelkDialogFirmwareUpdate.h"

#include "device/FaultInjector.h"
#include "device/FirmwareFile.h"
#include "device/FirmwareImage.h"
#include "device/MessageSink.h"
#include "device/SimulatedKeyboard.h"
#include "firmware/FirmwareUpload.h"
#include "platform/AppResources.h"
#include "platform/ScriptedPrompts.h"
#include "platform/WorkerThreads.h"
#include "profile/KeyboardProfile.h"
#include "tests/support/GlyphInk.h"
#include "tests/support/PixelCount.h"
#include "tests/support/WindowTestSupport.h"
#include "windowtables/FirmwareTable.h"
#include "windowtables/ProgressBarLayout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

// Readable failure output for texts compared letter for letter.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using Firmware = CZelkDialogFirmwareUpdate;

// Points on the buttons; the labelled ones on their text, which the click scan skips.
const QPoint kClose(343, 27);
const QPoint kGetVersion(276, 85);
const QPoint kOpen(301, 125);
const QPoint kUpdate(88, 220);
const QPoint kCancel(282, 220);
// The middle row of the progress bar, where pixel checks compare against the empty and full faces.
constexpr int kBarRow = ProgressBarLayout::kTop + ProgressBarLayout::kHeight / 2;

// The exact success texts, CR-LF breaks included, compared letter for letter.
const QString kSuccessChinese =
    QStringLiteral("固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完成，请拔下USB重新上电。");
const QString kSuccessEnglish = QStringLiteral(
    "The Firmware is downloaded successfully.\r\nPlease keep the USB plug in until three indicator lights flash "
    "simultaneously.\r\nThen firmware updated completely,pleased unplug the USB and plug in.");

// Gives each test a fresh profile whose simulated keyboard belongs to it alone, a temporary folder
// for firmware files, a gate that can hold worker tasks, and scripted prompts that answer file
// dialogs and record every message shown.
class FirmwareUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded before any window opens, since face() and the window take their bitmaps and fonts
        // from it.
        AppResources::load();
        // Also points keyboard at the profile's simulated keyboard.
        profile = profileOnTestKeyboard(dir, &keyboard);
    }

    void TearDown() override
    {
        // Releasing first lets any held task end; otherwise waitForAll would wait on it forever.
        gate->release();
        WorkerThreads::waitForAll();  // no worker may outlive the profile
        // Delivers what the workers posted before the next test begins.
        QApplication::processEvents();
    }

public:
    // The helpers are public so that the cases of a table can use them.
    std::unique_ptr<Firmware> open()
    {
        // Opened on the fixture's profile with no parent.
        auto window = std::make_unique<Firmware>(*profile);
        window->show();
        // Pixel checks need the window exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Device tasks started from now on wait until the gate opens.
    void holdDeviceTasks()
    {
        // The task captures its own copy of the gate, so assigning a new gate later leaves the
        // held task waiting on the one it started with.
        WorkerThreads::start([g = gate] { g->wait(); });
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        // The QFile closes when it leaves scope, so the bytes are written before the path is used.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A sparse file one byte beyond the limit: it takes no disk space.
    QString tooLarge()
    {
        const QString path = dir.filePath(QStringLiteral("disk.img"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past FirmwareFile::kMaxBytes, just enough to be refused as too large.
        EXPECT_TRUE(file.resize(FirmwareFile::kMaxBytes + 1));
        return path;
    }

    void choose(Firmware& window, const QString& path)
    {
        // The scripted dialog hands out queued answers in order; nullopt stands for Cancel.
        prompts.files.push_back(path);
        click(window, kOpen);
    }

    bool waitForMessage(int count = 1)
    {
        // Polls for up to five seconds, processing events, until at least count messages were
        // shown.
        return QTest::qWaitFor([&] { return prompts.messages().size() >= count; }, 5000);
    }

    static void click(QWidget& window, QPoint point) { QTest::mouseClick(&window, Qt::LeftButton, {}, point); }
    // Text controls are found by an object name equal to their control id.
    static QLineEdit* control(Firmware& window, int id) { return window.findChild<QLineEdit*>(QString::number(id)); }
    static QImage face(int id)
    {
        // Converted to RGB32 so its pixels compare equal with grabbed windows.
        return AppResources::instance().bitmap(id).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage grabbed(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static QString outputPath(const QString& name)
    {
        // Screenshots go to test-output beside the test program's folder, created if missing.
        const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../test-output"));
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }

    // Removed with its files when the fixture ends.
    QTemporaryDir dir;
    // Shared with the tasks holdDeviceTasks starts, so it stays alive while any of them waits.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    SimulatedKeyboard* keyboard = nullptr;  // the keyboard of `profile`
    std::unique_ptr<KeyboardProfile> profile;
    ScriptedPrompts prompts;
};

}  // namespace

TEST_F(FirmwareUpdateTest, OpensOnItsFaceWithElevenRecordsAndTwoReadOnlyTextControls)
{
    auto window = open();
    // The window takes the size of face 128, the plain face, and its mask cuts away at least the
    // top-left corner.
    EXPECT_EQ(window->size(), face(128).size());
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
    // Opening registers the window's handle as the profile's progress window.
    EXPECT_EQ(profile->progressWindow.load(), window->messageHandle());
    EXPECT_EQ(window->progressPercent(), 0);
    EXPECT_FALSE(window->deviceBusy());

    // 107 records: the first five are buttons with ids, the next six labels, and the rest have id
    // -1; none starts checked.
    ASSERT_EQ(window->buttonTable.size(), 107u);
    const int ids[] = {89, 90, 91, 92, 93, 187, 188, 190, 191, 192, 193};
    for (std::size_t i = 0; i < window->buttonTable.size(); ++i) {
        EXPECT_EQ(window->buttonTable[i].id, i < 11 ? ids[i] : -1) << i;
        EXPECT_EQ(window->buttonTable[i].isLabel, i >= 5 && i < 11) << i;
        EXPECT_FALSE(window->buttonTable[i].checked);
    }

    const std::pair<int, QRect> controls[] = {{1001, QRect(44, 78, 162, 18)}, {1002, QRect(112, 116, 143, 19)}};
    // 1001 is the version text, 1002 the firmware file path.
    for (const auto& [id, place] : controls) {
        QLineEdit* text = control(*window, id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(text->geometry(), place);
        EXPECT_TRUE(text->isReadOnly());
        // Font 13, made small enough for the control's height.
        EXPECT_LE(text->font().pixelSize(), AppResources::instance().font(13).pixelSize());
        EXPECT_EQ(text->font().families(), AppResources::instance().font(13).families());
        EXPECT_LE(QFontMetrics(text->font()).height(), place.height());
        EXPECT_EQ(text->palette().color(QPalette::Text), QColor(255, 111, 0));
        EXPECT_EQ(text->palette().color(QPalette::Base), QColor(20, 20, 20));
        EXPECT_TRUE(text->text().isEmpty());
    }
    // No progress yet: the bar's first column still shows the empty face.
    EXPECT_EQ(grabbed(*window).pixel(41, kBarRow), face(128).pixel(41, kBarRow));  // no bar yet
}

TEST_F(FirmwareUpdateTest, TheTextControlsCanBeSelectedButNotTypedIntoAndShowNoCaret)
{
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* version = control(*window, 1001);
    version->setText(QStringLiteral("VT87 V1.0.4"));
    version->clearFocus();
    QApplication::processEvents();
    // The control's look without focus, to compare with its look once focused.
    const QImage unfocused = version->grab().toImage();

    version->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(version->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(version->grab().toImage(), unfocused);  // no caret drawn

    // Typing and Backspace change nothing in a read-only control, while selection still works.
    QTest::keyClicks(version, QStringLiteral("typed"));
    QTest::keyClick(version, Qt::Key_Backspace);
    EXPECT_EQ(version->text(), QStringLiteral("VT87 V1.0.4"));
    version->selectAll();
    EXPECT_EQ(version->selectedText(), QStringLiteral("VT87 V1.0.4"));
}

TEST_F(FirmwareUpdateTest, GetVersionShowsTheKeyboardsVersion)
{
    auto window = open();
    click(*window, kGetVersion);
    // The simulated keyboard's version fills control 1001 and no message appears.
    EXPECT_EQ(control(*window, 1001)->text(), QStringLiteral("VT87 V1.0.4"));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(FirmwareUpdateTest, AFailedVersionReadIsReportedInTheWindowsLanguageAndKeepsTheOldText)
{
    struct Case {
        std::string language;
        QStringList messages;
    };
    const Case cases[] = {
        {LanguageCode::Chinese, {QStringLiteral("读取键盘版本失败")}},
        {LanguageCode::English, {QStringLiteral("Failed on reading keyboard version infomation")}},
        {"de-DE", {}},
    };
    for (const Case& c : cases) {
        // Each language starts from a keyboard without faults and an empty prompt record.
        keyboard->faults().clear();
        profile->language = c.language;
        prompts.asked.clear();
        auto window = open();
        // A successful read first, so there is old text to be kept when the next read fails.
        click(*window, kGetVersion);
        keyboard->faults().failCall(DeviceCall::ReadKeyboardVersion);
        click(*window, kGetVersion);
        // A language other than Chinese or English gets no message at all.
        EXPECT_EQ(prompts.messages(), c.messages) << c.language;
        EXPECT_EQ(control(*window, 1001)->text(), QStringLiteral("VT87 V1.0.4")) << c.language;
    }
}

TEST_F(FirmwareUpdateTest, OpenTakesAnyFileAndACancelKeepsTheEarlierOne)
{
    auto window = open();
    // Cancel on a fresh window leaves no file and an empty path control.
    prompts.files.push_back(std::nullopt);
    click(*window, kOpen);
    EXPECT_TRUE(window->firmwareFile().empty());
    EXPECT_TRUE(control(*window, 1002)->text().isEmpty());

    // The path need not exist: the scripted dialog returns it without looking.
    const QString path =
        dir.filePath(QStringLiteral("a rather long folder name/and an even longer firmware file name.bin"));
    choose(*window, path);
    prompts.files.push_back(std::nullopt);
    click(*window, kOpen);
    EXPECT_EQ(window->firmwareFile(), path.toStdU16String());
    EXPECT_EQ(control(*window, 1002)->text(), path);  // whole, scrolled in the narrow control

    // Three open-file dialogs, cancel, choose and cancel, each with no filter or extension and the
    // window as parent.
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::OpenFile), 3);
    for (const auto& q : prompts.asked) {
        EXPECT_TRUE(q.file.filter.isEmpty());
        EXPECT_TRUE(q.file.defaultExtension.isEmpty());
        EXPECT_EQ(q.parent, window.get());
    }
}

TEST_F(FirmwareUpdateTest, ProgressMessagesSetTheBar)
{
    struct Case {
        std::uintptr_t wParam;
        int percent;
        int width;
    };
    // wParam counts to 150: the pairs fit percent = wParam × 100 / 150 and width = percent × 290 /
    // 100, each rounded down, so 75 gives 50% and 145 pixels, and 3 gives 2% and 5.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 5}, {75, 50, 145}, {149, 99, 287}, {150, 100, 290}};
    auto window = open();
    const QImage full = face(130);
    const QImage empty = face(128);
    for (const Case& c : cases) {
        postMessage(window->messageHandle(), kMsgProgress, c.wParam, 0);
        QApplication::processEvents();
        EXPECT_EQ(window->progressPercent(), c.percent) << c.wParam;
        EXPECT_EQ(window->barWidth(), c.width) << c.wParam;
        const QImage shown = grabbed(*window);
        // end is the first column past the bar: the column before must show the full face and end
        // itself the empty one, each skipped where there is no bar or no empty part.
        const int end = ProgressBarLayout::kLeft + c.width;
        if (c.width > 0) {
            EXPECT_EQ(shown.pixel(end - 1, kBarRow), full.pixel(end - 1, kBarRow)) << c.wParam;
        }
        if (c.width < 290) {
            EXPECT_EQ(shown.pixel(end, kBarRow), empty.pixel(end, kBarRow)) << c.wParam;
        }
    }
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(FirmwareUpdateTest, UpdateWithoutAFileSaysTheFileCantBeOpenedWithTheBarAtTwoPixels)
{
    auto window = open();
    click(*window, kUpdate);  // on the "Update" text: the click reaches the button below
    // The bar moves to 1%, 2 pixels, at once, before the worker's message arrives.
    EXPECT_EQ(window->progressPercent(), 1);
    EXPECT_EQ(window->barWidth(), 2);
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Can't open firmware file")});
    // A failed update records no firmware path in the profile.
    EXPECT_TRUE(profile->firmwarePath.empty());
    const QImage shown = grabbed(*window);
    // Columns 41 and 42 are the last filled and first empty ones of the 2-pixel bar.
    EXPECT_EQ(shown.pixel(41, kBarRow), face(130).pixel(41, kBarRow));
    EXPECT_EQ(shown.pixel(42, kBarRow), face(128).pixel(42, kBarRow));
    EXPECT_TRUE(window->isVisible());  // the window stays open after an update
}

TEST_F(FirmwareUpdateTest, EveryResultIsToldInTheWindowsLanguageLetterForLetter)
{
    struct Case {
        const char* what;
        std::function<void(FirmwareUpdateTest&, Firmware&)> prepare;
        QString chinese;
        QString english;
    };
    // Each case prepares a window and names the message it must show in Chinese and in English;
    // ja-JP must show none.
    const Case cases[] = {
        {"sent", [](FirmwareUpdateTest& t, Firmware& w) { t.choose(w, t.write(QStringLiteral("fw.bin"), "firmware")); },
         kSuccessChinese, kSuccessEnglish},
        {"library failure",
         [](FirmwareUpdateTest& t, Firmware& w) {
             t.choose(w, t.write(QStringLiteral("fw.bin"), "firmware"));
             t.keyboard->faults().failCall(DeviceCall::WriteFirmwareToKeyboard);
         },
         QStringLiteral("固件下载失败!"), QStringLiteral("Firmware download failed.")},
        {"no file", [](FirmwareUpdateTest&, Firmware&) {}, QStringLiteral("打开固件文件失败"),
         QStringLiteral("Can't open firmware file")},
        {"an empty file",
         [](FirmwareUpdateTest& t, Firmware& w) { t.choose(w, t.write(QStringLiteral("empty.bin"), {})); },
         QStringLiteral("打开固件文件失败"), QStringLiteral("Can't open firmware file")},
        {"a file beyond the limit", [](FirmwareUpdateTest& t, Firmware& w) { t.choose(w, t.tooLarge()); },
         QStringLiteral("固件文件过大（超过 64 MiB）"),
         QStringLiteral("The firmware file is too large (more than 64 MiB)")},
    };
    for (const Case& c : cases) {
        for (const std::string& language :
             {std::string(LanguageCode::Chinese), std::string(LanguageCode::English), std::string("ja-JP")}) {
            keyboard->faults().clear();
            profile->language = language;
            prompts.asked.clear();
            auto window = open();
            // prepare runs on this fixture and the new window, then Update starts the worker.
            c.prepare(*this, *window);
            click(*window, kUpdate);
            // The worker has posted its result once it is counted out.
            ASSERT_TRUE(QTest::qWaitFor([] { return WorkerThreads::unfinished() == 0; }, 5000)) << c.what;
            // Delivers the posted result to the window.
            QApplication::processEvents();
            EXPECT_FALSE(window->deviceBusy());
            QStringList expected;
            if (language == LanguageCode::Chinese) expected << c.chinese;
            if (language == LanguageCode::English) expected << c.english;
            EXPECT_EQ(prompts.messages(), expected) << c.what << " " << language;
            // Where a message was shown, it is parented to this window.
            if (!prompts.asked.empty()) {
                EXPECT_EQ(prompts.asked.back().parent, window.get());
            }
        }
    }
}

TEST_F(FirmwareUpdateTest, AFileIsSentWholeWithProgressAndThenItsVersionCanBeRead)
{
    // 20000 filler bytes then a version marker, 20,031 bytes in all.
    QByteArray firmware(20000, 'z');
    firmware.append("VT-FIRMWARE-VERSION:VT87 V2.1.0");
    const QString path = write(QStringLiteral("vt87-2.1.0.bin"), firmware);
    auto window = open();
    choose(*window, path);
    click(*window, kUpdate);
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(prompts.messages(), QStringList{kSuccessEnglish});
    EXPECT_EQ(profile->firmwarePath, path.toStdU16String());
    EXPECT_EQ(window->progressPercent(), 100);  // the library's progress reached this window
    EXPECT_EQ(window->barWidth(), 290);
    const auto size = static_cast<std::size_t>(firmware.size());
    // The keyboard stored the whole image: its size and its CRC-32 match the file's.
    EXPECT_EQ(keyboard->storedState().firmware,
              (FirmwareRecord{
                  size, FirmwareImage::crc32(reinterpret_cast<const unsigned char*>(firmware.constData()), size)}));

    click(*window, kGetVersion);
    // The version now read back is the one after the marker in the sent file.
    EXPECT_EQ(control(*window, 1001)->text(), QStringLiteral("VT87 V2.1.0"));
    grabbed(*window).save(outputPath(QStringLiteral("firmware-done-en-US.png")));
}

TEST_F(FirmwareUpdateTest, AnEmptyFileOrOneBeyondTheLimitIsRefusedAndNothingIsSent)
{
    struct Case {
        QString path;
        QString message;
    };
    // Built through the fixture, so both files live in its temporary folder.
    const Case cases[] = {
        {write(QStringLiteral("empty.bin"), {}), QStringLiteral("Can't open firmware file")},
        {tooLarge(), QStringLiteral("The firmware file is too large (more than 64 MiB)")},
    };
    for (const Case& c : cases) {
        prompts.asked.clear();
        auto window = open();
        choose(*window, c.path);
        click(*window, kUpdate);
        ASSERT_TRUE(waitForMessage());
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        // A refused file never reaches the keyboard.
        EXPECT_FALSE(keyboard->storedState().firmware.has_value());
    }
}

TEST_F(FirmwareUpdateTest, UnknownResultCodesShowNothing)
{
    auto window = open();
    // Codes that name no known result show no message and leave the progress untouched.
    for (std::uintptr_t code : {0u, 5u, 99u}) postMessage(window->messageHandle(), kMsgFinished, code, 0);
    QApplication::processEvents();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(window->progressPercent(), 0);
}

TEST_F(FirmwareUpdateTest, WhileAnUpdateRunsGetVersionAndUpdateAreRefusedAndDrawnDimmed)
{
    const QString first = write(QStringLiteral("first.bin"), "first image");
    auto window = open();
    choose(*window, first);
    // The held task keeps the update's device work waiting, so it stays running through the checks
    // below.
    holdDeviceTasks();
    click(*window, kUpdate);
    ASSERT_TRUE(window->deviceBusy());
    EXPECT_EQ(FirmwareUpload::running(), 1);

    const QImage busy = grabbed(*window);
    busy.save(outputPath(QStringLiteral("firmware-busy-en-US.png")));
    const QImage normal = face(128);
    // The Get Version and Update areas are darker than on the plain face.
    for (QPoint p : {QPoint(226, 95), QPoint(52, 230)}) EXPECT_LT(qGray(busy.pixel(p)), qGray(normal.pixel(p)));
    EXPECT_EQ(busy.pixel(276, 105), normal.pixel(276, 105));  // Open stays as it is
    EXPECT_LT(qGray(busy.pixel(kGetVersion)), 200);           // its text is grey, not light

    // choose takes the second file even while busy.
    choose(*window, write(QStringLiteral("second.bin"), "second image"));  // choosing a file still works
    click(*window, kGetVersion);
    click(*window, kUpdate);
    QApplication::processEvents();
    EXPECT_TRUE(control(*window, 1001)->text().isEmpty());  // the library was not asked
    EXPECT_EQ(FirmwareUpload::running(), 1);
    EXPECT_EQ(WorkerThreads::unfinished(), 2);  // the held task and the one update
    EXPECT_TRUE(prompts.messages().isEmpty());

    gate->release();
    ASSERT_TRUE(waitForMessage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->deviceBusy(); }));
    // Extra time so that a second, wrongly accepted update would have shown its message.
    QTest::qWait(50);
    EXPECT_EQ(prompts.messages(), QStringList{kSuccessEnglish});  // one update, one message
    // 11 bytes is the length of "first image", not of the 12-byte "second image".
    EXPECT_EQ(keyboard->storedState().firmware->size, 11u);       // the first file
    const QImage after = grabbed(*window);
    // The dimming ends with the update.
    EXPECT_EQ(after.pixel(226, 95), normal.pixel(226, 95));

    click(*window, kGetVersion);
    EXPECT_EQ(control(*window, 1001)->text(), QStringLiteral("VT87 V1.0.4"));
}

TEST_F(FirmwareUpdateTest, AnUpdateWhoseWindowWasClosedTellsItsResultOverTheMainWindow)
{
    QWidget mainWindow;  // what the firmware window was opened from
    // Each way of closing, with the window then destroyed or kept.
    for (QPoint end : {kCancel, kClose}) {
        for (bool destroyed : {true, false}) {
            // A fresh gate for each round, since the previous one was released.
            gate = std::make_shared<Gate>();
            prompts.asked.clear();
            // Opened over mainWindow, as the main window would open it.
            auto window = std::make_unique<Firmware>(*profile, &mainWindow);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            choose(*window, write(QStringLiteral("fw.bin"), QByteArray(5000, 'f')));
            holdDeviceTasks();
            click(*window, kUpdate);
            click(*window, end);
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(window->result(), QDialog::Rejected);
            // The update is still held, so no progress has arrived yet.
            EXPECT_EQ(window->progressPercent(), 0);
            if (destroyed) window.reset();  // the window is gone while its update waits

            // The next window takes progressWindow; it knows an update still runs.
            auto next = open();
            EXPECT_EQ(profile->progressWindow.load(), next->messageHandle());
            // A window opened after the update began still refuses device work until it ends.
            EXPECT_TRUE(next->deviceBusy());
            click(*next, kGetVersion);
            EXPECT_TRUE(control(*next, 1001)->text().isEmpty());

            gate->release();
            ASSERT_TRUE(waitForMessage());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !next->deviceBusy(); }, 3000));
            QApplication::processEvents();
            EXPECT_EQ(prompts.messages(), QStringList{kSuccessEnglish});  // told once
            EXPECT_EQ(prompts.asked.back().parent, &mainWindow) << "over the main window, not over the next window";
            EXPECT_EQ(next->progressPercent(), 0);                     // the progress went to the closed window only
            EXPECT_EQ(keyboard->storedState().firmware->size, 5000u);  // the update finished
        }
    }
}

TEST_F(FirmwareUpdateTest, AnUpdateEndingAfterItsWindowWasClosedFailsLoudlyInTheCurrentLanguage)
{
    QWidget mainWindow;
    profile->language = LanguageCode::Chinese;
    auto window = std::make_unique<Firmware>(*profile, &mainWindow);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    holdDeviceTasks();
    // With no file chosen, the held update will fail to open one.
    click(*window, kUpdate);  // no file chosen
    click(*window, kClose);
    // The window is gone before the worker reports.
    window.reset();
    gate->release();
    ASSERT_TRUE(waitForMessage());
    // The profile's language, Chinese here, picks the failure text.
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("打开固件文件失败")});
    EXPECT_EQ(prompts.asked.back().parent, &mainWindow);
}

TEST_F(FirmwareUpdateTest, EnterEndsWithOkAndEscapeWithCancel)
{
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        auto window = open();
        // Return accepts and Escape rejects, both closing the window.
        QTest::keyClick(window.get(), key);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), result);
    }
}

TEST_F(FirmwareUpdateTest, RunsModallyThroughThePromptsAsTheMainWindowRunsIt)
{
    Firmware window(*profile);
    // The scripted prompts run this modal loop with a real exec.
    prompts.modalRuns.push_back(ScriptedPrompts::execForReal);
    // Fires inside the modal loop: a version read, then Cancel to end it.
    QTimer::singleShot(0, &window, [&window] {
        click(window, kGetVersion);
        click(window, kCancel);
    });
    QTimer::singleShot(5000, &window, [&window] { window.done(42); });  // keeps a broken build from hanging
    // Cancel makes the result Rejected; 42 would mean the timer had to end the loop.
    EXPECT_EQ(Prompts::current().runModal(window), QDialog::Rejected);
    // The read done during the modal run stays in the control.
    EXPECT_EQ(control(window, 1001)->text(), QStringLiteral("VT87 V1.0.4"));
}

TEST_F(FirmwareUpdateTest, CaptionsAndTextsShowInBothLanguages)
{
    QImage shown[2];
    int i = 0;
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto window = open();
        click(*window, kGetVersion);
        choose(*window, QStringLiteral("/home/user/Downloads/firmware/VT87-keyboard-firmware-v2.1.0.bin"));
        // A half-full bar, so the rendering includes progress.
        postMessage(window->messageHandle(), kMsgProgress, 75, 0);
        QApplication::processEvents();
        shown[i] = grabbed(*window);
        shown[i].save(outputPath(QStringLiteral("firmware-%1.png").arg(QString::fromStdString(language))));
        for (const SkinButton& label : FirmwareTable::records()) {
            if (!label.isLabel) continue;
            // Each label's rect, clipped to the region given, must hold more than 10 pixels
            // brighter than 150, so its caption is visibly drawn in both languages.
            const QRect r = toQRect(label.rect).intersected(QRect(0, 0, 112, 250).united(QRect(100, 0, 270, 110)));
            const int bright = PixelCount::brighterThan(shown[i], r, 150);
            EXPECT_GT(bright, 10) << language << " label " << label.id;
        }
        ++i;
    }
    // The strip around the Update caption differs between the languages, so the caption was
    // translated.
    EXPECT_NE(shown[0].copy(47, 209, 82, 26), shown[1].copy(47, 209, 82, 26));
}

TEST_F(FirmwareUpdateTest, ButtonCaptionsAreCentredAndTheFileLabelShowsWholeBesideItsText)
{
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto window = open();
        choose(*window, QStringLiteral("/home/user/Downloads/firmware/VT87-keyboard-firmware-v2.1.0.bin"));
        // Lists every caption drawn off its button; none may be.
        const QStringList wrong = glyphink::captionsOffTheirButtons(*window, window->buttonTable, language);
        EXPECT_TRUE(wrong.isEmpty()) << language << ": " << wrong.join(QStringLiteral("; ")).toStdString();

        // "载入文件：" runs under the file text in its described place: it is drawn beside it,
        // every glyph (the colon too) left of the text control.
        SkinButton& label = *findRecord(window->buttonTable, 187);
        const QRect rect = toQRect(label.rect);
        const QImage shown = glyphink::grabOf(*window);
        // The label's ink is the difference between the window with and without its caption,
        // searched in its rect widened by 2 pixels above and below.
        const QRect ink =
            glyphink::inkBox(shown, glyphink::grabWithoutCaption(*window, label), rect.adjusted(0, -2, 0, 2));
        const QRect text = toQRect(FirmwareTable::kFileText);
        // The ink must lie clear of the edges of the strip from the label's left to where the file
        // text begins.
        EXPECT_TRUE(
            glyphink::clearOfEdges(ink, QRect(rect.left(), rect.top(), text.left() - rect.left(), rect.height())))
            << language << " " << glyphink::describe(ink).toStdString();
        EXPECT_EQ(window->captionPlacement(label).lines, QStringList{window->captionOf(label)})
            << language << ": shown whole, not elided";
    }
}

TEST_F(FirmwareUpdateTest, WhileAnUpdateRunsTheRefusedButtonsShowTheDisabledFaceAndNoGlow)
{
    auto window = open();
    choose(*window, write(QStringLiteral("image.bin"), "image"));
    holdDeviceTasks();
    click(*window, kUpdate);
    ASSERT_TRUE(window->deviceBusy());
    QTest::mouseMove(window.get(), kGetVersion);  // the pointer over a refused button lights nothing
    const QImage busy = grabbed(*window);
    // Face 1128 is the face the refused buttons must be drawn from.
    const QImage disabled = face(1128);
    for (int id : {FirmwareId::GetVersion, FirmwareId::Update}) {
        const SkinRect r = findRecord(window->buttonTable, id)->rect;
        // In table order, record 1 is Get Version and record 3 is Update; both carry the disabled
        // flag.
        EXPECT_TRUE(window->buttonTable[static_cast<std::size_t>(id == FirmwareId::Update ? 3 : 1)].disabled);
        // The top two and bottom two rows across each button, where a hover glow would show, must
        // match the disabled face exactly.
        for (int x = r.left; x < r.right; ++x)
            for (int y : {r.top, r.top + 1, r.bottom - 2, r.bottom - 1})
                ASSERT_EQ(busy.pixel(x, y), disabled.pixel(x, y)) << id << " at " << x << "," << y;
    }
    // Open is not refused while an update runs.
    EXPECT_FALSE(findRecord(window->buttonTable, FirmwareId::Open)->disabled);
}
