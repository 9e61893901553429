#pragma once

#include <string>
#include <string_view>

// Text from outside (a file name, an environment variable) as a one-line message shows it: in
// double quotes, a backslash or quote escaped with a backslash, and any byte outside printable
// ASCII (control characters, line ends) written as \xNN.
std::string quotedText(std::string_view text);
