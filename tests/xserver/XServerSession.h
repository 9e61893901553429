#pragma once

#include <string>

// The X server the checks of this run talk to, started by the test main.
struct XServerSession {
    // ":<n>", empty when no server could be started.
    static const std::string& display();
    // Why no server could be started; empty when one runs.
    static const std::string& unavailable();
};
