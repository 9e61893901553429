/*
 * Prepares, once, each accepted name as the ` name="` pattern compared eight characters at a time,
 * with masks marking the bytes that count.
 */
#include "xml/XmlAttributeNames.h"

#include "xml/XmlTokenizer.h"

#include <algorithm>

XmlAttributeNames::XmlAttributeNames(std::span<const std::u16string_view> names)
    : names_(names.first(std::min(names.size(), kMaxNames)))
{
    for (std::size_t k = 0; k < names_.size(); ++k) {
        if (!XmlTokenizer::isWritableName(names_[k], false)) continue;
        findable_ |= std::uint32_t{1} << k;
        Written& w = written_[k];
        // Space, name, `=` and quote. For example, "id" gives length 5, one block and mask (1 <<
        // 10) - 1, two bytes per character.
        w.length = names_[k].size() + 3;
        if (w.length > w.units.size()) continue;
        w.units[0] = u' ';
        std::copy(names_[k].begin(), names_[k].end(), w.units.begin() + 1);
        w.units[w.length - 2] = u'=';
        w.units[w.length - 1] = u'"';
        w.blocks = (w.length + 7) / 8;
        for (std::size_t b = 0; b < w.blocks; ++b) {
            const std::size_t inBlock = std::min<std::size_t>(8, w.length - b * 8);
            w.masks[b] = static_cast<int>((1u << (2 * inBlock)) - 1);
        }
    }
}
