// A key held for two seconds on a real X server, while the key mapping window records. The
// server repeats the held key as a desktop does; the keys and clicks come through XTest, so
// the window sees exactly what a person's keyboard and mouse would give it.
#include "tests/keymap/KeyMapWindowFixture.h"
#include "tests/xserver/XServerSession.h"
#include "tests/xserver/XTestInput.h"

#include <QtGui/qguiapplication_platform.h>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

using namespace keymaptest;

namespace {

using Lines = std::vector<std::u16string>;

constexpr int kHoldMs = 2000;

QString shown(const Lines& lines)
{
    QStringList texts;
    for (const auto& line : lines) texts << QString::fromStdU16String(line);
    return texts.join(QStringLiteral(" | "));
}

int delayOf(const std::u16string& line)
{
    const auto match = QRegularExpression(QStringLiteral("^<(\\d+) ms>$")).match(QString::fromStdU16String(line));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Runs the event loop as the program does while a window shows: asleep until the X server
// sends something. (QTest::qWait polls with pauses, so events pile up meanwhile and reach Qt in
// other batches than in the program.)
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class HeldKeyOnXServerTest : public KeyMapWindowTest {
protected:
    void SetUp() override
    {
        if (!XServerSession::unavailable().empty()) GTEST_SKIP() << XServerSession::unavailable();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        KeyMapWindowTest::SetUp();
        input = std::make_unique<XTestInput>(XServerSession::display());
        ASSERT_TRUE(input->ok()) << input->error();
        ASSERT_TRUE(input->setDefaultAutoRepeat()) << "the server must repeat held keys, as a desktop does";
        profile->predefinedCombo = collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}}, 6);
        profile->predefinedMacro = collectionOf({{u"Burst", listOf({u"Z Down", u"<5 ms>", u"Z UP"})}});
        profile->predefinedEmulation = collectionOf({{u"Hello", listOf({u"H", u"I"})}});
    }

    // The window mapped and holding the keyboard focus, as after a person's click on a key.
    std::unique_ptr<CZelkDialogKeyMapSettings> openFocused()
    {
        auto window = std::make_unique<CZelkDialogKeyMapSettings>(*profile);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        input->focus(window->winId());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the window never got the keyboard";
        return window;
    }

    // A real click at a point of the window; returns once the window has handled it.
    void clickAt(QWidget* window, QPoint at)
    {
        const QPoint global = window->mapToGlobal(at);
        input->click(global.x(), global.y());
        settle();
    }

    void hold(const char* key, int ms)
    {
        input->keyDown(key);
        runFor(ms);
        input->keyUp(key);
        settle();
    }

    void tap(const char* key)
    {
        input->keyDown(key);
        input->keyUp(key);
        settle();
    }

    void recordMacroHoldingW()
    {
        auto window = openFocused();
        clickAt(window.get(), tab(2));
        clickAt(window.get(), kRecordMacro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isRecordingMacro(); }));
        hold("w", kHoldMs);
        clickAt(window.get(), kRecordMacro);
        ASSERT_FALSE(window->isRecordingMacro());
        clickAt(window.get(), kOk);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));

        ASSERT_EQ(key().kind, Kind::Macro);
        const Lines lines = key().actions.lines;
        ASSERT_EQ(lines.size(), 3u) << shown(lines).toStdString();
        EXPECT_EQ(lines[0], u"W Down");
        // The recorded content, not our speed: about the two seconds the key was held.
        EXPECT_GE(delayOf(lines[1]), 1500) << shown(lines).toStdString();
        EXPECT_LE(delayOf(lines[1]), 2600) << shown(lines).toStdString();
        EXPECT_EQ(lines[2], u"W UP");
        EXPECT_EQ(profile->predefinedMacro.children[0].lines, lines) << "kept in the selected macro";
    }

    // Lets the events the server has sent reach the window.
    static void settle() { runFor(300); }

    std::unique_ptr<XTestInput> input;
};

TEST_F(HeldKeyOnXServerTest, AKeyHeldWhileAMacroRecordsIsOnePressAndOneRelease) { recordMacroHoldingW(); }

// Where the server cannot send repeats as presses only, each release waits a moment for the
// press of a repeat.
TEST_F(HeldKeyOnXServerTest, AKeyHeldWhileAMacroRecordsIsOnePressAndOneReleaseWhenRepeatsComeAsPairs)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    ASSERT_TRUE(XTestInput::setDetectableAutoRepeat(x11->display(), false));
    QtKeyHook::instance()->setReleasesWaitForRepeats(true);
    recordMacroHoldingW();
    QtKeyHook::instance()->setReleasesWaitForRepeats(false);
    XTestInput::setDetectableAutoRepeat(x11->display(), true);
}

TEST_F(HeldKeyOnXServerTest, AKeyHeldWhileACombinationRecordsAddsNothingAfterItsPress)
{
    auto window = openFocused();
    clickAt(window.get(), tab(1));
    clickAt(window.get(), kCombo);
    clickAt(window.get(), kRecordCombo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isRecordingCombo(); }));
    hold("w", kHoldMs);
    tap("e");
    clickAt(window.get(), kRecordCombo);
    ASSERT_FALSE(window->isRecordingCombo());
    clickAt(window.get(), kOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));

    ASSERT_EQ(key().kind, Kind::Combo);
    EXPECT_EQ(key().actions.lines, (Lines{u"W", u"E"})) << shown(key().actions.lines).toStdString();
}

TEST_F(HeldKeyOnXServerTest, AKeyHeldWhileAnEmulationRecordsGivesOneLine)
{
    auto window = openFocused();
    clickAt(window.get(), tab(3));
    clickAt(window.get(), kRecordEmulation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isRecordingEmulation(); }));
    hold("w", kHoldMs);
    tap("e");
    clickAt(window.get(), kRecordEmulation);
    ASSERT_FALSE(window->isRecordingEmulation());
    clickAt(window.get(), kOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));

    ASSERT_EQ(key().kind, Kind::Emulation);
    EXPECT_EQ(key().actions.lines, (Lines{u"W", u"E"})) << shown(key().actions.lines).toStdString();
}

}  // namespace
