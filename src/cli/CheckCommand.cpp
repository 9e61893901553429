/*
 * Implements the check command. It loads the file through XmlDocument and always prints the
 * engine's report, then sets the exit status from the load result.
 */
#include "cli/CheckCommand.h"

#include "xml/XmlDocument.h"

std::string_view CheckCommand::description() const
{
    return "Loads FILE as an XML document and prints the report of reading and parsing it:\n"
           "the encoding, conversions, and every problem with its offset. The exit status is\n"
           "0 only when the document is well-formed.";
}

int CheckCommand::runOnFile(const File& file, CliContext& context) const
{
    XmlDocument document;
    const bool wellFormed = document.LoadFromFile(file.path);
    context.out << outputText(document.GetReport()) << '\n';
    // A well-formed document ends with status 0 after its report. Otherwise a read failure found
    // in the report is told apart from a parse failure, so the message says why the file couldn't
    // be read.
    if (wellFormed) return 0;
    if (const FileReadFailure::Kind failure = FileReadFailure::of(document.GetReport());
        failure != FileReadFailure::Kind::None)
        return context.fail("Can't read \"" + file.name + "\"" + reasonOf(failure));
    return context.fail("\"" + file.name + "\" is not well-formed XML");
}
