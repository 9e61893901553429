#include "xml/XmlAttributeNames.h"

#include "xml/XmlTokenizer.h"

XmlAttributeNames::XmlAttributeNames(std::span<const std::u16string_view> names)
    : names_(names.first(std::min(names.size(), kMaxNames)))
{
    for (std::size_t k = 0; k < names_.size(); ++k)
        if (XmlTokenizer::isWritableName(names_[k], false)) findable_ |= std::uint32_t{1} << k;
}
