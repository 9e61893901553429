/*
 * Takes and drops an exclusive flock on "<state file>.lock". acquire opens the lock file, falling
 * back to read-only when it can't be created or written. It then retries a non-blocking flock
 * every 2 ms until it succeeds or the patience runs out. The open descriptor is the held lock;
 * release or the destructor unlocks and closes it.
 */
#include "device/StateFileLock.h"

#include "device/QuotedText.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kPollInterval{2};

int openLockFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // O_NOFOLLOW refuses a symbolic link as the lock file itself, and O_CLOEXEC keeps the
    // descriptor out of programs started by exec. Any other error is returned as -1 with errno
    // from this open.
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    // A folder the user may not write to: an existing lock file still locks when read-only.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

}  // namespace

StateFileLock& StateFileLock::operator=(StateFileLock&& other) noexcept
{
    // Releasing first drops a lock this object already held; the self-test keeps a self-move from
    // closing its own lock.
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

std::filesystem::path StateFileLock::lockPathOf(const std::filesystem::path& statePath)
{
    std::filesystem::path path = statePath;
    // += extends the last name without a separator, so keyboard.state becomes keyboard.state.lock
    // in the same folder.
    path += ".lock";
    return path;
}

bool StateFileLock::acquire(const std::filesystem::path& statePath, std::chrono::milliseconds patience,
                            std::string& problem)
{
    release();
    const std::filesystem::path path = lockPathOf(statePath);
    std::error_code ignored;  // a folder that can't be made shows as the lock file's error
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    const int fd = openLockFile(path);
    if (fd < 0) {
        problem = "can't lock the simulated keyboard: " + quotedText(path.native()) + ": " + std::strerror(errno);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        // The deadline is checked only after a failed try, so a patience of zero still makes one
        // attempt; errors other than EWOULDBLOCK fail at once.
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            problem = error == EWOULDBLOCK ? "the keyboard is busy with another transfer"
                                           : "can't lock the simulated keyboard: " + quotedText(path.native()) + ": " +
                                                 std::strerror(error);
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    fd_ = fd;
    return true;
}

void StateFileLock::release()
{
    if (fd_ < 0) return;
    // Unlocked before closing: a child forked meanwhile may still share the open file.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}
