#pragma once

#include "hidprotocol/UsbIds.h"

#include <string>
#include <vector>

// A keyboard's vendor interface as the system lists it.
struct FoundKeyboard {
    std::string path;  // the hidraw node, e.g. /dev/hidraw3
    UsbId id;
    std::string product;
    std::string serial;
    bool accessible = false;  // this user may read and write the node
};

// Lists the keyboards plugged in: hidraw interfaces with the IDs and the vendor usage page.
class HidKeyboardFinder {
public:
    static std::vector<FoundKeyboard> find(UsbId id);
    // hidapi is started once per process, before the first use from any thread.
    static bool initialise();
};
