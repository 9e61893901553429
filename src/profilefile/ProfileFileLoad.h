#pragma once

#include "xml/FileReadFailure.h"

#include <memory>
#include <string>

class KeyboardProfile;
struct ProfileContent;

// Reads a profile file and says what it found before anything of a profile changes, so the
// caller decides what to take: a damaged file's content, for instance, only when the user
// agrees to it. Never throws: running out of memory is one of the outcomes.
class ProfileFileLoad {
public:
    enum class Outcome {
        Loaded,       // a well-formed profile file
        Damaged,      // not well-formed XML (cut short, two roots, unended elements), or
                      // lines left out as more than the load's budget (ProfileFileLoadBudget);
                      // holds whatever could be read
        NotAProfile,  // read, but without a VornicTamsk root element
        NotRead,      // not read: readFailure() says why
    };

    static ProfileFileLoad read(const std::u16string& path);

    ProfileFileLoad(ProfileFileLoad&&) noexcept;
    ProfileFileLoad& operator=(ProfileFileLoad&&) noexcept;
    ~ProfileFileLoad();

    Outcome outcome() const { return outcome_; }
    // Why the file was not read: a folder, pipe or device is never read (nor waited on), a file
    // above TextFile::kMaxReadBytes is refused before reading, one with more elements than its
    // size allows (ProfileFileLoadBudget) after reading, and the memory may run out at any
    // step. None unless the outcome is NotRead.
    FileReadFailure::Kind readFailure() const { return readFailure_; }
    // Whether a Damaged file is well-formed XML whose only damage is lines left out for the
    // load's budget: the user is told that rather than that the XML is broken.
    bool onlyLinesLeftOut() const { return onlyLinesLeftOut_; }
    // Whether there is content to take: Loaded or Damaged.
    bool hasContent() const { return content_ != nullptr; }
    // Replaces the profile's collections, lights and assignments with the content read, which
    // is then used up; false, with the profile left as it was, when there is none.
    bool moveInto(KeyboardProfile& profile);

private:
    explicit ProfileFileLoad(Outcome outcome, std::unique_ptr<ProfileContent> content = nullptr);
    explicit ProfileFileLoad(FileReadFailure::Kind failure);
    static ProfileFileLoad readOrThrow(const std::u16string& path);

    Outcome outcome_;
    FileReadFailure::Kind readFailure_ = FileReadFailure::Kind::None;
    std::unique_ptr<ProfileContent> content_;
    bool onlyLinesLeftOut_ = false;
};
