// The multi-key window with its real faces: selecting keys by clicks, Set Color, closing.
#include "backlight/CZelkDialogBkLightMultiSelect.h"

#include "backlight/KeyLightColour.h"
#include "tests/backlight/BacklightTestSupport.h"
#include "tests/support/GlyphInk.h"
#include "windowtables/BkLightMultiSelectTable.h"

#include <QApplication>

using namespace backlight_test;

namespace {

using MultiKey = CZelkDialogBkLightMultiSelect;

// Points in window coordinates: the close button, and Set Color on its button.
const QPoint kClose(1001, 27);
const QPoint kSetColour(526, 70);

// Before each test the handed-over colours are made distinct: entry i gets {2i, 90, 255-i}, so
// entry 44 is {88, 90, 211}.
class BkLightMultiSelectTest : public BacklightWindowTest {
protected:
    void SetUp() override
    {
        BacklightWindowTest::SetUp();
        // What the settings window hands over.
        for (std::size_t i = 0; i < profile->multiSelectLights.size(); ++i)
            profile->multiSelectLights[i] = KeyLight{static_cast<int>(i) * 2, 90, 255 - static_cast<int>(i)};
    }

    std::unique_ptr<MultiKey> open() { return BacklightWindowTest::open<MultiKey>(); }

    // Returns, in ascending order, the key indices whose multiSelected flag is nonzero.
    std::vector<int> selectedKeys() const
    {
        std::vector<int> keys;
        for (std::size_t i = 0; i < profile->multiSelected.size(); ++i)
            if (profile->multiSelected[i] != 0) keys.push_back(static_cast<int>(i));
        return keys;
    }
};

}  // namespace

TEST_F(BkLightMultiSelectTest, OpensOnItsFaceWithItsRecordsNothingSelectedAndTheHandedOverColours)
{
    auto window = open();
    // Faces 142 and 143 have the same size, so the window's size does not change between them.
    EXPECT_EQ(window->size(), face(142).size());
    EXPECT_EQ(face(143).size(), face(142).size());
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));

    // The table holds 91 records: two buttons, two labels, then key n at index 3+n with id 99+n.
    // For example, key 1 sits at index 4 with id 100. Each key uses the rect from BacklightKeys
    // and starts unchecked.
    ASSERT_EQ(window->buttonTable.size(), 91u);
    EXPECT_EQ(window->buttonTable[0].id, 88);
    EXPECT_EQ(window->buttonTable[1].id, 97);
    EXPECT_TRUE(window->buttonTable[2].isLabel);
    EXPECT_TRUE(window->buttonTable[3].isLabel);
    for (int n = 1; n <= 87; ++n) {
        const SkinButton& b = window->buttonTable[static_cast<std::size_t>(3 + n)];
        EXPECT_EQ(b.id, 99 + n);
        EXPECT_EQ(b.keyIndex, n);
        EXPECT_EQ(b.rect, key(n).rect);
        EXPECT_FALSE(b.checked);
    }
    const QImage shown = grabbed(*window);
    // Key 44 must be framed in {88, 90, 211}, the colour SetUp handed over for it.
    for (int n : {1, 44, 87})
        EXPECT_EQ(shown.pixelColor(frameOf(n)),
                  KeyLightColour::toQColor(profile->multiSelectLights[static_cast<std::size_t>(n)]))
            << n;
}

TEST_F(BkLightMultiSelectTest, AClickSelectsAKeyInItsCheckedLookAndASecondClickUnselectsIt)
{
    auto window = open();
    const QPoint inside = centreOf(20) + QPoint(0, 8);  // on the keycap, below its legend
    // Without this difference the checked-look check below would pass even when nothing changed.
    ASSERT_NE(face(143).pixel(inside), face(142).pixel(inside));

    click(*window, centreOf(20));
    click(*window, centreOf(70));
    EXPECT_EQ(selectedKeys(), (std::vector<int>{20, 70}));
    EXPECT_TRUE(window->buttonTable[3 + 20].checked);
    QImage shown = grabbed(*window);
    EXPECT_EQ(shown.pixel(inside), face(143).pixel(inside));
    // A neighbour that was not clicked keeps face 142.
    EXPECT_EQ(shown.pixel(centreOf(21)), face(142).pixel(centreOf(21)));
    shown.save(outputPath(QStringLiteral("multikey-selected.png")));

    click(*window, centreOf(20));
    EXPECT_EQ(selectedKeys(), (std::vector<int>{70}));
    EXPECT_FALSE(window->buttonTable[3 + 20].checked);
    EXPECT_EQ(grabbed(*window).pixel(inside), face(142).pixel(inside));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompts.asked.empty());
}

// The key table and the window agree: a click at the centre of any key selects that key alone,
// a second click unselects it.
TEST_F(BkLightMultiSelectTest, AClickAtTheCentreOfEveryKeySelectsThatKey)
{
    auto window = open();
    // Selecting exactly one key per centre click also shows that no key's rect covers another
    // key's centre.
    for (const BacklightKey& key : BacklightKeys::all()) {
        click(*window, toQRect(key.rect).center());
        EXPECT_EQ(selectedKeys(), std::vector<int>{key.keyIndex});
        click(*window, toQRect(key.rect).center());
        EXPECT_TRUE(selectedKeys().empty()) << key.keyIndex;
    }
}

TEST_F(BkLightMultiSelectTest, APureRedKeyShowsAVisibleRedFrame)
{
    profile->multiSelectLights[5] = KeyLight{255, 0, 0};
    auto window = open();
    const QImage shown = grabbed(*window);
    // The frame comes out with green raised by one. The mask check shows the frame is not cut out
    // along with the colour key.
    EXPECT_EQ(shown.pixelColor(frameOf(5)), QColor(255, 1, 0));  // pure red is this window's colour key
    EXPECT_TRUE(window->mask().contains(frameOf(5)));
    EXPECT_TRUE(window->mask().contains(centreOf(5)));
}

TEST_F(BkLightMultiSelectTest, SetColorChoosesFromBlackAndEndsWithOkKeepingTheSelection)
{
    auto window = open();
    click(*window, centreOf(3));
    prompts.colours.push_back(QColor(10, 250, 30));
    click(*window, kSetColour);
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Colour), 1);
    // The chooser starts from black, not from any key's colour.
    EXPECT_EQ(prompts.asked[0].initialColour, QColor(0, 0, 0));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(profile->multiSelectColour, (KeyLight{10, 250, 30}));
    // The selection stays in the profile for the settings window to use.
    EXPECT_EQ(selectedKeys(), std::vector<int>{3});
}

TEST_F(BkLightMultiSelectTest, SetColorWithNoKeySelectedStillEndsWithOk)
{
    auto window = open();
    prompts.colours.push_back(QColor(1, 1, 1));
    click(*window, QPoint(595, 50));  // the right end of the button, beyond its label
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(profile->multiSelectColour, (KeyLight{1, 1, 1}));
    EXPECT_TRUE(selectedKeys().empty());
}

TEST_F(BkLightMultiSelectTest, ACancelledChooserKeepsTheWindowOpenAndTheCloseButtonEndsWithCancel)
{
    profile->multiSelectColour = KeyLight{7, 7, 7};
    auto window = open();
    click(*window, centreOf(11));
    // An empty answer is a cancelled chooser: the window stays open and multiSelectColour keeps
    // {7, 7, 7}.
    prompts.colours.push_back(std::nullopt);
    click(*window, kSetColour);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(selectedKeys(), std::vector<int>{11});
    EXPECT_EQ(profile->multiSelectColour, (KeyLight{7, 7, 7}));

    click(*window, kClose);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(profile->multiSelectColour, (KeyLight{7, 7, 7}));
}

TEST_F(BkLightMultiSelectTest, EnterAndEscapeEndTheWindowWithoutTheChooser)
{
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        auto window = open();
        click(*window, centreOf(40));
        QTest::keyClick(window.get(), key);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), result);
    }
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(BkLightMultiSelectTest, ThePartOfTheSetColorLabelLeftOfItsButtonDragsInsteadOfClicking)
{
    auto window = open();
    // Clicks at x 440 to 449 are on the label and open nothing. x 450 is the first point that
    // opens the chooser.
    for (int x : {440, 445, 449}) click(*window, QPoint(x, 65));
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(window->isVisible());

    click(*window, QPoint(450, 65));
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Colour), 1);
}

TEST_F(BkLightMultiSelectTest, CaptionsShowInBothLanguages)
{
    // Key 1 is pure red and five keys are selected, so the saved shots show the adjusted red and
    // the checked look.
    profile->multiSelectLights[1] = KeyLight{255, 0, 0};
    QImage shown[2];
    int i = 0;
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto window = open();
        for (int n : {1, 2, 3, 56, 70}) click(*window, centreOf(n));
        shown[i] = grabbed(*window);
        shown[i].save(outputPath(QStringLiteral("multikey-%1.png").arg(QString::fromStdString(language))));
        for (const SkinButton& label : BkLightMultiSelectTable::records())
            if (label.isLabel) {
                // A label counts as showing text when more than 15 of its pixels are brighter than
                // the panel.
                EXPECT_GT(textPixels(shown[i], toQRect(label.rect)), 15) << language << " " << label.id;
            }
        ++i;
    }
    // The Set Color area must differ between the two languages, so the caption really changes.
    EXPECT_NE(shown[0].copy(440, 50, 152, 30), shown[1].copy(440, 50, 152, 30));
}

TEST_F(BkLightMultiSelectTest, TheSetColorCaptionIsCentredOnItsButtonInBothLanguages)
{
    for (const std::string language : {LanguageCode::English, LanguageCode::Chinese}) {
        profile->language = language;
        auto window = open();
        // The list names every caption that is off its button. It is joined into the failure
        // message.
        const QStringList wrong = glyphink::captionsOffTheirButtons(*window, window->buttonTable, language);
        EXPECT_TRUE(wrong.isEmpty()) << language << ": " << wrong.join(QStringLiteral("; ")).toStdString();
    }
}
