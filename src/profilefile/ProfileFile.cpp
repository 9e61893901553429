// Saving and loading profile files: the document mapping plus the step to and from the file.
#include "profilefile/ProfileFile.h"

#include "profilefile/FileReplacement.h"
#include "profilefile/ProfileDocumentWriter.h"
#include "profilefile/ProfileFileLoad.h"
#include "xml/XmlDocument.h"

bool saveProfileFile(const KeyboardProfile& profile, const std::u16string& path)
{
    XmlDocument document;
    ProfileDocumentWriter::write(profile, document);
    return FileReplacement::replace(
        path, [&document](const std::u16string& temporary) { return document.SaveToFile(temporary); });
}

bool loadProfileFile(KeyboardProfile& profile, const std::u16string& path)
{
    return ProfileFileLoad::read(path).moveInto(profile);
}
