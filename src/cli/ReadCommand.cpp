/*
 * Copies the keyboard's keys and lights into a profile file: a fresh profile is filled through a
 * DeviceTransfer while a KeyboardTransaction holds the device, and is saved afterwards. The file
 * is written only after both reads succeeded, so a failed read leaves an existing file as it was.
 */
#include "cli/ReadCommand.h"

#include "cli/DeviceFailure.h"
#include "device/KeyboardTransaction.h"
#include "profile/DeviceTransfer.h"
#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileFile.h"

std::string_view ReadCommand::description() const
{
    return "Reads the assignments of both layers and the backlight from the keyboard and saves\n"
           "them as the profile file FILE, with empty collections. An existing FILE is\n"
           "replaced only when everything was read and saved.";
}

int ReadCommand::runOnFile(const File& file, CliContext& context) const
{
    if (!context.device.__createDev()) return context.fail(notConnected(context.device));
    const auto profile = freshProfile();
    DeviceTransfer transfer(*profile, context.device);
    // Keys and lights of one moment: no other program's write comes in between.
    const KeyboardTransaction hold(context.device);
    // held() is tested first: when the transaction was not taken, the key read never starts and
    // the failure is reported under the key message.
    if (!hold.held() || !transfer.readKeys(context.progressWindow))
        return context.fail(deviceFailure("Failed on reading the keys from the keyboard", context.device));
    if (!transfer.readLights())
        return context.fail(deviceFailure("Failed on reading the lights from the keyboard", context.device));
    if (!saveProfileFile(*profile, file.path)) return failToSave(file, context);
    return 0;
}
