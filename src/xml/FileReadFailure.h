#pragma once

#include <string_view>

// Why reading a file into a document failed, as its report tells: every failed read leaves a
// "file_error" entry, with the system's error number where a system call failed.
class FileReadFailure {
public:
    enum class Kind {
        None,            // no "file_error": the file was read
        Unreadable,      // missing, not permitted, or the system failed to read it
        NotRegularFile,  // a folder, pipe, device or socket, never read
        TooLarge,        // above TextFile::kMaxReadBytes, refused before reading
        OutOfMemory,     // the memory ran out while reading or indexing it
    };

    static Kind of(std::u16string_view report);
};
