/*
 * Reads and writes the simulated keyboard's state file. defaultPath picks where it lives. load
 * checks that the path is a regular file of bounded size before StateFileFormat parses it. save
 * writes a formatted copy to a temporary file beside it and renames that over the old file.
 * Problems come back as one-line messages naming the file in quotedText form.
 */
#include "device/StateFile.h"

#include "device/QuotedText.h"
#include "device/StateFileFormat.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Far above the largest state the format allows (174 full 65536-value arrays), so a
// runaway file is rejected before it is read into memory.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

// Uses HOME when it is set and nonempty, else the user's entry in the password database, else the
// current directory.
std::filesystem::path homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return std::filesystem::current_path();
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // A failed open stores -1, which is never closed.
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool readAll(int fd, std::string& text)
{
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // Checked on every chunk as well as before reading, because the file can grow meanwhile;
        // EFBIG tells the caller to report the file as too large.
        if (text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            errno = EFBIG;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Always returns false, so a failing branch can return report(...) in one step.
bool report(std::string* problem, std::string text)
{
    if (problem != nullptr) *problem = std::move(text);
    return false;
}

std::string systemError(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::filesystem::path StateFile::defaultPath()
{
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    std::filesystem::path base;
    // A relative XDG_STATE_HOME is ignored and the path falls back to .local/state under
    // homeFolder().
    if (stateHome != nullptr && *stateHome != '\0' && std::filesystem::path(stateHome).is_absolute())
        base = stateHome;
    else
        base = homeFolder() / ".local" / "state";
    return base / "vornictamsk" / "keyboard.state";
}

std::optional<KeyboardState> StateFile::load(std::string* problem) const
{
    const std::string name = "the simulated keyboard's state file " + quotedText(path_.native());
    // Looked at before it is opened: opening a device node may already do something.
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        // A missing file is not an error: it loads as the default, empty keyboard.
        if (errno == ENOENT) return KeyboardState{};
        report(problem, name + " can't be read: " + systemError(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        report(problem, name + " is not a regular file");
        return std::nullopt;
    }
    // Non-blocking, in case a pipe took the file's place since it was looked at.
    const Descriptor file(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return KeyboardState{};  // removed since: an empty keyboard
        report(problem, name + " can't be read: " + systemError(errno));
        return std::nullopt;
    }
    // Checked again on the open descriptor, because the path may now name a different file from
    // the one stat saw.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        report(problem, name + " is not a regular file");
        return std::nullopt;
    }
    // kMaxFileBytes is 268435456 bytes; a larger file is refused before any read.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        report(problem, name + " is too large");
        return std::nullopt;
    }
    std::string text;
    if (!readAll(file.get(), text)) {
        report(problem, name + (errno == EFBIG ? " is too large" : " can't be read: " + systemError(errno)));
        return std::nullopt;
    }
    std::optional<KeyboardState> state = StateFileFormat::parse(text);
    if (!state) report(problem, name + " is damaged");
    return state;
}

bool StateFile::save(const KeyboardState& state, std::string* problem) const
{
    const std::string failed = "can't write the simulated keyboard's state file " + quotedText(path_.native()) + ": ";
    std::error_code error;
    std::filesystem::path folder = path_.parent_path();
    // create_directories treats an existing folder as no error, so only a real failure stops here.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return report(problem, failed + error.message());

    // Built piecewise: GCC 12 warns falsely (-Wrestrict) on "." + string at -O3.
    std::string name = ".";
    name += path_.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    // mkstemp fills in the XXXXXX and creates the file in the target's own folder, so the rename
    // below replaces the old file in one step.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return report(problem, failed + systemError(errno));
    bool written = writeAll(fd, StateFileFormat::format(state)) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno; a close error counts only if writing had
    // succeeded, so the first failure is the one reported.
    int savedError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedError = errno;
    }
    // fsync ran before the rename, so the data is on disk before the new name points to it; on any
    // failure the temporary file is removed and the old state file stays.
    if (written && std::rename(temporary.c_str(), path_.c_str()) == 0) return true;
    if (written) savedError = errno;
    ::unlink(temporary.c_str());
    return report(problem, failed + systemError(savedError));
}
