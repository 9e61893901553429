#include "device/KeyboardDriverFactory.h"

#include "device/SimulatedKeyboard.h"

namespace {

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
};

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
    return nullptr;
}
