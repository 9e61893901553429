#include "profilefile/FileReplacement.h"

#include "encoding/FilePath.h"
#include "profilefile/LockedTemporaryFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

namespace {

// The file a save really replaces: a link's final target, so the link itself survives.
std::string resolvedTarget(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? std::string() : target.string();
}

// Gives the temporary file the old file's permissions and, where allowed, its owner.
bool adoptAttributes(int fd, const struct stat& old)
{
    // Only a privileged process may give a file away; without that the permissions still apply.
    [[maybe_unused]] const int ownerKept = ::fchown(fd, old.st_uid, old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

bool FileReplacement::replace(const std::u16string& path, const Writer& write)
{
    const std::string native = FilePath::toNative(path);
    if (native.empty()) return false;
    const std::string target = resolvedTarget(native);
    if (target.empty()) return false;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return false;  // a read-only file stays as it is, as it would for a plain write

    LockedTemporaryFile::removeLeftovers(target);
    LockedTemporaryFile temporary;
    if (!temporary.create(target)) return false;
    const bool prepared = !exists || adoptAttributes(temporary.descriptor(), old);
    const std::optional<std::u16string> temporaryPath = FilePath::fromNative(temporary.name());
    // The written content is made durable before it takes the old file's place. The lock is
    // held until then, so no other save takes the temporary for a leftover.
    const bool done = prepared && temporaryPath && write(*temporaryPath) && ::fdatasync(temporary.descriptor()) == 0 &&
                      std::rename(temporary.name().c_str(), target.c_str()) == 0;
    if (done)
        temporary.close();
    else
        temporary.remove();
    return done;
}
