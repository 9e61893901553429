#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The USB identity of the keyboard's vendor interface.
struct UsbId {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    friend bool operator==(const UsbId&, const UsbId&) = default;
};

// Where the keyboard is found: its IDs and the usage page of its vendor-defined interface.
// The IDs are from the pid.codes test range until the keyboard has its own; VORNICTAMSK_USB_ID
// ("vvvv:pppp", hexadecimal) puts another pair in their place, for tests and prototypes.
class UsbIds {
public:
    static constexpr const char* kVariable = "VORNICTAMSK_USB_ID";
    static constexpr UsbId kKeyboard{0x1209, 0x0001};
    static constexpr std::uint16_t kVendorUsagePage = 0xFF00;  // 0xFF00..0xFFFF are vendor-defined
    static constexpr std::uint16_t kVendorUsage = 0x0001;

    // "vvvv:pppp" with four hexadecimal digits each; nothing for anything else.
    static std::optional<UsbId> parse(std::string_view text);
    // The pair to look for now. A set variable that does not parse is ignored and named in
    // `warning` (when given); the built-in pair is used then.
    static UsbId keyboard(std::string* warning = nullptr);
    // "1209:0001"
    static std::string text(UsbId id);
};
