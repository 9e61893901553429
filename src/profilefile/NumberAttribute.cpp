#include "profilefile/NumberAttribute.h"

#include "profile/DecimalText.h"

int NumberAttribute::parse(std::u16string_view text)
{
    return DecimalText::read(text, DecimalText::Blanks::XmlSpace);
}
