#pragma once

#include "xml/XmlFlags.h"

#include <string>
#include <string_view>

// Escaping of text for markup and decoding of character references. Escaping takes the adding
// flags kEscapeQuotes (quotes too, as in attribute values) and kKeepReferences (existing
// references copied unchanged); decoding takes the document flags kTrimValues and
// kCollapseValues.
class XmlEntities {
public:
    static std::u16string encode(std::u16string_view text, XmlAddFlags flags);
    // Appends the escaped text to `out`.
    static void append(std::u16string& out, std::u16string_view text, XmlAddFlags flags);
    // How long the escaped text is, without making it.
    static std::size_t encodedLength(std::u16string_view text, XmlAddFlags flags);
    // Writes the escaped text, encodedLength() characters, at `out`; returns where it ends.
    static char16_t* encodeInto(char16_t* out, std::u16string_view text, XmlAddFlags flags);
    static std::u16string decode(std::u16string_view text, XmlDocumentFlags flags);

    // Code point of a reference name ("#65", "#x41", "amp"); 0 when it names nothing usable.
    static char32_t codePointOfReference(std::u16string_view name);
};
