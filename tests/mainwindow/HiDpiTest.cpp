// The main window on a screen at 200 % (QT_SCALE_FACTOR=2, set by this program's main): it keeps
// its size, shape and hit rectangles in its own coordinates, and paints from the face drawn at
// 2x, so edges stay crisp, not from the 1x face blown up.
#include "mainwindow/CZelkDlg.h"

#include "platform/ScriptedPrompts.h"
#include "tests/support/AppTestSupport.h"
#include "windowtables/SkinImages.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QRect kKeyboard(180, 165, 946, 300);  // the key rows, where the face alone is painted
// Key G: on the small offscreen screen at 200 % only the middle of the window is on screen,
// and the pointer stays on the screen.
const QPoint kKeyG(498, 340);

QImage skinFile(const QString& name)
{
    return QImage(QDir(AppResources::instance().folder()).filePath(name)).convertToFormat(QImage::Format_RGB32);
}

// Share of the pixels of `rect` (window coordinates, at 2x) where the two pictures agree.
double agreement(const QImage& a, const QImage& b, const QRect& rect)
{
    long same = 0;
    long all = 0;
    for (int y = rect.top() * 2; y < (rect.bottom() + 1) * 2; ++y)
        for (int x = rect.left() * 2; x < (rect.right() + 1) * 2; ++x, ++all) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            same += std::abs(qRed(p) - qRed(q)) <= 4 && std::abs(qGreen(p) - qGreen(q)) <= 4 &&
                    std::abs(qBlue(p) - qBlue(q)) <= 4;
        }
    return double(same) / double(all);
}

}  // namespace

TEST(HiDpiTest, TheMainWindowKeepsItsSizeAndHitsAndPaintsFromTheTwoTimesFace)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    AppResources::load();
    ScriptedPrompts prompts;
    QTemporaryDir stateDir;
    auto profile = profileOnTestKeyboard(stateDir);
    CZelkDlg window(*profile);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage face = skinFile(QStringLiteral("101.png"));
    const QImage sharpFace = skinFile(QStringLiteral("101@2x.png"));
    ASSERT_EQ(sharpFace.size(), face.size() * 2);
    EXPECT_EQ(window.size(), face.size());
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(590, 345)));
    // The key under the pointer is found at its place in the window's coordinates.
    QTest::mouseMove(&window, kKeyG);
    QApplication::processEvents();
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>(QStringLiteral("1001"))
                    ->toPlainText()
                    .contains(QStringLiteral("Key settings L1")));
    QTest::mouseMove(&window, QPoint(600, 480));  // off the keys again
    QApplication::processEvents();

    const QPixmap grabbed = window.grab();
    EXPECT_EQ(grabbed.devicePixelRatio(), 2.0);
    const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), sharpFace.size());
    shot.save(testOutputFile(QStringLiteral("main-window-2x.png")));
    const QImage blownUp = face.scaled(face.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(agreement(shot, sharpFace, kKeyboard), 0.99);
    EXPECT_LT(agreement(shot, blownUp, kKeyboard), 0.9) << "the 1x face scaled up would pass for the 2x one";
}

TEST(HiDpiTest, EveryFaceHasATwoTimesFormDrawnFromTheSameShapes)
{
    for (int id : SkinImages::kBitmapIds) {
        if (id == SkinImages::kScrollBarSkin) continue;  // cut into cells; drawn at 1x only
        const QImage face = skinFile(QStringLiteral("%1.png").arg(id));
        const QImage sharp = skinFile(QStringLiteral("%1@2x.png").arg(id));
        ASSERT_FALSE(face.isNull()) << id;
        ASSERT_EQ(sharp.size(), face.size() * 2) << id;
        // Brought down to 1x, it is the same picture but for the edges' shading.
        const QImage down = sharp.scaled(face.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        long close = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QRgb p = face.pixel(x, y);
                const QRgb q = down.pixel(x, y);
                close +=
                    std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) <= 48;
            }
        EXPECT_GT(double(close) / (face.width() * face.height()), 0.95) << id;
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
