#include "cli/WriteCommand.h"

#include "cli/DeviceFailure.h"
#include "device/DeviceLimits.h"
#include "device/KeyboardTransaction.h"
#include "profile/DeviceTransfer.h"
#include "profile/KeyboardProfile.h"

namespace {

// The first key whose light the keyboard would refuse, or 0. A profile file may carry any
// number; the keyboard refuses the whole light array for one bad value.
int keyWithBadLight(const KeyboardProfile& profile)
{
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        const KeyLight& light = profile.keyLights[static_cast<std::size_t>(key)];
        if (!DeviceLimits::validLight(light.Red) || !DeviceLimits::validLight(light.Green) ||
            !DeviceLimits::validLight(light.Blue))
            return key;
    }
    return 0;
}

}  // namespace

std::string_view WriteCommand::description() const
{
    return "Loads the profile file FILE and writes the assignments of both layers, then the\n"
           "backlight, into the keyboard. Keys that are not set in FILE are cleared in the\n"
           "keyboard. A FILE that is not well-formed XML (damaged or cut short) is refused,\n"
           "and the keyboard stays as it was.";
}

int WriteCommand::runOnFile(const File& file, CliContext& context) const
{
    const auto profile = loadProfile(file, context, WhenDamaged::RefuseToWrite);
    if (!profile) return 1;
    if (const int key = keyWithBadLight(*profile))
        return context.fail("The light of key " + std::to_string(key) + " in \"" + file.name +
                            "\" is outside 0 to 255");
    if (!context.device.__createDev()) return context.fail(notConnected(context.device));

    DeviceTransfer transfer(*profile, context.device);
    // Keys and lights of one file: no other program's write comes in between.
    const KeyboardTransaction hold(context.device);
    if (!hold.held() || !transfer.writeKeys(context.progressWindow))
        return context.fail(deviceFailure("Failed on writing the keys into the keyboard", context.device));
    if (!transfer.writeLights())
        return context.fail(deviceFailure("Failed on writing the lights into the keyboard", context.device));
    return 0;
}
