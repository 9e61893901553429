#pragma once

#include "xml/XmlFlags.h"
#include "xml/XmlReport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextDecoder;
class Utf8Guess;

// One text file being read or written whole: finds its byte-order mark or declared
// encoding, converts between that encoding and UTF-16, and describes every step in a report
// of small XML entries. Lives for a single read or write; the file is closed before the
// read or write call returns.
class TextFile {
public:
    // The largest file read. A profile file of any real use is a few megabytes; anything far
    // beyond is not one, and reading it would take gigabytes (its text is twice its size).
    static constexpr std::int64_t kMaxReadBytes = std::int64_t{256} << 20;
    // The "msg" of the "file_error" for a name that is no regular file (a pipe, a device, a
    // socket): no system call failed, so the entry has no "n".
    static constexpr std::u16string_view kNotRegularFile = u"Not a regular file";

    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens by the streaming mode of the document flags (read, write or append); false (with a
    // "file_error") when it can't. Only a regular file of at most kMaxReadBytes is opened for
    // reading, and opening never waits. The flags stay with the file, which sets the
    // byte-order-mark flag of a mark it reads and writes the mark whose flag is set.
    bool open(const std::u16string& path, XmlDocumentFlags flags);
    // Reads the rest of the file as text.
    bool readRest(std::u16string& text);
    bool writeText(std::u16string_view text);
    bool close();

    XmlDocumentFlags flags() const { return flags_; }
    const XmlReport& report() const { return ioReport_; }
    const std::u16string& encoding() const { return encoding_; }
    void setEncoding(std::u16string encoding) { encoding_ = std::move(encoding); }
    void clearModeBits() { flags_ = flags_.without(XmlDocumentFlag::kStreamModes); }

private:
    // UTF-16 units converted and written at a time.
    static constexpr std::size_t kPieceUnits = std::size_t{1} << 16;
    // UTF-8 bytes read and converted at a time.
    static constexpr std::int64_t kPieceBytes = std::int64_t{1} << 17;
    // Room beyond a piece's bytes: for what a piece leaves over of a character, and for the
    // units a conversion may make beyond one a byte.
    static constexpr std::size_t kDecodeSlack = 64;

    int openRegularFile(const std::string& name);
    bool openForReading();
    bool openForWriting();
    bool readBytes(void* target, std::int64_t count, std::int64_t at);
    bool writeBytes(const void* bytes, std::int64_t count);
    bool rawReadUnits(std::u16string& units);
    bool readBytesAsText(std::u16string& text);
    // Reads the rest of the file piece by piece, cleared of zero bytes (counted in `zeros`),
    // and appends what the decoder makes of it to the text; the guess, when given, judges the
    // same bytes.
    bool decodePieces(TextDecoder& decoder, std::u16string& text, std::int64_t& zeros, Utf8Guess* guess);
    bool readUtf8(std::u16string& text);
    bool writeUtf8(std::u16string_view text);
    void noteRead();
    void fileError(int error);
    void notRegularFile();
    void report(std::u16string_view entry);
    void report(std::u16string_view entry, std::u16string_view encoding, std::int64_t length);
    void reportNullsRemoved(std::int64_t count);

    int file_ = -1;
    XmlDocumentFlags flags_;
    std::int64_t opBytes_ = 0;
    std::int64_t fileLength_ = 0;
    std::int64_t position_ = 0;
    int unitSize_ = 1;
    std::int64_t opUnits_ = 0;
    XmlReport ioReport_;
    std::u16string encoding_;
};

// Reads a whole text file into `text`. The report, when given, is replaced by what happened;
// the flags, when given, say which mode to use and receive the byte-order mark found.
bool ReadTextFile(const std::u16string& path, std::u16string& text, XmlReport* report = nullptr,
                  XmlDocumentFlags* flags = nullptr);
// Writes `text` to a file, in the encoding of its byte-order-mark flag or its declaration
// (UTF-8 when it declares none). An existing file is overwritten.
bool WriteTextFile(const std::u16string& path, std::u16string_view text, XmlReport* report = nullptr,
                   XmlDocumentFlags* flags = nullptr);
