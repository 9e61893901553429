#pragma once

#include "xml/XmlElementIndex.h"
#include "xml/XmlReport.h"
#include "xml/XmlTokenizer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

// Builds the element index of a text from the tokenizer's nodes and reports every problem.
// Works without recursion, so no nesting depth can exhaust the stack.
//
// The open elements are the innermost one and its ancestors: the parent links of the index
// are the builder's stack, so nesting of any depth takes no memory beyond the records.
class XmlElementBuilder {
public:
    static constexpr std::int32_t kNoElementLimit = std::numeric_limits<std::int32_t>::max();

    // With an element limit, the build stops before the element that would pass it: the
    // elements so far stay indexed, those still open end where it stopped, and the report
    // gets a "too_many_elements" entry.
    XmlElementBuilder(std::u16string_view text, XmlElementIndex& index, XmlReport& report, bool ignoreCase,
                      std::int32_t elementLimit = kNoElementLimit)
        : text_(text), index_(index), report_(report), ignoreCase_(ignoreCase), elementLimit_(elementLimit)
    {
    }

    void build();
    // Start of markup left open at the end of the text, or -1.
    std::int32_t unterminatedAt() const { return unterminatedAt_; }
    // Whether the build stopped at the element limit.
    bool limitReached() const { return limitReached_; }

private:
    // False, having indexed nothing, when the element would pass the limit.
    bool startTag(const XmlNode& node);
    void endTag(const XmlNode& node);
    void malformed(const XmlNode& node);
    // Closes the open elements inside `survivor` (0: all of them) as elements without end tag,
    // with an "unended_start_tag" entry each when `report` is set.
    void closeUnended(std::int32_t survivor, std::int32_t offset2, bool report);
    void linkLastChild(std::int32_t parent, std::int32_t record);
    void markError();
    void recomputeDepths();
    std::u16string_view nameOf(std::int32_t record) const;
    // Whether the element's name is `name`, as the builder compares names.
    bool named(std::int32_t record, std::u16string_view name) const;
    void closeWithEndTag(const XmlNode& node);
    bool anyOpenNamed(std::u16string_view name);
    void pop();
    void countOpen(std::u16string_view name, int change);
    void stopCounting();

    // Names compared as the builder compares them: exactly, or ignoring ASCII case.
    struct NameHash {
        bool ignoreCase;
        std::size_t operator()(std::u16string_view name) const;
    };
    struct NameEqual {
        bool ignoreCase;
        bool operator()(std::u16string_view a, std::u16string_view b) const
        {
            return XmlTokenizer::namesEqual(a, b, ignoreCase);
        }
    };

    std::u16string_view text_;
    XmlElementIndex& index_;
    XmlReport& report_;
    bool ignoreCase_;
    std::int32_t elementLimit_;
    std::int32_t innermost_ = 0;  // the innermost open element; 0: none is open
    std::int64_t depth_ = 0;      // how many are open
    // While the stack is deep, how many open elements bear each name: an end tag that matches
    // none is then told apart without walking the whole stack.
    std::unordered_map<std::u16string_view, int, NameHash, NameEqual> openNames_{0, NameHash{ignoreCase_},
                                                                                 NameEqual{ignoreCase_}};
    bool countingNames_ = false;
    bool childrenMoved_ = false;
    bool limitReached_ = false;
    std::int32_t unterminatedAt_ = -1;
};
