#pragma once

#include "device/CZelkHWI.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A firmware file read whole into memory, as the firmware window and the command-line tool
// send it to the keyboard. Only a regular file of 1..kMaxBytes bytes is read, and only when
// exactly as many bytes as it had arrive: nothing of an image cut short or grown meanwhile is
// ever sent.
class FirmwareFile {
public:
    enum class Status {
        kRead,        // the bytes are all there
        kCannotOpen,  // missing, not a regular file, empty, unreadable, or a read came out short or long
        kTooLarge,    // beyond kMaxBytes: not read at all
        kNoMemory,    // no memory could be had for the bytes
    };

    // A keyboard controller's flash holds well under a mebibyte. A file beyond this size is not
    // firmware for it (a disk image, a video chosen by mistake) and is not read into memory.
    static constexpr std::int64_t kMaxBytes = static_cast<std::int64_t>(CZelkHWI::kMaxFirmwareBytes);

    // Reads the file at `path` (in the file system's encoding). A pipe or a device is refused
    // without waiting on it.
    static FirmwareFile read(const std::string& path);
    // Reads exactly `length` bytes from an open file and checks that none follow them.
    static FirmwareFile read(int descriptor, std::int64_t length);

    Status status() const { return status_; }
    // The bytes, followed by a zero byte; null unless the status is kRead.
    const unsigned char* bytes() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

private:
    explicit FirmwareFile(Status status) : status_(status) {}

    Status status_;
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t size_ = 0;
};
