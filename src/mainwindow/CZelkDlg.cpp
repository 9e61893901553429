#include "mainwindow/CZelkDlg.h"

#include "mainwindow/ChildWindows.h"
#include "mainwindow/HelpDocument.h"
#include "mainwindow/HelpWindow.h"
#include "mainwindow/NotificationIcon.h"
#include "mainwindow/SummaryText.h"
#include "platform/AppResources.h"
#include "platform/Prompts.h"
#include "platform/QtTranslations.h"
#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileFile.h"
#include "profilefile/ProfileFileLoad.h"
#include "progress/CZelkDialogProgress.h"
#include "windowtables/MainWindowLayout.h"
#include "xml/TextFile.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <utility>

namespace {

using namespace MainWindowId;

const QString kTip = QStringLiteral("VornicTamsk");
const QString kProfileFilter = QStringLiteral("pro(*.pro)|*.pro|All Files(*.*)|*.*||");
const QString kProfileExtension = QStringLiteral("pro");
constexpr int kSummaryFont = 13;
// More windows than this are never stacked over the main window; a bound for the loop that
// closes them.
constexpr int kMaxStackedWindows = 16;

// Why a profile file was not opened, in Chinese and in English.
std::pair<const char16_t*, const char16_t*> openFailureTexts(FileReadFailure::Kind failure)
{
    static_assert(TextFile::kMaxReadBytes == std::int64_t{256} << 20, "the texts name the limit");
    switch (failure) {
    case FileReadFailure::Kind::NotRegularFile:
        return {u"无法打开配置文件：它不是普通文件。", u"Can't open the profile file: it is not a regular file."};
    case FileReadFailure::Kind::TooLarge:
        return {u"无法打开配置文件：文件大于 256 MiB。", u"Can't open the profile file: it is larger than 256 MiB."};
    case FileReadFailure::Kind::OutOfMemory:
        return {u"无法打开配置文件：内存不足。", u"Can't open the profile file: there is not enough memory."};
    default:  // also a file with far more elements than its size allows: not a profile the program wrote
        return {u"无法打开配置文件。", u"Can't open the profile file."};
    }
}

}  // namespace

CZelkDlg::CZelkDlg(KeyboardProfile& profile, QWidget* parent)
    : CSkinDialog(SkinStyle::of(SkinWindow::MainWindow), profile.language, parent), profile_(profile)
{
}

CZelkDlg::~CZelkDlg() { profile_.device.setDeviceChangeWindow(0); }

SkinButton& CZelkDlg::record(int id) { return *findRecord(buttonTable, id); }

QString CZelkDlg::inLanguage(const char16_t* chinese, const char16_t* english) const
{
    return QString::fromUtf16(profile_.language == LanguageCode::Chinese ? chinese : english);
}

// --- opening ----------------------------------------------------------------------------------

QString CZelkDlg::keyboardTitle(const KeyboardDriverInfo& keyboard)
{
    // The task bar and window switchers say which keyboard the window writes to; Qt adds the
    // program's name after it.
    if (keyboard.kind == KeyboardDriverInfo::Kind::Real)
        return QStringLiteral("real keyboard ") + QString::fromStdString(keyboard.path);
    return QStringLiteral("simulated keyboard");
}

void CZelkDlg::initDialog()
{
    if (!profile_.device.__createDev()) {
        ending_ = true;
        // A keyboard that is there but closed to this user is named with its node and the rule.
        const KeyboardDriverInfo keyboard = profile_.device.driverInfo();
        const bool foundButClosed = keyboard.kind == KeyboardDriverInfo::Kind::Real && !keyboard.path.empty() &&
                                    keyboard.unreachable.find(keyboard.path) != std::string::npos;
        Prompts::current().showMessage(foundButClosed ? QString::fromStdString(keyboard.unreachable)
                                                      : QStringLiteral("Keyboard is not connected!"),
                                       this);
        endDialog(QDialog::Accepted);
    }
    setWindowIcon(AppResources::instance().appIcon());
    setWindowTitle(keyboardTitle(profile_.device.driverInfo()));
    const auto& records = MainWindowLayout::records();
    std::copy(records.begin(), records.end(), buttonTable.begin());
    profile_.currentLayer = 0;
    profile_.resetProfile();
    createNotificationIcon();
    createSummaryBox();
    profile_.device.setDeviceChangeWindow(messageHandle());
}

void CZelkDlg::createSummaryBox()
{
    summary_ = new QPlainTextEdit(this);
    summary_->setReadOnly(true);
    summary_->setFrameShape(QFrame::NoFrame);
    summary_->setCursorWidth(0);  // the caret stays hidden, also while the box has the focus
    summary_->setFont(AppResources::instance().font(kSummaryFont));
    summary_->setGeometry(toQRect(MainWindowLayout::kSummaryBox));
    adoptTextControl(MainWindowId::SummaryBox, summary_);
    refreshSummary();
}

void CZelkDlg::createNotificationIcon()
{
    tray_ = std::make_unique<NotificationIcon>(messageHandle(), AppResources::instance().appIcon(), kTip);
    exitAction_ = tray_->menu().addAction(QString());
    connect(exitAction_, &QAction::triggered, this, &CZelkDlg::exitProgram);
}

// --- painting ---------------------------------------------------------------------------------

void CZelkDlg::beforePaint()
{
    if (summary_ == nullptr) return;  // painted (grabbed) before it was ever opened: no table yet
    refreshKeysAndLabels();
    refreshSummary();
}

void CZelkDlg::refreshKeysAndLabels()
{
    const int layer = profile_.currentLayer;
    for (SkinButton& b : buttonTable) {
        if (b.keyIndex <= 0) continue;
        b.checked = KeyboardProfile::hasEntry(b.keyIndex, layer) && profile_.assignment(b.keyIndex, layer).kind > 0;
    }
    const bool lowerLayer = record(Layer).checked;
    record(LevelUpLabel).checked = !lowerLayer;
    record(LevelDnLabel).checked = lowerLayer;
}

void CZelkDlg::paintOver(QPainter& painter)
{
    for (const MainWindowLegendEntry& entry : MainWindowLayout::legend()) paintLabel(painter, entry.caption);
}

int CZelkDlg::hoveredKey() const
{
    for (const SkinButton& b : buttonTable)
        if (b.keyIndex > 0 && b.rect.contains(lastMousePoint.x(), lastMousePoint.y())) return b.keyIndex;
    return 0;
}

void CZelkDlg::refreshSummary()
{
    const int key = hoveredKey();
    const QString text =
        QString::fromStdU16String(key > 0 ? SummaryText::forKey(profile_, key) : SummaryText::title(profile_.language));
    // Setting the same text again would scroll the box back and flicker.
    if (text == summaryText_) return;
    summaryText_ = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    summary_->setPlainText(shown);
}

// --- clicks -----------------------------------------------------------------------------------

void CZelkDlg::buttonClicked(SkinButton& button)
{
    if (button.keyIndex > 0) return openKey(button.keyIndex);
    switch (button.id) {
    case Language:
        return switchLanguage(button);
    case Help:
        return openHelp();
    case Hide:
        return hideToNotificationArea();
    case Exit:
        return exitProgram();
    case Save:
        return saveProfile();
    case Open:
        return openProfile();
    case Clear:
        profile_.resetProfile();
        update();
        return;
    case WriteKeys:
        return runDeviceTask(CZelkDialogProgress::kWriteKeys);
    case Backlight:
        runBacklightWindow(profile_, this);
        return;
    case ReadAll:
        return runDeviceTask(CZelkDialogProgress::kReadAll);
    case Firmware:
        runFirmwareWindow(profile_, this);
        return;
    case Layer:
        return switchLayer(button);
    default:
        return;
    }
}

void CZelkDlg::switchLanguage(SkinButton& button)
{
    button.checked = !button.checked;
    profile_.language = button.checked ? LanguageCode::Chinese : LanguageCode::English;
    QtTranslations::use(profile_.language);  // Qt's own dialogs speak it too
    update();
}

void CZelkDlg::switchLayer(SkinButton& button)
{
    profile_.currentLayer = 1 - profile_.currentLayer;
    button.checked = !button.checked;
    update();
}

void CZelkDlg::openHelp()
{
    // Without a browser the program shows the document itself.
    if (HelpDocument::open() || HelpWindow::showFor(this, profile_.language) != nullptr) return;
    Prompts::current().showMessage(inLanguage(u"无法打开帮助文件。", u"Can't open the help file."), this);
}

void CZelkDlg::saveProfile()
{
    const auto path = Prompts::current().saveFileName({kProfileFilter, kProfileExtension}, this);
    if (path && !saveProfileFile(profile_, path->toStdU16String()))
        Prompts::current().showMessage(inLanguage(u"无法保存配置文件。", u"Can't save the profile file."), this);
    update();
}

// A damaged file (cut short, say) is loaded only when the user asks for what could be read;
// the current profile is kept otherwise. Nothing that is no regular file is read or waited on.
void CZelkDlg::openProfile()
{
    const auto path = Prompts::current().openFileName({kProfileFilter, kProfileExtension}, this);
    if (!path) {
        update();
        return;
    }
    ProfileFileLoad load = ProfileFileLoad::read(path->toStdU16String());
    if (load.outcome() == ProfileFileLoad::Outcome::Damaged) {
        const QuestionRequest question{
            load.onlyLinesLeftOut()
                ? inLanguage(
                      u"配置文件中的行多于其大小所能容纳的，部分行未读取。\r\n载入能读取的部分，还是保留当前配置？",
                      u"The profile file holds more lines than a file of its size can, and some were "
                      u"left out.\r\nLoad what could be read, or keep the current profile?")
                : inLanguage(u"配置文件已损坏：它不是格式正确的 "
                             u"XML，可能缺少部分内容。\r\n载入能读取的部分，还是保留当前配置？",
                             u"The profile file is damaged: it is not well-formed XML, and parts of it may be "
                             u"missing.\r\nLoad what could be read, or keep the current profile?"),
            inLanguage(u"载入能读取的部分", u"Load what could be read"),
            inLanguage(u"保留当前配置", u"Keep the current profile")};
        if (!Prompts::current().askQuestion(question, this)) {
            update();
            return;
        }
    }
    if (!load.moveInto(profile_)) {
        const auto [chinese, english] = openFailureTexts(load.readFailure());
        Prompts::current().showMessage(inLanguage(chinese, english), this);
    }
    update();
}

void CZelkDlg::runDeviceTask(int task)
{
    CZelkDialogProgress progress(profile_, this);
    progress.task = task;
    const int result = Prompts::current().runModal(progress);
    update();  // keys read back show behind the report
    // A window closed because the keyboard went away ends without a report; a cancelled one too.
    if (result == QDialog::Accepted && !ending_) Prompts::current().showMessage(progress.report(), this);
}

void CZelkDlg::openKey(int keyIndex)
{
    profile_.selectedKey = keyIndex;
    runKeyMapWindow(profile_, this);
    update();
}

// --- the notification area --------------------------------------------------------------------

void CZelkDlg::hideToNotificationArea()
{
    exitAction_->setText(inLanguage(u"关闭", u"Exit"));
    if (!tray_->add()) {
        // No notification area on this desktop: the taskbar keeps the window within reach.
        showMinimized();
        return;
    }
    hiddenInTray_ = true;
    // QDialog's own hiding would end the modal run, and with it the program.
    QWidget::setVisible(false);
}

void CZelkDlg::restoreFromNotificationArea()
{
    if (!hiddenInTray_) return;
    hiddenInTray_ = false;
    tray_->remove();
    showNormal();
    raise();
    activateWindow();
}

void CZelkDlg::popUpNotificationMenu()
{
    exitAction_->setText(inLanguage(u"关闭", u"Exit"));
    // The desktop may already show the menu for the same click.
    if (!tray_->menu().isVisible()) tray_->menu().popup(QCursor::pos());
}

void CZelkDlg::exitProgram()
{
    tray_->remove();
    finish(QDialog::Rejected);
}

QString CZelkDlg::accessibleNameOf(const SkinButton& button) const
{
    if (button.keyIndex > 0)
        for (const MainWindowKey& key : MainWindowLayout::keys())
            if (key.keyIndex == button.keyIndex) return QString::fromUtf16(key.legend);
    switch (button.id) {
    case Help:
        return inLanguage(u"帮助", u"Help");
    case Hide:
        return inLanguage(u"隐藏到通知区域", u"Hide to the notification area");
    case Exit:
        return inLanguage(u"退出", u"Exit");
    case Layer: {
        // The switch is named by the layer it shows, as the lit label beside it says.
        const int shown = profile_.currentLayer == 0 ? LevelUpLabel : LevelDnLabel;
        for (const SkinButton& label : buttonTable)
            if (label.id == shown) return captionOf(label);
        return {};
    }
    default:
        return {};
    }
}

void CZelkDlg::keyPressEvent(QKeyEvent* event)
{
    // Only the exit button and the notification menu end the program; a stray Enter or Escape
    // must not.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        CSkinDialog::keyPressEvent(event);
    }
}

void CZelkDlg::finish(int result)
{
    if (hiddenInTray_) {
        // A hidden dialog ignores done(); make it visible again, but not on the screen.
        hiddenInTray_ = false;
        setAttribute(Qt::WA_DontShowOnScreen);
        QWidget::setVisible(true);
    }
    done(result);
}

// --- posted messages --------------------------------------------------------------------------

void CZelkDlg::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == kMsgDeviceChange) return deviceChanged();
    if (message != kMsgTrayIcon || wParam != NotificationIcon::kIconId) return;
    switch (lParam) {
    case NotificationIcon::kLeftDoubleClick:
    case NotificationIcon::kLeftButtonUp:  // desktops that report no double clicks
        return restoreFromNotificationArea();
    case NotificationIcon::kRightButtonUp:
        return popUpNotificationMenu();
    default:
        return;
    }
}

void CZelkDlg::deviceChanged()
{
    if (ending_ || profile_.device.DetectDevice()) return;
    ending_ = true;
    Prompts::current().showMessage(QStringLiteral("Keyboard is not connected"), this);
    closeWindowsAbove();
    tray_->remove();
    finish(QDialog::Rejected);
}

void CZelkDlg::closeWindowsAbove()
{
    // The program ends: every window still open over this one ends first, innermost first, so
    // each modal run returns to the one below it.
    for (int n = 0; n < kMaxStackedWindows; ++n) {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr || top == this) return;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->done(QDialog::Rejected);
        else
            top->close();
    }
}
