#pragma once

#include <optional>
#include <string_view>

// The calls of the device library, for naming the one that an injected fault makes fail.
enum class DeviceCall {
    CreateDev,
    DetectDevice,
    Prepare,
    SetKeyConfiguration,
    WriteKeyConfigurationToDev,
    ReadKeyDefinationFromDev,
    GetKeyConfiguration,
    SetKeyboardLightArea,
    ReadKeyLightFromDev,
    GetKeyboardLightArea,
    ReadKeyboardVersion,
    WriteFirmwareToKeyboard,
};

inline constexpr int kDeviceCallCount = 12;

// The name of the call as CZelkHWI spells it ("__createDev", "setKeyConfiguration", ...).
std::string_view deviceCallName(DeviceCall call);

// The call of that exact name (case included), or nothing.
std::optional<DeviceCall> deviceCallNamed(std::string_view name);
