/*
 * Tests FileReplacement::replace, which hands a writer callback the path of an empty temporary
 * file and, when the writer returns true, puts that content in place of the target. ContentWriter
 * records which temporary it was given, so tests can check where it lay and that it is gone
 * afterwards. namesIn lists a folder so each test can show that no stray file survived. The
 * fixture sets the umask to 022 for each test, so a new file's mode is predictable.
 */
#include "profilefile/FileReplacement.h"

#include "encoding/FilePath.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnprivilegedRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

namespace fs = std::filesystem;

// The result of fromNative is dereferenced without a check, so this is only used on paths built
// from the test folder.
std::u16string pathOf(const fs::path& path) { return *FilePath::fromNative(path.string()); }

// Writes the content into the temporary file it is given and remembers where that was.
struct ContentWriter {
    std::string content;
    bool succeed = true;
    // Held through a shared_ptr so the test's copy sees the path even if replace works on a copy
    // of the writer; an empty path means the writer was never called.
    std::shared_ptr<fs::path> used = std::make_shared<fs::path>();

    bool operator()(const std::u16string& temporary) const
    {
        *used = FilePath::toNative(temporary);
        EXPECT_TRUE(fs::exists(*used));
        EXPECT_EQ(fs::file_size(*used), 0u) << "the writer gets an empty file";
        writeFile(*used, content);
        // Returning false makes the save fail after the temporary has already been filled.
        return succeed;
    }
};

// Sorted so comparisons with expected vectors do not depend on iteration order; dot-files are
// listed too, which is what exposes leftover temporaries.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // Masks off the file-type bits so only permission bits are compared, e.g. 0100644 becomes
    // 0644.
    return info.st_mode & 07777;
}

class FileReplacementTest : public testing::Test {
protected:
    // A fixed umask makes a newly created file's mode predictable; TearDown restores the previous
    // mask for the rest of the process.
    void SetUp() override { previousMask_ = ::umask(022); }
    void TearDown() override { ::umask(previousMask_); }

    TempDir dir;

private:
    mode_t previousMask_ = 0;
};

TEST_F(FileReplacementTest, NewFileIsWrittenBesideWithTheUsualPermissions)
{
    ContentWriter writer{"new content"};
    // A non-ASCII name checks that the UTF-16 path reaches the native file system intact.
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "配置.pro"), writer));
    EXPECT_EQ(readFile(dir / "配置.pro"), "new content");
    EXPECT_EQ(writer.used->parent_path(), dir.path()) << "the temporary file lies in the same folder";
    EXPECT_EQ(modeOf(dir / "配置.pro"), 0644u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"配置.pro"});
}

TEST_F(FileReplacementTest, ExistingFileIsReplacedAndKeepsItsPermissions)
{
    writeFile(dir / "a.pro", "old content that is longer");
    // 0604 differs from the 0644 a new file gets under umask 022, so the check below shows that
    // the mode was carried over.
    ASSERT_EQ(::chmod((dir / "a.pro").c_str(), 0604), 0);
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "a.pro"), ContentWriter{"new"}));
    EXPECT_EQ(readFile(dir / "a.pro"), "new");
    EXPECT_EQ(modeOf(dir / "a.pro"), 0604u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.pro"});
}

TEST_F(FileReplacementTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    writeFile(dir / "a.pro", "old content");
    ContentWriter writer{"half written", false};
    EXPECT_FALSE(FileReplacement::replace(pathOf(dir / "a.pro"), writer));
    EXPECT_EQ(readFile(dir / "a.pro"), "old content");
    // used is set because the writer ran, so this shows the temporary was removed rather than
    // never made.
    EXPECT_FALSE(fs::exists(*writer.used));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.pro"});
}

TEST_F(FileReplacementTest, ALinkStaysALinkAndItsTargetIsReplaced)
{
    fs::create_directory(dir / "real");
    writeFile(dir / "real" / "a.pro", "old");
    // An absolute link into a sub-folder. Afterwards the link must still be a link, and the
    // sub-folder must hold only the target.
    fs::create_symlink(dir / "real" / "a.pro", dir / "link.pro");
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "link.pro"), ContentWriter{"new"}));
    EXPECT_TRUE(fs::is_symlink(dir / "link.pro"));
    EXPECT_EQ(readFile(dir / "real" / "a.pro"), "new");
    EXPECT_EQ(namesIn(dir / "real"), std::vector<std::string>{"a.pro"});
}

TEST_F(FileReplacementTest, PathsThatCantTakeTheFileAreRefusedWithoutTrace)
{
    fs::create_directory(dir / "folder");
    // An empty path, a missing parent folder, a directory as target, and a path with an embedded
    // NUL; the explicit length 8 keeps the literal from stopping at the NUL.
    const std::u16string refused[] = {
        u"",
        pathOf(dir / "missing" / "a.pro"),  // no such folder
        pathOf(dir / "folder"),             // not a regular file
        pathOf(dir.path()) + std::u16string(u"/a\0b.pro", 8),
    };
    for (const std::u16string& path : refused) {
        ContentWriter writer{"x"};
        EXPECT_FALSE(FileReplacement::replace(path, writer)) << FilePath::toNative(path);
        EXPECT_TRUE(writer.used->empty()) << "the writer is not called";
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"folder"});
}

TEST_F(FileReplacementTest, ASaveKilledWhileWritingLeavesATemporaryThatTheNextSaveRemoves)
{
    writeFile(dir / "a.pro", "old");
    // The child kills itself with SIGKILL in the middle of writing, so no clean-up in the saving
    // process can run and its temporary stays as a crash would leave it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileReplacement::replace(pathOf(dir / "a.pro"), [](const std::u16string& temporary) {
            writeFile(FilePath::toNative(temporary), "half");
            ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms the child died from the signal rather than returning from replace and reaching
    // _exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::vector<std::string> left = namesIn(dir.path());
    ASSERT_EQ(left.size(), 2u);
    // Only the length is compared, against the form dot, target name, eight characters, .tmp; the
    // leading dot sorts before "a.pro", so the leftover is left[0].
    EXPECT_EQ(left[0].size(), std::string(".a.pro.12345678.tmp").size()) << left[0];
    EXPECT_EQ(readFile(dir / "a.pro"), "old");

    // Look-alikes that are no temporary of a save of a.pro stay.
    const std::vector<std::string> others = {".a.pro.tmp",          ".a.pro.1234567.tmp",
                                             ".a.pro.1234567G.tmp", ".a.pro.12345678.tmp.x",
                                             ".b.pro.12345678.tmp", "a.pro.12345678.tmp"};
    // Each look-alike breaks one part of that form: no characters, seven characters, a G among the
    // eight, an extra suffix, another target, or no leading dot.
    for (const std::string& name : others) writeFile(dir / name, "not ours");
    // A directory with a well-formed name must stay as well, since only files are removed as
    // leftovers.
    fs::create_directory(dir / ".a.pro.abcdef01.tmp");
    // The leftover from the killed save is now removed, because nothing holds it.
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "a.pro"), ContentWriter{"new"}));
    EXPECT_EQ(readFile(dir / "a.pro"), "new");
    std::vector<std::string> expected = others;
    expected.push_back(".a.pro.abcdef01.tmp");
    expected.push_back("a.pro");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST_F(FileReplacementTest, TwoSavesAtOnceLeaveEachOthersTemporaryAlone)
{
    // A second save starts while the first is writing (another program, here one call inside
    // the other): its clean-up must not take the first save's temporary for a leftover.
    std::string inner;
    // Starts a complete second save of the same target before the outer writer returns; the outer
    // save succeeds only if the inner one worked and its clean-up kept the outer temporary.
    const auto outer = [&](const std::u16string& temporary) {
        writeFile(FilePath::toNative(temporary), "outer");
        const bool innerDone = FileReplacement::replace(pathOf(dir / "a.pro"), ContentWriter{"inner"});
        inner = readFile(dir / "a.pro");
        return innerDone && fs::exists(FilePath::toNative(temporary));
    };
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "a.pro"), outer));
    EXPECT_EQ(inner, "inner");
    EXPECT_EQ(readFile(dir / "a.pro"), "outer") << "the save that ended last wins, whole";
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.pro"});
}

TEST_F(FileReplacementTest, ATemporaryHeldByARunningSaveIsNotALeftover)
{
    // What another process holds: the lock of a save that is still writing.
    writeFile(dir / ".a.pro.0123abcd.tmp", "being written");
    // Opened and locked with flock, as a save in progress holds it; that lock keeps the file from
    // being taken for a leftover.
    const int held = ::open((dir / ".a.pro.0123abcd.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "a.pro"), ContentWriter{"new"}));
    EXPECT_EQ(readFile(dir / ".a.pro.0123abcd.tmp"), "being written");
    ::close(held);
    // Once close has released the lock, the next save removes the same file.
    ASSERT_TRUE(FileReplacement::replace(pathOf(dir / "a.pro"), ContentWriter{"newer"}));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.pro"}) << "once its save is gone, it is a leftover";
}

TEST_F(FileReplacementTest, ReadOnlyFileIsNotReplaced)
{
    // A privileged process can write a 0444 file anyway, so when needed() says so the test is
    // handed to UnprivilegedRun.
    if (UnprivilegedRun::needed()) return UnprivilegedRun::thisTest();
    writeFile(dir / "a.pro", "old");
    ASSERT_EQ(::chmod((dir / "a.pro").c_str(), 0444), 0);
    EXPECT_FALSE(FileReplacement::replace(pathOf(dir / "a.pro"), ContentWriter{"new"}));
    EXPECT_EQ(readFile(dir / "a.pro"), "old");
}

}  // namespace
