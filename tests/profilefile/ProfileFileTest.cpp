// Saving and loading profile files through the file system.
#include "encoding/FilePath.h"
#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileDocumentWriter.h"
#include "profilefile/ProfileFile.h"
#include "profilefile/ProfileFileLoad.h"
#include "profilefile/ProfileFileLoadBudget.h"
#include "tests/profile/LargestProfile.h"
#include "tests/profile/ProfileTestSupport.h"
#include "tests/profilefile/ProfileFileTestSupport.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/FifoTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnprivilegedRun.h"
#include "xml/TextFile.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

namespace {

namespace fs = std::filesystem;
using ProfileFileTest::sameContent;
using ProfileFileTest::utf8;

// Converts a native path into the UTF-16 form that saveProfileFile, loadProfileFile and
// ProfileFileLoad::read take.
std::u16string pathOf(const fs::path& path) { return *FilePath::fromNative(path.string()); }

// Builds a profile changed from a fresh one in every part. It has named entries in all three
// collections, names that need escaping or are non-ASCII, and a light and both layer assignments
// for each key, with values that vary by key and layer. One assignment also holds a macro list
// with changed play settings, so round trips through it exercise every field.
std::unique_ptr<KeyboardProfile> busyProfile()
{
    auto profile = startedProfile();
    ActionList macro = listOf({u"A Down", u"<50 ms>", u"A UP"});
    macro.Cycles = 7;
    macro.IsAutoInterval = true;
    macro.Delay = 45;
    macro.PlayMode = 1;
    profile->predefinedMacro.setOrAppend(ActionList::kAppendRow, u"Tom & \"Jerry's\" 宏定义1");
    profile->predefinedMacro.storeChild(0, macro);
    profile->predefinedCombo.setOrAppend(ActionList::kAppendRow, u"组合键1");
    profile->predefinedCombo.storeChild(0, listOf({u"Left CONTROL", u"C"}, 6));
    profile->predefinedEmulation.setOrAppend(ActionList::kAppendRow, u"New Emu 1 😀");
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        // Key 40's light, for instance, becomes 40, 80, 215.
        profile->keyLights[static_cast<std::size_t>(key)] = {key, key * 2, 255 - key};
        for (int layer = 0; layer < 2; ++layer)
            profile->assignment(key, layer) = {(key * 2 + layer) % 9, key + 100 * layer, {}};
    }
    profile->assignment(3, 0).actions = macro;
    return profile;
}

// The exact bytes a save is expected to put on disk: the writer's text encoded as UTF-8.
std::string utf8Document(const KeyboardProfile& profile)
{
    XmlDocument document;
    ProfileDocumentWriter::write(profile, document);
    return utf8(document.GetText());
}

// Each test gets a TempDir as dir, and every file the test makes lives under it.
class ProfileFileTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(ProfileFileTest, SaveWritesTheDocumentAsUtf8WithoutMarkAndLoadGivesItBack)
{
    const auto original = busyProfile();
    // The non-ASCII file name checks that the path conversion reaches the file system intact, both
    // for writing and for reading.
    ASSERT_TRUE(saveProfileFile(*original, pathOf(dir / "配置.pro")));
    const std::string bytes = readFile(dir / "配置.pro");
    EXPECT_EQ(bytes, utf8Document(*original));
    // An rfind starting at position 0 can only match at the very start, so any byte before the
    // declaration fails this check.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<VornicTamsk>\r\n", 0), 0u)
        << "no byte-order mark";

    auto loaded = startedProfile();
    ASSERT_TRUE(loadProfileFile(*loaded, pathOf(dir / "配置.pro")));
    EXPECT_TRUE(sameContent(*loaded, *original));
}

TEST_F(ProfileFileTest, FreshProfileFileIsTheFreshDocument)
{
    const auto fresh = startedProfile();
    ASSERT_TRUE(saveProfileFile(*fresh, pathOf(dir / "fresh.pro")));
    const std::string bytes = readFile(dir / "fresh.pro");
    EXPECT_EQ(bytes, utf8Document(*fresh));
    // The bounds catch a large change in the fresh file's size, even one that keeps the writer and
    // the expected text in step.
    EXPECT_GT(bytes.size(), 36000u);
    EXPECT_LT(bytes.size(), 40000u);
}

TEST_F(ProfileFileTest, SavingOverAFileReplacesItAndKeepsItsPermissions)
{
    // The old file is much longer than the new document, so any of its bytes left past the new end
    // would show up in the comparison.
    writeFile(dir / "a.pro", std::string(100000, 'x'));
    ASSERT_EQ(::chmod((dir / "a.pro").c_str(), 0600), 0);
    const auto profile = busyProfile();
    ASSERT_TRUE(saveProfileFile(*profile, pathOf(dir / "a.pro")));
    EXPECT_EQ(readFile(dir / "a.pro"), utf8Document(*profile));
    // Mode 0600 means owner read and write only, and the save must keep those permissions on the
    // replaced file.
    EXPECT_EQ(fs::status(dir / "a.pro").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProfileFileTest, SaveThatCantWriteReturnsFalseAndLeavesNoTrace)
{
    // A folder named like a profile, with a file inside, must be neither replaced nor emptied by a
    // failed save.
    fs::create_directory(dir / "folder.pro");
    writeFile(dir / "folder.pro" / "inside", "kept");
    const auto profile = busyProfile();
    EXPECT_FALSE(saveProfileFile(*profile, pathOf(dir / "missing" / "a.pro")));
    EXPECT_FALSE(saveProfileFile(*profile, pathOf(dir / "folder.pro")));
    // An empty path fails as well.
    EXPECT_FALSE(saveProfileFile(*profile, u""));
    EXPECT_EQ(readFile(dir / "folder.pro" / "inside"), "kept");
    // Only folder.pro remains in dir, so no temporary or partial file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(ProfileFileTest, LoadThatFindsNoProfileReturnsFalseAndChangesNothing)
{
    writeFile(dir / "empty.pro", "");
    writeFile(dir / "other.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Other><PredefinedCombo/></Other>\r\n");
    // A byte string with NUL bytes in it; the explicit length of 16 keeps the string from stopping
    // at the first zero.
    writeFile(dir / "binary.pro", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    fs::create_directory(dir / "folder.pro");
    const std::u16string paths[] = {
        pathOf(dir / "missing.pro"), pathOf(dir / "empty.pro"),  pathOf(dir / "other.xml"),
        pathOf(dir / "binary.pro"),  pathOf(dir / "folder.pro"), u"",
    };
    for (const std::u16string& path : paths) {
        // Two separate busy profiles: one to load into and one to compare against, since a failed
        // load must leave the first unchanged.
        const auto original = busyProfile();
        auto profile = busyProfile();
        EXPECT_FALSE(loadProfileFile(*profile, path)) << utf8(path);
        EXPECT_TRUE(sameContent(*profile, *original)) << utf8(path);
    }
}

TEST_F(ProfileFileTest, UnreadableFileChangesNothing)
{
    // Mode 0 does not stop the superuser from reading a file, so the test hands over to
    // UnprivilegedRun when that says it is needed.
    if (UnprivilegedRun::needed()) return UnprivilegedRun::thisTest();
    ASSERT_TRUE(saveProfileFile(*busyProfile(), pathOf(dir / "a.pro")));
    ASSERT_EQ(::chmod((dir / "a.pro").c_str(), 0), 0);
    auto profile = startedProfile();
    EXPECT_FALSE(loadProfileFile(*profile, pathOf(dir / "a.pro")));
    EXPECT_TRUE(sameContent(*profile, *startedProfile()));
}

TEST_F(ProfileFileTest, FileWithParseProblemsStillLoadsWhatIsThere)
{
    // A lone end tag among the lights and a start tag never ended among the keys.
    const auto original = busyProfile();
    std::string bytes = utf8Document(*original);
    // The damage goes before the first light and before key 40, so content on both sides of each
    // fault must still be read.
    bytes.insert(bytes.find("<AREA ID=\"1\""), "</stray>");
    bytes.insert(bytes.find("<KEY ID=\"40\""), "<unclosed>");
    writeFile(dir / "damaged.pro", bytes);
    XmlDocument document;
    // The XML parser on its own reports failure here, yet loadProfileFile below still recovers all
    // of the content.
    ASSERT_FALSE(document.LoadFromFile(pathOf(dir / "damaged.pro")));

    auto profile = startedProfile();
    ASSERT_TRUE(loadProfileFile(*profile, pathOf(dir / "damaged.pro")));
    EXPECT_TRUE(sameContent(*profile, *original));
}

// ---- reading before taking --------------------------------------------------------------------

using Outcome = ProfileFileLoad::Outcome;

TEST_F(ProfileFileTest, ADamagedFileIsToldFromASoundOneAndTakenOnlyOnRequest)
{
    const auto original = busyProfile();
    const std::string sound = utf8Document(*original);
    // This is the last root end tag; two of the cuts below stop just before it or five characters
    // into it.
    const std::size_t rootEnd = sound.rfind("</VornicTamsk>");
    struct Case {
        const char* name;
        std::string bytes;
        Outcome outcome;
    };
    // In the table, a file counts as NotAProfile while the root start tag is incomplete. Once the
    // root is open, a cut, doubled or unbalanced document counts as Damaged.
    const Case cases[] = {
        {"sound", sound, Outcome::Loaded},
        {"cut at a tenth", sound.substr(0, sound.size() / 10), Outcome::Damaged},
        {"cut in half", sound.substr(0, sound.size() / 2), Outcome::Damaged},
        {"cut inside a tag", sound.substr(0, sound.find("<KEY ID=\"40\"") + 7), Outcome::Damaged},
        {"cut before the root's end tag", sound.substr(0, rootEnd), Outcome::Damaged},
        {"cut inside the root's end tag", sound.substr(0, rootEnd + 5), Outcome::Damaged},
        {"a second root", sound + "<VornicTamsk/>\r\n", Outcome::Damaged},
        {"an element never ended", std::string(sound).insert(sound.find("<AREA ID=\"5\""), "<AREA>"), Outcome::Damaged},
        {"cut inside the declaration", sound.substr(0, 20), Outcome::NotAProfile},
        {"cut inside the root's start tag", sound.substr(0, sound.find("<VornicTamsk>") + 5), Outcome::NotAProfile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "a.pro", c.bytes);
        ProfileFileLoad load = ProfileFileLoad::read(pathOf(dir / "a.pro"));
        EXPECT_EQ(load.outcome(), c.outcome);
        // None of these loads lost lines to the budget; that flag is exercised further down.
        EXPECT_FALSE(load.onlyLinesLeftOut());
        EXPECT_EQ(load.hasContent(), c.outcome == Outcome::Loaded || c.outcome == Outcome::Damaged);

        auto profile = startedProfile();
        EXPECT_EQ(load.readFailure(), FileReadFailure::Kind::None);
        // In this table moveInto returns true for both Loaded and Damaged, taking whatever was
        // read, and false only for NotAProfile.
        EXPECT_EQ(load.moveInto(*profile), load.outcome() != Outcome::NotAProfile);
        EXPECT_FALSE(load.hasContent()) << "the content is taken once";
        if (c.outcome == Outcome::Loaded) {
            EXPECT_TRUE(sameContent(*profile, *original));
        } else if (c.outcome == Outcome::Damaged) {
            // Only the macro collection's top-level lines are compared, since they lie near the
            // start of the file, ahead of the shortest Damaged cut.
            EXPECT_EQ(profile->predefinedMacro.lines, original->predefinedMacro.lines) << "what could be read is there";
        } else {
            // A NotAProfile load leaves the target exactly as it was.
            EXPECT_TRUE(sameContent(*profile, *startedProfile()));
        }
    }
}

TEST_F(ProfileFileTest, WhatIsNoRegularFileOrTooLargeIsRefusedWithoutReadingIt)
{
    // Opening a FIFO for reading blocks until a writer opens it. For that reason each read below
    // runs inside answeredWithoutWaiting, given the pipe's path.
    ASSERT_TRUE(FifoTestSupport::makeFifo(dir / "pipe.pro"));
    fs::create_directory(dir / "folder.pro");
    writeFile(dir / "large.pro", "<");
    std::error_code error;
    // The file is one byte past kMaxReadBytes, and its single character is never looked at.
    fs::resize_file(dir / "large.pro", TextFile::kMaxReadBytes + 1, error);  // sparse: costs no disk space
    using Failure = FileReadFailure::Kind;
    struct Case {
        std::u16string path;
        Failure failure;
    };
    const Case cases[] = {
        {pathOf(dir / "pipe.pro"), Failure::NotRegularFile},
        {pathOf(dir / "folder.pro"), Failure::NotRegularFile},
        {u"/dev/zero", Failure::NotRegularFile},
        {pathOf(dir / "large.pro"), Failure::TooLarge},
        {pathOf(dir / "missing.pro"), Failure::Unreadable},
    };
    for (const Case& c : cases) {
        if (c.failure == Failure::TooLarge && error) continue;  // a file system without sparse files
        const auto original = busyProfile();
        auto profile = busyProfile();
        const Failure failure = FifoTestSupport::answeredWithoutWaiting(dir / "pipe.pro", [&] {
            ProfileFileLoad load = ProfileFileLoad::read(c.path);
            EXPECT_EQ(load.outcome(), Outcome::NotRead);
            EXPECT_FALSE(load.moveInto(*profile));
            return load.readFailure();
        });
        EXPECT_EQ(failure, c.failure) << utf8(c.path);
        EXPECT_TRUE(sameContent(*profile, *original)) << utf8(c.path);
    }
}

// A load takes memory in proportion to the file (ProfileFileLoadBudget): a file packed with
// more elements than its size allows is refused once read, one element fewer loads.
TEST_F(ProfileFileTest, AFileWithMoreElementsThanItsSizeAllowsIsRefused)
{
    const std::size_t size = std::size_t{6} << 20;  // past the floor, where the budget follows the size
    const std::int32_t limit = ProfileFileLoadBudget(static_cast<std::int64_t>(size)).elementLimit();
    // Each <a/> takes four bytes, which makes sure a file holding the allowed number of elements
    // fits in the fixed size.
    ASSERT_LT(static_cast<std::size_t>(limit) * 4, size);
    // Builds a file of exactly size bytes with the given number of elements. The root counts as
    // one, each <a/> adds one, and spaces pad out the rest.
    const auto fileOf = [&](std::int32_t elements) {
        std::string text = "<VornicTamsk>";
        for (std::int32_t i = 1; i < elements; ++i) text += "<a/>";
        const std::string end = "</VornicTamsk>";
        text.append(size - text.size() - end.size(), ' ');
        return text + end;
    };
    struct Case {
        const char* name;
        std::int32_t elements;
        Outcome outcome;
        FileReadFailure::Kind failure;
    };
    const Case cases[] = {
        {"as many as allowed", limit, Outcome::Loaded, FileReadFailure::Kind::None},
        {"one more", limit + 1, Outcome::NotRead, FileReadFailure::Kind::TooManyElements},
        {"four times as many", 4 * limit, Outcome::NotRead, FileReadFailure::Kind::TooManyElements},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "dense.pro", fileOf(c.elements));
        // Every case has the same size, so only the element count changes the outcome.
        ASSERT_EQ(fs::file_size(dir / "dense.pro"), size);
        const auto original = busyProfile();
        auto profile = busyProfile();
        ProfileFileLoad load = ProfileFileLoad::read(pathOf(dir / "dense.pro"));
        EXPECT_EQ(load.outcome(), c.outcome);
        EXPECT_EQ(load.readFailure(), c.failure);
        EXPECT_EQ(load.moveInto(*profile), c.outcome == Outcome::Loaded);
        if (c.outcome == Outcome::NotRead) {
            EXPECT_TRUE(sameContent(*profile, *original)) << "the profile is kept";
        }
    }
}

// Lines past the budget are left out, as past the reader's own cap, and the load says it is
// not whole: the user decides, as for a damaged file. The program's own largest profile is far
// inside the budget.
TEST_F(ProfileFileTest, LinesPastTheBudgetMakeADamagedLoad)
{
    // Each line names line 65535 of a list of its own: 65536 lines for a few bytes. A small
    // file has the budget's floor, which holds two such lists and not three.
    const auto fileOf = [](int farLines) {
        std::string text = "<VornicTamsk><PredefinedCombo><List>";
        for (int i = 0; i < farLines; ++i)
            text += "<x ID=\"" + std::to_string(i) + "\" t1=\"m\"><List><x ID=\"65535\" t1=\"far\"/></List></x>";
        return text + "</List></PredefinedCombo></VornicTamsk>";
    };
    // A size of 0 places the budget at its floor.
    const std::size_t budget = ProfileFileLoadBudget(0).lineBudget(0, 0);
    // Two far lists cost 2 × 65536 lines plus their top-level lines, while three would need at
    // least 3 × 65536. These bounds keep the floor between the two.
    ASSERT_GT(budget, 2u * 65536 + 3);
    ASSERT_LT(budget, 3u * 65536);
    for (int farLines : {2, 3}) {
        SCOPED_TRACE(farLines);
        writeFile(dir / "far.pro", fileOf(farLines));
        ProfileFileLoad load = ProfileFileLoad::read(pathOf(dir / "far.pro"));
        EXPECT_EQ(load.outcome(), farLines == 2 ? Outcome::Loaded : Outcome::Damaged);
        EXPECT_EQ(load.onlyLinesLeftOut(), farLines == 3) << "told apart from broken XML";
        auto profile = startedProfile();
        ASSERT_TRUE(load.moveInto(*profile));
        const ActionList& macros = profile->predefinedCombo;
        // The top-level list keeps all of its lines in both runs; only the third child's far line
        // is left out.
        ASSERT_EQ(macros.lineCount(), farLines);
        for (int i = 0; i < farLines; ++i) {
            const int expected = i < 2 ? 65536 : 0;  // the third list's line didn't fit
            EXPECT_EQ(macros.children[static_cast<std::size_t>(i)].lineCount(), expected) << i;
        }
    }

    // The largest profile the program builds must come back whole, as Loaded and not Damaged.
    const auto largest = largestProfile();
    ASSERT_TRUE(saveProfileFile(*largest, pathOf(dir / "largest.pro")));
    ProfileFileLoad load = ProfileFileLoad::read(pathOf(dir / "largest.pro"));
    EXPECT_EQ(load.outcome(), Outcome::Loaded);
    auto loaded = startedProfile();
    ASSERT_TRUE(load.moveInto(*loaded));
    EXPECT_TRUE(sameContent(*loaded, *largest));
}

TEST_F(ProfileFileTest, RunningOutOfMemoryIsAFailedLoadThatChangesNothing)
{
    // The memory may run out while the text is read, or later, while the lists are read.
    auto large = busyProfile();
    // 40000 extra lines make the saved file big enough to exhaust the 256 KiB allowed below.
    for (int i = 0; i < 40000; ++i) large->assignment(7, 0).actions.setOrAppend(ActionList::kAppendRow, u"A Down");
    ASSERT_TRUE(saveProfileFile(*large, pathOf(dir / "large.pro")));
    // A tiny file whose single line carries ID 65535, so the list grows to 65536 lines after the
    // text has already been read.
    writeFile(dir / "far-line.pro",
              "<VornicTamsk><PredefinedCombo><List><x ID=\"65535\" t1=\"far\"/></List>"
              "</PredefinedCombo></VornicTamsk>");
    for (const char* name : {"large.pro", "far-line.pro"}) {
        SCOPED_TRACE(name);
        const auto original = busyProfile();
        auto profile = busyProfile();
        FileReadFailure::Kind failure = FileReadFailure::Kind::None;
        {
            // The read and the full load both run while memoryLeft is in scope, with 256 KiB left
            // to allocate.
            const FailingAllocations::Limit memoryLeft(256 * 1024);
            failure = ProfileFileLoad::read(pathOf(dir / name)).readFailure();
            EXPECT_FALSE(loadProfileFile(*profile, pathOf(dir / name)));
        }
        EXPECT_EQ(failure, FileReadFailure::Kind::OutOfMemory);
        EXPECT_TRUE(sameContent(*profile, *original));
        EXPECT_TRUE(loadProfileFile(*profile, pathOf(dir / name))) << "with the memory back it loads";
    }
}

}  // namespace
