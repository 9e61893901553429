#include "progress/DeviceTask.h"

#include "device/CZelkHWI.h"
#include "device/KeyboardTransaction.h"
#include "device/MessageSink.h"
#include "profile/DeviceTransfer.h"

namespace {

using std::chrono::milliseconds;

// The keyboard settles after a key transfer before it takes the next one.
constexpr milliseconds kAfterKeys(2000);
constexpr milliseconds kAfterLights(1000);

}  // namespace

DeviceTask::DeviceTask(int task, const KeyboardProfile& profile) : task_(task)
{
    own_.initCatalogue();  // the names the transfer arrays are built from and read back to
    own_.assignments = profile.assignments;
    own_.keyLights = profile.keyLights;
}

void DeviceTask::run(CZelkHWI& device, WindowHandle window, const Wait& wait)
{
    outcome_.store(transfer(device, window, wait));
}

DeviceTask::Outcome DeviceTask::transfer(CZelkHWI& device, WindowHandle window, const Wait& wait)
{
    DeviceTransfer transfer(own_, device);
    switch (task_) {
    case kWriteKeys:
        if (!transfer.writeKeys(window)) return Outcome::KeysFailed;
        wait(kAfterKeys);
        return Outcome::Done;
    case kReadAll: {
        // Keys and lights come from one state of the keyboard: no other program writes between.
        const KeyboardTransaction hold(device);
        if (!hold.held() || !transfer.readKeys(window)) return Outcome::KeysFailed;
        wait(kAfterKeys);
        return transfer.readLights() ? Outcome::Done : Outcome::LightsFailed;
    }
    case kWriteLights:
        if (!transfer.writeLights()) return Outcome::LightsFailed;
        postMessage(window, kMsgProgress, 150, 0);  // the lights go in one step
        wait(kAfterLights);
        return Outcome::Done;
    default:
        return Outcome::Running;  // no such task: nothing was done
    }
}

void DeviceTask::takeOver(KeyboardProfile& profile) const
{
    if (task_ != kReadAll || outcome() != Outcome::Done) return;
    profile.assignments = own_.assignments;
    profile.keyLights = own_.keyLights;
}
