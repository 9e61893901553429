#include "xml/XmlReport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ascii(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

// Amending looks only at top-level entries: an entry of the same name inside another is left
// alone, and a value already there is replaced rather than written twice.
TEST(XmlReport, AmendsOnlyTopLevelEntries)
{
    struct Case {
        std::u16string_view before;
        std::u16string_view after;
    };
    const Case cases[] = {
        {u"<outer><read/></outer>", u"<outer><read/></outer><read encoding=\"UTF-8\"/>"},
        {u"<outer><read/></outer><read length=\"1\"/>",
         u"<outer><read/></outer><read length=\"1\" encoding=\"UTF-8\"/>"},
        {u"<read encoding=\"x\" length=\"5\"/>", u"<read encoding=\"UTF-8\" length=\"5\"/>"},
        {u"<reader/><READ/>", u"<reader/><READ/><read encoding=\"UTF-8\"/>"},
    };
    for (const Case& c : cases) {
        XmlReport report{std::u16string(c.before)};
        report.add(u"read", u"UTF-8", XmlReportFlag::kAmend | XmlReportFlag::kEncoding);
        EXPECT_EQ(report.text(), c.after) << ascii(c.before);
    }
}

// An entry name that would break the markup adds nothing.
TEST(XmlReport, RefusesNamesThatArentNames)
{
    for (const std::u16string_view name : {u"", u"two words", u"a>b", u"a/", u"<a"}) {
        XmlReport report{u"<bom/>"};
        report.add(name, u"x", XmlReportFlag::kMsg, 1);
        report.add(name, u"x", XmlReportFlag::kAmend | XmlReportFlag::kMsg, 1);
        EXPECT_EQ(report.text(), u"<bom/>") << ascii(name);
    }
}

TEST(XmlReport, AppendsAnotherReportAndHandsItsTextOver)
{
    XmlReport first;
    first.add(u"bom");
    XmlReport second;
    second.add(u"nulls_removed", std::nullopt, XmlReportFlag::kCount, 3);
    first.append(second);
    EXPECT_EQ(first.text(), u"<bom/><nulls_removed count=\"3\"/>");
    EXPECT_EQ(first.release(), u"<bom/><nulls_removed count=\"3\"/>");
    EXPECT_EQ(first.text(), u"");
    EXPECT_EQ(second.text(), u"<nulls_removed count=\"3\"/>");
}
