#include "profilefile/NumberAttribute.h"

#include "profile/DecimalText.h"
#include "xml/XmlDocument.h"

#include <string>

int NumberAttribute::parse(std::u16string_view text) { return DecimalText::read(text, DecimalText::Blanks::XmlSpace); }

int NumberAttribute::read(const XmlDocument& document, std::u16string_view name)
{
    std::u16string scratch;  // only a value with references is decoded into it
    return parse(document.GetAttribute(name, scratch));
}
