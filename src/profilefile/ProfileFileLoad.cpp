#include "profilefile/ProfileFileLoad.h"

#include "profilefile/ProfileContent.h"
#include "profilefile/ProfileDocumentReader.h"
#include "xml/XmlDocument.h"

#include <new>

ProfileFileLoad::ProfileFileLoad(Outcome outcome, std::unique_ptr<ProfileContent> content)
    : outcome_(outcome), content_(std::move(content))
{
}

ProfileFileLoad::ProfileFileLoad(FileReadFailure::Kind failure) : outcome_(Outcome::NotRead), readFailure_(failure) {}

ProfileFileLoad::ProfileFileLoad(ProfileFileLoad&&) noexcept = default;
ProfileFileLoad& ProfileFileLoad::operator=(ProfileFileLoad&&) noexcept = default;
ProfileFileLoad::~ProfileFileLoad() = default;

ProfileFileLoad ProfileFileLoad::read(const std::u16string& path)
{
    // A file can be large enough to exhaust the memory at any step (its text, its index, the
    // lists read from it); wherever that happens, the load fails and what it took is freed.
    try {
        return readOrThrow(path);
    } catch (const std::bad_alloc&) {
        return ProfileFileLoad(FileReadFailure::Kind::OutOfMemory);
    }
}

ProfileFileLoad ProfileFileLoad::readOrThrow(const std::u16string& path)
{
    auto document = std::make_unique<XmlDocument>();
    const bool wellFormed = document->LoadFromFile(path);
    if (!wellFormed) {
        const FileReadFailure::Kind failure = FileReadFailure::of(document->GetReport());
        if (failure != FileReadFailure::Kind::None) return ProfileFileLoad(failure);
    }
    // Parse problems don't stop the reader: it takes whatever elements were indexed.
    auto content = std::make_unique<ProfileContent>();
    if (!ProfileDocumentReader::read(*document, *content)) return ProfileFileLoad(Outcome::NotAProfile);
    return ProfileFileLoad(wellFormed ? Outcome::Loaded : Outcome::Damaged, std::move(content));
}

bool ProfileFileLoad::moveInto(KeyboardProfile& profile)
{
    if (!content_) return false;
    content_->moveInto(profile);
    content_.reset();
    return true;
}
