// The drawn scroll bar skin: its cell grid, its looks and the shapes the bar relies on.
#include "resources/skingen/ScrollBarSkin.h"
#include "windowtables/ScrollBarSkinLayout.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>

#include <vector>

namespace {

using namespace ScrollBarSkinLayout;

constexpr int s = 15;  // the program's cell size
const QColor accent(255, 111, 0);

// The skin is a grid of s-pixel cells: columns pick a piece and orientation, and rows pick a look,
// so a Look value is used directly as the row index.
QImage cellOf(const QImage& skin, int column, Look look) { return skin.copy(column * s, look * s, s, s); }

// A cell of a horizontal piece read as if it were vertical, so both can be checked alike.
QImage transposed(const QImage& cell)
{
    // Swapping width and height and writing each pixel (x, y) to (y, x) turns the bar's running
    // direction from x into y.
    QImage out(cell.height(), cell.width(), cell.format());
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) out.setPixel(y, x, cell.pixel(x, y));
    return out;
}

// column() takes orientation and piece, so each piece has its own column for vertical and
// horizontal bars. Horizontal cells are transposed so that every check below can treat the bar as
// running down the rows.
QImage verticalCell(const QImage& skin, bool vertical, Piece piece, Look look)
{
    const QImage cell = cellOf(skin, column(vertical, piece), look);
    return vertical ? cell : transposed(cell);
}

// Matches only an exactly equal colour, so blended pixels near the accent do not count.
bool contains(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

class ScrollBarSkinTest : public ::testing::Test {
protected:
    // The skin is drawn once for the whole suite and shared by every test through the static
    // pointer. A copy scaled eight times is saved for viewing by eye, and whether that save
    // succeeds is not checked.
    static void SetUpTestSuite()
    {
        skin = new QImage(drawScrollBarSkin(s));
        QDir().mkpath(QStringLiteral("shots"));
        skin->scaled(skin->size() * 8).save(QStringLiteral("shots/scrollbar-skin.png"));
    }
    static void TearDownTestSuite()
    {
        delete skin;
        skin = nullptr;
    }
    static QImage* skin;
};

QImage* ScrollBarSkinTest::skin = nullptr;

TEST_F(ScrollBarSkinTest, NineByThreeCellsWithTheSpareColumnEmpty)
{
    // Two cell sizes check that the grid scales with the size. At 15 the image is 135 by 45, and
    // the sampled pixel (127, 7) is the centre of the ninth column, which must stay transparent.
    for (const int size : {15, 20}) {
        const QImage image = drawScrollBarSkin(size);
        EXPECT_EQ(image.size(), QSize(9 * size, 3 * size));
        EXPECT_EQ(image.pixelColor(8 * size + size / 2, size / 2).alpha(), 0);
    }
    // The cells the bar draws from are fully opaque: nothing of the window shows through.
    for (int y = 0; y < 3 * s; ++y)
        for (int x = 0; x < 8 * s; ++x) ASSERT_EQ(skin->pixelColor(x, y).alpha(), 255) << x << "," << y;
}

// The track must be dark in every channel and have every row equal to row 0, so cells stacked
// along the bar join without a visible edge. Hover and pressed must draw it unchanged.
TEST_F(ScrollBarSkinTest, TrackIsDarkAndSeamlessAlongTheBar)
{
    for (const bool vertical : {true, false}) {
        const QImage track = verticalCell(*skin, vertical, Track, Normal);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const QColor c = track.pixelColor(x, y);
                ASSERT_LT(std::max({c.red(), c.green(), c.blue()}), 50) << x << "," << y;
                ASSERT_EQ(track.pixel(x, y), track.pixel(x, 0)) << "rows differ at " << y;
            }
        for (const Look look : {Hover, Pressed}) EXPECT_EQ(verticalCell(*skin, vertical, Track, look), track);
    }
}

TEST_F(ScrollBarSkinTest, ArrowsPointTheirWay)
{
    // Width of the bright triangle in each pixel row of a cell seen as vertical.
    const auto glyphWidths = [](const QImage& cell) {
        std::vector<int> widths;
        for (int y = 0; y < s; ++y) {
            int width = 0;
            // Pixels with lightness above 150 count as glyph. Rows without any such pixel are
            // skipped, so the first entry is the tip row.
            for (int x = 0; x < s; ++x) width += cell.pixelColor(x, y).lightness() > 150 ? 1 : 0;
            if (width > 0) widths.push_back(width);
        }
        return widths;
    };
    for (const bool vertical : {true, false}) {
        const std::vector<int> first = glyphWidths(verticalCell(*skin, vertical, FirstArrow, Normal));
        const std::vector<int> last = glyphWidths(verticalCell(*skin, vertical, LastArrow, Normal));
        ASSERT_GE(first.size(), 3u);
        EXPECT_EQ(first.front(), 1) << "first arrow's tip faces the bar's start";
        EXPECT_GT(first.back(), first.front());
        // The last arrow must be the first arrow mirrored end to end.
        EXPECT_EQ(last, std::vector<int>(first.rbegin(), first.rend()));
    }
}

TEST_F(ScrollBarSkinTest, HoverLightsTheRimAndPressedGlowsOrange)
{
    for (const bool vertical : {true, false}) {
        for (const Piece piece : {FirstArrow, LastArrow, Thumb}) {
            EXPECT_FALSE(contains(verticalCell(*skin, vertical, piece, Normal), accent));
            EXPECT_TRUE(contains(verticalCell(*skin, vertical, piece, Hover), accent));
        }
        // Pixel (5, 6) lies inside the thumb's body. Normal must be a dark grey, and pressed must
        // be orange, with red above green and green above blue.
        const QColor normal = verticalCell(*skin, vertical, Thumb, Normal).pixelColor(5, 6);
        EXPECT_LT(normal.red(), 110);
        EXPECT_LE(std::abs(normal.red() - normal.blue()), 12) << "a grey thumb";
        const QColor pressed = verticalCell(*skin, vertical, Thumb, Pressed).pixelColor(5, 6);
        EXPECT_GT(pressed.red(), 150);
        EXPECT_GT(pressed.red(), pressed.green());
        EXPECT_GT(pressed.green(), pressed.blue());
    }
}

TEST_F(ScrollBarSkinTest, ThumbIsRoundedInItsCapsAndRibbedEvenlyWhenTiled)
{
    // Rows outside [cap, s - cap) are the rounded end caps. Column 1 carries the rim, and at both
    // corner rows it must differ from the mid-row rim colour.
    const int cap = thumbCapLength;
    for (const bool vertical : {true, false}) {
        for (const Look look : {Normal, Hover, Pressed}) {
            const QImage thumb = verticalCell(*skin, vertical, Thumb, look);
            const QRgb rim = thumb.pixel(1, s / 2);
            EXPECT_NE(thumb.pixel(1, 0), rim) << "square corner";
            EXPECT_NE(thumb.pixel(1, s - 1), rim) << "square corner";
            // The tiled middle: the rim runs straight, grip lines keep one pitch across seams.
            std::vector<int> grips;
            for (int y = cap; y < s - cap; ++y) {
                EXPECT_EQ(thumb.pixel(1, y), rim);
                // A grip row is one whose centre pixel differs from the centre pixel at the first
                // middle row.
                if (thumb.pixel(s / 2, y) != thumb.pixel(s / 2, cap)) grips.push_back(y);
            }
            ASSERT_GE(grips.size(), 2u);
            const int pitch = grips[1] - grips[0];
            for (std::size_t i = 1; i < grips.size(); ++i) EXPECT_EQ(grips[i] - grips[i - 1], pitch);
            // The gap before the first grip plus the gap after the last one must equal the pitch.
            // For example, grips 3 rows apart that start 2 rows into the middle must end 1 row
            // before its end, which keeps the spacing even across tile seams.
            EXPECT_EQ((grips.front() - cap) + (s - cap - grips.back()), pitch) << "seam";
        }
    }
}

}  // namespace
