/*
 * Runs describe, and for a damaged file also encode, through runCli against profiles written in
 * the test's folder or kept as shared test data, comparing output with stored expected text. It
 * covers files that cannot be opened at all, and files that are damaged or cut for their size but
 * still read after a one-line warning. It also covers names taken from the file, which must be
 * escaped so that each stays on its line.
 */
#include "tests/cli/CliTestSupport.h"

namespace {

class DescribeCommandTest : public CliCommandTest {};

TEST_F(DescribeCommandTest, ListsAssignmentsLightsAndCollectionsOfAHandMadeFile)
{
    const Outcome outcome = run({"describe", dataFile("handmade.pro")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, readFile(dataFile("handmade.describe")));
    EXPECT_EQ(outcome.err, "");
}

TEST_F(DescribeCommandTest, FreshProfileDescribesAsNothing)
{
    ASSERT_EQ(run({"new", path("a.pro")}).status, 0);
    const Outcome outcome = run({"describe", path("a.pro")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
}

TEST_F(DescribeCommandTest, FilesThatAreNoProfileAreErrors)
{
    writeFile(dir / "other.xml", "<?xml version=\"1.0\"?>\n<Other/>\n");
    writeFile(dir / "empty.pro", "");
    std::filesystem::create_directory(dir / "folder.pro");
    for (const char* name : {"missing.pro", "other.xml", "empty.pro"})
        EXPECT_FAILS_WITH(run({"describe", path(name)}), "Can't open the profile file \"" + path(name) + "\"");
    // A folder gets a reason after the message.
    EXPECT_FAILS_WITH(run({"describe", path("folder.pro")}),
                      "Can't open the profile file \"" + path("folder.pro") + "\": not a regular file");
    // A million elements in 4 MiB: far more than a load of that size indexes.
    std::string dense = "<VornicTamsk>";
    // Each "<a/>" is 4 bytes, so the file holds 4,000,000 bytes of elements plus the root tags.
    for (int i = 0; i < 1'000'000; ++i) dense += "<a/>";
    writeFile(dir / "dense.pro", dense + "</VornicTamsk>");
    EXPECT_FAILS_WITH(run({"describe", path("dense.pro")}), "Can't open the profile file \"" + path("dense.pro") +
                                                                "\": too many elements for a file of its size");
}

TEST_F(DescribeCommandTest, ADamagedFileIsDescribedAsFarAsItCouldBeReadAfterAWarning)
{
    // A second root element: everything of the first is still there to read.
    writeFile(dir / "two-roots.pro", readFile(dataFile("handmade.pro")) + "<VornicTamsk/>\n");
    // Both commands read the same damaged file and must give the full output of the hand-made
    // profile after the same warning.
    for (const char* command : {"describe", "encode"}) {
        SCOPED_TRACE(command);
        const Outcome outcome = run({command, path("two-roots.pro")});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, readFile(dataFile(std::string("handmade.") + command)));
        EXPECT_EQ(outcome.err, "Warning: the profile file \"" + path("two-roots.pro") +
                                   "\" is damaged (not well-formed XML); what could be read follows\n");
    }
}

TEST_F(DescribeCommandTest, AWellFormedFileCutForItsSizeSaysSoRatherThanDamaged)
{
    // Three lists that each name line 65535: more lines than a small file's load makes room for.
    std::string text = "<VornicTamsk><PredefinedCombo><List>";
    for (int i = 0; i < 3; ++i)
        text += "<x ID=\"" + std::to_string(i) + "\" t1=\"m\"><List><x ID=\"65535\" t1=\"far\"/></List></x>";
    writeFile(dir / "far.pro", text + "</List></PredefinedCombo></VornicTamsk>");
    const Outcome outcome = run({"describe", path("far.pro")});
    // Status 0: lines left out for the file's size give a warning, not a failure.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "Warning: the profile file \"" + path("far.pro") +
                               "\" holds more lines than a file of its size can, and some were left out; what "
                               "could be read follows\n");
}

TEST_F(DescribeCommandTest, NamesAndLinesFromTheFileStayOnTheirLineAndReadAsStored)
{
    // Tabs and line breaks would split fields and entries; escape sequences would steer the
    // terminal; bidirectional controls would turn the text that follows around.
    writeFile(dir / "hostile.pro",
              "<VornicTamsk><PredefinedCombo><List>"
              "<x ID=\"0\" t1=\"a&#9;b&#10;c&#13;\x1b[2J\xc2\x9b\xe2\x80\xae\\evil\">"
              "<List><x ID=\"0\" t1=\"x&#10;y\xe2\x81\xa6\"/></List></x>"
              "</List></PredefinedCombo></VornicTamsk>");
    const Outcome outcome = run({"describe", path("hostile.pro")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "combo\ta\\tb\\nc\\r\\x1B[2J\\u009B\\u202E\\evil\tx\\ny\\u2066\n");
}

}  // namespace
