#pragma once

#include <string>
#include <string_view>

class CZelkHWI;

// The message of a failed keyboard operation: `what`, followed by the library's reason when it
// gives one ("Failed on reading the keys from the keyboard: the keyboard is not connected").
std::string deviceFailure(std::string_view what, CZelkHWI& device);

// Why the keyboard could not be opened: "Keyboard is not connected", or, when a real keyboard is
// plugged in but its node is closed to this user, the driver's words naming the node and the
// udev rule that opens it.
std::string notConnected(CZelkHWI& device);
