/*
 * Builds the device list. Each real keyboard the HID finder reports for the keyboard's USB IDs is
 * opened and asked for its version, and the simulated keyboard is added last from its state file.
 * A keyboard that fails to open or answer is still listed, with the reason in problem.
 */
#include "device/KeyboardList.h"

#include "device/StateFile.h"
#include "hidprotocol/KeyboardClient.h"
#include "usbhid/HidKeyboardFinder.h"
#include "usbhid/HidapiTransport.h"

namespace {

ListedKeyboard real(const FoundKeyboard& found)
{
    ListedKeyboard keyboard{found.path, found.id, {}, false, {}};
    std::string error;
    const auto transport = HidapiTransport::open(found.path, error);
    if (!transport) {
        keyboard.problem = error;
        return keyboard;
    }
    // A short wait: a keyboard that doesn't answer at once is listed without its version.
    KeyboardClient client(*transport, ExchangeTiming{std::chrono::milliseconds(300), 2});
    if (!client.identify(keyboard.version)) keyboard.problem = client.lastError();
    return keyboard;
}

}  // namespace

std::vector<ListedKeyboard> KeyboardList::list(const std::filesystem::path& simulatedState)
{
    std::vector<ListedKeyboard> keyboards;
    for (const FoundKeyboard& found : HidKeyboardFinder::find(UsbIds::keyboard())) keyboards.push_back(real(found));
    ListedKeyboard simulated{simulatedState.string(), {}, {}, true, {}};
    std::string problem;
    // A missing state file loads as an empty keyboard, so it is listed with the factory version
    // and no problem.
    if (const auto state = StateFile(simulatedState).load(&problem))
        simulated.version = state->version;
    else
        simulated.problem = problem;
    keyboards.push_back(std::move(simulated));
    return keyboards;
}
