// The key mapping window's recorders, driven by real key events into the running window: the
// key hook turns them into its messages, the window into lines.
#include "tests/keymap/KeyMapWindowFixture.h"

#include "platform/QtPrompts.h"
#include "profile/KeyTransferArray.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

using namespace keymaptest;

namespace {

using Lines = std::vector<std::u16string>;

// Adds predefined collections to the base fixture so that each recorder has an entry to record
// into. Every test here must stop its recorder or close its window before it ends, because
// TearDown checks that no window still has the keys hooked.
class KeyRecordingTest : public KeyMapWindowTest {
protected:
    void SetUp() override
    {
        KeyMapWindowTest::SetUp();
        // One combination, two macros and one emulation are defined. The second macro, "Other", is
        // empty, and the first, "Burst", is the selected entry that a macro recording is committed
        // into.
        profile->predefinedCombo = collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}}, 6);
        profile->predefinedMacro = collectionOf({{u"Burst", listOf({u"Z Down", u"<5 ms>", u"Z UP"})}, {u"Other", {}}});
        profile->predefinedEmulation = collectionOf({{u"Hello", listOf({u"H", u"I"})}});
    }
    // hooked() returns the message handle of the window that holds the key hook, or 0 when no
    // window holds it.
    void TearDown() override { EXPECT_EQ(hooked(), 0u) << "no test leaves the keys hooked"; }

    // A window open on a page with its recorder running.
    std::unique_ptr<CZelkDialogKeyMapSettings> recordingOn(int page)
    {
        // Combination recording only starts in Combo mode, so page 1 clicks kCombo before the
        // record button. Pages 2 and 3 start their recorder directly. Any other page gets only the
        // tab click.
        auto window = open();
        click(window.get(), tab(page));
        switch (page) {
        case 1:
            click(window.get(), kCombo);
            click(window.get(), kRecordCombo);
            break;
        case 2:
            click(window.get(), kRecordMacro);
            break;
        case 3:
            click(window.get(), kRecordEmulation);
            break;
        default:
            break;
        }
        // While a recorder runs, the hook points at this window's own message handle, so key
        // events reach it.
        EXPECT_EQ(hooked(), window->messageHandle());
        return window;
    }

    // Returns the milliseconds of a line that is exactly "<N ms>" and -1 for any other line. For
    // example, "<120 ms>" gives 120 and "A Down" gives -1. Tests use it to tell delay lines from
    // key lines.
    static int delayOf(const std::u16string& line)
    {
        const auto match = QRegularExpression(QStringLiteral("^<(\\d+) ms>$")).match(QString::fromStdU16String(line));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
};

// --- the macro recorder -----------------------------------------------------------------------

TEST_F(KeyRecordingTest, APressHeldAboutATenthOfASecondRecordsDownDelayAndUp)
{
    auto window = recordingOn(2);
    EXPECT_TRUE(window->isRecordingMacro());
    // Starting a recording empties the action list even though "Burst" already had three lines.
    EXPECT_TRUE(window->working().macroActions.lines.empty()) << "the recording starts over";
    press(window.get(), Qt::Key_A);
    QTest::qWait(120);
    release(window.get(), Qt::Key_A);
    const Lines lines = linesOf(window->working().macroActions);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"A Down");
    // The key was held for 120 ms. The lower bound of 110 tolerates coarse timers, and the upper
    // bound of 1000 tolerates a slow run.
    EXPECT_GE(delayOf(lines[1]), 110);
    EXPECT_LE(delayOf(lines[1]), 1000);
    EXPECT_EQ(lines[2], u"A UP");
    // The action list's bar has one position per line beyond the nine-row page. With three lines
    // the maximum is 8 + 3 - 1 = 10.
    EXPECT_EQ(bar(window.get(), 1007)->maximum(), 8 + 3 - 1);
    EXPECT_EQ(bar(window.get(), 1007)->position(), 2) << "the thumb at the last line recorded";

    // A click that hits no record leaves the recorder running.
    click(window.get(), QPoint(20, 200));  // bare sheet: no record, so no click
    EXPECT_TRUE(window->isRecordingMacro());
    // A click on any record stops the recording. This click neither selects the row nor does
    // anything else.
    click(window.get(), macroRow(1));  // any record stops it, and does nothing else
    EXPECT_FALSE(window->isRecordingMacro());
    EXPECT_EQ(hooked(), 0u);
    EXPECT_EQ(window->working().macroCollection.CursorPos, 0) << "the click did not select the row";
    // The recorded lines replace those of macro 0, the entry selected when the recording started.
    EXPECT_EQ(linesOf(window->working().macroCollection.children[0]), lines) << "committed into the selected macro";
}

TEST_F(KeyRecordingTest, AHeldRepeatingKeyAddsOneLineAndTheDelayCountsFromItsPress)
{
    // Four release and press pairs, passed true and spaced 60 ms apart, imitate one key held for
    // about 240 ms.
    auto window = recordingOn(2);
    SyntheticKeys::press(window.get(), Qt::Key_B);
    deliver();
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(60);
        SyntheticKeys::release(window.get(), Qt::Key_B, 0, true);
        SyntheticKeys::press(window.get(), Qt::Key_B, 0, true);
        deliver();
    }
    release(window.get(), Qt::Key_B);
    const Lines lines = linesOf(window->working().macroActions);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"B Down");
    // If the delay counted from the last repeat it would be about 60. Counting from the first
    // press gives at least 4 × 60 = 240.
    EXPECT_GE(delayOf(lines[1]), 4 * 60) << "the whole time the key was held, not since its last repeat";
    EXPECT_EQ(lines[2], u"B UP");
    // Stops the recorder so that TearDown finds no hook.
    click(window.get(), kRecordMacro);
}

TEST_F(KeyRecordingTest, AKeyDownBeforeTheRecordingAddsNothingWhenReleased)
{
    auto window = open();
    click(window.get(), tab(2));
    // A is pressed before the hook is installed, so its release after the start must be ignored.
    press(window.get(), Qt::Key_A);  // not hooked: the window ignores it
    click(window.get(), kRecordMacro);
    release(window.get(), Qt::Key_A);
    tap(window.get(), Qt::Key_C);
    const Lines lines = linesOf(window->working().macroActions);
    ASSERT_EQ(lines.size(), 3u);
    // The three lines are C Down, a delay and C UP. The release of A leaves no line and no delay
    // before the first line.
    EXPECT_EQ(lines[0], u"C Down") << "no delay stands before the first line";
    EXPECT_EQ(lines[2], u"C UP");
    click(window.get(), kRecordMacro);
}

TEST_F(KeyRecordingTest, SidesOfShiftAndTheKeypadEnterHaveTheirOwnNames)
{
    auto window = recordingOn(2);
    SyntheticKeys::press(window.get(), Qt::Key_Shift, SyntheticKeys::kLeftShift);
    deliver();
    SyntheticKeys::release(window.get(), Qt::Key_Shift, SyntheticKeys::kLeftShift);
    deliver();
    SyntheticKeys::press(window.get(), Qt::Key_Shift, SyntheticKeys::kRightShift);
    deliver();
    SyntheticKeys::release(window.get(), Qt::Key_Shift, SyntheticKeys::kRightShift);
    deliver();
    press(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    release(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    tap(window.get(), Qt::Key_Shift);  // no scan code (offscreen): counted as the left one
    Lines events;
    // Keeps only key lines, because the delay values between them vary from run to run.
    for (const std::u16string& line : window->working().macroActions.lines)
        if (delayOf(line) < 0) events.push_back(line);
    EXPECT_EQ(events, (Lines{u"Left SHIFT Down", u"Left SHIFT UP", u"Right SHIFT Down", u"Right SHIFT UP",
                             u"(Enter) Down", u"(Enter) UP", u"Left SHIFT Down", u"Left SHIFT UP"}));
    click(window.get(), kRecordMacro);
}

TEST_F(KeyRecordingTest, ShiftPressedWhileNothingRecordsDoesNotConfuseTheSides)
{
    auto window = open();
    click(window.get(), tab(2));
    // An odd number of presses outside a recording, as when typing a capital into a name.
    SyntheticKeys::press(window.get(), Qt::Key_Shift, SyntheticKeys::kLeftShift);
    // These Shift events are not delivered while any recorder runs, so an unmatched press or
    // release could skew the side tracking if the window counted them.
    SyntheticKeys::release(window.get(), Qt::Key_Shift, SyntheticKeys::kLeftShift);
    click(window.get(), kRecordMacro);
    SyntheticKeys::press(window.get(), Qt::Key_Shift, SyntheticKeys::kLeftShift);
    deliver();
    SyntheticKeys::release(window.get(), Qt::Key_Shift, SyntheticKeys::kLeftShift);
    deliver();
    ASSERT_FALSE(window->working().macroActions.lines.empty());
    // The release recorded after the start still names the left side.
    EXPECT_EQ(window->working().macroActions.lines.back(), u"Left SHIFT UP");
    click(window.get(), kRecordMacro);
}

TEST_F(KeyRecordingTest, RecordingStopsAddingAtTheLineLimitOfItsDelayMode)
{
    // The cap depends on the delay mode. Without auto delay, 201 pairs make 402 events, and
    // recording stops at 799 lines: 400 events and the 399 delays between them. With auto delay,
    // no delay lines are written, so 801 pairs (1602 events) stop at 1600 lines.
    struct Case {
        bool autoDelay;
        int keys;  // press and release pairs
        int lines;
    };
    for (const Case c : {Case{false, 201, 799}, Case{true, 801, 1600}}) {
        ActionList macro;
        // Starting with an empty macro whose only setting is the delay mode isolates the cap.
        macro.IsAutoInterval = c.autoDelay;
        profile->predefinedMacro = collectionOf({{u"Long", macro}});
        auto window = recordingOn(2);
        for (int i = 0; i < c.keys; ++i) {
            SyntheticKeys::press(window.get(), Qt::Key_A + i % 26);
            SyntheticKeys::release(window.get(), Qt::Key_A + i % 26);
        }
        deliver();
        const ActionList& actions = window->working().macroActions;
        EXPECT_EQ(actions.lineCount(), c.lines) << c.autoDelay;
        // The bar follows the capped count. For example, 8 + 799 - 1 = 806.
        EXPECT_EQ(bar(window.get(), 1007)->maximum(), 8 + c.lines - 1) << c.autoDelay;
        if (!c.autoDelay) {
            // In the manual mode, lines alternate between event and delay starting with an event
            // at index 0, so index 797 is a delay and index 798 is the 400th event.
            EXPECT_GE(delayOf(actions.lines[797]), 0);
            EXPECT_EQ(delayOf(actions.lines[798]), -1) << "400 events and the delays between them";
        }
        if (c.autoDelay) {
            for (const std::u16string& line : actions.lines) EXPECT_EQ(delayOf(line), -1);
        }
        click(window.get(), kRecordMacro);
    }
}

// --- the combination recorder -----------------------------------------------------------------

TEST_F(KeyRecordingTest, CombinationTakesSixKeysEachNewPressOnce)
{
    // The combination's lines start empty when recording starts.
    auto window = recordingOn(1);
    EXPECT_TRUE(window->working().comboActions.lines.empty());
    for (int key : {Qt::Key_Q, Qt::Key_W}) press(window.get(), key);
    // A second press of a key that is still held adds nothing.
    press(window.get(), Qt::Key_W);  // the same key again, still held
    release(window.get(), Qt::Key_W);
    // Pressing W again after releasing it counts as a new press and adds a second W.
    press(window.get(), Qt::Key_W);  // released and pressed again
    for (int key : {Qt::Key_E, Qt::Key_R, Qt::Key_T, Qt::Key_Y}) press(window.get(), key);
    // Only the first six presses are kept, so Y is dropped.
    EXPECT_EQ(linesOf(window->working().comboActions), (Lines{u"Q", u"W", u"W", u"E", u"R", u"T"}));
    grabbed(window.get());
    // The combination text shows the lines joined by " + ".
    EXPECT_EQ(shownText(control<QPlainTextEdit>(window.get(), 1005)), QStringLiteral("Q + W + W + E + R + T"));
    click(window.get(), kRecordCombo);
    EXPECT_FALSE(window->isRecordingCombo());
}

TEST_F(KeyRecordingTest, OkDuringACombinationRecordingStoresWhatWasRecorded)
{
    auto window = recordingOn(1);
    SyntheticKeys::press(window.get(), Qt::Key_Control, SyntheticKeys::kLeftCtrl);
    press(window.get(), Qt::Key_C, Qt::ControlModifier);
    // OK ends the recording and closes the window, storing both the key and the selected
    // combination entry.
    click(window.get(), kOk);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(key().kind, Kind::Combo);
    EXPECT_EQ(linesOf(key().actions), (Lines{u"Left CONTROL", u"C"}));
    EXPECT_EQ(linesOf(profile->predefinedCombo.children[0]), (Lines{u"Left CONTROL", u"C"}));
    // Both keys reach the keyboard, the side-specific Ctrl included.
    EXPECT_EQ(KeyTransferArray::encode(*profile, kKey, 0), (std::vector<int>{0, 2, 67, 58}));
    // The keys are released only after the window has closed, so the recorder never records them
    // going up.
    SyntheticKeys::release(window.get(), Qt::Key_C);
    SyntheticKeys::release(window.get(), Qt::Key_Control, SyntheticKeys::kLeftCtrl);
}

TEST_F(KeyRecordingTest, RecordersStartOnlyWhenTheirConditionHolds)
{
    // With both collections empty, the macro and emulation pages have no entry to record into.
    profile->predefinedMacro = ActionList{};
    profile->predefinedEmulation = ActionList{};
    auto window = open();
    // The window opens in Uniques mode, where the combination recorder refuses to start.
    click(window.get(), kRecordCombo);  // "Uniques" mode
    EXPECT_FALSE(window->isRecordingCombo());
    click(window.get(), kCombo);
    // In Combo mode, single-key capture refuses to start.
    click(window.get(), kCaptureSingle);  // "Combo" mode
    EXPECT_FALSE(window->isCapturingSingle());
    click(window.get(), tab(2));
    click(window.get(), kRecordMacro);  // no macro to record into
    EXPECT_FALSE(window->isRecordingMacro());
    click(window.get(), tab(3));
    click(window.get(), kRecordEmulation);
    EXPECT_FALSE(window->isRecordingEmulation());
    EXPECT_EQ(hooked(), 0u);
    EXPECT_FALSE(recordOf(*window, 302).checked);
    EXPECT_TRUE(recordOf(*window, 352).captionVisible);
}

// --- the single key ---------------------------------------------------------------------------

TEST_F(KeyRecordingTest, SingleKeyCaptureShowsEachKeyAndReportsKeysWithoutAKeyCode)
{
    auto window = open();
    click(window.get(), kCaptureSingle);
    ASSERT_TRUE(window->isCapturingSingle());
    // F13 has no key code, so the window shows a message with its values instead of capturing it,
    // and the single-key caption stays "-- --".
    tap(window.get(), Qt::Key_F13);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("a=124, b=0, c=1023")});
    grabbed(window.get());
    EXPECT_EQ(caption(*window, 158), QStringLiteral("-- --"));
    press(window.get(), Qt::Key_S);
    // A second press while S is held is neither captured again nor reported.
    press(window.get(), Qt::Key_S);  // held: no second capture
    grabbed(window.get());
    EXPECT_EQ(caption(*window, 158), QStringLiteral("S"));
    EXPECT_EQ(prompts.messages().size(), 1);
    release(window.get(), Qt::Key_S);
    click(window.get(), kOk);
    EXPECT_EQ(key().kind, Kind::Single);
    // The captured S is stored as a Single key with its code.
    EXPECT_EQ(key().code, 44);
}

TEST_F(KeyRecordingTest, AKeyWithoutAKeyCodeLeavesTheKeyNotSet)
{
    // The key starts out as a Single key, so the test shows that the capture overwrites it.
    key().kind = Kind::Single;
    key().code = 43;
    auto window = open();
    click(window.get(), kCaptureSingle);
    tap(window.get(), Qt::Key_F20);
    click(window.get(), kOk);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("a=131, b=0, c=1023")});
    // A key without a code leaves the assignment NotSet instead of keeping code 43.
    EXPECT_EQ(key().kind, Kind::NotSet);
}

// Prompts whose message box, like a real one, keeps delivering the window's messages while it
// shows, and meanwhile another key without a KeyCode is pressed.
class BusyPrompts final : public Prompts {
public:
    // Installs itself as the current prompts and keeps the previous ones, which the destructor
    // puts back. The window must exist first because the taps go to it.
    explicit BusyPrompts(QWidget* window) : window_(window), previous_(Prompts::install(this)) {}
    ~BusyPrompts() override { Prompts::install(previous_); }
    void showMessage(const QString& text, QWidget*) override
    {
        texts << text;
        // F14 is tapped only while the first message is showing. The nested press then reaches the
        // window while its box is still open, and the size check stops the nesting from repeating.
        if (texts.size() == 1) tap(window_, Qt::Key_F14);
    }
    bool askQuestion(const QuestionRequest&, QWidget*) override { return false; }
    std::optional<QColor> chooseColour(const QColor&, QWidget*) override { return std::nullopt; }
    std::optional<QString> openFileName(const FileDialogRequest&, QWidget*) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&, QWidget*) override { return std::nullopt; }
    int runModal(QDialog&) override { return QDialog::Rejected; }
    QStringList texts;

private:
    QWidget* window_;
    Prompts* previous_;
};

TEST_F(KeyRecordingTest, KeysPressedWhileTheCaptureBoxShowsOpenNoSecondBox)
{
    auto window = open();
    click(window.get(), kCaptureSingle);
    BusyPrompts busy(window.get());
    // F13 brings up the first box. The F14 tapped inside it must not bring up another one.
    tap(window.get(), Qt::Key_F13);
    EXPECT_EQ(busy.texts, QStringList{QStringLiteral("a=124, b=0, c=1023")});
    tap(window.get(), Qt::Key_F15);
    // After the box has closed, F15 brings up a new box.
    EXPECT_EQ(busy.texts.size(), 2) << "one box at a time, not one box only";
    // Stops the capture so that TearDown finds no hook.
    click(window.get(), kCaptureSingle);
}

// Prompts whose message boxes are the program's real ones, shown modally over the window, and
// which answer each box with a key sent to it as the user's key would arrive (through the
// application, where the key hook sits). A box the key does not close is closed after a while
// and counted.
class KeyAnsweredBoxes final : public Prompts {
public:
    // Installs itself as the current prompts, and the destructor restores the previous ones.
    KeyAnsweredBoxes() : previous_(Prompts::install(this)) {}
    ~KeyAnsweredBoxes() override { Prompts::install(previous_); }

    // This key is sent to each box. Tests switch it between Return and Escape.
    Qt::Key answer = Qt::Key_Return;
    QStringList texts;
    // Counts the boxes that the answer key did not close and that the timeout had to close.
    int notClosedByTheKey = 0;

    void showMessage(const QString& text, QWidget* parent) override
    {
        texts << text;
        QTimer answering;
        int waited = 0;
        // Runs every 20 ms and counts only the ticks on which a modal message box is active. The
        // first such tick sends the answer key to the box's focus widget. If the box is still open
        // once the count passes 50 ticks (about one second after the key), it is closed with Ok
        // and counted.
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            if (waited++ == 0) {
                QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
                QTest::keyClick(focus, answer);
            } else if (waited > 50) {
                ++notClosedByTheKey;
                box->done(QMessageBox::Ok);
            }
        });
        answering.start(20);
        // The real box is shown here, and the timer above answers it from within.
        QtPrompts().showMessage(text, parent);
    }
    bool askQuestion(const QuestionRequest&, QWidget*) override { return false; }
    std::optional<QColor> chooseColour(const QColor&, QWidget*) override { return std::nullopt; }
    std::optional<QString> openFileName(const FileDialogRequest&, QWidget*) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&, QWidget*) override { return std::nullopt; }
    int runModal(QDialog&) override { return QDialog::Rejected; }

private:
    Prompts* previous_;
};

TEST_F(KeyRecordingTest, TheCaptureBoxClosesWithEnterOrEscapeAndTheCaptureGoesOn)
{
    auto window = open();
    click(window.get(), kCaptureSingle);
    KeyAnsweredBoxes boxes;
    for (Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
        boxes.answer = answer;
        boxes.texts.clear();
        tap(window.get(), Qt::Key_F13);
        // A is tapped after the box so the test can show that capture continues and that the
        // answering key is not captured.
        tap(window.get(), Qt::Key_A);  // the next key: the capture runs on after the box
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("a=124, b=0, c=1023")}) << answer;
        EXPECT_EQ(boxes.notClosedByTheKey, 0) << answer;
        EXPECT_TRUE(window->isCapturingSingle()) << answer;
        EXPECT_EQ(hooked(), window->messageHandle()) << answer;
        grabbed(window.get());
        // The caption is A, not Return or Escape: the key that closed the box was not taken as the
        // captured key.
        EXPECT_EQ(caption(*window, 158), QStringLiteral("A")) << "the key that answered the box is not captured";
        EXPECT_TRUE(window->isVisible());
    }
    click(window.get(), kOk);
    EXPECT_EQ(key().kind, Kind::Single);
    // After the box, the capture keeps A, whose stored code is 43.
    EXPECT_EQ(key().code, 43);
}

// --- the emulation recorder -------------------------------------------------------------------

TEST_F(KeyRecordingTest, EmulationRecordsPressesOnlyAndKeepsTheDelayShown)
{
    auto window = open();
    click(window.get(), tab(3));
    // On the emulation page, control 1001 is the delay field, and its value becomes the list's
    // Delay.
    QLineEdit* delay = control<QLineEdit>(window.get(), 1001);
    delay->selectAll();
    QTest::keyClicks(delay, "250");
    click(window.get(), kRecordEmulation);
    ASSERT_TRUE(window->isRecordingEmulation());
    // An empty list gives the bar the range of a nine-row page with no lines beyond it.
    EXPECT_EQ(bar(window.get(), 1007)->maximum(), 8) << "the range of an empty list";
    tap(window.get(), Qt::Key_A);
    SyntheticKeys::press(window.get(), Qt::Key_B);
    // The two presses passed true count as repeats of the held B and add nothing. Releases add no
    // lines in emulation.
    SyntheticKeys::press(window.get(), Qt::Key_B, 0, true);
    SyntheticKeys::press(window.get(), Qt::Key_B, 0, true);
    SyntheticKeys::release(window.get(), Qt::Key_B);
    tap(window.get(), Qt::Key_A);
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}) tap(window.get(), key);
    const ActionList& actions = window->working().emulationActions;
    // The six-line limit drops 4. For example, A, B, A, 1, 2 and 3 are kept.
    EXPECT_EQ(linesOf(actions), (Lines{u"A", u"B", u"A", u"1", u"2", u"3"}));
    EXPECT_EQ(actions.Delay, 250);
    EXPECT_EQ(bar(window.get(), 1007)->maximum(), 8 + 6 - 1);
    // The first OK during a recording commits the lines into the selected emulation entry and
    // keeps the window open. The second OK stores the key.
    click(window.get(), kOk);  // only stops the recording
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(linesOf(window->working().emulationCollection.children[0]), linesOf(actions));
    click(window.get(), kOk);
    EXPECT_EQ(key().kind, Kind::Emulation);
    EXPECT_EQ(key().actions.Delay, 250);
    // The encoded key has one entry per line plus three more, here 3 + 6.
    EXPECT_EQ(KeyTransferArray::encode(*profile, kKey, 0).size(), 3u + 6u);
}

// --- stopping and closing ---------------------------------------------------------------------

TEST_F(KeyRecordingTest, OkAndCancelDuringAMacroRecordingOnlyStopIt)
{
    // The same behaviour holds for OK, Cancel and the close button.
    for (QPoint at : {kOk, kCancel, kClose}) {
        key().kind = Kind::NotSet;
        auto window = recordingOn(2);
        tap(window.get(), Qt::Key_M);
        // During a macro recording, the first click only stops the recorder and unhooks the keys.
        // The key stays unchanged.
        click(window.get(), at);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isRecordingMacro());
        EXPECT_EQ(hooked(), 0u);
        EXPECT_EQ(key().kind, Kind::NotSet);
        click(window.get(), at);
        EXPECT_FALSE(window->isVisible());
        // The second click acts as usual: only OK stores the recorded macro.
        EXPECT_EQ(key().kind, at == kOk ? Kind::Macro : Kind::NotSet) << "the second click acts";
    }
}

TEST_F(KeyRecordingTest, CancelDuringACaptureStopsItAndCloses)
{
    auto window = open();
    click(window.get(), kCaptureSingle);
    tap(window.get(), Qt::Key_A);
    // Unlike a macro recording, a single-key capture is stopped and the window closed by one
    // Cancel, and nothing is stored.
    click(window.get(), kCancel);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(key().kind, Kind::NotSet);
}

TEST_F(KeyRecordingTest, EnterAndEscapeDuringARecordingAreRecordedNotObeyed)
{
    auto window = recordingOn(2);
    tap(window.get(), Qt::Key_Escape);
    tap(window.get(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    const Lines& lines = window->working().macroActions.lines;
    // Two taps make four key events with three delays between them, giving seven lines. Neither
    // key reached the dialog's accept or reject.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], u"ESC Down");
    EXPECT_EQ(lines[6], u"ENTER UP");
    click(window.get(), kRecordMacro);
}

TEST_F(KeyRecordingTest, EveryWayOfClosingTheWindowUnhooksTheKeys)
{
    struct Way {
        const char* name;
        std::function<void(CZelkDialogKeyMapSettings&)> close;
    };
    // Each way of closing is tried on all three recorder pages, so every path out of a shown
    // window has to unhook the keys.
    const Way ways[] = {
        {"Enter getting through", [](CZelkDialogKeyMapSettings& w) { w.done(QDialog::Accepted); }},
        {"Escape getting through", [](CZelkDialogKeyMapSettings& w) { w.done(QDialog::Rejected); }},
        {"window manager", [](CZelkDialogKeyMapSettings& w) { w.close(); }},
        {"hidden", [](CZelkDialogKeyMapSettings& w) { w.hide(); }},
    };
    for (const Way& way : ways) {
        for (int page : {1, 2, 3}) {
            auto window = recordingOn(page);
            tap(window.get(), Qt::Key_K);
            way.close(*window);
            EXPECT_FALSE(window->isVisible()) << way.name;
            EXPECT_EQ(hooked(), 0u) << way.name << " page " << page;
            EXPECT_FALSE(window->isRecordingMacro() || window->isRecordingCombo() || window->isRecordingEmulation())
                << way.name;
            const KeyMapWorkingState& work = window->working();
            const ActionList& collection = page == 1   ? work.comboCollection
                                           : page == 2 ? work.macroCollection
                                                       : work.emulationCollection;
            ASSERT_FALSE(collection.children[0].lines.empty()) << way.name;
            // The macro recorder writes "K Down", while the combination and emulation recorders
            // write the bare key name. The lines are kept in entry 0 of the page's collection
            // whichever way the window closed.
            EXPECT_EQ(collection.children[0].lines[0], page == 2 ? u"K Down" : u"K") << "what was recorded is kept";
        }
    }
    // Deleted while still shown, without ending.
    auto window = recordingOn(2);
    // Destroys the window without calling done, close or hide.
    window.reset();
    EXPECT_EQ(hooked(), 0u);
    // Keys reach the program again.
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    QTest::keyClicks(&edit, "free");
    EXPECT_EQ(edit.text(), QStringLiteral("free"));
}

}  // namespace

namespace {

// --- what a recording looks like --------------------------------------------------------------

bool hasGreenText(const QImage& shown, const SkinRect& rect)
{
    // Scans the half-open rectangle (left ≤ x < right, top ≤ y < bottom) and returns true at the
    // first pixel that is strongly green with little red or blue. For example, (40, 200, 40)
    // counts and (200, 200, 40) does not.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.green() > 180 && c.red() < 90 && c.blue() < 90) return true;
        }
    return false;
}

// Each recorder while it runs and after it stopped, in both languages; the grabs are saved
// under test-output/keymap for looking at.
TEST_F(KeyRecordingTest, TheRunningRecorderShowsAGreenStopRecAndItsLinesFillTheRows)
{
    // label is the rectangle searched for green text. A firstRow of 0 means the lines are not
    // shown in rows.
    struct Case {
        const char* name;
        int page;
        QPoint start;
        SkinRect label;  // where "Stop Rec" is drawn
        int firstRow;    // the first row showing the lines; 0: comboText shows them
    };
    const Case cases[] = {
        {"single", 1, kCaptureSingle, {43, 212, 165, 238}, 0},
        {"combo", 1, kRecordCombo, {375, 250, 525, 278}, 0},
        {"macro", 2, kRecordMacro, {385, 224, 539, 248}, 241},
        {"emulation", 3, kRecordEmulation, {383, 154, 538, 176}, 341},
    };
    for (const std::string language : {"en-US", "zh-CN"}) {
        profile->language = language;
        for (const Case& c : cases) {
            auto window = open();
            click(window.get(), tab(c.page));
            // The combination recorder needs Combo mode, as in recordingOn.
            if (std::string(c.name) == "combo") click(window.get(), kCombo);
            click(window.get(), c.start);
            for (int k : {Qt::Key_G, Qt::Key_O}) tap(window.get(), k);
            const QString file =
                QStringLiteral("%1-%2.png").arg(QString::fromLatin1(c.name), QString::fromStdString(language));
            QImage shown = grabbed(window.get());
            shown.save(QDir(outputFolder()).filePath(QStringLiteral("recording-") + file));
            EXPECT_TRUE(hasGreenText(shown, c.label)) << c.name << " " << language;
            if (c.firstRow != 0) {
                // The row after the first shows the second recorded line: a delay for the macro
                // and O for the emulation.
                EXPECT_FALSE(caption(*window, c.firstRow + 1, language).isEmpty()) << c.name;
            }

            // Clicking the start control again stops the recorder, so the green label must
            // disappear.
            click(window.get(), c.start);  // stops it
            shown = grabbed(window.get());
            shown.save(QDir(outputFolder()).filePath(QStringLiteral("recorded-") + file));
            EXPECT_FALSE(hasGreenText(shown, c.label)) << c.name << " " << language;
            EXPECT_EQ(hooked(), 0u);
        }
    }
}

}  // namespace
