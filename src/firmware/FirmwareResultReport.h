#pragma once

#include "device/WindowHandle.h"
#include "platform/WindowMessageReceiver.h"

#include <QObject>
#include <QPointer>

#include <string>

class CZelkDialogFirmwareUpdate;
class QWidget;

// Tells the result of one firmware update, however long it takes. The update's completion
// message (0x468) comes here instead of to the firmware window, which the user may close while
// the update runs: while the window that started the update is open, the window shows the result
// over itself, as always; once it has closed, the result shows over the window it was opened
// from (the main window). The report deletes itself once it has told the result. UI thread.
//
//   auto* report = new FirmwareResultReport(*this, language());
//   FirmwareUpload::start(profile, path, messageHandle(), report->handle());
class FirmwareResultReport final : public QObject, public WindowMessageReceiver {
    Q_OBJECT

public:
    // Lives as long as the firmware window's parent (or the application when it has none), so
    // it outlasts the firmware window.
    FirmwareResultReport(CZelkDialogFirmwareUpdate& window, const std::string& language);
    ~FirmwareResultReport() override;

    WindowHandle handle() const { return handle_; }

    void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    QPointer<CZelkDialogFirmwareUpdate> window_;
    QPointer<QWidget> over_;  // where the result shows once the window has closed
    const std::string& language_;
    const WindowHandle handle_;
};
