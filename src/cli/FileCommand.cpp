/*
 * Shared ground for the commands that take one FILE. run checks the arguments, converts the name
 * to a path and hands both to the subclass's runOnFile. loadProfile reads a profile file into a
 * freshly reset profile, and the caller decides whether a damaged file is refused or loaded with a
 * warning. The remaining helpers give every file command the same messages.
 */
#include "cli/FileCommand.h"

#include "cli/EscapedText.h"
#include "encoding/FilePath.h"
#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileFileLoad.h"
#include "xml/TextFile.h"

int FileCommand::run(const std::vector<std::string>& args, CliContext& context) const
{
    if (args.empty()) return usageError("Missing FILE", context);
    if (args.size() > 1) return usageError("Unexpected argument \"" + args[1] + "\"", context);
    const std::string& name = args.front();
    // A lone "-" passes as a file name; a longer name starting with "-" is taken as an option.
    if (name.size() > 1 && name.front() == '-') return usageError("Unknown option \"" + name + "\"", context);
    const std::optional<std::u16string> path = FilePath::fromNative(name);
    // A name that doesn't convert, or converts to nothing, is refused before any file is touched.
    if (!path || path->empty()) return usageError("Not a usable file name: \"" + name + "\"", context);
    // File keeps both forms of the name: name for messages and path for opening.
    return runOnFile(File{name, *path}, context);
}

int FileCommand::usageError(const std::string& message, CliContext& context) const
{
    return context.fail(message + " (see vornictamsk-cli " + std::string(name()) + " --help)");
}

std::unique_ptr<KeyboardProfile> FileCommand::freshProfile()
{
    auto profile = std::make_unique<KeyboardProfile>();
    // Every loaded profile starts from this catalogue-initialised, reset state before the file's
    // contents are moved in.
    profile->initCatalogue();
    profile->resetProfile();
    return profile;
}

std::unique_ptr<KeyboardProfile> FileCommand::loadProfile(const File& file, CliContext& context,
                                                          WhenDamaged whenDamaged)
{
    using Outcome = ProfileFileLoad::Outcome;
    ProfileFileLoad load = ProfileFileLoad::read(file.path);
    const std::string quoted = "\"" + file.name + "\"";
    switch (load.outcome()) {
    case Outcome::NotRead:
    case Outcome::NotAProfile:
        // Both outcomes give one message, with the reason taken from the read failure; kinds with
        // no wording add nothing.
        context.fail("Can't open the profile file " + quoted + reasonOf(load.readFailure()));
        return nullptr;
    case Outcome::Damaged: {
        // There are two wordings: one for a file cut down only by the line limit, and one for a
        // file that isn't well-formed.
        const std::string damage = load.onlyLinesLeftOut()
                                       ? "holds more lines than a file of its size can, and some were left out"
                                       : "is damaged (not well-formed XML)";
        // RefuseToWrite fails here and returns no profile. Warn, which describe and encode pass,
        // prints a warning and goes on to load what was read.
        if (whenDamaged == WhenDamaged::RefuseToWrite) {
            context.fail("The profile file " + quoted + " " + damage + "; the keyboard was left as it was");
            return nullptr;
        }
        context.warn("the profile file " + quoted + " " + damage + "; what could be read follows");
        break;
    }
    case Outcome::Loaded:
        break;
    }
    auto profile = freshProfile();
    load.moveInto(*profile);
    return profile;
}

int FileCommand::failToSave(const File& file, CliContext& context)
{
    return context.fail("Can't save the profile file \"" + file.name + "\"");
}

std::string FileCommand::reasonOf(FileReadFailure::Kind failure)
{
    switch (failure) {
    case FileReadFailure::Kind::NotRegularFile:
        return ": not a regular file";
    case FileReadFailure::Kind::TooLarge:
        // Shifting right by 20 gives whole MiB, rounded down.
        return ": larger than " + std::to_string(TextFile::kMaxReadBytes >> 20) + " MiB";
    case FileReadFailure::Kind::OutOfMemory:
        return ": not enough memory";
    case FileReadFailure::Kind::TooManyElements:
        return ": too many elements for a file of its size";
    // Other kinds, None included, add no reason.
    default:
        return "";
    }
}

std::string FileCommand::outputText(std::u16string_view text) { return EscapedText::fromUtf16(text); }
