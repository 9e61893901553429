/*
 * Reads a firmware image whole into memory, then sends it to the keyboard through the device
 * library, with progress posted to the tool's progress window. Each read failure gets its own
 * message and stops before the keyboard is asked for.
 */
#include "cli/FirmwareCommand.h"
#include "cli/DeviceFailure.h"

#include "device/CZelkHWI.h"
#include "device/FirmwareFile.h"

std::string_view FirmwareCommand::description() const
{
    return "Reads the firmware file FILE whole and writes it into the keyboard. Keep the\n"
           "keyboard connected until it is done.";
}

int FirmwareCommand::runOnFile(const File& file, CliContext& context) const
{
    const FirmwareFile image = FirmwareFile::read(file.name);
    switch (image.status()) {
    case FirmwareFile::Status::kRead:
        break;
    case FirmwareFile::Status::kCannotOpen:
        return context.fail("Can't open firmware file \"" + file.name + "\"");
    case FirmwareFile::Status::kTooLarge:
        return context.fail("Firmware file \"" + file.name + "\" is too large (more than 64 MiB)");
    case FirmwareFile::Status::kNoMemory:
        return context.fail("Not enough memory");
    }
    // The keyboard is checked only after the file was read, so a file that can't be read fails
    // without reaching the device.
    if (!context.device.__createDev()) return context.fail(notConnected(context.device));
    if (!context.device.WriteFirmwareToKeyboard(image.bytes(), image.size(), context.progressWindow))
        return context.fail("Firmware download failed.");
    context.out << "The Firmware is downloaded successfully.\n"
                   "Please keep the USB plug in until three indicator lights flash simultaneously.\n"
                   "Then firmware updated completely,pleased unplug the USB and plug in.\n";
    return 0;
}
