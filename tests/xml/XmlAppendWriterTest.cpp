/*
 * Checks that XmlAppendWriter, which builds a document by appending elements and attributes in
 * order, gives exactly what AddElement, SetAttribute, EnterElement and LeaveElement give for the
 * same script. The text, the report, every index record and the parent, current and child
 * positions must all match. Other tests check that invalid names and late attributes are refused
 * without writing anything. They also check that elements still open when the writer is destroyed
 * get closed, leaving an index the editing calls can go on from.
 */
#include "tests/xml/XmlIndexCheck.h"
#include "xml/XmlAppendWriter.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace {

// Both builders start from this declaration, so their texts can be compared from the first
// character.
constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// One step of building a document; a script runs through the append writer and through the
// step-by-step calls, which must give the same document.
struct Open {
    std::u16string name;
};
struct Text {
    std::u16string name;
    std::u16string value;
};
struct Number {
    std::u16string name;
    int value;
};
// Ends the most recently opened element.
struct Close {};
using Step = std::variant<Open, Text, Number, Close>;

// Runs the script through one writer, expecting each call to succeed, and calls finish() after the
// last step.
void appendAll(XmlDocument& document, const std::vector<Step>& script)
{
    XmlAppendWriter writer(document, kDeclaration);
    for (const Step& step : script) {
        if (const auto* open = std::get_if<Open>(&step))
            EXPECT_TRUE(writer.open(open->name));
        else if (const auto* text = std::get_if<Text>(&step))
            EXPECT_TRUE(writer.attribute(text->name, text->value));
        else if (const auto* number = std::get_if<Number>(&step))
            EXPECT_TRUE(writer.attribute(number->name, number->value));
        else
            EXPECT_TRUE(writer.close());
    }
    writer.finish();
}

// The same script as AddElement, SetAttribute, EnterElement and LeaveElement calls.
void addStepByStep(XmlDocument& document, const std::vector<Step>& script)
{
    document.SetText(kDeclaration);
    std::vector<bool> entered;  // per open element: whether it got a child, so was entered
    for (const Step& step : script) {
        if (const auto* open = std::get_if<Open>(&step)) {
            // An element is entered only when its first child arrives, since AddElement adds after
            // the current element. For r, a, Close, Close, the second Open enters r, a is never
            // entered, and only r's Close calls LeaveElement.
            if (!entered.empty() && !entered.back()) {
                document.EnterElement();
                entered.back() = true;
            }
            document.AddElement(open->name);
            entered.push_back(false);
        } else if (const auto* text = std::get_if<Text>(&step)) {
            document.SetAttribute(text->name, text->value);
        } else if (const auto* number = std::get_if<Number>(&step)) {
            document.SetAttribute(number->name, number->value);
        } else {
            // A childless element was never entered, so its Close leaves the position at its level
            // for the next sibling; each Close must follow a matching Open.
            if (entered.back()) document.LeaveElement();
            entered.pop_back();
        }
    }
}

struct ScriptCase {
    const char* what;
    std::vector<Step> script;
};

const ScriptCase kScripts[] = {
    {"an empty root", {Open{u"r"}, Close{}}},
    {"a root with attributes", {Open{u"r"}, Number{u"a", 1}, Text{u"b", u"x y"}, Close{}}},
    {"children and grandchildren",
     {Open{u"r"}, Open{u"a"}, Open{u"b"}, Close{}, Open{u"c"}, Number{u"n", 7}, Close{}, Close{}, Open{u"d"}, Close{},
      Close{}}},
    {"values that need escaping",
     {Open{u"r"}, Text{u"t1", u"<50 ms>"}, Text{u"q", u"\"it's\" & more"}, Text{u"z", u"\u4e2d\u6587"}, Text{u"e", u""},
      Close{}}},
    {"extreme numbers", {Open{u"r"}, Number{u"lo", INT_MIN}, Number{u"hi", INT_MAX}, Number{u"z", 0}, Close{}}},
    {"attributes on a parent before its children",
     {Open{u"List"}, Number{u"SizeOfView", 9}, Open{u"x"}, Number{u"ID", 0}, Text{u"t1", u"A Down"}, Open{u"List"},
      Close{}, Close{}, Close{}}},
    {"two elements at document level", {Open{u"a"}, Close{}, Open{u"b"}, Open{u"c"}, Close{}, Close{}}},
};

class XmlAppendWriterScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(XmlAppendWriterScript, GivesTheDocumentOfTheStepByStepCalls)
{
    XmlDocument appended;
    appendAll(appended, GetParam().script);
    XmlDocument stepped;
    addStepByStep(stepped, GetParam().script);

    EXPECT_EQ(appended.GetText(), stepped.GetText());
    EXPECT_EQ(appended.GetReport(), stepped.GetReport());
    EXPECT_EQ(XmlIndexCheck::compare(appended), "");
    ASSERT_EQ(appended.Index().nextFree(), stepped.Index().nextFree());
    // Compares every record field by field, tree links included, so the writer's index must equal
    // the one the editing calls built, not merely describe the same tree.
    for (std::int32_t r = 0; r < appended.Index().nextFree(); ++r) {
        const XmlElementRecord& a = appended.Index()[r];
        const XmlElementRecord& b = stepped.Index()[r];
        EXPECT_EQ(std::tie(a.start, a.length, a.tagLengths, a.flags, a.parent, a.firstChild, a.next, a.prev),
                  std::tie(b.start, b.length, b.tagLengths, b.flags, b.parent, b.firstChild, b.next, b.prev))
            << "record " << r;
    }
    EXPECT_EQ(appended.ParentPos(), stepped.ParentPos());
    EXPECT_EQ(appended.CurrentPos(), stepped.CurrentPos());
    EXPECT_EQ(appended.ChildPos(), stepped.ChildPos());
}

// Test names allow only letters, digits and underscores, so every other character of the
// description becomes an underscore: "an empty root" becomes an_empty_root.
INSTANTIATE_TEST_SUITE_P(Scripts, XmlAppendWriterScript, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<ScriptCase>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Each refused call returns false and leaves no trace. That covers a close or an attribute with
// nothing open, an element name starting with a digit or holding a space, an attribute name
// holding "=" or empty, and an attribute for r after its child was opened. The final text holds
// only r and c, one per line with CRLF ends, and the childless c is written as an empty-element
// tag.
TEST(XmlAppendWriter, RefusesWhatWouldBreakTheMarkupAndWritesNothingForIt)
{
    XmlDocument document;
    XmlAppendWriter writer(document, kDeclaration);
    EXPECT_FALSE(writer.close());             // nothing open
    EXPECT_FALSE(writer.attribute(u"a", 1));  // no element yet
    EXPECT_FALSE(writer.open(u"1st"));
    EXPECT_FALSE(writer.open(u"a b"));
    ASSERT_TRUE(writer.open(u"r"));
    EXPECT_FALSE(writer.attribute(u"a=b", 1));
    EXPECT_FALSE(writer.attribute(u"", 1));
    ASSERT_TRUE(writer.open(u"c"));
    ASSERT_TRUE(writer.close());
    EXPECT_FALSE(writer.attribute(u"late", 1));  // r has a child: its start tag is written
    writer.finish();
    EXPECT_EQ(document.GetText(), std::u16string(kDeclaration) + u"<r>\r\n<c/>\r\n</r>\r\n");
    EXPECT_TRUE(document.CheckWellFormed());
}

TEST(XmlAppendWriter, ElementsLeftOpenAreClosedAndTheDocumentStaysEditable)
{
    XmlDocument document;
    {
        XmlAppendWriter writer(document, kDeclaration);
        // The writer goes out of scope with r and a still open and without finish(), and its
        // destruction closes both.
        writer.open(u"r");
        writer.open(u"a");
    }
    EXPECT_EQ(document.GetText(), std::u16string(kDeclaration) + u"<r>\r\n<a/>\r\n</r>\r\n");
    // The index is the one a parse builds, so the step-by-step calls go on from it.
    document.ResetPosition();
    ASSERT_TRUE(document.FindElement(u"r"));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindElement(u"a"));
    ASSERT_TRUE(document.SetAttribute(u"k", u"v"));
    ASSERT_TRUE(document.AddElement(u"b"));
    EXPECT_EQ(document.GetText(), std::u16string(kDeclaration) + u"<r>\r\n<a k=\"v\"/>\r\n<b/>\r\n</r>\r\n");
    EXPECT_EQ(XmlIndexCheck::compare(document), "");
}

}  // namespace
