#include "progress/CZelkDialogProgress.h"

#include "device/MessageSink.h"
#include "platform/AppResources.h"
#include "platform/WorkerThreads.h"
#include "profile/KeyboardProfile.h"
#include "progress/DeviceTaskMessages.h"
#include "windowtables/ProgressTable.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

std::mutex waitMutex;
CZelkDialogProgress::Wait installedWait;

CZelkDialogProgress::Wait currentWait()
{
    std::lock_guard lock(waitMutex);
    if (installedWait) return installedWait;
    return [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
}

}  // namespace

CZelkDialogProgress::CZelkDialogProgress(KeyboardProfile& profile, QWidget* parent)
    : CSkinDialog(SkinStyle::of(SkinWindow::Progress), profile.language, parent), profile_(profile)
{
}

void CZelkDialogProgress::setWait(Wait wait)
{
    std::lock_guard lock(waitMutex);
    installedWait = std::move(wait);
}

void CZelkDialogProgress::initDialog()
{
    const std::vector<SkinButton>& records = ProgressTable::records();
    std::copy(records.begin(), records.end(), buttonTable.begin());
    bar_.setPercent(1);
    profile_.progressWindow = messageHandle();
    if (!DeviceTask::isKnown(task)) {
        endDialog(QDialog::Rejected);
        return;
    }
    // The copy is taken here, on the UI thread; from now on the worker needs only the device.
    running_ = std::make_shared<DeviceTask>(task, profile_);
    // The worker talks to this window only, even if another window later takes progressWindow.
    WorkerThreads::start([job = running_, &device = profile_.device, window = messageHandle(), wait = currentWait()] {
        job->run(device, window, wait);
        postMessage(window, kMsgFinished, 0, 0);
    });
}

void CZelkDialogProgress::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    if (message == kMsgProgress) {
        update(bar_.setSteps(wParam));
    } else if (message == kMsgFinished) {
        finished();
    }
}

void CZelkDialogProgress::finished()
{
    const std::shared_ptr<DeviceTask> job = std::move(running_);
    if (!job) return;  // the window was ended otherwise: what the task brings back is not wanted
    // The worker stored its outcome before it posted, so the outcome is final here.
    outcome_ = job->outcome();
    job->takeOver(profile_);
    done(QDialog::Accepted);
}

void CZelkDialogProgress::done(int result)
{
    // Cancelled, closed by the program or ended before completion: the task's results are
    // dropped, however late it ends.
    if (result != QDialog::Accepted) running_.reset();
    CSkinDialog::done(result);
}

void CZelkDialogProgress::keyPressEvent(QKeyEvent* event)
{
    // Enter would end the window with OK before the task has ended; only completion does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    CSkinDialog::keyPressEvent(event);
}

QString CZelkDialogProgress::report() const { return DeviceTaskMessages::of(task, outcome_, profile_.language); }

void CZelkDialogProgress::buttonClicked(SkinButton& button)
{
    if (button.id != ProgressId::Close && button.id != ProgressId::Cancel) return;
    bar_.setPercent(0);
    done(QDialog::Rejected);
}

void CZelkDialogProgress::paintOver(QPainter& painter)
{
    bar_.paint(painter, AppResources::instance().sharpBitmap(imageIds().checked));
}
