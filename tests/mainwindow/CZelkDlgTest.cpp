// The main window with its real faces on a simulated keyboard of each test's own, driven by
// clicks at the layout's coordinates. Nested windows and message boxes go to ScriptedPrompts.
#include "mainwindow/CZelkDlg.h"

#include "device/FaultInjector.h"
#include "device/MessageSink.h"
#include "device/SimulatedKeyboard.h"
#include "mainwindow/HelpDocument.h"
#include "mainwindow/HelpWindow.h"
#include "mainwindow/NotificationIcon.h"
#include "mainwindow/SummaryText.h"
#include "platform/ScriptedPrompts.h"
#include "platform/WorkerThreads.h"
#include "profilefile/ProfileFile.h"
#include "progress/CZelkDialogProgress.h"
#include "tests/support/ActionListBuilders.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FifoTestSupport.h"
#include "tests/support/GlyphInk.h"
#include "tests/support/PaintRecorder.h"
#include "tests/support/PixelCount.h"
#include "windowtables/MainWindowLayout.h"
#include "xml/TextFile.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Kinds = ScriptedPrompts::Kind;

// Centres of the function buttons.
const QPoint kLanguage(1077, 112);
// All points are window pixels on the face image at its own size, since the window takes the size
// of face 101; they hold only while the layout keeps these buttons in place.
const QPoint kHelp(1089, 35);
const QPoint kHide(1062, 35);
const QPoint kExit(1116, 35);
const QPoint kSave(82, 112);
const QPoint kOpen(197, 112);
const QPoint kClear(330, 112);
const QPoint kWriteKeys(490, 112);
const QPoint kBacklight(640, 112);
const QPoint kReadAll(795, 112);
const QPoint kFirmware(920, 112);
const QPoint kLayer(85, 240);
// The progress window's cancel button.
const QPoint kProgressCancel(282, 218);

// Key index used as the A key throughout; its skin record id is 99 + 43 = 142, which keyRect and
// recordOf(99 + kKeyA) both rely on.
constexpr int kKeyA = 43;

// Key indices start at 1 and their records at id 100, so keyRect(1) is the Esc record, id 100, as
// the hover test reads it back through recordOf(100).
QRect keyRect(int keyIndex) { return toQRect(MainWindowLayout::record(99 + keyIndex)->rect); }
// Takes a record id directly, for labels and switches that have no key index, such as records 77
// and 78 that the tests treat as LevelUp and LevelDn.
QRect recordRect(int id) { return toQRect(MainWindowLayout::record(id)->rect); }

// Pixels of a caption in the green of a checked layer label.
int greenPixels(const QImage& image, const QRect& rect)
{
    // Green means a high green channel with low red and blue; the tests read a count above 20 as a
    // green caption and 0 as none.
    return PixelCount::matching(image, rect, [](QRgb p) { return qGreen(p) > 150 && qRed(p) < 110 && qBlue(p) < 110; });
}

// Pixels of the summary box's orange text.
int orangePixels(const QImage& image, const QRect& rect)
{
    // The thresholds accept the box text colour 255,111,0 (red over 150, green between 50 and 150,
    // blue under 60) and reject the 20,20,20 background.
    return PixelCount::matching(
        image, rect, [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 50 && qGreen(p) < 150 && qBlue(p) < 60; });
}

// Each test gets its own state directory and simulated keyboard, a ScriptedPrompts that records
// and answers nested windows and message boxes, and hooks that replace the progress wait and the
// help opener; the window is built only when a test calls open().
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resources are loaded before any profile, window or faceImage call uses them.
        AppResources::load();
        // profileOnTestKeyboard also sets keyboard, so faults injected through it hit the same
        // device the profile and window talk to.
        profile = profileOnTestKeyboard(stateDir, &keyboard);
        // Progress waits return at once so device tasks run without real delays; holdWorkers swaps
        // in a gated wait.
        CZelkDialogProgress::setWait([](std::chrono::milliseconds) {});
        // Every URL the window tries to open is recorded, and the result is whatever opensUrls
        // says, so a test can act as if no browser were present.
        HelpDocument::setOpener([this](const QUrl& url) {
            openedUrls.push_back(url);
            return opensUrls;
        });
    }

    void TearDown() override
    {
        // The order matters: the window goes first, then the gates open, then the workers are
        // awaited, all before the members holding the profile and keyboard are destroyed.
        window.reset();
        // Opening gates before waiting keeps waitForAll from blocking on a worker parked at one.
        for (const auto& g : gates) g->release();
        WorkerThreads::waitForAll();  // no worker may outlive the profile
        // These hooks are static, so they are reset here or the next test would inherit this one's
        // wait, opener and tray setting.
        CZelkDialogProgress::setWait({});
        HelpDocument::setOpener({});
        NotificationIcon::setAvailableForTesting(std::nullopt);
    }

    CZelkDlg& open()
    {
        // Building the window resets the profile's layer and assignments, as the opening test
        // shows, so tests assign keys only after open().
        window = std::make_unique<CZelkDlg>(*profile);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Flushing events lets the first paint and start-up work finish before a test clicks or
        // grabs.
        QApplication::processEvents();
        return *window;
    }

    // A click, and the repaint it asks for.
    void click(QPoint point)
    {
        // The click goes to the window at window coordinates; processEvents then runs the slot,
        // any scripted prompt and the repaint before the test checks state.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, point);
        QApplication::processEvents();
    }

    void hover(QPoint point)
    {
        // processEvents delivers the move and the partial repaint it queues, which the
        // PaintRecorder tests measure.
        QTest::mouseMove(window.get(), point);
        QApplication::processEvents();
    }

    // RGB32 gives one pixel format, so copies compare equal to faceImage copies and the colour
    // counters read plain channels.
    QImage grab() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    SkinButton& recordOf(int id)
    {
        // Searches the window's own table, so checked and hovered are read as the window holds
        // them, not from the layout.
        const auto found = std::find_if(window->buttonTable.begin(), window->buttonTable.end(),
                                        [id](const SkinButton& b) { return b.id == id; });
        // A missing record fails the test (gtest reports the exception) rather than reading past the table.
        if (found == window->buttonTable.end()) throw std::out_of_range("no record " + std::to_string(id));
        return *found;
    }

    void assign(int keyIndex, int layer, int kind, int code, const std::vector<std::u16string>& lines = {})
    {
        // Writes into the profile behind the window's back; the window shows the change only on
        // its next paint, as the summary and layer tests rely on.
        KeyAssignment& a = profile->assignment(keyIndex, layer);
        a.kind = kind;
        a.code = code;
        a.actions = listOf(lines);
    }

    // Worker pauses wait at a gate the test releases.
    std::shared_ptr<Gate> holdWorkers()
    {
        auto gate = std::make_shared<Gate>();
        // Kept so TearDown can release the gate even when a test fails before doing so.
        gates.push_back(gate);
        // From here on every progress wait blocks on this gate, holding a worker mid-transfer
        // while the UI thread goes on.
        CZelkDialogProgress::setWait([gate](std::chrono::milliseconds) { gate->wait(); });
        return gate;
    }

    static int runUntilEnded(QDialog& dialog)
    {
        // The guard ends the dialog with 42, a code no test expects, so a dialog that never closes
        // fails its check instead of hanging the run.
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });  // a broken build must not hang
        // Runs the dialog's real event loop instead of a scripted answer.
        return ScriptedPrompts::execForReal(dialog);
    }

    // Declared first, so it is destroyed last, after the window and profile that use it.
    QTemporaryDir stateDir;
    SimulatedKeyboard* keyboard = nullptr;  // the keyboard of `profile`
    std::unique_ptr<KeyboardProfile> profile;
    // Records each nested window, file dialog, question and message box; tests feed it files,
    // answers and modalRuns in the order the window will ask.
    ScriptedPrompts prompts;
    std::vector<QUrl> openedUrls;
    // Set to false to make the help opener fail.
    bool opensUrls = true;
    std::vector<std::shared_ptr<Gate>> gates;
    // Declared last, so it is destroyed before the profile and keyboard it works on.
    std::unique_ptr<CZelkDlg> window;
};

}  // namespace

// --- opening ----------------------------------------------------------------------------------

TEST_F(MainWindowTest, OpensOnItsFaceWithAResetProfileAndTheSummaryBox)
{
    // State set before open() shows what the window resets: the layer and assignments, but not the
    // selected key.
    assign(kKeyA, 1, Kind::Single, 60);
    profile->currentLayer = 1;
    profile->selectedKey = 5;
    EXPECT_FALSE(CZelkDlg(*profile).grab().isNull());  // painted before it opens: no table yet, no harm
    CZelkDlg& dlg = open();

    // The window takes the size of face 101, the face drawn for keys neither hovered nor checked.
    EXPECT_EQ(dlg.size(), faceImage(101).size());
    EXPECT_FALSE(dlg.mask().contains(QPoint(0, 0)));  // the rounded corner is cut by the colour key
    // A point inside the face stays in the mask.
    EXPECT_TRUE(dlg.mask().contains(QPoint(590, 345)));
    EXPECT_FALSE(dlg.windowIcon().isNull());  // shown by the taskbar, also when minimised
    EXPECT_EQ(profile->currentLayer, 0);
    EXPECT_EQ(profile->assignment(kKeyA, 1).kind, Kind::NotSet);
    EXPECT_EQ(profile->selectedKey, 5);
    EXPECT_EQ(prompts.asked.size(), 0u);
    // The table copies all 109 layout records in layout order, which indexing by position
    // elsewhere depends on.
    ASSERT_EQ(dlg.buttonTable.size(), 109u);
    for (std::size_t i = 0; i < 109; ++i) EXPECT_EQ(dlg.buttonTable[i].id, MainWindowLayout::records()[i].id) << i;

    QPlainTextEdit* box = dlg.summaryBox();
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>(QStringLiteral("1001")), box);
    EXPECT_EQ(box->geometry(), QRect(47, 506, 913, 144));
    EXPECT_TRUE(box->isReadOnly());
    // A zero cursor width keeps a caret from showing in the read-only box.
    EXPECT_EQ(box->cursorWidth(), 0);
    EXPECT_EQ(box->font().pixelSize(), 13);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 111, 0));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(20, 20, 20));
    // At start the summary holds the title alone.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Vornic Tamsk Programming Software [Ver 1.0.4]"));

    // On layer 0 only LevelUp (77) is green and LevelDn (78) has no green at all.
    const QImage shown = grab();
    EXPECT_GT(orangePixels(shown, QRect(47, 506, 400, 20)), 40) << "the title is drawn in the box";
    EXPECT_GT(greenPixels(shown, recordRect(77)), 20) << "LevelUp is shown green";
    EXPECT_EQ(greenPixels(shown, recordRect(78)), 0);
}

// --- clicks -----------------------------------------------------------------------------------

TEST_F(MainWindowTest, TheTitleSaysWhichKeyboardTheWindowWritesTo)
{
    EXPECT_EQ(open().windowTitle(), QStringLiteral("simulated keyboard"));
    // keyboardTitle is static, so a real device's title is checked without opening one: the kind
    // picks the words and the path follows.
    KeyboardDriverInfo real;
    real.kind = KeyboardDriverInfo::Kind::Real;
    real.path = "/dev/hidraw3";
    EXPECT_EQ(CZelkDlg::keyboardTitle(real), QStringLiteral("real keyboard /dev/hidraw3"));
}

TEST_F(MainWindowTest, AKeyIsClickedInsideItsRectangleOnlyAndLabelsNeverAre)
{
    struct Case {
        QPoint point;
        int key;  // 0: nothing opens
    };
    // Each key is probed at its last inside pixel and just past it: (224,211) opens Esc while
    // (225,190) and (200,212) do not, so the last column and row that count are 224 and 211.
    const Case cases[] = {
        {{180, 165}, 1},   {{224, 211}, 1},   {{225, 190}, 0},   {{200, 212}, 0},  // Esc and its right and bottom edges
        {{500, 440}, 70},  {{1125, 463}, 87}, {{1126, 440}, 0},  {{1100, 464}, 0},  // Space, Right
        {{1030, 366}, 84}, {{1030, 365}, 0},  {{1000, 215}, 78}, {{1000, 214}, 0},  // the higher tops of Up and Insert
        {{80, 200}, 0},    {{80, 285}, 0},    {{980, 115}, 0},  // LevelUp, LevelDn and the end of "Update"
        {{600, 480}, 0},   {{300, 600}, 0},                     // bare picture, the summary box
    };
    open();
    for (const Case& c : cases) {
        // Reset per case, so a hit from an earlier case cannot make a later miss look like a hit.
        prompts.asked.clear();
        profile->selectedKey = 0;
        click(c.point);
        EXPECT_EQ(profile->selectedKey, c.key) << c.point.x() << "," << c.point.y();
        // A key opens exactly one modal window; a miss opens none.
        EXPECT_EQ(prompts.count(Kinds::Modal), c.key > 0 ? 1 : 0) << c.point.x() << "," << c.point.y();
        if (c.key > 0) {
            EXPECT_EQ(prompts.asked[0].dialogClass, QStringLiteral("CZelkDialogKeyMapSettings"));
            EXPECT_EQ(prompts.asked[0].parent, window.get());
        }
        // A miss also leaves the window shown.
        EXPECT_TRUE(window->isVisible());
    }
}

// The layout table and the window agree: a click at the centre of any key of the table opens
// that key's settings, not a neighbour's.
TEST_F(MainWindowTest, AClickAtTheCentreOfEveryKeyOpensThatKey)
{
    open();
    // The same table the window was built from; a rectangle overlapping a neighbour's would open
    // the wrong index here.
    for (const MainWindowKey& key : MainWindowLayout::keys()) {
        prompts.asked.clear();
        profile->selectedKey = 0;
        click(toQRect(key.rect).center());
        EXPECT_EQ(profile->selectedKey, key.keyIndex);
        EXPECT_EQ(prompts.count(Kinds::Modal), 1) << key.keyIndex;
    }
}

TEST_F(MainWindowTest, AKeysSettingsWindowRunsForThatKeyAndTheKeyboardIsRedrawnAfterIt)
{
    open();
    int keyShown = 0;
    // The scripted run stands in for the key settings window: it notes the selected key, sets that
    // key on the current layer as its OK would, and closes accepted inside a real event loop.
    prompts.modalRuns.push_back([&](QDialog& keySettings) {
        // A zero timer runs the body inside the dialog's own loop, after exec has started.
        QTimer::singleShot(0, &keySettings, [&] {
            keyShown = profile->selectedKey;
            profile->assignment(profile->selectedKey, profile->currentLayer).kind = Kind::Single;  // as its OK does
            keySettings.done(QDialog::Accepted);
        });
        return runUntilEnded(keySettings);
    });
    // PaintRecorder collects the regions of the paint events the window gets while it is
    // installed.
    PaintRecorder recorder;
    window->installEventFilter(&recorder);
    click(keyRect(kKeyA).center());
    window->removeEventFilter(&recorder);
    EXPECT_EQ(keyShown, kKeyA);
    const QRect keyboardAndButtons(20, 90, 1130, 390);
    // Subtracting the painted region from the keyboard and button area leaves nothing, so the
    // whole area is repainted after the settings window closes, not just the key.
    EXPECT_TRUE((QRegion(keyboardAndButtons) - recorder.painted()).isEmpty()) << "the whole window is redrawn";
    // The key is now checked because its assignment on the current layer is set.
    EXPECT_TRUE(recordOf(99 + kKeyA).checked);
}

TEST_F(MainWindowTest, BacklightAndFirmwareOpenTheirWindowsAndClearResetsTheProfile)
{
    open();
    click(kBacklight);
    click(kFirmware);
    // ASSERT, since asked[1] is indexed below.
    ASSERT_EQ(prompts.count(Kinds::Modal), 2);
    EXPECT_EQ(prompts.asked[0].dialogClass, QStringLiteral("CZelkDialogBkLightSettings"));
    EXPECT_EQ(prompts.asked[1].dialogClass, QStringLiteral("CZelkDialogFirmwareUpdate"));
    EXPECT_EQ(prompts.asked[0].parent, window.get());
    EXPECT_EQ(prompts.asked[1].parent, window.get());

    // Keys on both layers and a light are set, so Clear is seen to reset all three.
    assign(kKeyA, 0, Kind::Single, 60);
    assign(kKeyA, 1, Kind::Combo, 0, {u"A"});
    profile->keyLights[kKeyA] = KeyLight{1, 2, 3};
    click(kClear);
    EXPECT_EQ(profile->assignment(kKeyA, 0).kind, Kind::NotSet);
    EXPECT_EQ(profile->assignment(kKeyA, 1).kind, Kind::NotSet);
    EXPECT_EQ(profile->keyLights[kKeyA], KeyLight{});
    // Clear neither asks nor reports anything.
    EXPECT_EQ(prompts.count(Kinds::Message), 0);
}

TEST_F(MainWindowTest, EnterAndEscapeNeverEndTheProgramAndTheExitButtonDoes)
{
    open();
    // -1 is a result no close path sets, so any change would show the dialog was ended.
    window->setResult(-1);
    const QString summary = window->summaryText();
    // Both the window and the box are tried, since a dialog's default Enter and Escape handling
    // could fire from either.
    for (QWidget* target : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(window->summaryBox())}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(target, key);
            QApplication::processEvents();
            EXPECT_TRUE(window->isVisible()) << key;
            EXPECT_EQ(window->result(), -1) << key;
        }
    }
    // The keys also leave the summary untouched and open nothing.
    EXPECT_EQ(window->summaryText(), summary);
    EXPECT_TRUE(prompts.asked.empty());

    // Only Exit hides the window and ends it rejected.
    click(kExit);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// --- hover and the summary --------------------------------------------------------------------

TEST_F(MainWindowTest, HoverLightsAKeyAndRepaintsOnlyTheRectanglesThatChanged)
{
    open();
    PaintRecorder recorder;
    window->installEventFilter(&recorder);
    const QRect esc = keyRect(1);
    const QRect f1 = keyRect(2);

    // Entering a key repaints only that key's rectangle.
    hover(esc.center());
    EXPECT_TRUE(recordOf(100).hovered);
    EXPECT_EQ(recorder.painted(), QRegion(esc));

    recorder.clear();
    hover(f1.center());
    EXPECT_FALSE(recordOf(100).hovered);
    EXPECT_TRUE(recordOf(101).hovered);
    // Moving between keys repaints exactly the old and the new rectangle.
    EXPECT_EQ(recorder.painted(), QRegion(esc) + QRegion(f1));
    const QImage shown = grab();
    shown.save(testOutputFile(QStringLiteral("main-window-hover.png")));
    // A hovered key is drawn from face 102 and an unhovered one from face 101; the third check
    // makes sure the faces differ there, else the first two would prove nothing.
    EXPECT_EQ(shown.copy(f1), faceImage(102).copy(f1));
    EXPECT_EQ(shown.copy(esc), faceImage(101).copy(esc));
    EXPECT_NE(faceImage(102).copy(f1), faceImage(101).copy(f1));

    recorder.clear();
    hover(f1.center() + QPoint(5, 3));  // still on F1
    // No change of hover, no repaint.
    EXPECT_TRUE(recorder.painted().isEmpty());

    // Onto a label: F1 goes out, and the label itself is never hovered.
    hover(recordRect(77).center());
    EXPECT_EQ(recorder.painted(), QRegion(f1));
    // Labels never take hover, so none of the records is hovered.
    for (const SkinButton& b : window->buttonTable) EXPECT_FALSE(b.hovered) << b.id;
    recorder.clear();
    hover(recordRect(78).center());
    // Moving from one label to another changes no hover state, so nothing is painted.
    EXPECT_TRUE(recorder.painted().isEmpty());
    window->removeEventFilter(&recorder);
}

TEST_F(MainWindowTest, HoverShowsBothLayersOfTheKeyInTheSummaryInEitherLanguage)
{
    struct Case {
        const char* language;
        int key;
        QString text;
    };
    // The expected text keeps \r\n line ends and a full-width colon; an unset layer ends with a
    // trailing space, and the macro set below reads A,50,A.
    const Case cases[] = {
        {"en-US", 1,
         QStringLiteral("Vornic Tamsk Programming Software [Ver 1.0.4]\r\n\r\nKey settings L1：Not set \r\n\r\n"
                        "Key settings L2：Not set \r\n")},
        {"zh-CN", 1,
         QStringLiteral("Vornic Tamsk 编程软件 [版本 1.0.4]\r\n\r\n上档键：未设置 \r\n\r\n下档键：未设置 \r\n")},
        {"en-US", kKeyA,
         QStringLiteral("Vornic Tamsk Programming Software [Ver 1.0.4]\r\n\r\nKey settings L1：Macro A,50,A\r\n\r\n"
                        "Key settings L2：Not set \r\n")},
        {"zh-CN", kKeyA,
         QStringLiteral("Vornic Tamsk 编程软件 [版本 1.0.4]\r\n\r\n上档键：宏键 A,50,A\r\n\r\n下档键：未设置 \r\n")},
    };
    open();
    // Only layer 0 is set on kKeyA, so the second layer reads as not set in every case.
    assign(kKeyA, 0, Kind::Macro, 0, {u"A Down", u"<50 ms>", u"A UP"});
    for (const Case& c : cases) {
        // The language button toggles, so it is clicked only when the profile is in the other
        // language; the cases alternate, so each one toggles.
        if (profile->language != c.language) click(kLanguage);
        hover(keyRect(c.key).center());
        EXPECT_EQ(window->summaryText(), c.text) << c.language << " key " << c.key;
        // summaryText keeps \r\n while the box shows each as a single newline.
        QString lines = c.text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(window->summaryBox()->toPlainText(), lines);
        hover(QPoint(600, 480));  // bare picture: the title alone
        // The bare-picture text is SummaryText::title for the current language.
        EXPECT_EQ(window->summaryText().toStdU16String(), SummaryText::title(c.language));
    }
}

TEST_F(MainWindowTest, TheSummaryIsReplacedOnlyWhenItsTextChanges)
{
    open();
    int changes = 0;
    // textChanged counts each time the box's text is replaced.
    QObject::connect(window->summaryBox(), &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    hover(keyRect(kKeyA).center());
    EXPECT_EQ(changes, 1);
    // Repaints and a move within the same key must not set the text again.
    for (int i = 0; i < 3; ++i) window->repaint();
    hover(keyRect(kKeyA).center() + QPoint(4, 4));
    EXPECT_EQ(changes, 1);
    hover(keyRect(44).center());  // another key, the same text
    window->repaint();
    EXPECT_EQ(changes, 1);
    // Key 44's summary now differs and the next repaint picks it up, so the text is rebuilt at
    // paint time and set only when it differs.
    assign(44, 1, Kind::Single, 60);
    window->repaint();
    EXPECT_EQ(changes, 2);
}

// --- switches ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, TheLanguageButtonSwitchesToChineseAndClickedAgainBackToEnglish)
{
    open();
    const QRect languageLabel = recordRect(65);
    const QRect saveLabel = recordRect(70);
    hover(kLanguage);  // lit in every grab below
    const QImage english = grab();

    click(kLanguage);
    // Each click flips the language between en-US and zh-CN.
    EXPECT_EQ(profile->language, "zh-CN");
    // Record 85 is shown checked while Chinese is on.
    EXPECT_TRUE(recordOf(85).checked);
    EXPECT_EQ(window->summaryText(), QStringLiteral("Vornic Tamsk 编程软件 [版本 1.0.4]"));
    const QImage chinese = grab();
    // The Save label (70) and the language label (65) are both redrawn in Chinese.
    EXPECT_NE(chinese.copy(saveLabel), english.copy(saveLabel));
    EXPECT_NE(chinese.copy(languageLabel), english.copy(languageLabel));

    click(kLanguage);
    EXPECT_EQ(profile->language, "en-US");
    EXPECT_FALSE(recordOf(85).checked);
    EXPECT_EQ(window->summaryText(), QStringLiteral("Vornic Tamsk Programming Software [Ver 1.0.4]"));
    const QImage back = grab();
    // Switching back restores the English pixels exactly.
    EXPECT_EQ(back.copy(saveLabel), english.copy(saveLabel));
    EXPECT_EQ(back.copy(languageLabel), english.copy(languageLabel));
}

TEST_F(MainWindowTest, AKeyAssignedOnlyOnTheLowerLayerIsLitOnlyAfterTheLayerSwitch)
{
    open();
    // Only layer 1 is assigned, so on layer 0 the key stays unchecked and drawn from face 101.
    assign(kKeyA, 1, Kind::Single, 60);
    const QRect a = keyRect(kKeyA);
    QImage shown = grab();
    EXPECT_FALSE(recordOf(99 + kKeyA).checked);
    EXPECT_EQ(shown.copy(a), faceImage(101).copy(a));

    click(kLayer);
    // The layer button flips currentLayer between 0 and 1 and checks record 97 on layer 1.
    EXPECT_EQ(profile->currentLayer, 1);
    EXPECT_TRUE(recordOf(97).checked);
    shown = grab();
    shown.save(testOutputFile(QStringLiteral("main-window-lower-layer.png")));
    EXPECT_TRUE(recordOf(99 + kKeyA).checked);
    // Checked records, the key and the layer button alike, are drawn from face 103.
    EXPECT_EQ(shown.copy(a), faceImage(103).copy(a));
    EXPECT_EQ(shown.copy(recordRect(97)), faceImage(103).copy(recordRect(97)));
    EXPECT_GT(greenPixels(shown, recordRect(78)), 20) << "LevelDn is shown green";
    EXPECT_EQ(greenPixels(shown, recordRect(77)), 0);
    // No other key is checked, so only assignments on the current layer light a key.
    for (const SkinButton& b : window->buttonTable) {
        if (b.keyIndex > 0 && b.keyIndex != kKeyA) {
            EXPECT_FALSE(b.checked) << b.keyIndex;
        }
    }

    // Clicking again returns to layer 0 and the key goes dark.
    click(kLayer);
    EXPECT_EQ(profile->currentLayer, 0);
    shown = grab();
    EXPECT_FALSE(recordOf(99 + kKeyA).checked);
    EXPECT_EQ(shown.copy(a), faceImage(101).copy(a));
}

// --- profile files ----------------------------------------------------------------------------

TEST_F(MainWindowTest, SaveAndOpenAskForProfileFilesAndReportFailuresInTheCurrentLanguage)
{
    QTemporaryDir files;
    // The first case writes this file and the second reads it back, so the case order matters.
    const QString saved = files.filePath(QStringLiteral("saved.pro"));
    struct Case {
        const char* name;
        QPoint button;
        std::optional<QString> file;
        QString english;
        QString chinese;
    };
    // Empty english and chinese strings mean no message is expected.
    const Case cases[] = {
        {"save", kSave, saved, {}, {}},
        {"open what was saved", kOpen, saved, {}, {}},
        {"save cancelled", kSave, std::nullopt, {}, {}},
        {"open cancelled", kOpen, std::nullopt, {}, {}},
        {"save into a missing folder", kSave, files.filePath(QStringLiteral("no/such/folder/a.pro")),
         QStringLiteral("Can't save the profile file."), QStringLiteral("无法保存配置文件。")},
        {"open a missing file", kOpen, files.filePath(QStringLiteral("missing.pro")),
         QStringLiteral("Can't open the profile file."), QStringLiteral("无法打开配置文件。")},
    };
    open();
    for (const char* language : {"en-US", "zh-CN"}) {
        if (profile->language != language) click(kLanguage);
        for (const Case& c : cases) {
            prompts.asked.clear();
            // Each click uses one scripted file answer; nullopt stands for a cancelled file
            // dialog.
            prompts.files = {c.file};
            click(c.button);
            ASSERT_GE(prompts.asked.size(), 1u) << c.name;
            const auto& asked = prompts.asked[0];
            EXPECT_EQ(asked.kind, c.button == kSave ? Kinds::SaveFile : Kinds::OpenFile) << c.name;
            // The filter and default extension are checked verbatim for both buttons.
            EXPECT_EQ(asked.file.filter, QStringLiteral("pro(*.pro)|*.pro|All Files(*.*)|*.*||"));
            EXPECT_EQ(asked.file.defaultExtension, QStringLiteral("pro"));
            EXPECT_EQ(asked.parent, window.get());
            const QString expected = std::string(language) == "en-US" ? c.english : c.chinese;
            // A failure shows exactly one message in the language current at the click; success
            // and cancel show none.
            EXPECT_EQ(prompts.messages(), expected.isEmpty() ? QStringList() : QStringList{expected})
                << c.name << " in " << language;
        }
    }
}

TEST_F(MainWindowTest, OpeningADamagedFileAsksInTheCurrentLanguageAndLoadsOnlyWhenTold)
{
    QTemporaryDir files;
    // A second profile on its own test keyboard writes the reference file, leaving the window's
    // profile untouched.
    auto saved = profileOnTestKeyboard(stateDir);
    saved->assignment(kKeyA, 0) = {Kind::Single, 60, {}};
    ASSERT_TRUE(saveProfileFile(*saved, files.filePath(QStringLiteral("sound.pro")).toStdU16String()));
    QFile sound(files.filePath(QStringLiteral("sound.pro")));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray bytes = sound.readAll();
    // A start tag never ended among the last keys: the keys before it are all there to read.
    QFile cut(files.filePath(QStringLiteral("damaged.pro")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The stray tag goes just before the last element starting with key 87's ID attribute, so the
    // XML no longer closes properly.
    cut.write(QByteArray(bytes).insert(bytes.lastIndexOf("<KEY ID=\"87\""), "<KEY>"));
    cut.close();

    struct Case {
        const char* name;
        std::optional<bool> answer;  // nothing: the box is closed without a choice
        bool loaded;
    };
    // Yes loads what was read, no keeps the profile, and an empty answer list stands for the box
    // closed without a choice.
    const Case cases[] = {{"load", true, true}, {"keep", false, false}, {"closed", std::nullopt, false}};
    const QRect a = keyRect(kKeyA);
    open();
    for (const char* language : {"en-US", "zh-CN"}) {
        if (profile->language != language) click(kLanguage);
        const bool english = std::string(language) == "en-US";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + language);
            // Clearing first means a load shows as kKeyA becoming Single.
            click(kClear);
            prompts.asked.clear();
            prompts.files = {cut.fileName()};
            prompts.answers.clear();
            if (c.answer) prompts.answers.push_back(*c.answer);
            click(kOpen);
            // A damaged file raises one question instead of an error message.
            ASSERT_EQ(prompts.count(Kinds::Question), 1);
            const QuestionRequest& asked = prompts.asked.back().question;
            EXPECT_EQ(prompts.asked.back().parent, window.get());
            EXPECT_EQ(asked.text,
                      english
                          ? QStringLiteral("The profile file is damaged: it is not well-formed XML, and parts of it "
                                           "may be missing.\r\nLoad what could be read, or keep the current profile?")
                          : QStringLiteral("配置文件已损坏：它不是格式正确的 XML，可能缺少部分内容。\r\n"
                                           "载入能读取的部分，还是保留当前配置？"));
            EXPECT_EQ(asked.yes,
                      english ? QStringLiteral("Load what could be read") : QStringLiteral("载入能读取的部分"));
            EXPECT_EQ(asked.no, english ? QStringLiteral("Keep the current profile") : QStringLiteral("保留当前配置"));
            // No message box follows, whatever the answer.
            EXPECT_TRUE(prompts.messages().isEmpty());
            EXPECT_EQ(profile->assignment(kKeyA, 0).kind, c.loaded ? Kind::Single : Kind::NotSet);
            // The key's pixels follow what the profile holds: face 103 when loaded, 101 when kept.
            EXPECT_EQ(grab().copy(a), faceImage(c.loaded ? 103 : 101).copy(a)) << "the window shows what it holds";
        }
    }

    // A sound file opens without a question.
    click(kClear);
    prompts.asked.clear();
    prompts.files = {sound.fileName()};
    click(kOpen);
    EXPECT_EQ(prompts.count(Kinds::Question), 0);
    EXPECT_EQ(profile->assignment(kKeyA, 0).kind, Kind::Single);

    // Well-formed, but with more lines than a file of its size is read with (three lists that
    // each name line 65535): the question says so instead of calling the XML broken.
    QFile far(files.filePath(QStringLiteral("far.pro")));
    ASSERT_TRUE(far.open(QIODevice::WriteOnly));
    far.write("<VornicTamsk><PredefinedCombo><List>");
    for (int i = 0; i < 3; ++i)
        far.write(QByteArray("<x ID=\"") + QByteArray::number(i) +
                  "\" t1=\"m\"><List><x ID=\"65535\" t1=\"far\"/></List></x>");
    far.write("</List></PredefinedCombo></VornicTamsk>");
    far.close();
    // Chinese first, since the loop above left the profile in Chinese, so no extra toggle is
    // needed there.
    for (const char* language : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(language);
        if (profile->language != language) click(kLanguage);
        prompts.asked.clear();
        prompts.files = {far.fileName()};
        // Answering no keeps the profile; only the question text is checked.
        prompts.answers = {false};
        click(kOpen);
        ASSERT_EQ(prompts.count(Kinds::Question), 1);
        EXPECT_EQ(prompts.asked.back().question.text,
                  std::string(language) == "en-US"
                      ? QStringLiteral("The profile file holds more lines than a file of its size can, and some "
                                       "were left out.\r\nLoad what could be read, or keep the current profile?")
                      : QStringLiteral("配置文件中的行多于其大小所能容纳的，部分行未读取。\r\n"
                                       "载入能读取的部分，还是保留当前配置？"));
    }
}

TEST_F(MainWindowTest, OpeningWhatIsNoRegularFileOrTooLargeIsRefusedAtOnceInTheCurrentLanguage)
{
    QTemporaryDir files;
    const std::filesystem::path folder = files.path().toStdString();
    // A FIFO, a folder and /dev/zero stand for paths that exist but are not regular files.
    ASSERT_TRUE(FifoTestSupport::makeFifo(folder / "pipe.pro"));
    std::filesystem::create_directory(folder / "folder.pro");
    std::error_code error;
    {
        std::ofstream(folder / "large.pro") << "<";
    }
    // Grows a one-byte file to one byte over TextFile::kMaxReadBytes without writing the data; the
    // error is kept so the case is skipped where that fails.
    std::filesystem::resize_file(folder / "large.pro", TextFile::kMaxReadBytes + 1, error);  // sparse
    {
        // A million elements in 4 MiB: far more than a load of that size indexes.
        std::ofstream dense(folder / "dense.pro");
        dense << "<VornicTamsk>";
        // A million four-byte elements plus the root tags come to about 4 MB, under the size
        // limit, so this file is refused with the plain message rather than a size or file-kind
        // message.
        for (int i = 0; i < 1'000'000; ++i) dense << "<a/>";
        dense << "</VornicTamsk>";
    }
    struct Case {
        std::string file;
        QString english;
        QString chinese;
    };
    const QString notRegularEnglish = QStringLiteral("Can't open the profile file: it is not a regular file.");
    const QString notRegularChinese = QStringLiteral("无法打开配置文件：它不是普通文件。");
    const Case cases[] = {
        {(folder / "pipe.pro").string(), notRegularEnglish, notRegularChinese},
        {(folder / "folder.pro").string(), notRegularEnglish, notRegularChinese},
        {"/dev/zero", notRegularEnglish, notRegularChinese},
        {(folder / "large.pro").string(), QStringLiteral("Can't open the profile file: it is larger than 256 MiB."),
         QStringLiteral("无法打开配置文件：文件大于 256 MiB。")},
        {(folder / "dense.pro").string(), QStringLiteral("Can't open the profile file."),
         QStringLiteral("无法打开配置文件。")},
    };
    open();  // resets the profile
    assign(kKeyA, 0, Kind::Single, 60);
    for (const char* language : {"en-US", "zh-CN"}) {
        if (profile->language != language) click(kLanguage);
        for (const Case& c : cases) {
            if (c.file.ends_with("large.pro") && error) continue;  // a file system without sparse files
            SCOPED_TRACE(c.file + " in " + language);
            prompts.asked.clear();
            prompts.files = {QString::fromStdString(c.file)};
            FifoTestSupport::answeredWithoutWaiting(folder / "pipe.pro", [&] {
                click(kOpen);
                return true;
            });
            // Each refused file gives exactly one message and no question, and the key set before
            // the loop stays set.
            EXPECT_EQ(prompts.messages(), QStringList{std::string(language) == "en-US" ? c.english : c.chinese});
            EXPECT_EQ(prompts.count(Kinds::Question), 0);
            EXPECT_EQ(profile->assignment(kKeyA, 0).kind, Kind::Single) << "the profile is kept";
        }
    }
}

// --- device tasks -----------------------------------------------------------------------------

TEST_F(MainWindowTest, WriteKeysAndReadAllGoThroughTheKeyboardAndReportOk)
{
    open();
    assign(kKeyA, 0, Kind::Single, 60);
    assign(1, 1, Kind::Macro, 0, {u"A Down", u"<50 ms>", u"A UP"});
    profile->keyLights[kKeyA] = KeyLight{0, 128, 255};
    // Lights are written straight to the simulated keyboard so Read All has them to read back.
    ASSERT_TRUE(profile->writeLightsToDevice());
    // Two real modal runs, one for each progress window: Write Keys, then Read All.
    prompts.modalRuns = {ScriptedPrompts::execForReal, ScriptedPrompts::execForReal};

    click(kWriteKeys);
    // Write Keys opens a single progress window and reports OK! when it is done.
    ASSERT_EQ(prompts.count(Kinds::Modal), 1);
    EXPECT_EQ(prompts.asked[0].dialogClass, QStringLiteral("CZelkDialogProgress"));
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("OK!")});

    click(kClear);
    ASSERT_EQ(profile->assignment(kKeyA, 0).kind, Kind::NotSet);
    // Read All brings back both layers' keys and the lights from the device and adds a second OK!.
    click(kReadAll);
    EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("OK!"), QStringLiteral("OK!")}));
    EXPECT_EQ(profile->assignment(kKeyA, 0).kind, Kind::Single);
    EXPECT_EQ(profile->assignment(kKeyA, 0).code, 60);
    EXPECT_EQ(profile->describeAssignment(1, 1), u"A,50,A");
    EXPECT_EQ(profile->keyLights[kKeyA], (KeyLight{0, 128, 255}));
    const QRect a = keyRect(kKeyA);
    // The key read back is drawn from face 103 like any assigned key.
    EXPECT_EQ(grab().copy(a), faceImage(103).copy(a)) << "the key read back is drawn assigned";
}

TEST_F(MainWindowTest, ACancelledReadAllThenSaveWritesTheWindowsProfileUnchanged)
{
    // The keyboard holds keys and lights the window does not show.
    assign(kKeyA, 1, Kind::Single, 60);
    profile->keyLights[kKeyA] = KeyLight{255, 0, 0};
    // The device is filled before the window exists; open() then resets the profile, so device and
    // window hold different keys and lights.
    ASSERT_TRUE(profile->writeKeysToDevice(0));
    ASSERT_TRUE(profile->writeLightsToDevice());
    open();  // resets the profile
    assign(2, 0, Kind::Macro, 0, {u"A Down", u"<50 ms>", u"A UP"});
    const QString before = stateDir.filePath(QStringLiteral("before.pro"));
    // before.pro is the window's profile just before the read.
    ASSERT_TRUE(saveProfileFile(*profile, before.toStdU16String()));

    // A slow keyboard: the read has all the keys when the user cancels, and ends afterwards.
    auto gate = holdWorkers();
    prompts.modalRuns.push_back([](QDialog& progress) {
        auto& dialog = static_cast<CZelkDialogProgress&>(progress);
        QTimer::singleShot(0, &progress, [&dialog] {
            // Waits until the read reports 100, having every key, then cancels; the worker is
            // still held at the gate, so the task has not ended.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.progress() == 100; }));
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, kProgressCancel);
        });
        return runUntilEnded(progress);
    });
    click(kReadAll);
    // The cancel gives no message, not even OK!.
    EXPECT_EQ(prompts.count(Kinds::Modal), 1);
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Releasing lets the worker end after the cancel; waiting and processing events delivers
    // anything it posts, none of which may reach the profile.
    gate->release();
    WorkerThreads::waitForAll();
    QApplication::processEvents();

    const QString after = stateDir.filePath(QStringLiteral("after.pro"));
    prompts.files.push_back(after);
    click(kSave);
    QFile saved(after);
    QFile expected(before);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Saving the same bytes as before shows the cancelled read took nothing over.
    EXPECT_EQ(saved.readAll(), expected.readAll());
    EXPECT_EQ(profile->assignment(kKeyA, 1).kind, Kind::NotSet);
    EXPECT_FALSE(recordOf(99 + kKeyA).checked);
}

TEST_F(MainWindowTest, FailedTransfersAreReportedInTheCurrentLanguageAndReadNothing)
{
    struct Case {
        QPoint button;
        DeviceCall failing;
        QString english;
        QString chinese;
    };
    const Case cases[] = {
        {kWriteKeys, DeviceCall::SetKeyConfiguration, QStringLiteral("Failed on writing the keys into the keyboard"),
         QStringLiteral("向键盘写入按键失败")},
        {kReadAll, DeviceCall::GetKeyConfiguration, QStringLiteral("Failed on reading the keys from the keyboard"),
         QStringLiteral("从键盘读取按键失败")},
        {kReadAll, DeviceCall::ReadKeyLightFromDev, QStringLiteral("Failed on reading the lights from the keyboard"),
         QStringLiteral("从键盘读取背光失败")},
    };
    open();
    assign(kKeyA, 0, Kind::Single, 60);
    for (const Case& c : cases) {
        for (bool chinese : {false, true}) {
            // Toggles only when the profile's language differs from the case's.
            if ((profile->language == "zh-CN") != chinese) click(kLanguage);
            prompts.asked.clear();
            // The named device call fails from now until clear().
            keyboard->faults().failCall(c.failing);
            // A real modal run, so the progress window actually runs its task and meets the fault.
            prompts.modalRuns.push_back(runUntilEnded);
            click(c.button);
            keyboard->faults().clear();
            // Exactly one failure message in the current language, with no OK!.
            EXPECT_EQ(prompts.messages(), QStringList{chinese ? c.chinese : c.english});
            ASSERT_FALSE(prompts.asked.empty());
            EXPECT_EQ(prompts.asked.back().parent, window.get());
            EXPECT_EQ(profile->assignment(kKeyA, 0).kind, Kind::Single) << "a failed read takes nothing over";
            EXPECT_EQ(profile->assignment(kKeyA, 0).code, 60);
            EXPECT_TRUE(window->isVisible());
        }
    }
}

// --- the keyboard going away ------------------------------------------------------------------

TEST_F(MainWindowTest, WithoutAKeyboardAtStartTheWindowSaysSoAndEndsAtOnceWithOk)
{
    // Disconnected before the window starts: running it shows one message and ends accepted
    // without the window staying shown.
    keyboard->faults().setConnected(false);
    CZelkDlg dlg(*profile);
    EXPECT_EQ(runUntilEnded(dlg), QDialog::Accepted);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Keyboard is not connected!")});
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MainWindowTest, EveryDeviceChangeAsksTheKeyboardAndEndsTheWindowWhenItIsGone)
{
    struct Case {
        const char* name;
        std::function<void(SimulatedKeyboard&, WindowHandle)> change;
        bool ends;
    };
    // In the first case nothing is posted and the disconnect alone ends the window; the
    // device-change messages end it only when the keyboard no longer answers.
    const Case cases[] = {
        {"keyboard unplugged", [](SimulatedKeyboard& k, WindowHandle) { k.faults().setConnected(false); }, true},
        {"another device, keyboard still there",
         [](SimulatedKeyboard&, WindowHandle w) { postMessage(w, kMsgDeviceChange, kDeviceArrival, 0); }, false},
        {"another device, keyboard not answering",
         [](SimulatedKeyboard& k, WindowHandle w) {
             k.faults().failCall(DeviceCall::DetectDevice);
             postMessage(w, kMsgDeviceChange, kDeviceRemoveComplete, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        keyboard->faults().clear();
        prompts.asked.clear();
        // Each case opens a fresh window on the same profile.
        open();
        window->setResult(-1);
        c.change(*keyboard, window->messageHandle());
        // Two passes, so work queued while handling the first pass also runs before the checks.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(window->isVisible(), !c.ends) << c.name;
        // This message has no exclamation mark, unlike the start-up one.
        EXPECT_EQ(prompts.messages(), c.ends ? QStringList{QStringLiteral("Keyboard is not connected")} : QStringList())
            << c.name;
        if (c.ends) {
            EXPECT_EQ(window->result(), QDialog::Rejected) << c.name;
        }
    }
}

TEST_F(MainWindowTest, TheKeyboardGoingAwayDuringATransferEndsBothWindowsWithoutOk)
{
    open();
    auto gate = holdWorkers();
    QDialog* progressShown = nullptr;
    prompts.modalRuns.push_back([&](QDialog& progress) {
        progressShown = &progress;
        // The keyboard goes away inside the progress window's own loop while the worker is held at
        // the gate.
        QTimer::singleShot(0, &progress, [this] { keyboard->faults().setConnected(false); });
        return runUntilEnded(progress);
    });

    click(kWriteKeys);
    ASSERT_NE(progressShown, nullptr);
    // Only the disconnection message appears, no OK!, and the main window ends rejected.
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Keyboard is not connected")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // Released only after the window has ended, so the worker was mid-task throughout.
    gate->release();
}

// --- the notification area --------------------------------------------------------------------

TEST_F(MainWindowTest, HiddenToTheNotificationAreaAndBackByADoubleClick)
{
    // Forcing tray availability keeps the test independent of the desktop it runs on.
    NotificationIcon::setAvailableForTesting(true);
    open();
    click(kHide);
    EXPECT_TRUE(window->isHiddenInNotificationArea());
    EXPECT_FALSE(window->isVisible());
    NotificationIcon& icon = window->notificationIcon();
    ASSERT_TRUE(icon.isShown());
    // The icon has a tooltip and a picture of its own.
    EXPECT_EQ(icon.trayIcon()->toolTip(), QStringLiteral("VornicTamsk"));
    EXPECT_FALSE(icon.trayIcon()->icon().isNull());

    // Another icon's message, and clicks that are no restore, change nothing.
    postMessage(window->messageHandle(), kMsgTrayIcon, 127, NotificationIcon::kLeftDoubleClick);
    postMessage(window->messageHandle(), kMsgTrayIcon, 128, 0x200);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());

    // Emitting activated directly stands in for a double-click on the tray icon.
    emit icon.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isHiddenInNotificationArea());
    // Restoring the window takes the icon away again.
    EXPECT_FALSE(icon.isShown());
}

TEST_F(MainWindowTest, TheNotificationMenuSaysExitInTheCurrentLanguageAndEndsTheModalRun)
{
    NotificationIcon::setAvailableForTesting(true);
    for (const char* language : {"en-US", "zh-CN"}) {
        // A fresh dialog per language, run modally instead of through open(), since the menu's
        // item must end a real exec loop.
        CZelkDlg dlg(*profile);
        QString itemText;
        bool menuShown = false;
        // The menu is looked at only once it has been asked for: a fixed delay could come
        // first on a busy machine, while the clicks still process events.
        const auto pickTheItem = [&] {
            QMenu& menu = dlg.notificationIcon().menu();
            menuShown = menu.isVisible();
            ASSERT_EQ(menu.actions().size(), 1);
            itemText = menu.actions().constFirst()->text();
            menu.actions().constFirst()->trigger();
        };
        QTimer::singleShot(0, &dlg, [&] {
            if (profile->language != language) QTest::mouseClick(&dlg, Qt::LeftButton, {}, kLanguage);
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, kHide);
            // Context activation asks for the menu; the item is picked 50 ms later from inside the
            // dialog's loop.
            emit dlg.notificationIcon().trayIcon()->activated(QSystemTrayIcon::Context);
            QTimer::singleShot(50, &dlg, pickTheItem);
        });
        EXPECT_EQ(runUntilEnded(dlg), QDialog::Rejected) << language;  // not ended by the guard
        EXPECT_TRUE(menuShown);
        EXPECT_EQ(itemText, std::string(language) == "en-US" ? QStringLiteral("Exit") : QStringLiteral("关闭"));
        // Exit also removes the icon.
        EXPECT_FALSE(dlg.notificationIcon().isShown());
    }
}

TEST_F(MainWindowTest, WithoutANotificationAreaHidingMinimisesAndTheWindowStaysReachable)
{
    // Without a tray, Hide minimises instead, leaving the window visible and no icon shown.
    NotificationIcon::setAvailableForTesting(false);
    open();
    click(kHide);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isHiddenInNotificationArea());
    EXPECT_FALSE(window->notificationIcon().isShown());
}

// --- help -------------------------------------------------------------------------------------

TEST_F(MainWindowTest, HelpOpensTheDocumentBesideTheProgram)
{
    open();
    click(kHelp);
    // Ostra.html is expected beside the executable; the test also reads it to check that it holds
    // both languages' sections.
    const QString expected = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ostra.html"));
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(expected));
    EXPECT_TRUE(prompts.messages().isEmpty());

    QFile document(expected);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(document.readAll());
    for (const char* part : {"<html", "WriteKeys", "Recording a macro", "Backlight", "Firmware", "录制宏", "</html>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

TEST_F(MainWindowTest, WithoutABrowserHelpOpensInTheProgramsOwnWindowInTheCurrentLanguage)
{
    // The opener now reports failure, so the window falls back to its own HelpWindow instead of a
    // message.
    opensUrls = false;
    open();
    click(kHelp);
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(prompts.asked.empty()) << "no \"Can't open the help file.\"";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(help->browser()->source(), QUrl::fromLocalFile(HelpDocument::path()));
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Recording a macro")));
    EXPECT_EQ(help->closeButton()->text(), QStringLiteral("Close"));
    const int englishAt = help->browser()->verticalScrollBar()->value();
    help->grab().save(testOutputFile(QStringLiteral("help-window-en-US.png")));

    // Closed, then asked for again in Chinese: the same window, at the Chinese section.
    QTest::mouseClick(help->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    click(kLanguage);
    click(kHelp);
    EXPECT_EQ(window->findChild<HelpWindow*>(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("帮助"));
    EXPECT_EQ(help->closeButton()->text(), QStringLiteral("关闭"));
    // The Chinese section lies more than 500 pixels further down, so the browser scrolls to it
    // when the language is Chinese.
    EXPECT_GT(help->browser()->verticalScrollBar()->value(), englishAt + 500);
    const QImage shown = help->grab().toImage();
    shown.save(testOutputFile(QStringLiteral("help-window-zh-CN.png")));
    EXPECT_LT(qGray(shown.pixel(shown.width() / 2, 5)), 60) << "dark, like the program";
    // Escape closes the help window and leaves the main window shown.
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(openedUrls.size(), 2u);  // the browser was asked first each time
    EXPECT_TRUE(prompts.asked.empty());
}

// --- what a user sees -------------------------------------------------------------------------

TEST_F(MainWindowTest, GrabsOfBothLanguagesWithAssignedKeysAndAHoveredKey)
{
    open();
    assign(kKeyA, 0, Kind::Macro, 0, {u"A Down", u"<50 ms>", u"A UP"});
    assign(kKeyA, 1, Kind::Combo, 0, {u"Left CTRL", u"V"});
    // Keys of Macro, Combo, Multimedia, Single and Emulation kinds, so each kind is drawn checked.
    assign(2, 0, Kind::Multimedia, 111);
    assign(70, 0, Kind::Single, 60);
    assign(29, 0, Kind::Emulation, 0, {u"Q", u"W"});
    for (const char* language : {"en-US", "zh-CN"}) {
        if (profile->language != language) click(kLanguage);
        // Hovering the bare picture first resets the summary, so the move onto kKeyA rebuilds it
        // in the current language.
        hover(QPoint(600, 480));
        hover(keyRect(kKeyA).center());
        const QImage shown = grab();
        shown.save(testOutputFile(QStringLiteral("main-window-%1.png").arg(QString::fromLatin1(language))));
        // More than 300 orange pixels means the several summary lines are drawn, not just the
        // title.
        EXPECT_GT(orangePixels(shown, QRect(47, 506, 913, 144)), 300) << language;
        for (int key : {kKeyA, 2, 70, 29}) EXPECT_TRUE(recordOf(99 + key).checked) << key;
    }
}

TEST_F(MainWindowTest, ButtonCaptionsAreCentredOnTheirButtonsInBothLanguages)
{
    open();
    for (const char* language : {"en-US", "zh-CN"}) {
        if (profile->language != language) click(kLanguage);
        // Moving to the bare picture clears any hover, so captions are measured on unlit buttons.
        hover(QPoint(600, 480));
        // The helper returns one description per caption found off its button, so an empty list
        // means all are centred.
        const QStringList wrong = glyphink::captionsOffTheirButtons(*window, window->buttonTable, language);
        EXPECT_TRUE(wrong.isEmpty()) << language << ": " << wrong.join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(MainWindowTest, TheLegendsTwoKeysAreCaptionedInBothLanguages)
{
    open();
    // Clears any hover left from opening before the first grab.
    hover(QPoint(600, 480));
    QImage shown[2];
    int i = 0;
    for (const char* language : {"en-US", "zh-CN"}) {
        if (profile->language != language) click(kLanguage);
        hover(QPoint(600, 480));
        shown[i] = grab();
        for (const MainWindowLegendEntry& entry : MainWindowLayout::legend()) {
            const QRect caption = toQRect(entry.caption.rect);
            // The caption's ink: what the window shows there that its face does not.
            const QRect ink = glyphink::inkBox(shown[i], faceImage(101), caption.adjusted(0, -2, 0, 2));
            EXPECT_TRUE(glyphink::clearOfEdges(ink, caption))
                << language << " " << glyphink::describe(ink).toStdString();
            // Ink wider than 15 pixels shows a caption is drawn at all.
            EXPECT_GT(ink.width(), 15) << language;
            EXPECT_LT(ink.bottom(), toQRect(MainWindowLayout::kLegendPlate).bottom()) << "inside the plate";
            EXPECT_GT(ink.top(), toQRect(entry.square).bottom()) << "under its key";
        }
        ++i;
    }
    const QRect firstCaption = toQRect(MainWindowLayout::legend()[0].caption.rect);
    EXPECT_NE(shown[0].copy(firstCaption), shown[1].copy(firstCaption)) << "each language its own words";
    // The first legend entry is the unset key and the second the assigned one.
    EXPECT_EQ(MainWindowLayout::legend()[0].caption.caption("en-US"), u"Not set");
    EXPECT_EQ(MainWindowLayout::legend()[1].caption.caption("en-US"), u"Assigned");
    EXPECT_EQ(MainWindowLayout::legend()[1].caption.caption("zh-CN"), u"已设置");
    shown[1].save(testOutputFile(QStringLiteral("main-window-legend-zh-CN.png")));
}
