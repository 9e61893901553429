/*
 * Ends a watched window after its first paint when the environment asks for it, printing the
 * process's processor time first. An event filter spots the first Paint event, and a zero timer
 * defers the report until that paint has run.
 */
#include "app/FirstPaintExit.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long processorMicroseconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    // Seconds and nanoseconds combine into microseconds: 1 s and 2,500,000 ns give 1002500.
    return static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
}

}  // namespace

void FirstPaintExit::watchIfAsked(QWidget& window, std::function<void()> end)
{
    // Only the value 1 turns this on; if the variable is unset or holds another value, nothing
    // happens.
    if (qEnvironmentVariableIntValue(kVariable) != 1) return;
    new FirstPaintExit(window, std::move(end));  // a child of the window, deleted with it
}

FirstPaintExit::FirstPaintExit(QWidget& window, std::function<void()> end) : QObject(&window), end_(std::move(end))
{
    window.installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        // The paint runs after this filter: report once it is done.
        QTimer::singleShot(0, this, &FirstPaintExit::report);
    }
    // The event is never consumed, so the window still paints normally.
    return false;
}

void FirstPaintExit::report()
{
    std::printf("%s%lld\n", kLinePrefix, processorMicroseconds());
    std::fflush(stdout);
    end_();
}
