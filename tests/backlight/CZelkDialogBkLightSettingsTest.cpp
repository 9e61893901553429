// The backlight settings window with its real face, driven by clicks at its rectangles; the
// colour chooser and nested windows answer from scripts, the keyboard is simulated.
#include "backlight/CZelkDialogBkLightSettings.h"

#include "backlight/CZelkDialogBkLightMultiSelect.h"
#include "tests/backlight/BacklightTestSupport.h"
#include "tests/support/GlyphInk.h"
#include "windowtables/BkLightSettingsTable.h"

#include <QApplication>
#include <QTimer>

using namespace backlight_test;

namespace {

using Settings = CZelkDialogBkLightSettings;

// Points on the buttons (and, for the labelled buttons, on their text).
const QPoint kClose(1001, 27);
const QPoint kDefault(190, 440);
const QPoint kWrite(546, 440);
const QPoint kCancel(741, 440);
const QPoint kOk(643, 440);
const QPoint kSetAll(290, 440);
const QPoint kMultiKey(389, 440);

// Gives a distinct colour for each n, wrapped modulo 256. For example, n=43 gives {43, 45, 47},
// because 301 and 559 wrap to 45 and 47.
KeyLight lightOf(int n) { return KeyLight{n % 256, (n * 7) % 256, (n * 13) % 256}; }

class BkLightSettingsTest : public BacklightWindowTest {
protected:
    // Entry 0 has no key on the face. It gets lightOf(1) = {1, 7, 13}, so Default or Set All
    // changing it shows against before.
    void SetUp() override
    {
        BacklightWindowTest::SetUp();
        // Every entry a colour of its own, entry 0 too.
        for (std::size_t i = 0; i < profile->keyLights.size(); ++i)
            profile->keyLights[i] = lightOf(static_cast<int>(i) + 1);
        // Kept as the profile's state at open, for comparing after each action.
        before = profile->keyLights;
    }

    std::unique_ptr<Settings> open() { return BacklightWindowTest::open<Settings>(); }

    KeyLightTable before{};
};

// Builds a table with every entry equal to light, entry 0 included.
KeyLightTable filled(const KeyLight& light)
{
    KeyLightTable t;
    t.fill(light);
    return t;
}

}  // namespace

TEST_F(BkLightSettingsTest, OpensOnItsFaceWithItsRecordsAndTheProfilesLights)
{
    auto window = open();
    EXPECT_EQ(window->size(), face(131).size());
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));  // rounded corner in the colour key
    EXPECT_TRUE(window->mask().contains(QPoint(520, 240)));
    // The window works on its own copy, which starts equal to the profile's lights.
    EXPECT_EQ(window->workingLights(), profile->keyLights);

    // The table holds 101 records: seven buttons with the ids listed, labels at indices 7 to 13,
    // then key n at index 13+n with id 99+n.
    ASSERT_EQ(window->buttonTable.size(), 101u);
    const int buttonIds[] = {88, 90, 91, 92, 94, 95, 97};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(window->buttonTable[i].id, buttonIds[i]);
    for (std::size_t i = 7; i < 14; ++i) EXPECT_TRUE(window->buttonTable[i].isLabel) << i;
    for (int n = 1; n <= 87; ++n) {
        const SkinButton& b = window->buttonTable[static_cast<std::size_t>(13 + n)];
        EXPECT_EQ(b.id, 99 + n);
        EXPECT_EQ(b.keyIndex, n);
    }
}

TEST_F(BkLightSettingsTest, EveryKeyIsFramedInItsColourInTwoPixelBands)
{
    // A black key checks that black is painted as a frame and not skipped.
    profile->keyLights[70] = KeyLight{0, 0, 0};  // black keys get black frames
    auto window = open();
    const QImage shown = grabbed(*window);
    for (int n = 1; n <= 87; ++n) {
        const SkinRect& r = key(n).rect;
        const QColor colour = KeyLightColour::toQColor(profile->keyLights[static_cast<std::size_t>(n)]);
        // The corners and edge midpoints one or two pixels outside each rect must all be the key's
        // colour.
        const QPoint inFrame[] = {{r.left - 2, r.top - 2},
                                  {r.left - 1, r.bottom},
                                  {r.right + 1, r.bottom + 1},
                                  {(r.left + r.right) / 2, r.top - 1},
                                  {(r.left + r.right) / 2, r.bottom + 1}};
        for (QPoint p : inFrame)
            ASSERT_EQ(shown.pixelColor(p), colour) << "key " << n << " at " << p.x() << "," << p.y();
        // A point 12 pixels inside the rect keeps the face, so only a band around the key is
        // painted.
        EXPECT_NE(shown.pixelColor(r.left + 12, r.top + 12), colour) << n;  // the keycap itself is not painted over
    }
}

TEST_F(BkLightSettingsTest, AKeyClickChoosesFromTheKeysColourAndFramesTheKeyInTheNewOne)
{
    profile->keyLights[43] = KeyLight{10, 20, 30};
    auto window = open();
    prompts.colours.push_back(QColor(0, 200, 50));
    click(*window, centreOf(43));

    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Colour), 1);
    EXPECT_EQ(prompts.asked[0].initialColour, QColor(10, 20, 30));
    // The chooser is parented to the settings window and starts from the key's current colour.
    EXPECT_EQ(prompts.asked[0].parent, window.get());
    EXPECT_EQ(window->workingLights()[43], (KeyLight{0, 200, 50}));
    EXPECT_EQ(grabbed(*window).pixelColor(frameOf(43)), QColor(0, 200, 50));
    EXPECT_EQ(profile->keyLights[43], (KeyLight{10, 20, 30}));  // stored only by OK or Write
    EXPECT_TRUE(window->isVisible());
}

TEST_F(BkLightSettingsTest, OnlyANewColourChangesTheKeyAndRepaints)
{
    profile->keyLights[20] = KeyLight{10, 20, 30};
    struct Case {
        const char* what;
        std::optional<QColor> answer;
        bool changes;
    };
    const Case cases[] = {
        {"the key's own colour", QColor(10, 20, 30), false},
        {"chooser cancelled", std::nullopt, false},
        {"another colour", QColor(10, 20, 31), true},
    };
    for (const Case& c : cases) {
        auto window = open();
        // Pending paints from opening are handled before the recorder is attached, so it counts
        // only paints caused by the click.
        QApplication::processEvents();
        PaintRecorder paints(window.get());
        prompts.colours.push_back(c.answer);
        click(*window, centreOf(20));
        QApplication::processEvents();
        // A repaint happens only when the chosen colour differs. The same colour and a cancelled
        // chooser give no paint.
        EXPECT_EQ(paints.count() > 0, c.changes) << c.what;
        const KeyLight expected = c.changes ? KeyLightColour::fromQColor(*c.answer) : KeyLight{10, 20, 30};
        EXPECT_EQ(window->workingLights()[20], expected) << c.what;
        // Key 19 keeps its colour, so a key click changes that key alone.
        EXPECT_EQ(window->workingLights()[19], before[19]) << c.what;
    }
}

TEST_F(BkLightSettingsTest, APureRedKeyShowsARedFrame)
{
    profile->keyLights[5] = KeyLight{255, 0, 0};
    auto window = open();
    const QImage shown = grabbed(*window);
    EXPECT_EQ(shown.pixelColor(frameOf(5)), QColor(255, 0, 0));
    EXPECT_TRUE(window->mask().contains(frameOf(5)));  // not cut out: this window's key is RGB(1, 3, 254)
    shown.save(outputPath(QStringLiteral("backlight-red-key.png")));
}

TEST_F(BkLightSettingsTest, DefaultTurnsEveryLightOffButOnlyOkOrEnterKeepsIt)
{
    struct Case {
        const char* how;
        std::function<void(Settings&)> end;
        int result;
        bool stored;
    };
    // Cancel, the close button and Escape reject and keep before. Enter, keypad Enter and OK
    // accept and store the all-zero table.
    const Case cases[] = {
        {"Cancel", [](Settings& w) { click(w, kCancel); }, QDialog::Rejected, false},
        {"close button", [](Settings& w) { click(w, kClose); }, QDialog::Rejected, false},
        {"Escape", [](Settings& w) { QTest::keyClick(&w, Qt::Key_Escape); }, QDialog::Rejected, false},
        {"Enter", [](Settings& w) { QTest::keyClick(&w, Qt::Key_Return); }, QDialog::Accepted, true},
        {"keypad Enter", [](Settings& w) { QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier); }, QDialog::Accepted,
         true},
        {"OK", [](Settings& w) { click(w, kOk); }, QDialog::Accepted, true},
    };
    for (const Case& c : cases) {
        // Reset each pass, because an accepting pass stores zeros in the profile.
        profile->keyLights = before;
        auto window = open();
        click(*window, kDefault);
        EXPECT_EQ(window->workingLights(), filled(KeyLight{})) << c.how;  // entry 0 too
        EXPECT_EQ(grabbed(*window).pixelColor(frameOf(1)), QColor(0, 0, 0)) << c.how;
        // Default changes only the working copy until the window ends.
        EXPECT_EQ(profile->keyLights, before) << c.how;
        c.end(*window);
        EXPECT_FALSE(window->isVisible()) << c.how;
        EXPECT_EQ(window->result(), c.result) << c.how;
        EXPECT_EQ(profile->keyLights, c.stored ? filled(KeyLight{}) : before) << c.how;
    }
    // Default never opens the chooser, in any pass.
    EXPECT_EQ(prompts.asked.size(), 0u);
}

TEST_F(BkLightSettingsTest, SetAllGivesEveryEntryTheColourChosenFromBlack)
{
    auto window = open();
    prompts.colours.push_back(std::nullopt);
    click(*window, kSetAll);
    // The first answer is a cancel, and the working lights stay as they were.
    EXPECT_EQ(window->workingLights(), before);  // cancelled

    prompts.colours.push_back(QColor(12, 34, 56));
    click(*window, kSetAll);
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Colour), 2);
    // Both chooser runs, the cancelled one too, start from black.
    for (const auto& q : prompts.asked) EXPECT_EQ(q.initialColour, QColor(0, 0, 0));
    EXPECT_EQ(window->workingLights(), filled(KeyLight{12, 34, 56}));
    EXPECT_EQ(grabbed(*window).pixelColor(frameOf(87)), QColor(12, 34, 56));
    click(*window, kOk);
    EXPECT_EQ(profile->keyLights, filled(KeyLight{12, 34, 56}));
}

TEST_F(BkLightSettingsTest, MultiKeyHandsOverTheWorkingColoursAndAClearedSelection)
{
    // Stale flags left in the profile must be cleared before the multi-key window opens.
    profile->multiSelected.fill(1);  // left over from an earlier run
    auto window = open();
    prompts.colours.push_back(QColor(1, 2, 3));
    click(*window, centreOf(9));  // an edit not stored yet
    KeyLightTable handedOver{};
    std::array<unsigned char, 88> selection{};
    // Stands in for the multi-key window. It records what that window would see, then answers
    // Accepted with no key selected.
    prompts.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), window.get());
        handedOver = profile->multiSelectLights;
        selection = profile->multiSelected;
        return QDialog::Accepted;  // OK without any key selected
    });
    // Set before the click, so the colour would show on any key that ended up selected.
    profile->multiSelectColour = KeyLight{200, 0, 0};
    click(*window, kMultiKey);

    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Modal), 1);
    EXPECT_EQ(prompts.asked.back().dialogClass, QStringLiteral("CZelkDialogBkLightMultiSelect"));
    EXPECT_EQ(handedOver, window->workingLights());
    EXPECT_EQ(handedOver[9], (KeyLight{1, 2, 3}));
    // Every flag must be zero when the window opens.
    EXPECT_EQ(selection, (std::array<unsigned char, 88>{}));
    KeyLightTable expected = before;
    expected[9] = KeyLight{1, 2, 3};
    // Only key 9's unsaved edit differs from before. The {200, 0, 0} colour reached no key.
    EXPECT_EQ(window->workingLights(), expected);  // no key selected: nothing changes
}

TEST_F(BkLightSettingsTest, MultiKeyColoursOnlyTheKeysSelectedInTheMultiKeyWindow)
{
    struct Case {
        const char* how;
        bool setColour;
    };
    for (const Case& c : {Case{"Set Color", true}, Case{"close button", false}}) {
        profile->keyLights = before;
        auto window = open();
        prompts.colours.push_back(QColor(255, 0, 0));
        prompts.modalRuns.push_back([&](QDialog& multiKey) {
            // Posted into the multi-key window's own exec, so the clicks reach the window while it
            // is shown.
            QTimer::singleShot(0, &multiKey, [&multiKey, setColour = c.setColour] {
                for (int n : {1, 30, 70, 30}) click(multiKey, centreOf(n));  // 30 twice: unselected again
                click(multiKey, setColour ? QPoint(526, 70) : QPoint(1001, 27));
            });
            return multiKey.exec();
        });
        click(*window, kMultiKey);

        KeyLightTable expected = before;
        // Key 30 was clicked twice and is unselected again, so only keys 1 and 70 turn red, and
        // only through Set Color.
        if (c.setColour) expected[1] = expected[70] = KeyLight{255, 0, 0};
        EXPECT_EQ(window->workingLights(), expected) << c.how;
        EXPECT_EQ(grabbed(*window).pixelColor(frameOf(70)), KeyLightColour::toQColor(expected[70])) << c.how;
        // The profile stays unchanged: the result lands in the settings window's working copy
        // alone.
        EXPECT_EQ(profile->keyLights, before) << c.how;
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(BkLightSettingsTest, WriteStoresTheColoursAndSendsThemToTheKeyboard)
{
    auto window = open();
    prompts.colours.push_back(QColor(0, 0, 255));
    click(*window, centreOf(1));
    prompts.colours.push_back(QColor(255, 0, 0));
    click(*window, centreOf(87));
    // The progress window runs for real, so the worker writes to the simulated keyboard before
    // "OK!".
    prompts.modalRuns.push_back(ScriptedPrompts::execForReal);
    click(*window, kWrite);

    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ(prompts.asked.back().kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("OK!")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(profile->keyLights, window->workingLights());
    const auto stored = keyboard->storedState();
    for (int n = 1; n <= 87; ++n) {
        const KeyLight& l = profile->keyLights[static_cast<std::size_t>(n)];
        // The keyboard stores key n at (n-1)*3 as red, green and blue. Key 1 at 0 to 2 is blue,
        // giving 0 and 255. Key 87 at 258 is red.
        const std::size_t at = static_cast<std::size_t>(n - 1) * 3;
        ASSERT_EQ((KeyLight{stored.lights[at], stored.lights[at + 1], stored.lights[at + 2]}), l) << n;
    }
    EXPECT_EQ(stored.lights[0], 0);
    EXPECT_EQ(stored.lights[2], 255);
    EXPECT_EQ(stored.lights[258], 255);
}

TEST_F(BkLightSettingsTest, WriteWithTheProgressWindowClosedEarlyKeepsTheColoursWithoutOk)
{
    // The worker waits at the fixture's gate until TearDown releases it, so the progress window is
    // cancelled while the write is still running.
    holdWorkers();
    auto window = open();
    click(*window, kDefault);
    prompts.modalRuns.push_back([](QDialog& progress) {
        QTimer::singleShot(0, &progress, [&progress] { click(progress, QPoint(282, 218)); });  // its Cancel
        return progress.exec();
    });
    click(*window, kWrite);

    // No "OK!" appears, yet the window still ends Accepted and the profile already holds the
    // all-zero Default.
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(profile->keyLights, filled(KeyLight{}));
}

TEST_F(BkLightSettingsTest, APressBetweenKeysOrOnALabelsTextOutsideItsButtonDoesNothing)
{
    auto window = open();
    // The plate between Esc and F1, a key's frame, the title, "Default" left of its button.
    for (QPoint p : {QPoint(120, 120), QPoint(frameOf(43)), QPoint(526, 25), QPoint(139, 440)}) click(*window, p);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->workingLights(), before);
}

TEST_F(BkLightSettingsTest, RunsModallyThroughThePromptsAsTheMainWindowRunsIt)
{
    Settings window(*profile);
    // runModal runs the real exec, so the posted clicks on key 2 and then OK happen inside it.
    prompts.modalRuns.push_back(ScriptedPrompts::execForReal);
    prompts.colours.push_back(QColor(9, 8, 7));
    QTimer::singleShot(0, &window, [&window] {
        click(window, centreOf(2));
        click(window, kOk);
    });
    // No test expects 42, so a hang shows up as a failed expectation.
    QTimer::singleShot(5000, &window, [&window] { window.done(42); });  // keeps a broken build from hanging
    EXPECT_EQ(Prompts::current().runModal(window), QDialog::Accepted);
    EXPECT_EQ(profile->keyLights[2], (KeyLight{9, 8, 7}));
}

TEST_F(BkLightSettingsTest, CaptionsShowInBothLanguages)
{
    QImage shown[2];
    int i = 0;
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto window = open();
        shown[i] = grabbed(*window);
        shown[i].save(outputPath(QStringLiteral("backlight-%1.png").arg(QString::fromStdString(language))));
        for (const SkinButton& label : BkLightSettingsTable::records())
            if (label.isLabel) {
                // Each label needs more than 20 pixels brighter than the panel.
                EXPECT_GT(textPixels(shown[i], toQRect(label.rect)), 20) << language << " " << label.id;
            }
        ++i;
    }
    // This area contains the point the earlier test uses for Default's label, and it must differ
    // between the languages.
    EXPECT_NE(shown[0].copy(136, 428, 92, 26), shown[1].copy(136, 428, 92, 26));
}

TEST_F(BkLightSettingsTest, ButtonCaptionsAreCentredOnTheirButtonsInBothLanguages)
{
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto window = open();
        // An empty list means every button caption is centred in both languages.
        const QStringList wrong = glyphink::captionsOffTheirButtons(*window, window->buttonTable, language);
        EXPECT_TRUE(wrong.isEmpty()) << language << ": " << wrong.join(QStringLiteral("; ")).toStdString();
    }
}
