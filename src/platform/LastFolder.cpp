/*
 * Stores the folder of the last chosen file in an INI file under the user's config location,
 * opening a fresh QSettings on every call instead of keeping one.
 */
#include "platform/LastFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kKey = QStringLiteral("FileDialogs/lastFolder");

}  // namespace

QString LastFolder::settingsFile()
{
    // Looked up on every use: the place follows XDG_CONFIG_HOME as it is now.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("vornictamsk/vornictamsk.conf"));
}

QString LastFolder::get()
{
    const QString folder = QSettings(settingsFile(), QSettings::IniFormat).value(kKey).toString();
    // A folder that is not stored, or that no longer exists as a directory, falls back to the home
    // folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}

void LastFolder::remember(const QString& chosenFile)
{
    // For "/home/u/a.pro" this gives "/home/u".
    const QString folder = QFileInfo(chosenFile).absolutePath();
    if (folder.isEmpty()) return;
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kKey, folder);
    // Writes the file now rather than leaving it to the destructor.
    settings.sync();
}
