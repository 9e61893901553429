// Every text of the key mapping window shows each glyph whole, in both languages: list rows,
// captions on buttons, labels, the number edits, the rename box and the combination. Checked on
// the grabbed window: the ink of a text (what differs from the face without it) keeps off the
// top and bottom edges of its row or button, where a cut glyph would end; "Q Down" keeps the
// tail of its Q.
#include "tests/keymap/KeyMapWindowFixture.h"
#include "tests/support/GlyphInk.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"

#include <QTextBlock>
#include <QTextLayout>

using namespace keymaptest;
using namespace glyphink;

namespace {

// A record of the window and the rectangle its text belongs to: its own (a list row, a label)
// or, for a button's caption, the button's inside its rim.
struct TextCase {
    int page;
    int id;
    int occurrence = 0;  // two records share id 36: the title and the "Power" tab's caption
};

// clang-format off
const TextCase kCases[] = {
    // every page: tabs, title, bar buttons
    {1, 30}, {1, 31}, {1, 32}, {1, 33}, {1, 34}, {1, 35}, {1, 36, 1}, {1, 36}, {1, 37}, {1, 38}, {1, 39},
    // page 1: combination rows, the switch, captions on buttons, list titles
    {1, 121}, {1, 122}, {1, 151}, {1, 152}, {1, 153}, {1, 154}, {1, 156}, {1, 157}, {1, 159}, {1, 161}, {1, 162},
    // page 2: macro rows, action rows ("Q Down", a five-digit delay), radio labels, buttons
    {2, 221}, {2, 222}, {2, 223}, {2, 241}, {2, 242}, {2, 243}, {2, 244}, {2, 245},
    {2, 261}, {2, 262}, {2, 265}, {2, 266}, {2, 267}, {2, 270}, {2, 272}, {2, 273}, {2, 274}, {2, 275},
    // page 3
    {3, 321}, {3, 322}, {3, 341}, {3, 342}, {3, 351}, {3, 352}, {3, 355}, {3, 356}, {3, 357},
    // page 4 and 6: group titles
    {4, 451}, {4, 452}, {6, 651}, {6, 652},
    // page 5: the mouse actions' captions
    {5, 552}, {5, 553}, {5, 554}, {5, 555}, {5, 556}, {5, 557}, {5, 558}, {5, 559}, {5, 560}, {5, 561},
    // page 7: the power captions beside their pictograms
    {7, 751}, {7, 752}, {7, 753},
};
// clang-format on

// The pixel along a button's edge where its face draws the rim: a caption keeps inside it.
constexpr int kRim = 1;

class GlyphsWholeTest : public KeyMapWindowTest {
protected:
    void SetUp() override
    {
        KeyMapWindowTest::SetUp();
        profile->predefinedCombo =
            collectionOf({{u"Copy", listOf({u"Left CTRL", u"C"}, 6)}, {u"组合键12", listOf({u"Q"}, 6)}}, 6);
        const ActionList actions = listOf({u"Q Down", u"<65535 ms>", u"Q UP", u"Mouse Wheel Dn", u"(Enter) UP"});
        profile->predefinedMacro = collectionOf({{u"Burst", actions}, {u"宏定义12", actions}, {u"gjpqy", actions}});
        profile->predefinedEmulation = collectionOf({{u"Quick", listOf({u"Q", u"J"})}, {u"模拟击键3", listOf({u"G"})}});
    }

    const SkinButton* record(const CZelkDialogKeyMapSettings& window, const TextCase& c) const
    {
        int seen = 0;
        for (const SkinButton& b : window.buttonTable)
            if (b.id == c.id && seen++ == c.occurrence) return &b;
        return nullptr;
    }

    // The rectangle the text must keep inside: its button's inside, else its own.
    QRect rowOf(const CZelkDialogKeyMapSettings& window, const SkinButton& b) const
    {
        if (!b.captionBox.empty()) return toQRect(b.captionBox).adjusted(kRim, kRim, -kRim, -kRim);
        if (b.captionOn > 0) return toQRect(recordOf(window, b.captionOn).rect).adjusted(kRim, kRim, -kRim, -kRim);
        return toQRect(b.rect);
    }

    // The window as it shows now without the captions of some records (all when none are
    // named): what is left when their text goes.
    static QImage withoutCaptions(CZelkDialogKeyMapSettings& window, const SkinButton* only = nullptr)
    {
        std::vector<bool> visible;
        for (SkinButton& b : window.buttonTable) {
            visible.push_back(b.captionVisible);
            if (only == nullptr || &b == only) b.captionVisible = false;
        }
        const QImage bare = grabbed(&window);
        for (std::size_t i = 0; i < visible.size(); ++i) window.buttonTable[i].captionVisible = visible[i];
        return bare;
    }

    static int caretLeft(QLineEdit* edit) { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(); }

    // An edit's ink: the edit grabbed, against its plain dark background, left of its caret.
    static QRect editInk(QLineEdit* edit)
    {
        edit->deselect();
        edit->end(false);
        const QImage shown = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage plain(shown.size(), QImage::Format_RGB32);
        plain.fill(edit->palette().color(QPalette::Base));
        return inkBox(shown, plain, QRect(0, 0, caretLeft(edit), shown.height()));
    }
};

}  // namespace

TEST_F(GlyphsWholeTest, EveryCaptionAndRowShowsItsGlyphsWholeInBothLanguages)
{
    for (const std::string language : {"en-US", "zh-CN"}) {
        profile->language = language;
        auto window = open();
        int page = 0;
        QImage shown;
        for (const TextCase& c : kCases) {
            if (c.page != page) {
                page = c.page;
                click(window.get(), tab(page));
                QTest::mouseMove(window.get(), QPoint(300, 360));  // off every button: no hover looks
                shown = grabbed(window.get());
            }
            const SkinButton* b = record(*window, c);
            ASSERT_NE(b, nullptr) << c.id;
            ASSERT_FALSE(window->captionOf(*b).isEmpty()) << language << " " << c.id << " has no text to check";
            const QRect row = rowOf(*window, *b);
            // A glyph that spills over its row shows in the pixel rows just outside it as well.
            const QRect ink = inkBox(shown, withoutCaptions(*window, b), row.adjusted(0, -1, 0, 1));
            EXPECT_TRUE(clearOfEdges(ink, row))
                << language << " page " << c.page << " record " << c.id << " \"" << window->captionOf(*b).toStdString()
                << "\": ink " << describe(ink).toStdString() << " in row " << describe(row).toStdString();
        }
    }
}

TEST_F(GlyphsWholeTest, ThePowerCaptionsKeepClearOfTheirPictograms)
{
    auto window = open();
    click(window.get(), tab(7));
    QTest::mouseMove(window.get(), QPoint(300, 360));
    const QImage shown = grabbed(window.get());
    const QImage bare = withoutCaptions(*window);
    for (int id : {751, 752, 753}) {
        const SkinButton& label = recordOf(*window, id);
        const QRect button = toQRect(recordOf(*window, label.captionOn).rect);
        const QRect ink = inkBox(shown, bare, button.adjusted(kRim, kRim, -kRim, -kRim));
        const int pictogramEnd = button.left() + KeyMapArt::kPowerSymbolLeft + KeyMapArt::kPowerSymbolSize;
        EXPECT_GE(ink.left(), pictogramEnd + 2) << id;
    }
}

TEST_F(GlyphsWholeTest, TheComboLabelAndTheListTitleBelowItDoNotTouch)
{
    for (const std::string language : {"en-US", "zh-CN"}) {
        profile->language = language;
        auto window = open();
        QTest::mouseMove(window.get(), QPoint(300, 360));
        const QImage shown = grabbed(window.get());
        const QRect combo =
            inkBox(shown, withoutCaptions(*window, &recordOf(*window, KeyMapId::ComboLabel)), QRect(214, 95, 141, 40));
        const QRect title = inkBox(shown, withoutCaptions(*window, &recordOf(*window, 161)), QRect(214, 95, 141, 40));
        ASSERT_FALSE(combo.isNull() || title.isNull()) << language;
        // Between the two stays at least one pixel row with no ink of either.
        EXPECT_LT(combo.bottom() + 1, title.top())
            << language << " " << describe(combo).toStdString() << " / " << describe(title).toStdString();
    }
}

// The number edits hold five digits, the rename box a Chinese name, each in its low box.
TEST_F(GlyphsWholeTest, TheDelayBoxAndTheRenameBoxShowTheirTextWhole)
{
    for (const std::string language : {"en-US", "zh-CN"}) {
        profile->language = language;
        auto window = open();
        click(window.get(), tab(2));
        click(window.get(), kAutoDelay);
        QLineEdit* delay = control<QLineEdit>(window.get(), 1002);
        delay->setText(QStringLiteral("60000"));
        QRect ink = editInk(delay);
        EXPECT_TRUE(clearOfEdges(ink, delay->rect().adjusted(1, 0, -1, 0)))
            << language << " delay " << describe(ink).toStdString();
        EXPECT_GT(caretLeft(delay), ink.right()) << "all five digits before the caret";

        click(window.get(), macroRow(1));  // selects "宏定义12"
        click(window.get(), macroRow(1));  // and opens it for renaming
        QLineEdit* rename = inPlaceEdit(window.get());
        ASSERT_TRUE(rename->isVisible());
        ASSERT_EQ(rename->text(), QStringLiteral("宏定义12"));
        ink = editInk(rename);
        EXPECT_TRUE(clearOfEdges(ink, rename->rect())) << language << " rename " << describe(ink).toStdString();
        grabbed(window.get())
            .save(QDir(outputFolder())
                      .filePath(QStringLiteral("rename-chinese-%1.png").arg(QString::fromStdString(language))));
    }
}

TEST_F(GlyphsWholeTest, ACombinationBreaksOnlyBetweenKeysAndShowsWhole)
{
    key().kind = Kind::Combo;
    key().actions = listOf({u"Right SHIFT", u"Left CTRL", u"Right ALT", u"Left WIN", u"Caps Lock", u"PrtScreen"}, 6);
    auto window = open();
    auto* text = control<QPlainTextEdit>(window.get(), 1005);
    ASSERT_EQ(shownText(text),
              QStringLiteral("Right SHIFT + Left CTRL + Right ALT + Left WIN + Caps Lock + PrtScreen"));

    const QTextBlock block = text->document()->firstBlock();
    const QString all = block.text();
    QTextLayout* layout = block.layout();
    ASSERT_GT(layout->lineCount(), 1) << "the six keys take several lines";
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        EXPECT_EQ(all.mid(start - 2, 2), QStringLiteral("+ "))
            << "line " << i << " starts inside a key name: " << all.mid(start).toStdString();
    }

    QWidget* viewport = text->viewport();
    const QImage shown = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage plain(shown.size(), QImage::Format_RGB32);
    plain.fill(text->palette().color(QPalette::Base));
    const QRect ink = inkBox(shown, plain, plain.rect());
    EXPECT_TRUE(clearOfEdges(ink, plain.rect())) << "every line shows whole: " << describe(ink).toStdString();
    grabbed(window.get()).save(QDir(outputFolder()).filePath(QStringLiteral("combination-six-keys.png")));
}
