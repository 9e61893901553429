#pragma once

#include "cli/CliCommand.h"
#include "xml/FileReadFailure.h"

#include <memory>
#include <string>

class ActionList;
class KeyboardProfile;

// A command that works on one file, its only argument.
class FileCommand : public CliCommand {
public:
    std::string_view arguments() const override { return "FILE"; }
    int run(const std::vector<std::string>& args, CliContext& context) const final;

protected:
    struct File {
        std::string name;     // as given, for messages
        std::u16string path;  // as the profile and XML code take it
    };

    virtual int runOnFile(const File& file, CliContext& context) const = 0;

    // What a command does with a file that is not well-formed XML (cut short, two roots,
    // unended elements) but holds a profile's elements: a command that changes the keyboard
    // refuses it; one that only shows the file goes on with what could be read, after a warning.
    enum class WhenDamaged { RefuseToWrite, Warn };

    // A profile as the program has one once its window is open: catalogue filled, reset.
    static std::unique_ptr<KeyboardProfile> freshProfile();
    // A fresh profile loaded from the file; nullptr, with the error reported, when the file is
    // not a profile file, can't be read, or is damaged and refused.
    static std::unique_ptr<KeyboardProfile> loadProfile(const File& file, CliContext& context, WhenDamaged whenDamaged);
    static int failToSave(const File& file, CliContext& context);
    // The end of a message that says why a file was not read, such as ": not a regular file";
    // empty when the plain "can't" says all there is.
    static std::string reasonOf(FileReadFailure::Kind failure);
    // The UTF-8 form of a text from a file for the output, escaped so that every entry stays
    // one line (EscapedText).
    static std::string outputText(std::u16string_view text);

private:
    int usageError(const std::string& message, CliContext& context) const;
};
