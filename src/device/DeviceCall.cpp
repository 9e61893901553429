/*
 * Maps each DeviceCall to the name CZelkHWI spells it with and back again, each by a linear search
 * of one table.
 */
#include "device/DeviceCall.h"

#include <array>
#include <utility>

namespace {

// One row per enumerator, kDeviceCallCount of them; names compare case-sensitively, so "Prepare"
// matches nothing.
constexpr std::array<std::pair<DeviceCall, std::string_view>, kDeviceCallCount> kNames = {{
    {DeviceCall::CreateDev, "__createDev"},
    {DeviceCall::DetectDevice, "DetectDevice"},
    {DeviceCall::Prepare, "prepare"},
    {DeviceCall::SetKeyConfiguration, "setKeyConfiguration"},
    {DeviceCall::WriteKeyConfigurationToDev, "writeKeyConfigurationToDev"},
    {DeviceCall::ReadKeyDefinationFromDev, "readKeyDefinationFromDev"},
    {DeviceCall::GetKeyConfiguration, "getKeyConfiguration"},
    {DeviceCall::SetKeyboardLightArea, "setKeyboardLightArea"},
    {DeviceCall::ReadKeyLightFromDev, "readKeyLightFromDev"},
    {DeviceCall::GetKeyboardLightArea, "getKeyboardLightArea"},
    {DeviceCall::ReadKeyboardVersion, "ReadKeyboardVersion"},
    {DeviceCall::WriteFirmwareToKeyboard, "WriteFirmwareToKeyboard"},
}};

}  // namespace

std::string_view deviceCallName(DeviceCall call)
{
    for (const auto& [known, name] : kNames)
        if (known == call) return name;
    // Reached only by a value that is not one of the enumerators; it gets an empty name.
    return {};
}

std::optional<DeviceCall> deviceCallNamed(std::string_view name)
{
    for (const auto& [call, known] : kNames)
        if (known == name) return call;
    return std::nullopt;
}
