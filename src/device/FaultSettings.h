#pragma once

#include "device/DeviceCall.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FaultInjector;

// Faults of the simulated keyboard switched on from outside the program, through the
// environment variable VORNICTAMSK_SIMULATED_FAULTS: comma-separated items, blanks around an
// item ignored, an empty item skipped.
//
//   unplugged            the keyboard is not connected
//   fail=<call>          that CZelkHWI call fails, named exactly as in the code
//                        (fail=setKeyConfiguration, fail=__createDev, ...); may be repeated
//   disconnect-at=<n>    the first transfer loses the keyboard when its progress reaches n
//                        (0..150)
//
// Any other item is not applied; it is kept in `ignored`, so the program can warn about it.
struct FaultSettings {
    static constexpr const char* kVariable = "VORNICTAMSK_SIMULATED_FAULTS";

    bool unplugged = false;
    std::vector<DeviceCall> failingCalls;
    std::optional<int> disconnectAt;
    std::vector<std::string> ignored;

    friend bool operator==(const FaultSettings&, const FaultSettings&) = default;

    static FaultSettings parse(std::string_view text);
    // The settings the variable names now; none when it is unset.
    static FaultSettings fromEnvironment();

    void applyTo(FaultInjector& faults) const;

    // One line per ignored item, for the error stream.
    std::string warnings() const;
};
