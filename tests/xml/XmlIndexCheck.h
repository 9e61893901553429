/*
 * Verifies a document's element index against its own text, after parsing or editing. Record 0
 * must span the whole text. Each child list's links are checked by childrenOf. The tree is then
 * compared with a fresh parse of the same text, pairing children by position under already-matched
 * parents. The walk is depth-first on an explicit stack of record pairs and stops at the first
 * difference found.
 */
#pragma once

#include "xml/XmlDocument.h"

#include <string>
#include <vector>

// Checks a document's element index against its text: the links must be consistent, and the
// tree must match what a fresh parse of the same text builds. Returns an empty string when
// all is well, else a description of the first difference. Shared by tests and fuzz targets.
namespace XmlIndexCheck {

// Formats a mismatch: describe("start", 4, 10, 12) gives "start of record 4: expected 10, found
// 12".
inline std::string describe(const char* what, std::int32_t record, long long expected, long long actual)
{
    return std::string(what) + " of record " + std::to_string(record) + ": expected " + std::to_string(expected) +
           ", found " + std::to_string(actual);
}

// Children of `parent` in order, with their link invariants checked.
inline std::string childrenOf(const XmlElementIndex& index, std::int32_t parent, std::vector<std::int32_t>& out)
{
    // Cleared first, so after an early error the vector holds only the children collected so far.
    out.clear();
    const std::int32_t first = index[parent].firstChild;
    // Zero means "none" in every link, so a zero firstChild means an empty list.
    if (first == 0) return {};
    std::int32_t previous = 0;
    // next links end at 0, while prev links form a ring in which the first child's prev is the
    // last child; the ring is checked after the loop.
    for (std::int32_t c = first; c != 0; c = index[c].next) {
        // A link must lie between 1 and nextFree() - 1.
        if (c <= 0 || c >= index.nextFree()) return describe("link", parent, 1, c);
        // More children than records can only come from next links that loop, so the walk stops
        // instead of running forever.
        if (out.size() > static_cast<std::size_t>(index.nextFree()))
            return "cycle among the children of record " + std::to_string(parent);
        if (index[c].parent != parent) return describe("parent", c, parent, index[c].parent);
        const bool firstBit = (index[c].flags & XmlRecordFlag::kFirstChild) != 0;
        // kFirstChild must be set on the first child and on no other.
        if (firstBit != (c == first)) return describe("first-child bit", c, c == first, firstBit);
        // The first child is skipped because its prev points to the last child.
        if (previous != 0 && index[c].prev != previous) return describe("prev", c, previous, index[c].prev);
        out.push_back(c);
        previous = c;
    }
    // out is not empty here: first was nonzero and was either pushed or caused an early return.
    if (index[first].prev != out.back())
        return describe("prev of first child (the last child)", first, out.back(), index[first].prev);
    return {};
}

inline std::string compare(const XmlDocument& edited)
{
    XmlDocument fresh;
    // Only the ignore-case flag carries over to the fresh parse.
    fresh.SetFlags(edited.Flags() & XmlDocumentFlag::kIgnoreCase);
    fresh.SetText(edited.GetText());
    const XmlElementIndex& a = edited.Index();
    const XmlElementIndex& b = fresh.Index();
    // Record 0 must cover the whole text: a 40-unit text needs a[0].length of 40.
    if (a[0].length != static_cast<std::int32_t>(edited.GetText().size()))
        return describe("length", 0, static_cast<long long>(edited.GetText().size()), a[0].length);

    // Pairs of matching records, edited first and fresh second, still to visit; the walk starts
    // from both roots.
    std::vector<std::pair<std::int32_t, std::int32_t>> pending{{0, 0}};
    std::vector<std::int32_t> ca;
    std::vector<std::int32_t> cb;
    while (!pending.empty()) {
        const auto [ra, rb] = pending.back();
        pending.pop_back();
        if (std::string e = childrenOf(a, ra, ca); !e.empty()) return e;
        // Errors in the fresh index are ignored; only the edited index is held to the link rules.
        childrenOf(b, rb, cb);
        // A count mismatch ends the comparison before any pairing by position could go out of
        // step.
        if (ca.size() != cb.size())
            return describe("child count", ra, static_cast<long long>(cb.size()), static_cast<long long>(ca.size()));
        for (std::size_t i = 0; i < ca.size(); ++i) {
            const XmlElementRecord& x = a[ca[i]];
            const XmlElementRecord& y = b[cb[i]];
            if (x.start != y.start) return describe("start", ca[i], y.start, x.start);
            if (x.length != y.length) return describe("length", ca[i], y.length, x.length);
            if (a.startTagLength(ca[i]) != b.startTagLength(cb[i]))
                return describe("start tag length", ca[i], b.startTagLength(cb[i]), a.startTagLength(ca[i]));
            if (a.endTagLength(ca[i]) != b.endTagLength(cb[i]))
                return describe("end tag length", ca[i], b.endTagLength(cb[i]), a.endTagLength(ca[i]));
            if (XmlElementIndex::depthOf(x) != XmlElementIndex::depthOf(y))
                return describe("depth", ca[i], XmlElementIndex::depthOf(y), XmlElementIndex::depthOf(x));
            if ((x.flags & XmlRecordFlag::kNoEndTag) != (y.flags & XmlRecordFlag::kNoEndTag))
                return describe("no-end-tag bit", ca[i], (y.flags & XmlRecordFlag::kNoEndTag) != 0,
                                (x.flags & XmlRecordFlag::kNoEndTag) != 0);
            // Queued so the children's own lists are compared later; popping from the back makes
            // the walk depth-first, last child first.
            pending.emplace_back(ca[i], cb[i]);
        }
    }
    return {};
}

}  // namespace XmlIndexCheck
