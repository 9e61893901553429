/*
 * Finds the shipped help document and hands it to the desktop, or to an opener that tests install.
 * The opener lives in a function-local static, which setOpener replaces and open reads.
 */
#include "mainwindow/HelpDocument.h"

#include "platform/AppResources.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

HelpDocument::Opener& installedOpener()
{
    static HelpDocument::Opener opener;
    return opener;
}

}  // namespace

QString HelpDocument::path() { return AppResources::shippedPath(QString::fromLatin1(kFileName), false); }

QUrl HelpDocument::url() { return QUrl::fromLocalFile(path()); }

bool HelpDocument::open()
{
    const QString file = path();
    if (!QFileInfo(file).isFile()) return false;
    const QUrl url = QUrl::fromLocalFile(file);
    const Opener& opener = installedOpener();
    // An empty std::function tests false, so after setOpener with an empty one the desktop's
    // QDesktopServices::openUrl is used again.
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void HelpDocument::setOpener(Opener opener) { installedOpener() = std::move(opener); }
