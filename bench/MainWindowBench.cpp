// The window program on the offscreen platform: start-up to the first painted main window,
// as a whole process beside a minimal Qt widget program doing the same, and in this process
// (resources, catalogue, window, first paint); one full paint of the main window.
#include "app/FirstPaintExit.h"
#include "device/SimulatedKeyboard.h"
#include "mainwindow/CZelkDlg.h"
#include "platform/AppResources.h"
#include "platform/QtMessageSink.h"
#include "profile/KeyboardProfile.h"

#include "bench/RatioSummary.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// --- whole processes ----------------------------------------------------------------------------

const char* const kProgram = "vornictamsk";
const char* const kMinimalProgram = "minimal_qt_window";

// How long one start of a program took to its first painted window.
struct StartTimes {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // as the program reports it at that moment, all its threads
    bool ok = false;
};

// The environment of a started program: ours, on the offscreen platform, its simulated
// keyboard's state in a folder of its own, asked to end after its first paint.
class ChildEnvironment {
public:
    ChildEnvironment()
    {
        const std::string folder = dir_.path().toStdString();
        for (char** v = environ; *v != nullptr; ++v) {
            const std::string entry(*v);
            if (!isReplaced(entry)) entries_.push_back(entry);
        }
        entries_.push_back("QT_QPA_PLATFORM=offscreen");
        entries_.push_back(std::string(FirstPaintExit::kVariable) + "=1");
        entries_.push_back("XDG_STATE_HOME=" + folder);
        entries_.push_back("XDG_RUNTIME_DIR=" + folder);
        for (std::string& entry : entries_) pointers_.push_back(entry.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    static bool isReplaced(const std::string& entry)
    {
        for (const char* name : {"QT_QPA_PLATFORM=", "XDG_STATE_HOME=", "XDG_RUNTIME_DIR="})
            if (entry.rfind(name, 0) == 0) return true;
        return entry.rfind(FirstPaintExit::kVariable, 0) == 0;
    }

    QTemporaryDir dir_;
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

// Starts the program, reads its first-paint line and waits for it to end; the wall time runs
// from the start to that line.
StartTimes startOnce(const std::string& path, ChildEnvironment& environment)
{
    StartTimes times;
    int out[2];
    if (pipe(out) != 0) return times;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char> program(path.begin(), path.end());
    program.push_back('\0');
    char* argv[] = {program.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool started = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environment.get()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c = 0;
    while (started && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    const auto painted = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    if (started) waitpid(child, &status, 0);

    const std::string prefix = FirstPaintExit::kLinePrefix;
    if (line.rfind(prefix, 0) != 0) return times;
    times.ok = true;
    times.wallSeconds = std::chrono::duration<double>(painted - start).count();
    times.cpuSeconds = std::strtod(line.c_str() + prefix.size(), nullptr) / 1e6;
    return times;
}

// Wall time to the first painted window (the reported time); "cpu_s" the processor time the
// program had used by then, which other work on the machine disturbs far less.
void BM_ProcessStartToFirstPaint(benchmark::State& state, const char* name)
{
    const std::string path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name)).toStdString();
    ChildEnvironment environment;
    double cpu = 0;
    for (auto _ : state) {
        const StartTimes times = startOnce(path, environment);
        if (!times.ok) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(times.wallSeconds);
        cpu += times.cpuSeconds;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_ProcessStartToFirstPaint, program, kProgram)
    ->UseManualTime()
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessStartToFirstPaint, minimal_qt, kMinimalProgram)
    ->UseManualTime()
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// --- in this process ----------------------------------------------------------------------------

// Tells when the window has painted for the first time.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// A simulated keyboard in the temporary folder, so the benchmark never touches the user's.
std::unique_ptr<SimulatedKeyboard> temporaryKeyboard()
{
    auto keyboard = std::make_unique<SimulatedKeyboard>();
    keyboard->setStatePath(QDir::temp().filePath(QStringLiteral("vornictamsk-bench.state")).toStdString());
    return keyboard;
}

void BM_StartUpToFirstPaintedMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        KeyboardProfile profile(temporaryKeyboard());
        AppResources::load();
        profile.initCatalogue();
        QtMessageSink::install();
        CZelkDlg window(profile);
        PaintWatch watch;
        window.installEventFilter(&watch);
        window.show();
        while (!watch.painted) QApplication::processEvents();

        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedMainWindow)->Unit(benchmark::kMillisecond);

void BM_FullPaintOfTheMainWindow(benchmark::State& state)
{
    KeyboardProfile profile(temporaryKeyboard());
    AppResources::load();
    profile.initCatalogue();
    CZelkDlg window(profile);
    window.show();
    QApplication::processEvents();
    // Some keys lit, as a user's profile has them.
    for (int key = 1; key <= KeyboardProfile::kKeyCount; key += 3) profile.assignment(key, 0).kind = Kind::Single;
    for (auto _ : state) window.repaint();
}
BENCHMARK(BM_FullPaintOfTheMainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioSummary summary;
    const std::string program = "BM_ProcessStartToFirstPaint/program";
    const std::string minimal = "BM_ProcessStartToFirstPaint/minimal_qt";
    summary.addRatio({"start to first paint, program \u00f7 minimal Qt program (wall)",
                      {program, {}, false},
                      {minimal, {}, false},
                      3});
    summary.addRatio({"start to first paint, program \u00f7 minimal Qt program (processor)",
                      {program, "cpu_s", false},
                      {minimal, "cpu_s", false},
                      3});
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return 0;
}
