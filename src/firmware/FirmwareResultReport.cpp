/*
 * Implements the result report as a QObject owned by the firmware window's parent. It is
 * registered in WindowRegistry so the worker can post to its handle. On the finished message it
 * unregisters, then either forwards the message to the window while that window is visible or
 * shows the text itself over the parent, and finally deletes itself.
 */
#include "firmware/FirmwareResultReport.h"

#include "firmware/CZelkDialogFirmwareUpdate.h"
#include "firmware/FirmwareMessages.h"
#include "platform/Prompts.h"
#include "platform/QtMessageSink.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>

namespace {

QObject* ownerFor(CZelkDialogFirmwareUpdate& window)
{
    // With no parent the application owns the report, so the report still outlives the dialog.
    if (QWidget* parent = window.parentWidget()) return parent;
    return QCoreApplication::instance();
}

}  // namespace

FirmwareResultReport::FirmwareResultReport(CZelkDialogFirmwareUpdate& window, const std::string& language)
    : QObject(ownerFor(window)),
      window_(&window),
      over_(window.parentWidget()),
      language_(language),
      handle_(WindowRegistry::add(this))
{
    QtMessageSink::install();
}

FirmwareResultReport::~FirmwareResultReport() { WindowRegistry::remove(handle_); }

void FirmwareResultReport::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message != kMsgFinished) return;
    // Unregistering first means any later finished message posted to this handle finds no
    // receiver.
    WindowRegistry::remove(handle_);  // one result per update
    // window_ becomes null once the dialog is destroyed; a dialog that still exists but was hidden
    // by done() takes the else branch.
    if (window_ != nullptr && window_->isVisible()) {
        window_->onWindowMessage(message, wParam, lParam);
    } else {
        const QString text = FirmwareMessages::result(wParam, language_);
        if (!text.isEmpty()) Prompts::current().showMessage(text, over_);
    }
    // deleteLater rather than delete, because this call is running inside the report's own message
    // handler.
    deleteLater();
}
