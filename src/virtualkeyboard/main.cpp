// vornictamsk-virtual-keyboard [--state FILE] [--id vvvv:pppp]
// Makes a virtual keyboard that the system takes for a real one plugged in over USB: its
// vendor interface answers the keyboard's protocol and keeps its memory in the simulated
// keyboard's state file. Runs until interrupted; the device goes with it.
#include "device/StateFile.h"
#include "device/StateFileStorage.h"
#include "hidprotocol/KeyboardFirmware.h"
#include "hidprotocol/UsbIds.h"
#include "usbhid/UhidKeyboard.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

UhidKeyboard* running = nullptr;

void onSignal(int)
{
    if (running) running->stop();
}

int usage()
{
    std::fputs(
        "usage: vornictamsk-virtual-keyboard [--state FILE] [--id vvvv:pppp]\n"
        "Makes a virtual VornicTamsk keyboard through /dev/uhid (needs root or access to it);\n"
        "its memory is the simulated keyboard's state file. Ctrl+C ends it.\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string warning;
    UsbId id = UsbIds::keyboard(&warning);
    if (!warning.empty()) std::fprintf(stderr, "vornictamsk-virtual-keyboard: %s\n", warning.c_str());
    std::filesystem::path state = StateFile::defaultPath();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--state" && i + 1 < argc) {
            state = argv[++i];
        } else if (arg == "--id" && i + 1 < argc) {
            const auto parsed = UsbIds::parse(argv[++i]);
            if (!parsed) return usage();
            id = *parsed;
        } else {
            return usage();
        }
    }

    if (const std::string why = UhidKeyboard::unavailableReason(); !why.empty()) {
        std::fprintf(stderr, "vornictamsk-virtual-keyboard: %s\n", why.c_str());
        return 1;
    }
    StateFileStorage storage(state);
    KeyboardFirmware firmware(storage);
    UhidKeyboard keyboard;
    std::string error;
    if (!keyboard.create(id, error)) {
        std::fprintf(stderr, "vornictamsk-virtual-keyboard: %s\n", error.c_str());
        return 1;
    }
    running = &keyboard;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::fprintf(stderr,
                 "vornictamsk-virtual-keyboard: keyboard %s is plugged in; its memory is %s. Ctrl+C unplugs it.\n",
                 UsbIds::text(id).c_str(), state.c_str());
    const bool served = keyboard.serve(firmware, error);
    running = nullptr;
    if (!served) std::fprintf(stderr, "vornictamsk-virtual-keyboard: %s\n", error.c_str());
    return served ? 0 : 1;
}
