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
        // More elements than a load may index for a file of its size (a limit its reader
        // sets; see XmlDocument::SetElementLimit): never a file the program wrote. Its report
        // has a "too_many_elements" entry, where there was room for one.
        TooManyElements,
    };

    // From the "file_error" entry; a document that reached its element limit says so itself
    // (XmlDocument::ElementLimitReached), as its report may have been full.
    static Kind of(std::u16string_view report);
};
