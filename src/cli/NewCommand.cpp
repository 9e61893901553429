/*
 * Writes a freshly reset profile to the given file without touching the keyboard; a save failure
 * is reported through failToSave.
 */
#include "cli/NewCommand.h"

#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileFile.h"

std::string_view NewCommand::description() const
{
    return "Saves a freshly reset profile to FILE: every key on both layers not set, every\n"
           "light black, the three collections empty. An existing FILE is replaced.";
}

int NewCommand::runOnFile(const File& file, CliContext& context) const
{
    if (!saveProfileFile(*freshProfile(), file.path)) return failToSave(file, context);
    return 0;
}
