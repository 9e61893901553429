/*
 * Maps driver names to constructors through the kDrivers table. create looks up an exact name.
 * createForSetting accepts a name or falls back to an automatic choice. createFromEnvironment
 * reads kVariable and prints any warning at most once per process.
 */
#include "device/KeyboardDriverFactory.h"

#include "device/HidKeyboardDriver.h"
#include "device/SimulatedKeyboard.h"
#include "usbhid/HidKeyboardFinder.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Gives each row a plain function pointer that builds its driver type.
template <class Driver>
std::unique_ptr<KeyboardDriver> make()
{
    return std::make_unique<Driver>();
}

struct DriverEntry {
    std::string_view name;
    std::unique_ptr<KeyboardDriver> (*make)();
};

// Every driver of this build, the default first. A new driver is one more row.
constexpr DriverEntry kDrivers[] = {
    {SimulatedKeyboard::kDriverName, make<SimulatedKeyboard>},
    {HidKeyboardDriver::kDriverName, make<HidKeyboardDriver>},
};

// Checked at compile time: the first row must be the driver named kDefault.
static_assert(kDrivers[0].name == KeyboardDriverFactory::kDefault);

}  // namespace

std::vector<std::string_view> KeyboardDriverFactory::names()
{
    std::vector<std::string_view> names;
    for (const DriverEntry& entry : kDrivers) names.push_back(entry.name);
    return names;
}

std::unique_ptr<KeyboardDriver> KeyboardDriverFactory::create(std::string_view name)
{
    for (const DriverEntry& entry : kDrivers)
        if (entry.name == name) return entry.make();
    // An unknown name gives nullptr, never a fallback driver.
    return nullptr;
}

std::unique_ptr<KeyboardDriver> KeyboardDriverFactory::createForSetting(std::string_view setting, std::string* warning)
{
    // An empty setting or kAuto skips the lookup. Any other name is compared exactly, so for
    // example "HID" matches no row, sets the warning and falls through to the automatic choice.
    if (!setting.empty() && setting != kAuto) {
        if (auto driver = create(setting)) return driver;
        if (warning)
            *warning = std::string(kVariable) + "=\"" + std::string(setting) +
                       "\" names no keyboard driver (simulated, hid, auto); using auto";
    }
    // The choice is made once, at creation: hid when a keyboard with those IDs is found right now,
    // and simulated otherwise.
    const bool plugged = !HidKeyboardFinder::find(UsbIds::keyboard()).empty();
    return create(plugged ? HidKeyboardDriver::kDriverName : SimulatedKeyboard::kDriverName);
}

std::unique_ptr<KeyboardDriver> KeyboardDriverFactory::createFromEnvironment()
{
    const char* value = std::getenv(kVariable);
    std::string warning;
    auto driver = createForSetting(value ? value : "", &warning);
    // The flag is shared by every call, so only the first warning ever reaches stderr, even when
    // later calls produce different text.
    static std::once_flag warned;
    if (!warning.empty()) std::call_once(warned, [&] { std::fprintf(stderr, "%s\n", warning.c_str()); });
    return driver;
}
