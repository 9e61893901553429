#include "mainwindow/HelpWindow.h"

#include "mainwindow/HelpDocument.h"
#include "platform/AppResources.h"
#include "skin/SkinPalette.h"
#include "skin/ToQt.h"
#include "windowtables/Palette.h"
#include "windowtables/SkinButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The document's own anchor of its Chinese section; the English one starts at the top, under
// the document's title.
constexpr char kChineseSection[] = "zh";
const QSize kInitialSize(780, 640);
constexpr int kMargin = 10;
constexpr int kPageMargin = 18;
constexpr int kButtonFont = 13;

// A rounded dark bar with the orange rim of the program's hover look.
QString closeButtonStyle()
{
    return QStringLiteral(
               "QPushButton { color: %1; background: %2; border: 1px solid %3;"
               " border-radius: 6px; padding: 5px 22px; }"
               "QPushButton:hover, QPushButton:focus { border-color: %4; }"
               "QPushButton:pressed { background: %4; color: %5; }")
        .arg(toCssRgb(kDialogText), toCssRgb(kDialogButton), toCssRgb(kDialogLight), toCssRgb(kSkinAccent),
             toCssRgb(kSkinDark));
}

bool chinese(const std::string& language) { return language == LanguageCode::Chinese; }

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setPalette(SkinPalette::dark());
    setAutoFillBackground(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    resize(kInitialSize);

    browser_ = new QTextBrowser(this);
    browser_->setPalette(SkinPalette::dark());
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->setOpenExternalLinks(true);  // links to outside pages go to the desktop, if it can

    close_ = new QPushButton(this);
    close_->setFont(AppResources::instance().font(kButtonFont));
    close_->setStyleSheet(closeButtonStyle());
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kMargin);
    layout->addWidget(browser_);
    layout->addLayout(buttons);
    buttons->setContentsMargins(kMargin, 0, kMargin, 0);
}

HelpWindow* HelpWindow::showFor(QWidget* parent, const std::string& language)
{
    HelpWindow* window =
        parent != nullptr ? parent->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const bool made = window == nullptr;
    if (made) window = new HelpWindow(parent);
    if (!window->load(language)) {
        if (made) delete window;
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    // Once shown, the document is laid out at the window's width: the section's place is known.
    if (chinese(language))
        window->browser_->scrollToAnchor(QString::fromLatin1(kChineseSection));
    else
        window->browser_->verticalScrollBar()->setValue(0);
    return window;
}

bool HelpWindow::load(const std::string& language)
{
    const QString path = HelpDocument::path();
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) return false;
    browser_->setSource(QUrl::fromLocalFile(path));
    if (browser_->document()->isEmpty()) return false;
    browser_->document()->setDocumentMargin(kPageMargin);
    // The desktop shows it as "Help — VornicTamsk": Qt adds the program's name.
    setWindowTitle(chinese(language) ? QStringLiteral("帮助") : QStringLiteral("Help"));
    close_->setText(chinese(language) ? QStringLiteral("关闭") : QStringLiteral("Close"));
    return true;
}
