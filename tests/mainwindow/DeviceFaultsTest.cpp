// Every device fault the simulated keyboard can play against every window operation that talks
// to the keyboard: WriteKeys and ReadAll of the main window, Program of the backlight window,
// Update of the firmware window. Each one must tell the user what happened, in the current
// language, and a failure must leave the profile exactly as it was.
#include "backlight/CZelkDialogBkLightSettings.h"
#include "device/FaultInjector.h"
#include "firmware/CZelkDialogFirmwareUpdate.h"
#include "mainwindow/CZelkDlg.h"
#include "platform/ScriptedPrompts.h"
#include "platform/WorkerThreads.h"
#include "profilefile/ProfileFile.h"
#include "progress/CZelkDialogProgress.h"
#include "tests/support/AppTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

// Readable failure output for texts compared letter for letter.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

struct Texts {
    QString english;
    QString chinese;
    const QString& in(const std::string& language) const
    {
        return language == LanguageCode::Chinese ? chinese : english;
    }
};

struct Fault {
    const char* name;
    std::optional<DeviceCall> failing;  // fail=<call>
    bool unplugged = false;
    std::optional<int> disconnectAt;  // during the next transfer
};

class DeviceFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppResources::load();
        profile = profileOnTestKeyboard(stateDir, &keyboard);
        CZelkDialogProgress::setWait([](std::chrono::milliseconds) {});
    }

    void TearDown() override
    {
        WorkerThreads::waitForAll();  // no worker may outlive the profile
        QApplication::processEvents();
        CZelkDialogProgress::setWait({});
    }

public:
    // What the keyboard holds before each case, and what the window's profile holds: different,
    // so that a read taken over in part would show.
    void fillKeyboard()
    {
        auto other = profileOnTestKeyboard(stateDir);
        other->assignment(43, 0) = KeyAssignment{Kind::Single, 60, {}};
        other->keyLights[1] = KeyLight{255, 0, 0};
        ASSERT_TRUE(other->writeKeysToDevice(0));
        ASSERT_TRUE(other->writeLightsToDevice());
    }
    void fillProfile()
    {
        profile->assignment(2, 0) = KeyAssignment{Kind::Multimedia, 111, {}};
        profile->assignment(44, 1).kind = Kind::Combo;
        profile->assignment(44, 1).actions.append(u"Left CONTROL");
        profile->assignment(44, 1).actions.append(u"C");
        profile->keyLights[5] = KeyLight{0, 255, 0};
    }

    // The profile as Save would write it.
    QByteArray saved(const QString& name)
    {
        const QString path = stateDir.filePath(name);
        EXPECT_TRUE(saveProfileFile(*profile, path.toStdU16String()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void apply(const Fault& fault)
    {
        FaultInjector& faults = keyboard->faults();
        if (fault.failing) faults.failCall(*fault.failing);
        if (fault.unplugged) faults.setConnected(false);
        if (fault.disconnectAt) faults.disconnectDuringTransfer(*fault.disconnectAt);
    }

    static int runUntilEnded(QDialog& dialog)
    {
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });  // a broken build must not hang
        return dialog.exec();
    }

    // Each operation opens its window, fills the profile, takes the "before" picture, lets the
    // fault happen and then does what the user does.
    void mainWindowTask(QPoint button, const Fault& fault)
    {
        mainWindow = std::make_unique<CZelkDlg>(*profile);
        mainWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
        fillProfile();  // after the window's own reset
        before = saved(QStringLiteral("before.pro"));
        apply(fault);
        prompts.modalRuns.push_back(runUntilEnded);
        QTest::mouseClick(mainWindow.get(), Qt::LeftButton, {}, button);
        QApplication::processEvents();
        expectedParent = mainWindow.get();
    }

    void programLights(const Fault& fault)
    {
        fillProfile();
        before = saved(QStringLiteral("before.pro"));
        backlight = std::make_unique<CZelkDialogBkLightSettings>(*profile);
        backlight->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(backlight.get()));
        apply(fault);
        prompts.modalRuns.push_back(runUntilEnded);
        QTest::mouseClick(backlight.get(), Qt::LeftButton, {}, QPoint(546, 440));  // Program
        expectedParent = backlight.get();
    }

    void updateFirmware(const Fault& fault)
    {
        fillProfile();
        before = saved(QStringLiteral("before.pro"));
        const QString image = stateDir.filePath(QStringLiteral("fw.bin"));
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4000, 'f'));
        file.close();
        firmware = std::make_unique<CZelkDialogFirmwareUpdate>(*profile);
        firmware->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(firmware.get()));
        prompts.files.push_back(image);
        QTest::mouseClick(firmware.get(), Qt::LeftButton, {}, QPoint(301, 125));  // Open
        apply(fault);
        QTest::mouseClick(firmware.get(), Qt::LeftButton, {}, QPoint(88, 220));  // Update
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages().isEmpty(); }, 5000));
        expectedParent = firmware.get();
    }

    QTemporaryDir stateDir;
    SimulatedKeyboard* keyboard = nullptr;  // the keyboard of `profile`
    std::unique_ptr<KeyboardProfile> profile;
    ScriptedPrompts prompts;
    QByteArray before;
    QWidget* expectedParent = nullptr;
    std::unique_ptr<CZelkDlg> mainWindow;
    std::unique_ptr<CZelkDialogBkLightSettings> backlight;
    std::unique_ptr<CZelkDialogFirmwareUpdate> firmware;
};

struct Operation {
    const char* name;
    std::function<void(DeviceFaultsTest&, const Fault&)> run;
    std::map<DeviceCall, Texts> failures;  // the calls it makes, and what their failure says
    bool transfer;                         // a disconnect during a transfer reaches it
    Texts keyboardGone;                    // said when the keyboard is unplugged or goes away
    Texts success;
    bool readsIntoTheProfile;
};

}  // namespace

TEST_F(DeviceFaultsTest, EveryFaultOfEveryOperationIsToldAndAFailureLeavesTheProfileAsItWas)
{
    const Texts writeKeys{QStringLiteral("Failed on writing the keys into the keyboard"),
                          QStringLiteral("向键盘写入按键失败")};
    const Texts readKeys{QStringLiteral("Failed on reading the keys from the keyboard"),
                         QStringLiteral("从键盘读取按键失败")};
    const Texts readLights{QStringLiteral("Failed on reading the lights from the keyboard"),
                           QStringLiteral("从键盘读取背光失败")};
    const Texts writeLights{QStringLiteral("Failed on writing the lights into the keyboard"),
                            QStringLiteral("向键盘写入背光失败")};
    const Texts ok{QStringLiteral("OK!"), QStringLiteral("OK!")};
    // The main window ends the program when the keyboard goes, in English as it always has.
    const Texts notConnected{QStringLiteral("Keyboard is not connected"), QStringLiteral("Keyboard is not connected")};
    const Texts firmwareFailed{QStringLiteral("Firmware download failed."), QStringLiteral("固件下载失败!")};
    const Texts firmwareDone{
        QStringLiteral(
            "The Firmware is downloaded successfully.\r\nPlease keep the USB plug in until three indicator "
            "lights flash simultaneously.\r\nThen firmware updated completely,pleased unplug the USB and plug in."),
        QStringLiteral("固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完成，请拔下USB重新上电。")};

    const Operation operations[] = {
        {"WriteKeys",
         [](DeviceFaultsTest& t, const Fault& f) { t.mainWindowTask(QPoint(490, 112), f); },
         {{DeviceCall::Prepare, writeKeys},
          {DeviceCall::SetKeyConfiguration, writeKeys},
          {DeviceCall::WriteKeyConfigurationToDev, writeKeys}},
         true,
         notConnected,
         ok,
         false},
        {"ReadAll",
         [](DeviceFaultsTest& t, const Fault& f) { t.mainWindowTask(QPoint(795, 112), f); },
         {{DeviceCall::ReadKeyDefinationFromDev, readKeys},
          {DeviceCall::GetKeyConfiguration, readKeys},
          {DeviceCall::ReadKeyLightFromDev, readLights},
          {DeviceCall::GetKeyboardLightArea, readLights}},
         true,
         notConnected,
         ok,
         true},
        {"Program",
         [](DeviceFaultsTest& t, const Fault& f) { t.programLights(f); },
         {{DeviceCall::SetKeyboardLightArea, writeLights}},
         true,
         writeLights,
         ok,
         false},
        {"Update",
         [](DeviceFaultsTest& t, const Fault& f) { t.updateFirmware(f); },
         {{DeviceCall::WriteFirmwareToKeyboard, firmwareFailed}},
         true,
         firmwareFailed,
         firmwareDone,
         false},
    };
    const Fault faults[] = {
        {"fail=prepare", DeviceCall::Prepare, false, std::nullopt},
        {"fail=setKeyConfiguration", DeviceCall::SetKeyConfiguration, false, std::nullopt},
        {"fail=writeKeyConfigurationToDev", DeviceCall::WriteKeyConfigurationToDev, false, std::nullopt},
        {"fail=readKeyDefinationFromDev", DeviceCall::ReadKeyDefinationFromDev, false, std::nullopt},
        {"fail=getKeyConfiguration", DeviceCall::GetKeyConfiguration, false, std::nullopt},
        {"fail=setKeyboardLightArea", DeviceCall::SetKeyboardLightArea, false, std::nullopt},
        {"fail=readKeyLightFromDev", DeviceCall::ReadKeyLightFromDev, false, std::nullopt},
        {"fail=getKeyboardLightArea", DeviceCall::GetKeyboardLightArea, false, std::nullopt},
        {"fail=ReadKeyboardVersion", DeviceCall::ReadKeyboardVersion, false, std::nullopt},
        {"fail=WriteFirmwareToKeyboard", DeviceCall::WriteFirmwareToKeyboard, false, std::nullopt},
        {"unplugged", std::nullopt, true, std::nullopt},
        {"disconnect-at=0", std::nullopt, false, 0},
        {"disconnect-at=75", std::nullopt, false, 75},
        {"disconnect-at=150", std::nullopt, false, 150},
    };

    for (const Operation& op : operations) {
        for (const Fault& fault : faults) {
            for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
                const std::string what = std::string(op.name) + " with " + fault.name + " in " + language;
                keyboard->faults().clear();
                fillKeyboard();
                profile->resetProfile();
                profile->language = language;
                prompts.asked.clear();

                op.run(*this, fault);

                const bool gone = fault.unplugged || (fault.disconnectAt && op.transfer);
                const auto failure = fault.failing ? op.failures.find(*fault.failing) : op.failures.end();
                const bool failed = gone || failure != op.failures.end();
                const Texts& expected = gone ? op.keyboardGone : failed ? failure->second : op.success;
                EXPECT_EQ(prompts.messages(), QStringList{expected.in(language)}) << what;
                if (!prompts.asked.empty() && !gone) {
                    EXPECT_EQ(prompts.asked.back().parent, expectedParent) << what;
                }
                keyboard->faults().clear();
                if (failed || !op.readsIntoTheProfile) {
                    EXPECT_EQ(saved(QStringLiteral("after.pro")), before) << what << ": the profile changed";
                } else {
                    EXPECT_EQ(profile->assignment(43, 0).kind, Kind::Single) << what << ": the keyboard's keys";
                    EXPECT_EQ(profile->keyLights[1], (KeyLight{255, 0, 0})) << what << ": the keyboard's lights";
                }
                mainWindow.reset();
                backlight.reset();
                firmware.reset();
                WorkerThreads::waitForAll();
                QApplication::processEvents();
            }
        }
    }
}

// With the program's real prompts: the failure is a message box over the main window, in the
// current language, which a person can read (the grab is saved for looking at).
TEST_F(DeviceFaultsTest, AFailedWriteIsAMessageBoxOverTheMainWindow)
{
    Prompts* scripted = Prompts::install(nullptr);  // the real message boxes and modal runs
    CZelkDlg window(*profile);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(1077, 112));  // 简体中文
    fillProfile();
    keyboard->faults().failCall(DeviceCall::WriteKeyConfigurationToDev);

    QString text;
    QWidget* over = nullptr;
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        looking.stop();
        text = box->text();
        over = box->parentWidget();
        box->grab().save(testOutputFile(QStringLiteral("write-keys-failed-zh-CN.png")));
        QTest::keyClick(box, Qt::Key_Return);
        // Then the exit button, once the box's own run has returned.
        QTimer::singleShot(0, &window, [&window] { QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(1116, 35)); });
    });
    looking.start(20);
    QTimer::singleShot(5000, &window, [&window] { window.done(42); });  // a broken build must not hang
    QTimer::singleShot(0, &window, [&window] { QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(490, 112)); });
    EXPECT_EQ(window.exec(), QDialog::Rejected);  // ended by the exit button, not by the guard
    Prompts::install(scripted);
    EXPECT_EQ(text, QStringLiteral("向键盘写入按键失败"));
    EXPECT_EQ(over, &window);
}
