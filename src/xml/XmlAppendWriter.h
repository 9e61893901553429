#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class XmlDocument;

// Builds a document front to back: elements are opened, given attributes and closed in
// document order, and each one's record is filled in as its markup is written, so nothing is
// inserted into the middle of the text and the index never needs fixing. The text is the one
// that the same calls made through AddElement (flags 0), SetAttribute, EnterElement and
// LeaveElement would give, character for character: one element per line, each line ending
// in CR LF, an element without children in its empty form, attribute values in double quotes
// and escaped as SetAttribute escapes them.
class XmlAppendWriter {
public:
    // Starts the document over with `prolog` (SetText), making room for a text of
    // `textLength` characters and `elements` elements when the caller knows them.
    XmlAppendWriter(XmlDocument& document, std::u16string_view prolog, std::size_t textLength = 0,
                    std::int32_t elements = 0);
    // Closes whatever is still open.
    ~XmlAppendWriter();
    XmlAppendWriter(const XmlAppendWriter&) = delete;
    XmlAppendWriter& operator=(const XmlAppendWriter&) = delete;

    // Opens an element inside the innermost open one (at document level when none is open).
    // False, with nothing written, for a name that isn't a name token.
    bool open(std::u16string_view name);
    // Adds an attribute to the element just opened, before it gets any child; false otherwise
    // and for a name that isn't a name token. A name is not checked for repeats.
    bool attribute(std::u16string_view name, std::u16string_view value);
    bool attribute(std::u16string_view name, int value);
    // Closes the innermost open element; false when none is open.
    bool close();
    // Closes every open element and leaves the position where the step-by-step calls leave it:
    // on the last element closed at document level.
    void finish();

private:
    void endStartTag();
    // `escaped`: the value's length once escaped (its own length when nothing needs escaping).
    bool attribute(std::u16string_view name, std::u16string_view value, std::size_t escaped);

    // An open element: its record and the length of its name, for its end tag.
    struct OpenElement {
        std::int32_t record;
        std::int32_t nameLength;
    };
    XmlDocument& document_;
    std::vector<OpenElement> open_;
    bool startTagOpen_ = false;  // the innermost open element's start tag still takes attributes
    std::int32_t lastClosed_ = 0;
};
