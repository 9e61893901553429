// Buttons that cannot act look it and promise nothing: Record with no entry to record into,
// New, Delete and Record of combinations in "Uniques" mode, the capture in "Combo" mode,
// Delete with nothing to delete. They show the page's disabled face, grey captions, no hover
// glow, and a click on one does nothing but close what is open. Edits that cannot be used look
// disabled too.
#include "tests/keymap/KeyMapWindowFixture.h"
#include "tests/support/GlyphInk.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"

using namespace keymaptest;

namespace {

const QColor kGreyCaption(104, 104, 110);

class DisabledButtonsTest : public KeyMapWindowTest {
protected:
    // Whether the button shows the page's disabled face, the parts the caption leaves alone: its
    // top and bottom rows and left and right columns.
    static bool showsDisabledFace(const QImage& shown, KeyMapPageId page, const SkinRect& r)
    {
        const int disabled = KeyMapPages::of(page).disabledImage;
        return shows(shown, disabled, {r.left, r.top, r.right, r.top + 3}) &&
               shows(shown, disabled, {r.left, r.bottom - 3, r.right, r.bottom}) &&
               shows(shown, disabled, {r.left, r.top, r.left + 4, r.bottom}) &&
               shows(shown, disabled, {r.right - 4, r.top, r.right, r.bottom});
    }

    // The brightest caption pixel in a rectangle.
    static QColor brightestIn(const QImage& shown, const SkinRect& r)
    {
        QColor best(0, 0, 0);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (qGray(shown.pixel(x, y)) > qGray(best.rgb())) best = shown.pixelColor(x, y);
        return best;
    }
};

}  // namespace

TEST_F(DisabledButtonsTest, WhichButtonsAreDisabledFollowsWhatTheyCouldDo)
{
    struct Case {
        const char* situation;
        int page;
        bool comboMode;
        bool emptyLists;
        std::vector<int> disabled;
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {"Uniques", 1, false, false, {105, 106, 107}, {104}},
        {"Combo", 1, true, false, {104}, {105, 106, 107}},
        {"Combo, no combinations", 1, true, true, {104, 106, 107}, {105}},
        {"macros", 2, false, false, {}, {205, 206, 207}},
        {"no macros", 2, false, true, {206, 207}, {205}},
        {"no emulations", 3, false, true, {306, 302}, {305}},
    };
    for (const Case& c : cases) {
        if (!c.emptyLists) {
            profile->predefinedCombo = collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}}, 6);
            profile->predefinedMacro = collectionOf({{u"Burst", listOf({u"A Down", u"<5 ms>", u"A UP"})}});
        } else {
            profile->predefinedCombo = ActionList();
            profile->predefinedMacro = ActionList();
            profile->predefinedEmulation = ActionList();
        }
        auto window = open();
        click(window.get(), tab(c.page));
        if (c.comboMode) click(window.get(), kCombo);
        grabbed(window.get());
        for (int id : c.disabled) EXPECT_TRUE(recordOf(*window, id).disabled) << c.situation << ": " << id;
        for (int id : c.enabled) EXPECT_FALSE(recordOf(*window, id).disabled) << c.situation << ": " << id;
    }
}

TEST_F(DisabledButtonsTest, RecordWithAnEmptyListIsDimmedUnlitAndDoesNothing)
{
    for (const std::string language : {"en-US", "zh-CN"}) {
        profile->language = language;
        auto window = open();
        click(window.get(), tab(2));
        const SkinRect record = recordOf(*window, KeyMapId::RecordMacro).rect;
        QTest::mouseMove(window.get(), QPoint(460, 231));  // over Record: no glow
        const QImage shown = grabbed(window.get());
        shown.save(QDir(outputFolder())
                       .filePath(QStringLiteral("disabled-record-%1.png").arg(QString::fromStdString(language))));
        EXPECT_TRUE(showsDisabledFace(shown, Page::Macro, record)) << language;
        EXPECT_FALSE(shows(shown, KeyMapPages::of(Page::Macro).hoverImage,
                           {record.left, record.top, record.right, record.top + 3}));
        EXPECT_EQ(brightestIn(shown, record), kGreyCaption) << language << ": the caption is grey";
        EXPECT_TRUE(showsDisabledFace(shown, Page::Macro, recordOf(*window, KeyMapId::DeleteMacro).rect)) << language;

        click(window.get(), QPoint(460, 231));
        EXPECT_FALSE(window->isRecordingMacro());
        EXPECT_EQ(hooked(), 0u);

        // With an entry to record into, the same button is an ordinary one again.
        click(window.get(), kNewOnLeftList);
        QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
        QTest::mouseMove(window.get(), QPoint(300, 360));
        QTest::mouseMove(window.get(), QPoint(460, 231));
        const QImage enabled = grabbed(window.get());
        EXPECT_FALSE(recordOf(*window, KeyMapId::RecordMacro).disabled);
        EXPECT_TRUE(shows(enabled, KeyMapPages::of(Page::Macro).hoverImage,
                          {record.left, record.top, record.right, record.top + 3}))
            << "lit under the pointer";
        EXPECT_GT(qGray(brightestIn(enabled, record).rgb()), 180);
        click(window.get(), QPoint(460, 231));
        EXPECT_TRUE(window->isRecordingMacro());
        click(window.get(), QPoint(460, 231));
    }
}

TEST_F(DisabledButtonsTest, AClickOnADisabledButtonStillKeepsAnOpenRename)
{
    profile->predefinedCombo = collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}}, 6);
    auto window = open();  // "Uniques": New, Delete and Record of combinations cannot act
    click(window.get(), comboRow(0));
    ASSERT_TRUE(window->isRenameOpen());
    QTest::keyClicks(inPlaceEdit(window.get()), QStringLiteral("Kopie"));
    click(window.get(), kNewCombo);
    EXPECT_FALSE(window->isRenameOpen());
    EXPECT_EQ(window->working().comboCollection.lines, (std::vector<std::u16string>{u"Kopie"}))
        << "kept, and nothing added";
}

TEST_F(DisabledButtonsTest, DisabledEditsShowGreyTextOnAFlatPanel)
{
    profile->predefinedMacro = collectionOf({{u"Burst", listOf({u"A Down", u"<5 ms>", u"A UP"})}});
    auto window = open();
    click(window.get(), tab(2));
    click(window.get(), kPlayWhileHeld);  // the play count no longer counts
    QLineEdit* times = control<QLineEdit>(window.get(), 1001);
    QLineEdit* delay = control<QLineEdit>(window.get(), 1002);
    ASSERT_FALSE(times->isEnabled());
    ASSERT_FALSE(delay->isEnabled());  // recorded delays
    for (QLineEdit* edit : {times, delay}) {
        const QImage shown = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.pixelColor(1, 1), QColor(32, 32, 35)) << edit->objectName().toStdString();
        const QColor text = brightestIn(shown, {0, 0, shown.width(), shown.height()});
        EXPECT_EQ(text, kGreyCaption) << edit->objectName().toStdString() << ": grey, not orange";
    }
    click(window.get(), kTimesPlay);
    const QImage shown = times->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(20, 20, 20));
    EXPECT_GT(brightestIn(shown, {0, 0, shown.width(), shown.height()}).red(), 200) << "orange again";
}

TEST_F(DisabledButtonsTest, EmptyListRowsAreNeitherLitNorShownSelected)
{
    profile->predefinedMacro = collectionOf({{u"Burst", listOf({u"A Down", u"<5 ms>", u"A UP"})}});
    auto window = open();
    click(window.get(), tab(2));
    const KeyMapPage& page = KeyMapPages::of(Page::Macro);
    QTest::mouseMove(window.get(), actionRow(5));  // no line there
    QImage shown = grabbed(window.get());
    EXPECT_TRUE(shows(shown, page.backgroundImage, recordOf(*window, 246).rect)) << "an empty row is not lit";
    QTest::mouseMove(window.get(), actionRow(1));  // a line
    shown = grabbed(window.get());
    EXPECT_TRUE(shows(shown, page.hoverImage, {213, 128, 355, 130})) << "a row with a line is";

    // A macro without actions: its first row is empty and not shown selected either.
    click(window.get(), kNewOnLeftList);
    QTest::keyClick(inPlaceEdit(window.get()), Qt::Key_Return);
    QTest::mouseMove(window.get(), QPoint(300, 360));
    shown = grabbed(window.get());
    EXPECT_FALSE(recordOf(*window, 241).checked);
    EXPECT_TRUE(shows(shown, page.backgroundImage, recordOf(*window, 241).rect));
}
