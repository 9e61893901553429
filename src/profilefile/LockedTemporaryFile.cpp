#include "profilefile/LockedTemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

constexpr std::size_t kHexDigits = 8;
constexpr std::string_view kSuffix = ".tmp";

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Waits for the lock through interruptions. False when the file system has no locks to offer.
bool lockExclusively(int fd, int how)
{
    int result = 0;
    do result = ::flock(fd, LOCK_EX | how);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

LockedTemporaryFile::~LockedTemporaryFile() { close(); }

std::string LockedTemporaryFile::prefixOf(const std::string& target)
{
    const std::filesystem::path path(target);
    return (path.parent_path() / ("." + path.filename().string() + ".")).string();
}

bool LockedTemporaryFile::isTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kHexDigits + kSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + kHexDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool LockedTemporaryFile::create(const std::string& target)
{
    close();
    const std::string prefix = prefixOf(target);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x.tmp", static_cast<unsigned>(random()));
        const std::string name = prefix + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        // Another save may have taken the new file for a leftover and removed it before the
        // lock was in place; then the name no longer leads here, and another name is tried.
        // Without locks on this file system the temporary is simply not protected.
        lockExclusively(fd, 0);
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(opened, named)) {
            fd_ = fd;
            name_ = name;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void LockedTemporaryFile::removeLeftovers(const std::string& target)
{
    const std::string prefix = prefixOf(target);
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
        const std::string name = (folder / entries->path().filename()).string();
        if (isTemporaryName(name, prefix)) removeIfLeftOver(name);
    }
}

// Only a regular file of this user that can be locked at once is a leftover: a running save
// holds its lock. The name must still lead to the file that was locked when it is removed.
void LockedTemporaryFile::removeIfLeftOver(const std::string& name)
{
    struct stat named {};
    if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return;
    // A temporary takes the permissions of the file it replaces, which may allow writing only.
    int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    if (lockExclusively(fd, LOCK_NB) && ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
        sameFile(opened, named))
        ::unlink(name.c_str());
    ::close(fd);
}

void LockedTemporaryFile::remove()
{
    if (fd_ >= 0) ::unlink(name_.c_str());
    close();
}

void LockedTemporaryFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
