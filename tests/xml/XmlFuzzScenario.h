/*
 * Runs one fuzz input from start to end. The bytes become UTF-16 text, and the fast start-tag
 * scans are first checked against the careful one on that text. The text is then parsed into a
 * document, and its index is compared with a fresh parse and walked. Seeded random edits follow,
 * and the compare and walk run again. A hash of the input seeds both the document flags and the
 * edit sequence, so each input replays the same way. The first non-empty message ends the run;
 * entity round-trips and report writing and rereading come last.
 */
#pragma once

// What the SetText fuzz target does with one input, shared with the regression test that
// replays every input the fuzzer ever failed on. Arbitrary bytes, read as UTF-16 units,
// become a document's text; the document is then walked, read and edited. Returns an empty
// string when every check holds, else what went wrong.
#include "tests/xml/XmlIndexCheck.h"
#include "xml/DeclaredEncoding.h"
#include "xml/XmlDocument.h"
#include "xml/XmlTagScan.h"

#include <cstdint>
#include <random>
#include <string>

namespace XmlFuzzScenario {

// Depth-first walk: each element FindElement finds with an empty name has two attributes read and
// is entered. When nothing more is found at the current level the walk leaves, and it ends once
// LeaveElement fails. More than 100000 entries, or a found element that cannot be entered, are
// both reported as a walk that does not end.
inline std::string walk(XmlDocument& d)
{
    d.ResetPosition();
    int visited = 0;
    for (;;) {
        if (d.FindElement(u"")) {
            d.GetAttribute(u"a");
            d.GetAttribute(u"ID");
            if (++visited > 100000 || !d.EnterElement()) return "walk does not end";
            continue;
        }
        if (!d.LeaveElement()) return {};
    }
}

// Each byte is xor-ed in and the value multiplied, wrapping modulo 2^32, so the seed depends only
// on the input bytes.
inline std::uint32_t hash(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

inline std::string edit(XmlDocument& d, std::minstd_rand& random, std::u16string_view sample)
{
    // Add-flag values chosen at random, including zero and some or-ed pairs.
    static constexpr int kFlags[] = {0, 0x02, 0x04, 0x08, 0x2000, 0x02 | 0x2000, 0x01, 0x100, 0x1000, 0x02 | 0x1000};
    static constexpr std::u16string_view kNames[] = {u"a", u"ID", u"x", u"\u00e9l\u00e9ment", u"List"};
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int step = 0; step < 24; ++step) {
        const std::u16string_view name = kNames[pick(std::size(kNames))];
        // A prefix of the sample from empty up to all of it: pick(size + 1) gives 0..size, for
        // example 0..64 for a full sample.
        const std::u16string_view value = sample.substr(0, pick(sample.size() + 1));
        // Eight equally likely cases; SetAttribute has two of them, so it runs about twice as
        // often as each other action.
        switch (pick(8)) {
        case 0:
            d.AddElement(name, pick(2) ? value : std::u16string_view(), XmlAddFlags{kFlags[pick(std::size(kFlags))]});
            break;
        case 1:
            d.AddChildElement(name, pick(2) ? value : std::u16string_view(),
                              XmlAddFlags{kFlags[pick(std::size(kFlags))]});
            break;
        case 2:
        case 3:
            // A value that was written must read back unchanged, unless Flags().has reports the
            // trim or collapse value flags. A failed SetAttribute is not checked.
            if (d.SetAttribute(name, value) && d.GetAttribute(name) != value &&
                !d.Flags().has(XmlDocumentFlag::kTrimValues | XmlDocumentFlag::kCollapseValues))
                return "attribute does not read back as written";
            break;
        case 4:
            d.FindElement(pick(2) ? name : std::u16string_view());
            break;
        case 5:
            d.EnterElement();
            break;
        case 6:
            d.LeaveElement();
            break;
        default:
            d.ResetPosition();
        }
    }
    return {};
}

// The fast scan for the end of a start tag may decline, but never answer differently.
inline std::string compareTagScans(std::u16string_view text)
{
    const auto n = static_cast<std::int32_t>(text.size());
    int tags = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // A careful scan may run to the end of the text; a few hundred tags tell enough.
        if (text[static_cast<std::size_t>(i)] != u'<' || ++tags > 256) continue;
        // Every scan starts just after the '<' and gets the same end n, so their answers can be
        // compared directly.
        const XmlTagEnd careful = XmlTagScan::careful(text.data(), i + 1, n);
        for (auto scan : {XmlTagScan::quotedSse2, XmlTagScan::quotedAvx2}) {
            XmlTagEnd fast;
            // Only the AVX2 variant depends on haveAvx2; SSE2 runs every time.
            if (scan == XmlTagScan::quotedAvx2 && !XmlTagScan::haveAvx2()) continue;
            // A false return means the fast scan declined, which passes. Only an answer whose
            // close offset or empty flag differs fails.
            if (scan(text.data(), i + 1, n, fast) && (fast.close != careful.close || fast.empty != careful.empty))
                return "fast tag scan differs at " + std::to_string(i);
        }
    }
    return {};
}

inline std::string run(const std::uint8_t* data, std::size_t size)
{
    // size / 2 units, so an odd last byte is dropped. Each unit takes its low byte first: bytes
    // 0x3C 0x00 give u'<'.
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (std::string e = compareTagScans(text); !e.empty()) return e;

    const std::uint32_t seed = hash(data, size);
    XmlDocument d;
    // The seed's bits decide which of ignore-case and trim-values are on; every other bit is
    // masked away.
    d.SetFlags(XmlDocumentFlags{static_cast<int>(seed)} &
               (XmlDocumentFlag::kIgnoreCase | XmlDocumentFlag::kTrimValues));
    d.SetText(text);
    // Checked before any edit, so a difference here comes from SetText alone.
    if (std::string e = XmlIndexCheck::compare(d); !e.empty()) return "index differs from the text after parsing: " + e;
    if (std::string e = walk(d); !e.empty()) return e;

    // At most 64 units of the text, used as values in the edits and in the report entry.
    const std::u16string_view sample = std::u16string_view(text).substr(0, 64);
    // Seeded with the same hash, so each input always produces the same edit sequence.
    std::minstd_rand random(seed);
    if (std::string e = edit(d, random, sample); !e.empty()) return e;
    if (std::string e = XmlIndexCheck::compare(d); !e.empty()) return "index differs from the text after editing: " + e;
    if (std::string e = walk(d); !e.empty()) return e;

    // Encoding with quotes escaped and then decoding must give back any text unchanged.
    if (XmlDocument::DecodeEntities(XmlDocument::EncodeEntities(text, XmlAddFlag::kEscapeQuotes)) != text)
        return "attribute escaping does not round-trip";
    // Both results are discarded; here the run fails only if a call crashes.
    XmlDocument::DecodeEntities(text, XmlDocumentFlag::kCollapseValues);
    DeclaredEncoding(text);

    std::u16string report = d.GetReport();
    // The entry's value is raw input text, yet the report with it must still read back without
    // document errors.
    XmlDocument::AddReportEntry(report, u"fuzz", sample, XmlReportFlag::kMsg, 1, 2);
    const XmlDocument reread(report);
    if (reread.Index()[0].flags & XmlRecordFlag::kDocumentErrors) return "report is not well-formed";
    return {};
}

}  // namespace XmlFuzzScenario
