#pragma once

#include "device/WindowHandle.h"
#include "profile/KeyboardProfile.h"

#include <atomic>
#include <chrono>
#include <functional>

class CZelkHWI;

// One transfer of the progress window, run on a device worker thread on a profile of its own.
// What it writes is copied from the window's profile when the task is made, on the UI thread;
// what it reads stays in its own profile until the UI thread takes it over. So the worker
// never touches the profile the windows show and save: a read the user cancelled changes
// nothing, however late it ends, and nobody edits what a write is sending.
class DeviceTask {
public:
    // Task numbers.
    static constexpr int kWriteKeys = 1;    // keys of both layers to the keyboard
    static constexpr int kReadAll = 3;      // keys, then lights, from the keyboard
    static constexpr int kWriteLights = 4;  // lights to the keyboard
    static bool isKnown(int task) { return task == kWriteKeys || task == kReadAll || task == kWriteLights; }

    // How the task ended; Running until run() has returned (and for a task number that names
    // no task, which does nothing).
    enum class Outcome { Running, Done, KeysFailed, LightsFailed };

    using Wait = std::function<void(std::chrono::milliseconds)>;

    // UI thread: copies the assignments and lights of `profile` (a read starts from them, as
    // what the keyboard does not deliver stays as it was).
    DeviceTask(int task, const KeyboardProfile& profile);
    DeviceTask(const DeviceTask&) = delete;
    DeviceTask& operator=(const DeviceTask&) = delete;

    int task() const { return task_; }

    // Worker thread: runs the task through `device`, whose long calls post their progress to
    // `window`; the pauses between the steps go through `wait`. Stops at the first step that
    // fails.
    void run(CZelkHWI& device, WindowHandle window, const Wait& wait);

    // Any thread.
    Outcome outcome() const { return outcome_.load(); }

    // UI thread, once the outcome is Done: a read's keys and lights replace those of
    // `profile`. Does nothing for a write or a task that did not end well.
    void takeOver(KeyboardProfile& profile) const;

private:
    Outcome transfer(CZelkHWI& device, WindowHandle window, const Wait& wait);

    const int task_;
    KeyboardProfile own_;
    std::atomic<Outcome> outcome_{Outcome::Running};
};
