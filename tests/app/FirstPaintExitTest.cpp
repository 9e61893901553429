// The start-up benchmark's hook: asked by the environment, a window ends after its first
// paint and the process says so on standard output.
#include "app/FirstPaintExit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* value;  // nullptr: not set
    bool watched;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FirstPaintExitTest : public testing::TestWithParam<Case> {
protected:
    void TearDown() override { qunsetenv(FirstPaintExit::kVariable); }
};

TEST_P(FirstPaintExitTest, EndsTheWindowAfterItsFirstPaintOnlyWhenAsked)
{
    const Case& c = GetParam();
    if (c.value != nullptr) qputenv(FirstPaintExit::kVariable, c.value);
    QWidget window;
    window.resize(60, 40);
    int ends = 0;
    bool paintedBeforeTheEnd = false;
    FirstPaintExit::watchIfAsked(window, [&] {
        ++ends;
        paintedBeforeTheEnd = !window.grab().isNull();
        window.close();
    });

    testing::internal::CaptureStdout();
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500 && ends == 0) QApplication::processEvents();
    window.update();  // a second paint must not report again
    QApplication::processEvents();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(ends, c.watched ? 1 : 0);
    if (c.watched) {
        EXPECT_TRUE(paintedBeforeTheEnd);
        EXPECT_TRUE(std::regex_match(out, std::regex("first-paint cpu-us=[0-9]+\n"))) << out;
    } else {
        EXPECT_EQ(out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstPaintExitTest,
                         testing::Values(Case{"Asked", "1", true}, Case{"NotSet", nullptr, false},
                                         Case{"Zero", "0", false}, Case{"NotANumber", "yes", false}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The program itself, as the start-up benchmark starts it: it opens its main window on its
// skin, paints it, ends by itself with success and reports the moment.
TEST(FirstPaintExitProgramTest, TheProgramEndsAfterItsMainWindowsFirstPaint)
{
    QTemporaryDir state;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    environment.insert(QString::fromLatin1(FirstPaintExit::kVariable), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(VT_PROGRAM), {});
    ASSERT_TRUE(run.waitForFinished(30000)) << "the program did not end by itself";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const std::string out = run.readAllStandardOutput().toStdString();
    EXPECT_TRUE(std::regex_match(out, std::regex("first-paint cpu-us=[0-9]+\n"))) << out;
}

}  // namespace
