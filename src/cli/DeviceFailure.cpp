/*
 * Builds the one-line messages commands print when a keyboard operation fails or the keyboard
 * can't be opened, using the driver's own wording where it has any.
 */
#include "cli/DeviceFailure.h"

#include "device/CZelkHWI.h"

#include <cctype>

std::string deviceFailure(std::string_view what, CZelkHWI& device)
{
    std::string message(what);
    const std::string reason = device.lastError();
    // With no reason from the library, the message is `what` alone.
    if (!reason.empty()) message += ": " + reason;
    return message;
}

std::string notConnected(CZelkHWI& device)
{
    const KeyboardDriverInfo keyboard = device.driverInfo();
    // The driver's text is used only when it names the real keyboard's path. That also makes it
    // non-empty, so message[0] below exists.
    const bool foundButClosed = keyboard.kind == KeyboardDriverInfo::Kind::Real && !keyboard.path.empty() &&
                                keyboard.unreachable.find(keyboard.path) != std::string::npos;
    if (!foundButClosed) return "Keyboard is not connected";
    std::string message = keyboard.unreachable;
    message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    return message;
}
