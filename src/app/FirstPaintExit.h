#pragma once

#include <QObject>

#include <functional>

class QWidget;

// For timing the program's start from outside: when the environment variable
// VORNICTAMSK_FIRST_PAINT_EXIT is set to 1, the watched window ends right after its first
// paint, and the process writes one line "first-paint cpu-us=<n>" to standard output, n being
// the processor time (all threads, microseconds) it has used up to then. The start-up
// benchmark reads that line from the program and from a minimal Qt program alike.
class FirstPaintExit : public QObject {
public:
    static constexpr const char* kVariable = "VORNICTAMSK_FIRST_PAINT_EXIT";
    static constexpr const char* kLinePrefix = "first-paint cpu-us=";

    // When the environment asks for it, watches the window and calls end once it has
    // painted; otherwise does nothing. The watch lives as long as the window.
    static void watchIfAsked(QWidget& window, std::function<void()> end);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstPaintExit(QWidget& window, std::function<void()> end);
    void report();

    std::function<void()> end_;
    bool seen_ = false;
};
