/*
 * Reads a file-read report as a document and turns its file_error entry into a Kind. The entry's
 * error number decides when it has one; otherwise its message does.
 */
#include "xml/FileReadFailure.h"

#include "xml/TextFile.h"
#include "xml/XmlDocument.h"

#include <cerrno>
#include <string>

namespace {

struct ErrorKind {
    int error;
    FileReadFailure::Kind kind;
};

// System errors that say more than "can't read".
constexpr ErrorKind kErrorKinds[] = {
    {EISDIR, FileReadFailure::Kind::NotRegularFile},
    {EFBIG, FileReadFailure::Kind::TooLarge},
    {ENOMEM, FileReadFailure::Kind::OutOfMemory},
};

std::u16string decimal(int value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

}  // namespace

FileReadFailure::Kind FileReadFailure::of(std::u16string_view report)
{
    XmlDocument entries(report);
    if (!entries.FindElement(u"file_error")) return Kind::None;
    const std::u16string number = entries.GetAttribute(u"n");
    // An entry without a number carries a message, such as the one TextFile writes for a file that
    // is not regular.
    if (number.empty())
        return entries.GetAttribute(u"msg") == TextFile::kNotRegularFile ? Kind::NotRegularFile : Kind::Unreadable;
    // Numbers are compared as decimal text, so an EISDIR entry gives NotRegularFile; any number
    // not in the table falls to Unreadable.
    for (const ErrorKind& known : kErrorKinds)
        if (number == decimal(known.error)) return known.kind;
    return Kind::Unreadable;
}
