#include "device/FirmwareFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

namespace {

// One read() that goes on after a signal; what read() returns otherwise.
ssize_t readSome(int descriptor, unsigned char* into, std::size_t count)
{
    ssize_t n = 0;
    do {
        n = ::read(descriptor, into, count);
    } while (n < 0 && errno == EINTR);
    return n;
}

// Closes the descriptor when it goes.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

FirmwareFile FirmwareFile::read(const std::string& path)
{
    // Without waiting: opening a pipe for reading would wait for a writer. The type is taken
    // from the open file itself, so what is read is what was checked.
    const OpenFile file(path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (file.descriptor() < 0 || ::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        return FirmwareFile(Status::kCannotOpen);
    return read(file.descriptor(), status.st_size);
}

FirmwareFile FirmwareFile::read(int descriptor, std::int64_t length)
{
    if (length <= 0) return FirmwareFile(Status::kCannotOpen);  // an empty file holds no firmware
    if (length > kMaxBytes) return FirmwareFile(Status::kTooLarge);
    const auto size = static_cast<std::size_t>(length);
    FirmwareFile file(Status::kRead);
    file.bytes_.reset(new (std::nothrow) unsigned char[size + 1]);
    if (!file.bytes_) return FirmwareFile(Status::kNoMemory);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = readSome(descriptor, file.bytes_.get() + done, size - done);
        if (n <= 0) return FirmwareFile(Status::kCannotOpen);  // the file shrank, or a read failed
        done += static_cast<std::size_t>(n);
    }
    // One byte more must find the end: a file that grew is not sent cut short.
    unsigned char after = 0;
    if (readSome(descriptor, &after, 1) != 0) return FirmwareFile(Status::kCannotOpen);
    file.bytes_[size] = 0;
    file.size_ = size;
    return file;
}
