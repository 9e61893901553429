// Reading a firmware file whole, as the firmware window and the command-line tool both do.
#include "device/FirmwareFile.h"

#include "tests/support/FifoTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <string>

namespace {

std::string bytesOf(const FirmwareFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.bytes()), file.size());
}

// The descriptor of a file opened for reading, closed at the end of the test.
class Opened {
public:
    Opened(const std::filesystem::path& path, int flags = O_RDONLY)
        : descriptor_(::open(path.c_str(), flags | O_CLOEXEC))
    {
        EXPECT_GE(descriptor_, 0) << path;
    }
    ~Opened() { ::close(descriptor_); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

class FirmwareFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        writeFile(dir / name, bytes);
        return (dir / name).string();
    }

    TempDir dir;
};

}  // namespace

// The length is the one taken when the file was opened: exactly that many bytes must arrive,
// and no more.
TEST_F(FirmwareFileTest, ReadsExactlyTheLengthTakenBeforeOrNothing)
{
    const std::string ten = "0123456789";
    struct Case {
        const char* what;
        std::int64_t length;
        FirmwareFile::Status status;
    };
    const Case cases[] = {
        {"the whole file", 10, FirmwareFile::Status::kRead},
        {"an empty file: no firmware", 0, FirmwareFile::Status::kCannotOpen},
        {"a file that shrank", 20, FirmwareFile::Status::kCannotOpen},
        {"a file that grew", 6, FirmwareFile::Status::kCannotOpen},
        {"a negative length", -1, FirmwareFile::Status::kCannotOpen},
        {"at the size limit", FirmwareFile::kMaxBytes, FirmwareFile::Status::kCannotOpen},  // shorter than said
        {"beyond the size limit", FirmwareFile::kMaxBytes + 1, FirmwareFile::Status::kTooLarge},
    };
    const std::string path = write("ten.bin", ten);
    for (const Case& c : cases) {
        const Opened file(path);
        const FirmwareFile read = FirmwareFile::read(file.get(), c.length);
        EXPECT_EQ(read.status(), c.status) << c.what;
        if (c.status != FirmwareFile::Status::kRead) {
            EXPECT_EQ(read.bytes(), nullptr) << c.what;  // nothing of a cut-off image stays
            EXPECT_EQ(read.size(), 0u) << c.what;
            continue;
        }
        ASSERT_NE(read.bytes(), nullptr);
        EXPECT_EQ(bytesOf(read), ten.substr(0, static_cast<std::size_t>(c.length)));
        EXPECT_EQ(read.bytes()[read.size()], 0) << c.what;  // a zero byte after the bytes
    }
}

TEST_F(FirmwareFileTest, AReadThatFailsPartWayGivesNothing)
{
    // A pipe whose writer gives 4096 bytes and goes: the reads end long before the length.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string some(4096, 'x');
    ASSERT_EQ(::write(ends[1], some.data(), some.size()), static_cast<ssize_t>(some.size()));
    ::close(ends[1]);
    const FirmwareFile cut = FirmwareFile::read(ends[0], 100000);
    ::close(ends[0]);
    EXPECT_EQ(cut.status(), FirmwareFile::Status::kCannotOpen);
    EXPECT_EQ(cut.bytes(), nullptr);

    // A descriptor that can't be read at all.
    const Opened writeOnly(write("w.bin", "0123456789"), O_WRONLY);
    const FirmwareFile unread = FirmwareFile::read(writeOnly.get(), 10);
    EXPECT_EQ(unread.status(), FirmwareFile::Status::kCannotOpen);
    EXPECT_EQ(unread.bytes(), nullptr);
}

TEST_F(FirmwareFileTest, ReadsAPlainFileWhole)
{
    std::string firmware(300000, '\0');
    for (std::size_t i = 0; i < firmware.size(); ++i) firmware[i] = static_cast<char>(i * 31);
    const FirmwareFile read = FirmwareFile::read(write("vt87.bin", firmware));
    ASSERT_EQ(read.status(), FirmwareFile::Status::kRead);
    EXPECT_EQ(bytesOf(read), firmware);
    EXPECT_EQ(read.bytes()[read.size()], 0);
}

TEST_F(FirmwareFileTest, WhatIsNoPlainFileWithBytesIsRefusedWithoutWaiting)
{
    std::filesystem::create_directory(dir / "folder");
    ASSERT_TRUE(FifoTestSupport::makeFifo(dir / "pipe"));
    writeFile(dir / "huge.bin", "");
    std::error_code sparse;
    std::filesystem::resize_file(dir / "huge.bin", FirmwareFile::kMaxBytes + 1, sparse);  // takes no disk space
    struct Case {
        const char* what;
        std::string path;
        FirmwareFile::Status status;
    };
    const Case cases[] = {
        {"no file named", "", FirmwareFile::Status::kCannotOpen},
        {"a missing file", (dir / "missing.bin").string(), FirmwareFile::Status::kCannotOpen},
        {"a folder", (dir / "folder").string(), FirmwareFile::Status::kCannotOpen},
        {"a pipe (opening it plainly would wait for a writer)", (dir / "pipe").string(),
         FirmwareFile::Status::kCannotOpen},
        {"an empty file", write("empty.bin", ""), FirmwareFile::Status::kCannotOpen},
        {"a file beyond the limit, not read", (dir / "huge.bin").string(), FirmwareFile::Status::kTooLarge},
    };
    for (const Case& c : cases) {
        if (c.status == FirmwareFile::Status::kTooLarge && sparse) continue;  // a file system without sparse files
        const FirmwareFile read =
            FifoTestSupport::answeredWithoutWaiting(dir / "pipe", [&] { return FirmwareFile::read(c.path); });
        EXPECT_EQ(read.status(), c.status) << c.what;
        EXPECT_EQ(read.bytes(), nullptr) << c.what;
    }
}
