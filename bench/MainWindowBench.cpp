// The window program on the offscreen platform: start-up to the first painted main window
// (resources, catalogue, window, first paint), and one full paint of the main window.
#include "device/SimulatedKeyboard.h"
#include "mainwindow/CZelkDlg.h"
#include "platform/AppResources.h"
#include "platform/QtMessageSink.h"
#include "profile/KeyboardProfile.h"

#include <QApplication>
#include <QDir>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
