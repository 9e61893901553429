#pragma once

#include "hidprotocol/UsbIds.h"

#include <filesystem>
#include <string>
#include <vector>

// A keyboard the program could talk to, as `vornictamsk-cli devices` lists it.
struct ListedKeyboard {
    std::string path;     // hidraw node, or the simulated keyboard's state file
    UsbId id;             // 0000:0000 for the simulated keyboard
    std::string version;  // firmware version; empty when it could not be read
    bool simulated = false;
    std::string problem;  // why the version could not be read, in one line
};

// Every real keyboard plugged in (by the IDs of UsbIds::keyboard()), asked for its version
// through the protocol, then the simulated keyboard on its state file.
class KeyboardList {
public:
    static std::vector<ListedKeyboard> list(const std::filesystem::path& simulatedState);
};
