/*
 * Runs the check command through runCli against the simulated keyboard from CliCommandTest. It
 * compares the exit status, the report on standard output and the error line. A file made by the
 * new command passes with a report of its lengths. A file with an unclosed tag and a file that
 * does not exist both fail with status 1, each with its own report element and one error line.
 */
#include "tests/cli/CliTestSupport.h"

namespace {

class CheckCommandTest : public CliCommandTest {};

TEST_F(CheckCommandTest, WellFormedFilePrintsItsReport)
{
    ASSERT_EQ(run({"new", path("a.pro")}).status, 0);
    // The expected lengths are taken from the file's size on disk, so the test holds for whatever
    // number of bytes new writes.
    const std::string size = std::to_string(std::filesystem::file_size(dir / "a.pro"));
    const Outcome outcome = run({"check", path("a.pro")});
    EXPECT_EQ(outcome.status, 0);
    // An ASCII file: as many UTF-16 units as bytes.
    EXPECT_EQ(outcome.out, "<read encoding=\"UTF-8\" length=\"" + size +
                               "\"/><converted_to encoding=\"UTF-16\" length=\"" + size + "\"/>\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(CheckCommandTest, BrokenFilePrintsTheProblemsAndFails)
{
    writeFile(dir / "broken.pro", "<a><b></a>");
    const Outcome outcome = run({"check", path("broken.pro")});
    EXPECT_EQ(outcome.status, 1);
    // In "<a><b></a>", offset 3 is the '<' of "<b>" and offset 7 is the '/' of "</a>". Only a
    // substring is matched, so other elements may appear in the report around it.
    EXPECT_NE(outcome.out.find("<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"), std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.err, "\"" + path("broken.pro") + "\" is not well-formed XML\n");
}

TEST_F(CheckCommandTest, UnreadableFileSaysSo)
{
    const Outcome outcome = run({"check", path("missing.pro")});
    EXPECT_EQ(outcome.status, 1);
    // rfind from position 0 can only match at the very start, so this checks that the output
    // begins with a file_error element, whatever message follows.
    EXPECT_EQ(outcome.out.rfind("<file_error msg=\"", 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.err, "Can't read \"" + path("missing.pro") + "\"\n");
}

}  // namespace
