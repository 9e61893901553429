/*
 * Tests AppResources, a process-wide instance holding numbered fonts, a brush, an application icon
 * and skin bitmaps keyed by the ids in SkinImages::kBitmapIds. load() reads the default skin
 * folder and loadFrom() reads a given one. Faces are decoded once, on the first bitmap() call or
 * through prefetch(), then kept until another load or a release(). Because every test shares the
 * one instance, each test's TearDown reloads the default skin. The tests cover missing, empty,
 * broken and directory-shaped face files as well as out-of-range ids.
 */
#include "platform/AppResources.h"

#include "tests/support/PixelCount.h"
#include "windowtables/SkinImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Puts the default skin back whatever a test loaded.
class AppResourcesTest : public ::testing::Test {
protected:
    // Without this reload, a test's temporary folder, which is deleted when the test ends, would
    // stay the current skin for later tests.
    void TearDown() override { AppResources::load(); }
};

// Counts pixels brighter than 100 over the whole image; it is used on white text drawn on black.
int litPixels(const QImage& image) { return PixelCount::brighterThan(image, image.rect(), 100); }

}  // namespace

TEST_F(AppResourcesTest, FontNIsNPixelsHighAndFontZeroHasTheSystemSize)
{
    const AppResources& r = AppResources::instance();
    // Font n for n from 1 to kFontCount-1 has a pixel size of n, so font 13 is 13 pixels high.
    for (int n = 1; n < AppResources::kFontCount; ++n) EXPECT_EQ(r.font(n).pixelSize(), n) << "font " << n;
    EXPECT_EQ(r.font(0).pointSizeF(), QGuiApplication::font().pointSizeF());
    EXPECT_EQ(r.font(0).families().value(0), QGuiApplication::font().family());
    // Out of range falls back to font 0 rather than reading past the table.
    EXPECT_EQ(r.font(-1), r.font(0));
    EXPECT_EQ(r.font(20), r.font(0));
}

TEST_F(AppResourcesTest, ChineseCaptionsRenderAsRealGlyphs)
{
    const QString caption = QStringLiteral("正在读写键盘，请勿插拔！");
    // Font 0 (system size) and fonts 11 and 13 are each checked twice: once by glyph lookup and
    // once by actual drawing.
    for (int n : {0, 11, 13}) {
        const QFont& font = AppResources::instance().font(n);
        QTextLayout layout(caption, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (quint32 index : run.glyphIndexes()) {
                // Glyph index 0 is a font's placeholder for a character it lacks, so any zero
                // means that character would not show.
                EXPECT_NE(index, 0u) << "missing glyph in font " << n;
                ++glyphs;
            }
        // The caption's 12 characters all fit in single UTF-16 units, so a complete layout has
        // exactly caption.size() glyphs.
        EXPECT_EQ(glyphs, caption.size());

        QImage image(300, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, caption);
        painter.end();
        // More than 150 pixels above brightness 100 on the 300x40 black canvas shows the white
        // text was actually drawn.
        EXPECT_GT(litPixels(image), 150) << "font " << n;
    }
}

TEST_F(AppResourcesTest, TheBrushIsSolidDarkGrey)
{
    EXPECT_EQ(AppResources::instance().brush().color(), QColor(20, 20, 20));
    EXPECT_EQ(AppResources::instance().brush().style(), Qt::SolidPattern);
}

TEST_F(AppResourcesTest, BitmapIdsAreAscendingAndDistinct)
{
    const auto ids = SkinImages::kBitmapIds;
    // adjacent_find with greater_equal stops at the first pair where an id is not less than the
    // next one. Reaching end() therefore proves the ids strictly ascend, which rules out
    // duplicates too.
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<int>()) == ids.end());
}

TEST_F(AppResourcesTest, TheSkinFolderLiesBesideTheProgram)
{
    EXPECT_EQ(AppResources::defaultSkinFolder(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("VornicTamskRES")));
}

TEST_F(AppResourcesTest, MissingOrBrokenBitmapsAreNullAndHarmless)
{
    // A folder that does not exist still loads without error; every face is simply null.
    AppResources::loadFrom(QStringLiteral("/nonexistent/VornicTamskRES"));
    for (int id : SkinImages::kBitmapIds) EXPECT_TRUE(AppResources::instance().bitmap(id).isNull()) << id;

    QTemporaryDir folder;
    QImage face(370, 250, QImage::Format_RGB32);
    face.fill(QColor(30, 30, 30));
    // Face 139 is a valid 370x250 PNG, while 140.png holds bytes that are not an image.
    ASSERT_TRUE(face.save(QDir(folder.path()).filePath(QStringLiteral("139.png"))));
    QFile broken(QDir(folder.path()).filePath(QStringLiteral("140.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    AppResources::loadFrom(folder.path());
    EXPECT_EQ(AppResources::instance().folder(), folder.path());
    EXPECT_EQ(AppResources::instance().bitmap(139).size(), QSize(370, 250));
    EXPECT_TRUE(AppResources::instance().bitmap(140).isNull());
    // An id outside kBitmapIds gives a null pixmap even when the folder is loaded.
    EXPECT_TRUE(AppResources::instance().bitmap(999).isNull());  // not a face id at all
}

TEST_F(AppResourcesTest, TheIconHasTheSizesTheFolderHoldsAndReleaseFreesBitmapsAndIcon)
{
    QTemporaryDir folder;
    // Only icon-16.png and icon-256.png exist, and appIcon() reports exactly those two sizes.
    for (int size : {16, 256}) {
        QImage icon(size, size, QImage::Format_ARGB32);
        icon.fill(QColor(255, 111, 0));
        ASSERT_TRUE(icon.save(QDir(folder.path()).filePath(QStringLiteral("icon-%1.png").arg(size))));
    }
    QImage face(40, 30, QImage::Format_RGB32);
    face.fill(Qt::black);
    ASSERT_TRUE(face.save(QDir(folder.path()).filePath(QStringLiteral("101.png"))));

    AppResources::loadFrom(folder.path());
    EXPECT_EQ(AppResources::instance().appIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(256, 256)}));
    EXPECT_FALSE(AppResources::instance().bitmap(101).isNull());

    // release() empties the bitmaps and the icon, but fonts are still served afterwards.
    AppResources::release();
    EXPECT_TRUE(AppResources::instance().bitmap(101).isNull());
    EXPECT_TRUE(AppResources::instance().appIcon().isNull());
    EXPECT_EQ(AppResources::instance().font(13).pixelSize(), 13);  // fonts stay for the rest of the run
}

namespace {

// A skin folder of small one-colour faces, one file per face id.
class FaceFolder {
public:
    // Writes an 8x6 single-colour face for every id in kBitmapIds. The folder is removed when the
    // FaceFolder is destroyed.
    explicit FaceFolder(QColor colour = Qt::darkGray)
    {
        for (int id : SkinImages::kBitmapIds) write(id, colour);
    }
    QString path() const { return dir_.path(); }
    QString file(int id) const { return QDir(dir_.path()).filePath(QStringLiteral("%1.png").arg(id)); }
    void write(int id, QColor colour) const
    {
        QImage face(8, 6, QImage::Format_RGB32);
        face.fill(colour);
        face.save(file(id));
    }
    // Writing an empty array leaves a zero-byte file, because opening for writing truncates it.
    void writeBytes(int id, const QByteArray& bytes) const
    {
        QFile out(file(id));
        if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

// Faces are one colour, so the top-left pixel stands for the whole face.
QColor colourOf(const QPixmap& face) { return face.toImage().pixelColor(0, 0); }

}  // namespace

// Faces decode only when asked for, so the check that the folder is complete reads what each
// file holds rather than trusting that the file is there.
TEST_F(AppResourcesTest, TheFolderIsCompleteOnlyWithEveryFaceAPicture)
{
    struct Case {
        const char* name;
        std::function<void(const FaceFolder&)> damage;
        bool complete;
    };
    // Each case damages one face in a different way: 131 is removed, 1128 holds junk bytes, 101 is
    // empty, and 138 becomes a directory.
    const Case cases[] = {
        {"every face", [](const FaceFolder&) {}, true},
        {"one missing", [](const FaceFolder& f) { QFile::remove(f.file(131)); }, false},
        {"one not a picture", [](const FaceFolder& f) { f.writeBytes(1128, "not a picture"); }, false},
        {"one empty", [](const FaceFolder& f) { f.writeBytes(101, {}); }, false},
        {"one a folder",
         [](const FaceFolder& f) {
             // The file is removed first so that mkpath can create a directory with the same name.
             // The path then exists but cannot be decoded as an image.
             QFile::remove(f.file(138));
             QDir().mkpath(f.file(138));
         },
         false},
    };
    // Each case builds a new folder, so the damage from one case does not add to the next.
    for (const Case& c : cases) {
        const FaceFolder folder;
        c.damage(folder);
        AppResources::loadFrom(folder.path());
        EXPECT_EQ(AppResources::instance().hasAllBitmaps(), c.complete) << c.name;
    }
}

TEST_F(AppResourcesTest, AFaceIsDecodedOnceAndKeptWhetherPrefetchedOrNot)
{
    const FaceFolder folder(Qt::red);
    AppResources::loadFrom(folder.path());
    // Faces 101 and 103 are decoded ahead of time, while 107 is decoded only when bitmap() asks
    // for it below.
    AppResources::prefetch({101, 103});
    const QPixmap prefetched = AppResources::instance().bitmap(101);
    const QPixmap asked = AppResources::instance().bitmap(107);
    EXPECT_EQ(colourOf(prefetched), QColor(Qt::red));
    EXPECT_EQ(colourOf(asked), QColor(Qt::red));

    // Changed files are not read again: the windows keep what they started with.
    folder.write(101, Qt::blue);
    folder.write(107, Qt::blue);
    // An equal cacheKey means the same stored pixmap is returned, not a fresh decode of the blue
    // file.
    EXPECT_EQ(AppResources::instance().bitmap(101).cacheKey(), prefetched.cacheKey());
    EXPECT_EQ(AppResources::instance().bitmap(107).cacheKey(), asked.cacheKey());
    EXPECT_EQ(colourOf(AppResources::instance().bitmap(103)), QColor(Qt::red)) << "decoded before the change";
}

TEST_F(AppResourcesTest, LoadingAnotherFolderOrReleasingDropsWhatWasPrefetched)
{
    const FaceFolder first(Qt::red);
    const FaceFolder second(Qt::green);
    AppResources::loadFrom(first.path());
    // The red faces prefetched here must be dropped by the next loadFrom, which is why 101 and 102
    // read green afterwards.
    AppResources::prefetch({101, 102, 999});  // 999 is no face: ignored
    AppResources::loadFrom(second.path());
    EXPECT_EQ(colourOf(AppResources::instance().bitmap(101)), QColor(Qt::green));
    EXPECT_EQ(colourOf(AppResources::instance().bitmap(102)), QColor(Qt::green));
    EXPECT_TRUE(AppResources::instance().bitmap(999).isNull());

    AppResources::prefetch({103});
    // Releasing after a prefetch leaves face 103 null as well.
    AppResources::release();
    EXPECT_TRUE(AppResources::instance().bitmap(103).isNull());

    // A prefetched face that cannot be decoded is null, as when asked for directly.
    const FaceFolder broken;
    // Face 101 holds junk and face 102 is missing. Face 103 stays valid, showing that one bad face
    // does not spoil the others.
    broken.writeBytes(101, "not a picture");
    QFile::remove(broken.file(102));
    AppResources::loadFrom(broken.path());
    AppResources::prefetch({101, 102});
    EXPECT_TRUE(AppResources::instance().bitmap(101).isNull());
    EXPECT_TRUE(AppResources::instance().bitmap(102).isNull());
    EXPECT_FALSE(AppResources::instance().bitmap(103).isNull());
}
