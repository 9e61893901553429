#pragma once

#include "progress/DeviceTask.h"
#include "skin/CSkinDialog.h"
#include "skin/SkinProgressBar.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class KeyboardProfile;

// The small modal window that runs one device task on a worker thread and shows its progress.
// The caller sets the task and runs the window: it ends with OK (QDialog::Accepted) when the
// task reports completion (message 0x468), with Cancel when the user cancels or the task
// number is unknown. Progress arrives as message 0x467 with 0..150 in wParam. Whether the
// task ended well, and what to tell the user, the window keeps for its caller:
//
//   CZelkDialogProgress progress(profile);
//   progress.task = CZelkDialogProgress::kWriteKeys;
//   if (Prompts::current().runModal(progress) == QDialog::Accepted)
//       Prompts::current().showMessage(progress.report(), parent);  // "OK!" or what failed
//
// The worker works on a copy of the profile's keys and lights (DeviceTask), taken when the
// window opens. What a read brings back reaches the profile only on completion, on the UI
// thread, and only when every call succeeded; a cancelled read changes nothing.
//
// A cancelled task's worker runs on to its end; its messages then find no window and are
// dropped. Workers run one at a time (WorkerThreads), so a task started after a cancelled one
// waits for it.
class CZelkDialogProgress : public CSkinDialog {
    Q_OBJECT

public:
    static constexpr int kWriteKeys = DeviceTask::kWriteKeys;      // keys of both layers to the keyboard
    static constexpr int kReadAll = DeviceTask::kReadAll;          // keys, then lights, from the keyboard
    static constexpr int kWriteLights = DeviceTask::kWriteLights;  // lights to the keyboard

    explicit CZelkDialogProgress(KeyboardProfile& profile, QWidget* parent = nullptr);

    int task = 0;  // set before the window runs

    // Percent; 1 when the window opens, 0 after a cancel. Not clamped.
    int progress() const { return bar_.percent(); }
    // Width in pixels of the bar drawn for the current progress.
    int barWidth() const { return bar_.width(); }

    // Whether the task completed with every device call succeeding (a read's keys and lights
    // are then in the profile). False while it runs, after a cancel and after a failure.
    bool succeeded() const { return outcome_ == DeviceTask::Outcome::Done; }
    // What to tell the user once the window has ended with OK: "OK!", or which step failed,
    // in the profile's language.
    QString report() const;

    // The worker's pauses (2000 ms after the keys, 1000 ms after the lights). Tests install a
    // shorter or controllable wait; an empty function restores the real sleep. Read when a task
    // starts.
    using Wait = DeviceTask::Wait;
    static void setWait(Wait wait);

    void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // Any end but completion drops what the task still brings back.
    void done(int result) override;

protected:
    void initDialog() override;
    void buttonClicked(SkinButton& button) override;
    void paintOver(QPainter& painter) override;
    // Escape cancels; Enter does nothing, as only completion ends the window with OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finished();

    KeyboardProfile& profile_;
    SkinProgressBar bar_{1};               // copied from the checked image (141) that holds it full
    std::shared_ptr<DeviceTask> running_;  // shared with its worker, which may outlive the window
    DeviceTask::Outcome outcome_ = DeviceTask::Outcome::Running;
};
