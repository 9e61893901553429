#pragma once

#include <string>
#include <string_view>

class CZelkHWI;

// The message of a failed keyboard operation: `what`, followed by the library's reason when it
// gives one ("Failed on reading the keys from the keyboard: the keyboard is not connected").
std::string deviceFailure(std::string_view what, CZelkHWI& device);
