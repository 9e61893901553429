/*
 * Gives the keyboard's USB identity, taken from an environment variable when it holds a valid
 * "vvvv:pppp" pair, and formats pairs the same way; parse checks the colon and hands each half to
 * hexField.
 */
#include "hidprotocol/UsbIds.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

std::optional<std::uint16_t> hexField(std::string_view text)
{
    // Four characters, all of them consumed by from_chars, so "12g9" or "12" is refused and the
    // value fits 16 bits.
    if (text.size() != 4) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<UsbId> UsbIds::parse(std::string_view text)
{
    if (text.size() != 9 || text[4] != ':') return std::nullopt;
    const auto vendor = hexField(text.substr(0, 4));
    const auto product = hexField(text.substr(5));
    if (!vendor || !product) return std::nullopt;
    return UsbId{*vendor, *product};
}

UsbId UsbIds::keyboard(std::string* warning)
{
    const char* value = std::getenv(kVariable);
    // An empty variable counts as unset and gives no warning.
    if (value == nullptr || *value == '\0') return kKeyboard;
    if (const auto id = parse(value)) return *id;
    if (warning)
        *warning =
            std::string(kVariable) + "=\"" + value + "\" is not vvvv:pppp in hexadecimal; using " + text(kKeyboard);
    return kKeyboard;
}

std::string UsbIds::text(UsbId id)
{
    // Nine characters plus the terminator; %04x keeps leading zeros, so 0x1209 and 0x0001 print as
    // 1209:0001.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%04x:%04x", id.vendor, id.product);
    return buffer;
}
