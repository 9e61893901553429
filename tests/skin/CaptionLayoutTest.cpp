// Where captions go and how large they are drawn: on their buttons, clear of child controls,
// in a font that fits the row with every glyph whole.
#include "skin/CaptionLayout.h"

#include "platform/AppResources.h"
#include "skin/FontFit.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The tests treat the index as the font's nominal pixel size: a font fitted to its row never grows
// beyond it.
const QFont& shared(int index) { return AppResources::instance().font(index); }

// The pixels the placed caption actually inks: each line's tight bounding rectangle moved to its
// origin, joined into one rectangle.
QRect inkOf(const CaptionLayout::Placed& placed)
{
    const QFontMetrics metrics(placed.font);
    QRect ink;
    for (std::size_t i = 0; i < placed.origins.size(); ++i)
        ink |= metrics.tightBoundingRect(placed.lines[static_cast<qsizetype>(i)]).translated(placed.origins[i]);
    return ink;
}

}  // namespace

TEST(CaptionLayout, ALabelOfAButtonIsCentredOnTheButtonNotOnItsOwnRectangle)
{
    // The main window's "Clear": the label starts 30 pixels into its button.
    const SkinButton button = SkinButton::button(92, {265, 95, 395, 130});
    // The label spans x 295..394 but is placed on button 92, whose centre is (265 + 395) / 2 = 330
    // across and (95 + 130) / 2 = 112 down.
    const SkinButton label = SkinButton::labelOn(92, 72, {295, 101, 395, 130}, u"清空配置", u"Clear");
    for (const QString& text : {QStringLiteral("Clear"), QStringLiteral("清空配置")}) {
        const CaptionLayout::Placed placed = CaptionLayout::place(label, &button, text, 1, shared(13), {});
        const QRect ink = inkOf(placed);
        EXPECT_NEAR(ink.center().x(), 330, 2) << text.toStdString();
        EXPECT_NEAR(ink.center().y(), 112, 3) << text.toStdString();
    }
}

TEST(CaptionLayout, TextStaysOutOfAChildControlThatCoversPartOfItsRectangle)
{
    // The firmware window's file label runs under the file text control.
    const SkinButton label = SkinButton::label(187, {42, 116, 119, 135}, u"载入文件：", u"File");
    // The control covers x 112..254, which overlaps the label's last pixels 112..118, so the
    // caption must end before x 112.
    const QRect control(112, 116, 143, 19);
    const CaptionLayout::Placed placed =
        CaptionLayout::place(label, nullptr, QStringLiteral("载入文件："), 1, shared(13), {control});
    EXPECT_LT(placed.box.right(), control.left());
    EXPECT_LT(inkOf(placed).right(), control.left());
    EXPECT_EQ(placed.lines.join(QString()), QStringLiteral("载入文件：")) << "shown whole, not elided";

    const CaptionLayout::Placed covered =
        CaptionLayout::place(label, nullptr, QStringLiteral("File"), 1, shared(13), {QRect(42, 116, 77, 19)});
    EXPECT_TRUE(covered.box.isEmpty()) << "a control over the whole caption leaves no room";
}

TEST(CaptionLayout, APictogramsBoxKeepsTheCaptionBesideIt)
{
    const SkinButton button = SkinButton::button(703, {340, 160, 420, 190});
    SkinButton label = SkinButton::labelOn(703, 753, {340, 166, 420, 190}, u"电源", u"Power");
    // The caption box starts at x 364, so the caption keeps clear of x 340..363 on the button.
    label.captionBox = {364, 160, 420, 190};
    const CaptionLayout::Placed placed =
        CaptionLayout::place(label, &button, QStringLiteral("Power"), 1, shared(13), {});
    EXPECT_GE(inkOf(placed).left(), 364);
}

// Rows of the described heights with their fonts: the ink of the tallest and deepest letters
// keeps a pixel from both edges, and the font is no larger than its number.
TEST(FontFit, TheFittedFontOfEveryDescribedRowFitsItWithItsInkClearOfTheEdges)
{
    struct Case {
        int font;
        int height;
        const char* text;
    };
    const Case cases[] = {
        {11, 13, "Q Down"},    {11, 13, "宏定义12"}, {11, 15, "Left CTRL"},  {13, 16, "Left Double Click"},
        {13, 16, "左键双击"},  {13, 18, "60000"},    {13, 19, "载入文件："}, {13, 24, "Uni/Combo"},
        {13, 29, "WriteKeys"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QFont font = FontFit::forHeight(shared(c.font), text, c.height);
        const FontFit::Extent extent = FontFit::extentOf(font, text);
        // A single line's ink leaves a clear pixel above and below: for a 13-pixel row it may be
        // at most 11 pixels tall.
        EXPECT_LE(FontFit::inkHeight(extent, 1), c.height - 2) << c.text;
        EXPECT_LE(FontFit::pixelSizeOf(font), c.font) << c.text;
        // The baseline of a centred line; the ink measured from it must then lie in rows 1 to
        // height - 2.
        const int baseline = FontFit::firstBaseline(extent, c.height, 1, FontFit::Placement::Centred);
        const QRect ink = QFontMetrics(font).tightBoundingRect(text).translated(0, baseline);
        EXPECT_GE(ink.top(), 1) << c.text;
        EXPECT_LE(ink.bottom(), c.height - 2) << c.text;
    }
}

TEST(FontFit, ABoxTallEnoughKeepsTheNominalSize)
{
    // A box far taller than the text leaves the nominal sizes 13 and 19 as they are.
    EXPECT_EQ(FontFit::pixelSizeOf(FontFit::forHeight(shared(13), QStringLiteral("Key Settings"), 40)), 13);
    EXPECT_EQ(FontFit::pixelSizeOf(FontFit::forHeight(shared(19), QStringLiteral("按键设置面板"), 60)), 19);
}

TEST(FontFit, TooWideTextShrinksALittleAndThenIsElided)
{
    const QString text = QStringLiteral("Left Double Click");
    const QFont nominal = shared(13);
    // The caption's width at the nominal font, which the box widths below are cut from.
    const int natural = QFontMetrics(nominal).horizontalAdvance(text);

    // Four pixels too narrow: a smaller font is enough, and the text stays whole.
    const FontFit::Fit slightly = FontFit::inBox(nominal, text, QSize(natural - 4, 30), FontFit::Placement::Centred);
    EXPECT_LT(FontFit::pixelSizeOf(slightly.font), 13);
    EXPECT_EQ(slightly.text, text) << "shrunk, not cut";

    // Half the width: the font shrinks only by kWidthShrink, then the text is cut and ends in the
    // ellipsis character U+2026, staying within the box.
    const FontFit::Fit far = FontFit::inBox(nominal, text, QSize(natural / 2, 30), FontFit::Placement::Centred);
    EXPECT_EQ(FontFit::pixelSizeOf(far.font), 13 - FontFit::kWidthShrink);
    EXPECT_TRUE(far.text.endsWith(QChar(0x2026))) << far.text.toStdString();
    EXPECT_LE(QFontMetrics(far.font).horizontalAdvance(far.text), natural / 2);
}

TEST(FontFit, SeveralLinesShareTheBoxAndTheTopPlacementStartsAtTheTop)
{
    const QString hint = QStringLiteral(
        "Tip:Right of mouse click to insert mouse actions in\nrecord list. Select delay "
        "parameter and double click\nleft of mouse to edit in record list.");
    // The hint has three lines broken by the newline characters, and with the top placement the
    // first line starts at the top of the box.
    const FontFit::Fit fit = FontFit::inBox(shared(13), hint, QSize(309, 54), FontFit::Placement::Top);
    EXPECT_TRUE(fit.fits);
    const FontFit::Extent extent = FontFit::extentOf(fit.font, hint);
    // All three lines together leave a clear pixel at the top and at the bottom of the 54-pixel
    // box.
    EXPECT_LE(FontFit::inkHeight(extent, 3), 54 - 2);
    EXPECT_EQ(fit.firstBaseline - extent.inkAbove, 1) << "the first line's ink starts a pixel below the top";
}

TEST(CaptionLayout, TheTextFormatPlacesALabelsLine)
{
    enum class Across { Left, Centre, Right };
    struct Case {
        std::uint32_t format;
        Across across;
        bool middle;  // else at the top
    };
    // 0x4 on its own does not centre vertically, but 0x24 does.
    const Case cases[] = {
        {0x0, Across::Left, false},  {0x1, Across::Centre, false},
        {0x2, Across::Right, false}, {0x4, Across::Left, false},  // vertical centring needs a single line
        {0x24, Across::Left, true},
    };
    const SkinButton label = SkinButton::label(16, {20, 100, 280, 160}, u"左", u"Hi");
    for (const Case& c : cases) {
        const QRect ink = inkOf(CaptionLayout::place(label, nullptr, QStringLiteral("Hi"), c.format, shared(13), {}));
        const int x = c.across == Across::Left     ? ink.left()
                      : c.across == Across::Centre ? ink.center().x()
                                                   : ink.right();
        // Expected ink positions for the label x 20..279: left at 21, centre at 150, right at 278.
        const int expectedX = c.across == Across::Left ? 21 : c.across == Across::Centre ? 150 : 278;
        EXPECT_NEAR(x, expectedX, 3) << c.format;
        if (c.middle) {
            // Vertical middle of the label y 100..159 is 130; a top-placed line's ink starts above
            // y 110.
            EXPECT_NEAR(ink.center().y(), 130, 3) << c.format;
        } else {
            EXPECT_LT(ink.top(), 110) << c.format;
        }
    }
}
