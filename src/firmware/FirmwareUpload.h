#pragma once

#include "device/CZelkHWI.h"
#include "device/WindowHandle.h"

#include <string>

class KeyboardProfile;
class QString;

// Sends a firmware file to the keyboard on a device worker thread: the whole file is read into
// memory and handed to the device library's WriteFirmwareToKeyboard, which posts its progress
// (0x467) to a window; at the end the worker posts 0x468 with the result code to the window
// that reports it. The worker knows windows only by their handles: a window closed meanwhile
// simply receives nothing.
class FirmwareUpload {
public:
    // wParam of the completion message.
    enum Result : int {
        NothingToReport = 0,
        Downloaded = 1,      // the library reported success
        DownloadFailed = 2,  // the library reported failure, or the file can't be held in memory
        CannotOpenFile = 3,  // no file, not a plain file, an empty one, or not read whole (FirmwareFile)
        FileTooLarge = 4,    // beyond FirmwareFile::kMaxBytes: not read at all
    };

    // Starts the upload of `path` on a worker thread (WorkerThreads, so the program can wait for
    // it at exit): the library's progress goes to `progressWindow`, the completion message to
    // `resultWindow`. UI thread.
    static void start(KeyboardProfile& profile, const std::u16string& path, WindowHandle progressWindow,
                      WindowHandle resultWindow);
    // Uploads started and not finished yet, in this process. Any thread.
    static int running();

    // The worker's job without the completion message: read the file, call the library.
    static Result send(CZelkHWI& device, const QString& path, WindowHandle window);
};
