/*
 * Runs the new command and compares the saved file with the text ProfileDocumentWriter produces
 * for a KeyboardProfile after resetProfile. An existing file is overwritten, and a folder that
 * does not exist gives a save error.
 */
#include "tests/cli/CliTestSupport.h"

#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileDocumentWriter.h"
#include "xml/XmlDocument.h"

namespace {

class NewCommandTest : public CliCommandTest {};

TEST_F(NewCommandTest, SavesAFreshProfile)
{
    writeFile(dir / "a.pro", "something else");
    const Outcome outcome = run({"new", path("a.pro")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");

    KeyboardProfile fresh;
    fresh.resetProfile();
    XmlDocument expected;
    ProfileDocumentWriter::write(fresh, expected);
    const std::u16string& text = expected.GetText();
    // Narrowing each UTF-16 unit to one char gives the expected file bytes.
    EXPECT_EQ(readFile(dir / "a.pro"), std::string(text.begin(), text.end())) << "the fresh layout, in ASCII";
}

TEST_F(NewCommandTest, FolderThatCantTakeTheFileIsAnError)
{
    EXPECT_FAILS_WITH(run({"new", path("missing/a.pro")}),
                      "Can't save the profile file \"" + path("missing/a.pro") + "\"");
}

}  // namespace
