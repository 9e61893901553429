#include "profilefile/NumberAttribute.h"

#include "profile/DecimalText.h"
#include "xml/XmlDocument.h"

#include <string>

int NumberAttribute::parseAny(std::u16string_view text)
{
    return DecimalText::read(text, DecimalText::Blanks::XmlSpace);
}

int NumberAttribute::ofRawValue(const XmlDocument& document, std::u16string_view raw)
{
    int value = 0;
    if (plainDigits(raw, value)) return value;  // nothing in it to decode
    std::u16string scratch;                     // only a value with references is decoded into it
    return parseAny(document.DecodeValue(raw, scratch));
}
