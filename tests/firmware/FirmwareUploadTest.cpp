// Handing a firmware file to the simulated keyboard, and what the window is told when the file
// can't be read (the reading itself: FirmwareFileTest).
#include "firmware/FirmwareUpload.h"

#include "device/CZelkHWI.h"
#include "device/FaultInjector.h"
#include "device/FirmwareFile.h"
#include "device/FirmwareImage.h"
#include "device/SimulatedKeyboard.h"
#include "tests/device/SimulatedDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each test gets its own temporary folder; the simulated keyboard keeps its state in a file inside
// it, so no test sees another's uploads.
class FirmwareUploadTest : public ::testing::Test {
protected:
    // The EXPECT on open does not stop the test, so the path is returned even when the file could
    // not be written.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Empty until the keyboard has accepted an image; tests use this to check that a refused send
    // stored nothing.
    std::optional<FirmwareRecord> sent() { return keyboard.storedState().firmware; }

    QTemporaryDir dir;
    // Must stay declared after dir, because members are built in declaration order and the state
    // file's path comes from dir.
    SimulatedDevice simulated{dir.filePath(QStringLiteral("keyboard.state")).toStdString()};
    CZelkHWI& device = simulated.device;
    SimulatedKeyboard& keyboard = simulated.driver;
};

}  // namespace

TEST_F(FirmwareUploadTest, SendsAPlainFileWholeAndReportsTheLibrarysAnswer)
{
    QByteArray firmware(300000, '\0');
    // Fills the bytes with i * 31 truncated to char, so a chunk sent twice or skipped would change
    // the CRC.
    for (int i = 0; i < firmware.size(); ++i) firmware[i] = static_cast<char>(i * 31);
    // The 31-byte marker makes the file 300031 bytes, and size is read after the insert; the text
    // after the colon is what the version check below expects.
    firmware.insert(1000, "VT-FIRMWARE-VERSION:VT87 V2.0.0");
    const QString path = write(QStringLiteral("vt87.bin"), firmware);

    EXPECT_EQ(FirmwareUpload::send(device, path, 0), FirmwareUpload::Downloaded);
    const auto* bytes = reinterpret_cast<const unsigned char*>(firmware.constData());
    const auto size = static_cast<std::size_t>(firmware.size());
    // Size and CRC-32 taken over the whole file must match what the keyboard stored, which shows
    // that the file was sent whole and unchanged.
    EXPECT_EQ(sent(), (FirmwareRecord{size, FirmwareImage::crc32(bytes, size)}));
    EXPECT_EQ(keyboard.storedState().version, "VT87 V2.0.0");

    // Makes the library's firmware write call fail, so the second send must report DownloadFailed
    // without replacing the stored record.
    keyboard.faults().failCall(DeviceCall::WriteFirmwareToKeyboard);
    EXPECT_EQ(FirmwareUpload::send(device, write(QStringLiteral("other.bin"), "abc"), 0),
              FirmwareUpload::DownloadFailed);
    EXPECT_EQ(sent()->size, size);  // the keyboard still holds the first image
}

TEST_F(FirmwareUploadTest, AnEmptyFileIsRefusedAndNothingIsSent)
{
    // A zero-byte file is reported as CannotOpenFile; there is no separate status for it.
    EXPECT_EQ(FirmwareUpload::send(device, write(QStringLiteral("empty.bin"), {}), 0), FirmwareUpload::CannotOpenFile);
    EXPECT_FALSE(sent().has_value());
}

TEST_F(FirmwareUploadTest, WhatIsNoPlainFileCannotBeOpenedAndNothingIsSent)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // A FIFO (mode 0600) stands in for files that are not regular; the ASSERT ends the test if one
    // cannot be created.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"no file chosen", QString()},
        {"a missing file", dir.filePath(QStringLiteral("missing.bin"))},
        {"a folder", dir.path()},
        {"a pipe (opening it would wait for a writer)", fifo},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirmwareUpload::send(device, c.path, 0), FirmwareUpload::CannotOpenFile) << c.what;
    EXPECT_FALSE(sent().has_value());
}

TEST_F(FirmwareUploadTest, AFileBeyondTheLimitIsReportedAsTooLargeWithoutBeingRead)
{
    // A sparse file: it takes no disk space, yet says it is larger than the limit.
    const QString path = dir.filePath(QStringLiteral("disk.img"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is set one byte past FirmwareFile::kMaxBytes, the smallest size that must be
    // refused.
    ASSERT_TRUE(file.resize(FirmwareFile::kMaxBytes + 1));
    file.close();
    EXPECT_EQ(FirmwareUpload::send(device, path, 0), FirmwareUpload::FileTooLarge);
    EXPECT_FALSE(sent().has_value());
}
