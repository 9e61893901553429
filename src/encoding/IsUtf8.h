#pragma once

#include <cstddef>

// The quick test of whether bytes look like UTF-8, used to guess a file's encoding. It scans
// until a zero byte or the end. A lead byte is judged by bits 5, 4 and 3 alone, and overlong
// forms and surrogates are not rejected: it is a guess, not a validation.
// nonAsciiSequences receives the number of non-ASCII sequences started (the failing one
// included); failedAtEnd is true when the answer is no because the data ended inside a
// sequence, as a block cut from a longer file may. Both are optional.
bool IsUtf8(const unsigned char* bytes, std::size_t length, int* nonAsciiSequences = nullptr,
            bool* failedAtEnd = nullptr);

// The same guess over input that comes in pieces, as if they were one: feed them in order,
// then ask.
class Utf8Guess {
public:
    void feed(const unsigned char* bytes, std::size_t length);
    // Whether everything fed looks like UTF-8; false when it ended inside a sequence.
    bool isUtf8() const { return valid_ && following_ == 0; }
    bool failedAtEnd() const { return valid_ && following_ != 0; }
    int nonAsciiSequences() const { return sequences_; }

private:
    int following_ = 0;  // bytes still due to the sequence begun
    int sequences_ = 0;
    bool valid_ = true;
    bool stopped_ = false;  // a zero byte ended the scan
};
