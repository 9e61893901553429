#pragma once

#include "progress/DeviceTask.h"

#include <QString>

#include <string>

// What a window tells the user when a device task has ended: "OK!" when it ended well,
// otherwise which step failed, in the language ("zh-CN", "en-US"; any other gives English, as
// a failure is never kept quiet).
class DeviceTaskMessages {
public:
    static QString of(int task, DeviceTask::Outcome outcome, const std::string& language);
};
