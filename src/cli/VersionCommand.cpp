/*
 * Implements the version command: after checking that no argument was given and that a keyboard is
 * reachable, it reads the firmware version into a fixed wide-character buffer, prints it narrowed
 * to ASCII, then prints which keyboard the device library reached and where.
 */
#include "cli/VersionCommand.h"

#include "cli/DeviceFailure.h"
#include "device/CZelkHWI.h"
#include "hidprotocol/UsbIds.h"

#include <array>

namespace {

// The keyboard reports its version in printable ASCII; anything else is shown as '?'.
std::string narrow(const char16_t* text)
{
    std::string out;
    // Each UTF-16 unit outside 0x20..0x7E becomes one '?', so a surrogate pair prints as two.
    for (; *text != u'\0'; ++text) out += (*text >= 0x20 && *text <= 0x7E) ? static_cast<char>(*text) : '?';
    return out;
}

}  // namespace

std::string_view VersionCommand::description() const
{
    return "Prints the firmware version of the connected keyboard, then which keyboard that is:\n"
           "\"real keyboard: <hidraw node> (<vendor:product>)\" or \"simulated keyboard: <state file>\".\n"
           "VORNICTAMSK_DEVICE=simulated|hid|auto chooses (auto, the default: a real keyboard when one\n"
           "is plugged in, else the simulated one).";
}

int VersionCommand::run(const std::vector<std::string>& args, CliContext& context) const
{
    if (!args.empty())
        return context.fail("Unexpected argument \"" + args.front() + "\" (see vornictamsk-cli version --help)");
    if (!context.device.__createDev()) return context.fail(notConnected(context.device));

    std::array<char16_t, CZelkHWI::kVersionChars> version{};
    if (!context.device.ReadKeyboardVersion(version.data()))
        return context.fail(deviceFailure("Failed on reading keyboard version infomation", context.device));
    // The last slot is forced to zero so narrow stops inside the buffer even when the driver
    // filled it without a terminator.
    version.back() = u'\0';
    context.out << narrow(version.data()) << '\n';
    const KeyboardDriverInfo keyboard = context.device.driverInfo();
    // Any kind but Real is reported as the simulated keyboard.
    if (keyboard.kind == KeyboardDriverInfo::Kind::Real)
        context.out << "real keyboard: " << EscapedText::fromBytes(keyboard.path) << " ("
                    << UsbIds::text({keyboard.vendorId, keyboard.productId}) << ")\n";
    else
        context.out << "simulated keyboard: " << EscapedText::fromBytes(keyboard.path) << '\n';
    return 0;
}
