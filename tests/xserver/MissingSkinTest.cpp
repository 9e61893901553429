// The real program, started where its window pictures are not: on a real X server it shows one
// message, in both languages, naming the folder it needs and how to get it; Enter closes it and
// the program ends with a failure status. No plain grey main window appears.
#include "app/MissingSkinMessage.h"
#include "tests/xserver/XServerSession.h"
#include "tests/xserver/XTestInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Waits, while the events of this process are handled, until the condition holds.
template <typename Condition>
bool waitFor(Condition condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(50);
    }
    return true;
}

}  // namespace

TEST(MissingSkinOnXServerTest, TheProgramWithoutItsSkinFolderSaysWhichFolderAndHowToGetItThenEnds)
{
    if (!XServerSession::unavailable().empty()) GTEST_SKIP() << XServerSession::unavailable();
    // The program copied alone into a folder of its own: no skin beside it, none installed.
    QTemporaryDir place;
    ASSERT_TRUE(QDir(place.path()).mkpath(QStringLiteral("bin")));
    const QString program = QDir(place.path()).filePath(QStringLiteral("bin/vornictamsk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_PROGRAM), program));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(XServerSession::display()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), place.path());
    run.setProcessEnvironment(environment);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted(5000));

    XTestInput input(XServerSession::display());
    ASSERT_TRUE(input.ok()) << input.error();
    unsigned long box = 0;
    ASSERT_TRUE(waitFor([&] { return (box = input.shownWindowOf(run.processId())) != 0; }, 15000))
        << "no window shown; the program said: " << run.readAllStandardError().toStdString();
    QTest::qWait(300);  // drawn
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(QStringLiteral(VT_TEST_OUTPUT)).filePath(QStringLiteral("missing-skin-xserver.png")));

    input.focus(box);
    input.keyDown("Return");
    input.keyUp("Return");
    ASSERT_TRUE(waitFor([&] { return run.state() == QProcess::NotRunning; }, 10000))
        << "Enter closes the message and the program";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);

    const QString folder = QDir(place.path()).filePath(QStringLiteral("bin/VornicTamskRES"));
    const QString installed =
        QDir::cleanPath(QDir(place.path()).filePath(QStringLiteral("share/vornictamsk/VornicTamskRES")));
    const QString said = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_TRUE(said.contains(MissingSkinMessage::text(folder, installed))) << said.toStdString();
}
