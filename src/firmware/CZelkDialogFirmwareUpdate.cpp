#include "firmware/CZelkDialogFirmwareUpdate.h"

#include "device/CZelkHWI.h"
#include "firmware/FirmwareMessages.h"
#include "firmware/FirmwareResultReport.h"
#include "firmware/FirmwareUpload.h"
#include "platform/AppResources.h"
#include "platform/Prompts.h"
#include "profile/KeyboardProfile.h"
#include "skin/FontFit.h"
#include "windowtables/FirmwareTable.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int kTextControlFont = 13;
const QString kTextSample = QStringLiteral("V1.0.4 \u56FA\u4EF6");

constexpr int kBusyPollMs = 100;

}  // namespace

CZelkDialogFirmwareUpdate::CZelkDialogFirmwareUpdate(KeyboardProfile& profile, QWidget* parent)
    : CSkinDialog(SkinStyle::of(SkinWindow::FirmwareUpdate), profile.language, parent), profile_(profile)
{
    versionText_ = makeTextControl(FirmwareId::VersionText, FirmwareTable::kVersionText);
    fileText_ = makeTextControl(FirmwareId::FileText, FirmwareTable::kFileText);
    busyPoll_.setInterval(kBusyPollMs);
    connect(&busyPoll_, &QTimer::timeout, this, &CZelkDialogFirmwareUpdate::refreshBusy);
}

QLineEdit* CZelkDialogFirmwareUpdate::makeTextControl(int controlId, const SkinRect& place)
{
    // Read-only: the text can be selected and copied, never typed into; Qt draws no caret in a
    // read-only line, so none shows when it takes the focus. Long text scrolls sideways.
    auto* control = new QLineEdit(this);
    control->setReadOnly(true);
    control->setFrame(false);
    control->setGeometry(toQRect(place));
    adoptTextControl(controlId, control);
    return control;
}

void CZelkDialogFirmwareUpdate::initDialog()
{
    const std::vector<SkinButton>& records = FirmwareTable::records();
    std::copy(records.begin(), records.end(), buttonTable.begin());
    bar_.setPercent(0);
    profile_.progressWindow = messageHandle();
    // The controls are low: their font shrinks until a line, Chinese too, shows whole.
    const QFont& font = AppResources::instance().font(kTextControlFont);
    for (QLineEdit* control : {versionText_, fileText_})
        control->setFont(FontFit::forEdit(font, kTextSample, control->size()));
    refreshBusy();
}

void CZelkDialogFirmwareUpdate::buttonClicked(SkinButton& button)
{
    switch (button.id) {
    case FirmwareId::GetVersion:
        readVersion();
        break;
    case FirmwareId::Open:
        chooseFile();
        break;
    case FirmwareId::Update:
        startUpdate();
        break;
    case FirmwareId::Close:
    case FirmwareId::Cancel:
        // A running update goes on; its messages will find no window.
        bar_.setPercent(0);
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}

void CZelkDialogFirmwareUpdate::readVersion()
{
    refreshBusy();
    if (busy_) return;  // the library is busy sending firmware
    std::array<char16_t, CZelkHWI::kVersionChars> buffer{};
    if (!profile_.device.ReadKeyboardVersion(buffer.data())) {
        const QString text = FirmwareMessages::versionReadFailed(language());
        if (!text.isEmpty()) Prompts::current().showMessage(text, this);
        return;
    }
    buffer.back() = u'\0';  // never read past the buffer, whatever the library left in it
    versionText_->setText(QString::fromUtf16(buffer.data()));
}

void CZelkDialogFirmwareUpdate::chooseFile()
{
    const std::optional<QString> chosen = Prompts::current().openFileName(FileDialogRequest{}, this);
    if (chosen) firmwareFile_ = chosen->toStdU16String();
    fileText_->setText(QString::fromStdU16String(firmwareFile_));
}

void CZelkDialogFirmwareUpdate::startUpdate()
{
    refreshBusy();
    if (busy_) return;  // one update at a time
    // No file chosen is not tested here: the worker then reports that the file can't be opened.
    profile_.firmwarePath = firmwareFile_;
    // The worker's progress goes to this window only, whichever window later takes
    // progressWindow; its result goes to a report that outlasts this window, so an update
    // whose window was closed still tells how it ended.
    auto* report = new FirmwareResultReport(*this, language());
    FirmwareUpload::start(profile_, profile_.firmwarePath, messageHandle(), report->handle());
    bar_.setPercent(1);
    refreshBusy();
    update();
}

void CZelkDialogFirmwareUpdate::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    if (message == kMsgProgress) {
        update(bar_.setSteps(wParam));
    } else if (message == kMsgFinished) {
        refreshBusy();
        showResult(wParam);
    }
}

void CZelkDialogFirmwareUpdate::showResult(std::uintptr_t code)
{
    const QString text = FirmwareMessages::result(code, language());
    if (!text.isEmpty()) Prompts::current().showMessage(text, this);
}

void CZelkDialogFirmwareUpdate::refreshBusy()
{
    const bool busy = FirmwareUpload::running() > 0;
    // While an update runs, Get Version and Update cannot act, and look it.
    for (int id : {FirmwareId::GetVersion, FirmwareId::Update})
        if (SkinButton* button = findRecord(buttonTable, id)) button->disabled = busy;
    if (busy != busy_) {
        busy_ = busy;
        update();
    }
    // An update started by a window closed before sends this one no message: look again soon.
    if (busy_ && !busyPoll_.isActive()) busyPoll_.start();
    if (!busy_) busyPoll_.stop();
}

void CZelkDialogFirmwareUpdate::paintOver(QPainter& painter)
{
    bar_.paint(painter, AppResources::instance().sharpBitmap(imageIds().checked));
}
