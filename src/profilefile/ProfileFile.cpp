// Saving and loading profile files: the document mapping plus the step to and from the file.
#include "profile/KeyboardProfile.h"

#include "profilefile/FileReplacement.h"
#include "profilefile/ProfileDocumentWriter.h"
#include "profilefile/ProfileFileLoad.h"
#include "xml/XmlDocument.h"

bool KeyboardProfile::saveProfileFile(const std::u16string& path)
{
    XmlDocument document;
    ProfileDocumentWriter::write(*this, document);
    return FileReplacement::replace(path, [&document](const std::u16string& temporary) {
        return document.SaveToFile(temporary);
    });
}

// A file with parse problems loads whatever elements were recognised; callers that must tell
// such a file from a sound one read it with ProfileFileLoad.
bool KeyboardProfile::loadProfileFile(const std::u16string& path)
{
    return ProfileFileLoad::read(path).moveInto(*this);
}
