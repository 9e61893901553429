/*
 * Runs firmware uploads on worker threads and keeps a process-wide count of the uploads in flight.
 * start raises the count on the UI thread; the worker runs send, lowers the count and then posts
 * the result code to the result window. send turns the file's read status, or the library's
 * answer, into a Result.
 */
#include "firmware/FirmwareUpload.h"

#include "device/CZelkHWI.h"
#include "device/FirmwareFile.h"
#include "device/MessageSink.h"
#include "platform/WorkerThreads.h"
#include "profile/KeyboardProfile.h"

#include <QFile>
#include <QString>

#include <atomic>

namespace {
std::atomic<int> uploadsRunning{0};
}

void FirmwareUpload::start(KeyboardProfile& profile, const std::u16string& path, WindowHandle progressWindow,
                           WindowHandle resultWindow)
{
    // The count is raised before the worker exists, so running() is already nonzero when start
    // returns, and a busy check made right after sees it.
    ++uploadsRunning;
    WorkerThreads::start(
        [&device = profile.device, path = QString::fromStdU16String(path), progressWindow, resultWindow] {
            const Result result = send(device, path, progressWindow);
            // Counted down before the message, so the window that receives it sees the upload over.
            --uploadsRunning;
            postMessage(resultWindow, kMsgFinished, static_cast<std::uintptr_t>(result), 0);
        });
}

int FirmwareUpload::running() { return uploadsRunning.load(); }

FirmwareUpload::Result FirmwareUpload::send(CZelkHWI& device, const QString& path, WindowHandle window)
{
    // encodeName gives the path in the platform's local file-name encoding, as the file reader
    // expects.
    const FirmwareFile file = FirmwareFile::read(QFile::encodeName(path).toStdString());
    switch (file.status()) {
    case FirmwareFile::Status::kRead:
        break;
    case FirmwareFile::Status::kCannotOpen:
        return CannotOpenFile;
    case FirmwareFile::Status::kTooLarge:
        return FileTooLarge;
    // Running out of memory has no text of its own, so it is reported as a failed download.
    case FirmwareFile::Status::kNoMemory:
        return DownloadFailed;
    }
    return device.WriteFirmwareToKeyboard(file.bytes(), file.size(), window) ? Downloaded : DownloadFailed;
}
