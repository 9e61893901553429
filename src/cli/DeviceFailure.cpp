#include "cli/DeviceFailure.h"

#include "device/CZelkHWI.h"

std::string deviceFailure(std::string_view what, CZelkHWI& device)
{
    std::string message(what);
    const std::string reason = device.lastError();
    if (!reason.empty()) message += ": " + reason;
    return message;
}
