#include "profilefile/ProfileFileLoad.h"

#include "encoding/FilePath.h"
#include "profilefile/ActionListReader.h"
#include "profilefile/ProfileContent.h"
#include "profilefile/ProfileDocumentReader.h"
#include "profilefile/ProfileFileLoadBudget.h"
#include "xml/XmlDocument.h"

#include <sys/stat.h>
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

namespace {

// The size the budget is made for; a file that can't be looked at gets the floor, and reading
// it then fails with its own reason.
std::int64_t fileSizeOf(const std::u16string& path)
{
    struct stat status {};
    const std::string name = FilePath::toNative(path);
    return !name.empty() && ::stat(name.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_size) : 0;
}

}  // namespace

ProfileFileLoad ProfileFileLoad::readOrThrow(const std::u16string& path)
{
    const ProfileFileLoadBudget budget(fileSizeOf(path));
    auto document = std::make_unique<XmlDocument>();
    document->SetElementLimit(budget.elementLimit());
    const bool wellFormed = document->LoadFromFile(path);
    if (!wellFormed) {
        const FileReadFailure::Kind failure = FileReadFailure::of(document->GetReport());
        if (failure != FileReadFailure::Kind::None) return ProfileFileLoad(failure);
        if (document->ElementLimitReached()) return ProfileFileLoad(FileReadFailure::Kind::TooManyElements);
    }
    // Parse problems don't stop the reader: it takes whatever elements were indexed.
    auto content = std::make_unique<ProfileContent>();
    ActionListReader lists(*document, budget.lineBudget(document->GetText().size(), document->Index().bytesInUse()));
    if (!ProfileDocumentReader::read(*document, *content, lists)) return ProfileFileLoad(Outcome::NotAProfile);
    // Lines left out for the budget are as missing as those of a damaged file.
    const bool whole = wellFormed && !lists.budgetRanOut();
    ProfileFileLoad load(whole ? Outcome::Loaded : Outcome::Damaged, std::move(content));
    load.onlyLinesLeftOut_ = wellFormed && lists.budgetRanOut();
    return load;
}

bool ProfileFileLoad::moveInto(KeyboardProfile& profile)
{
    if (!content_) return false;
    content_->moveInto(profile);
    content_.reset();
    return true;
}
