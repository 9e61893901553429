// The real program on a Wayland compositor (a private headless weston): the main window maps and
// paints its face, and the corners cut by the colour key show what lies behind the window, never
// the key colour, which on Wayland a mask alone would leave visible.
#include "tests/wayland/WestonServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace {

const QRgb kColourKey = qRgb(0, 0, 255);

// The compositor's picture may differ from the drawn colours by a step or two.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// Where the face shows on the screen: the offset at which most of a fixed sample of its pixels
// are found (the program draws captions and the summary box over some), the best of all.
std::optional<QPoint> findFace(const QImage& screen, const QImage& face)
{
    std::mt19937 random(7);
    std::vector<QPoint> samples;
    while (samples.size() < 64) {
        const QPoint p(int(random() % unsigned(face.width())), int(random() % unsigned(face.height())));
        if (face.pixel(p) != kColourKey) samples.push_back(p);
    }
    std::optional<QPoint> best;
    int fewestMisses = 16;  // more than a quarter missed is not the face
    for (int y = 0; y + face.height() <= screen.height(); ++y)
        for (int x = 0; x + face.width() <= screen.width(); ++x) {
            int misses = 0;
            for (const QPoint& p : samples)
                if (!near(screen.pixel(x + p.x(), y + p.y()), face.pixel(p)) && ++misses > fewestMisses) break;
            if (misses <= fewestMisses && (!best || misses < fewestMisses)) {
                best = QPoint(x, y);
                fewestMisses = misses;
            }
        }
    return best;
}

bool showsColourKey(const QImage& screen)
{
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (near(screen.pixel(x, y), kColourKey)) return true;
    return false;
}

}  // namespace

TEST(WaylandTest, TheMainWindowMapsAndPaintsWithNoColourKeyShowing)
{
    WestonServer weston;
    if (!weston.start()) GTEST_SKIP() << "no Wayland compositor could be started: " << weston.error().toStdString();
    const QImage face = QImage(QDir(QStringLiteral(VT_SKIN_DIR)).filePath(QStringLiteral("101.png")))
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(face.isNull());

    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeDir());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.socket());
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VT_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    QImage screen;
    std::optional<QPoint> at;
    QElapsedTimer clock;
    clock.start();
    while (!at && clock.elapsed() < 20000 && program.state() == QProcess::Running) {
        QThread::msleep(300);
        screen = weston.screenshot();
        ASSERT_FALSE(screen.isNull()) << weston.error().toStdString();
        at = findFace(screen, face);
    }
    if (!screen.isNull())
        screen.save(QDir(QStringLiteral(VT_TEST_OUTPUT)).filePath(QStringLiteral("wayland-main-window.png")));
    ASSERT_TRUE(at.has_value()) << "the main window never showed; the program said: "
                                << program.readAllStandardError().toStdString();
    EXPECT_FALSE(showsColourKey(screen)) << "the colour key shows (see test-output/wayland-main-window.png)";
    // The face's own key-coloured corner is cut out: the screen there is not the face's.
    EXPECT_EQ(face.pixel(0, 0), kColourKey);
    EXPECT_FALSE(near(screen.pixel(*at), kColourKey));
    EXPECT_EQ(program.state(), QProcess::Running) << "the program ended on its own";

    program.kill();
    program.waitForFinished(5000);
}
