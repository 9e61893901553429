/*
 * Keeps one process-wide set of shared resources. The constructor builds the fonts and brush once,
 * while loadBitmaps only records each face's 1x and 2x file paths. bitmap() and sharpBitmap()
 * decode a face on first request and cache it, taking over any decode that prefetch() started on
 * another thread. instance() loads the first time unless load() or loadFrom() already has, and
 * release() empties the faces without resetting that flag.
 */
#include "platform/AppResources.h"

#include "windowtables/Palette.h"
#include "windowtables/SkinImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>

#include <algorithm>

namespace {

using SkinImages::kAppIconSizes;
using SkinImages::kBitmapIds;

const QString kSkinFolderName = QStringLiteral("VornicTamskRES");
// Where an installation puts what the program ships, from the program's own folder.
const QString kInstalledFolder = QStringLiteral("../share/vornictamsk/");
const QString kCjkFallback = QStringLiteral("Noto Sans CJK SC");

QImage decoded(const QString& path) { return QImageReader(path).read(); }

}  // namespace

AppResources::AppResources() : brush_(QColor(redOf(kSkinDark), greenOf(kSkinDark), blueOf(kSkinDark)))
{
    const QFont system = QGuiApplication::font();
    for (int n = 0; n < kFontCount; ++n) {
        QFont font = system;
        font.setFamilies({system.family(), kCjkFallback});
        // Font 0 keeps the system's size; font 5, for example, is set to 5 pixels high.
        if (n > 0) font.setPixelSize(n);
        fonts_[static_cast<std::size_t>(n)] = font;
    }
}

AppResources& AppResources::mutableInstance()
{
    // Allocated and never deleted, so references to its fonts and brush stay valid until the
    // process ends.
    static AppResources* const resources = new AppResources;  // lives for the whole run
    return *resources;
}

const AppResources& AppResources::instance()
{
    AppResources& resources = mutableInstance();
    // Loaded on first use unless the application loaded them first; never twice at start.
    if (!resources.loaded_) resources.loadBitmaps(defaultSkinFolder());
    return resources;
}

void AppResources::load() { loadFrom(defaultSkinFolder()); }

void AppResources::loadFrom(const QString& folder) { mutableInstance().loadBitmaps(folder); }

void AppResources::prefetch(std::initializer_list<int> ids)
{
    AppResources& resources = mutableInstance();
    for (int id : ids) {
        const auto face = resources.faces_.find(id);
        // Ids outside the folder, faces already decoded and faces already being decoded are
        // skipped, so a second prefetch of the same id starts nothing.
        if (face == resources.faces_.end() || face->decoded || face->pending.valid()) continue;
        // A QImage may be read on any thread; the pixmap is made on the UI thread when asked for.
        face->pending = std::async(std::launch::async, decoded, face->path).share();
    }
}

void AppResources::release()
{
    AppResources& resources = mutableInstance();
    // Clearing a face still being prefetched waits for its thread: the last holder of a future
    // from std::async blocks in its destructor. loaded_ stays true, so instance() does not reload,
    // and bitmap() returns null until load() runs.
    resources.faces_.clear();
    resources.appIcon_ = QIcon();
}

QString AppResources::defaultSkinFolder() { return shippedPath(kSkinFolderName, true); }

QString AppResources::installedSkinFolder()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(kInstalledFolder + kSkinFolderName));
}

bool AppResources::hasAllBitmaps() const
{
    return std::all_of(kBitmapIds.begin(), kBitmapIds.end(), [this](int id) {
        const auto face = faces_.constFind(id);
        // canRead looks only at the file's header; it does not decode the picture.
        return face != faces_.cend() && QImageReader(face->path).canRead();
    });
}

QPixmap AppResources::bitmap(int id) const
{
    const auto face = faces_.find(id);
    if (face == faces_.end()) return {};
    if (!face->decoded) {
        face->decoded = true;  // a file that fails stays null rather than being read again
        // For a prefetched face, get() waits until the other thread has finished.
        QImage image = face->pending.valid() ? face->pending.get() : decoded(face->path);
        face->pending = {};  // the image's only holder now, so the pixmap takes it over
        face->pixmap = QPixmap::fromImage(std::move(image));
    }
    return face->pixmap;
}

QPixmap AppResources::sharpBitmap(int id) const
{
    // Any screen above 100 % counts, whichever screen the window is on.
    const auto screens = QGuiApplication::screens();
    const bool sharp = std::any_of(screens.begin(), screens.end(),
                                   [](const QScreen* screen) { return screen->devicePixelRatio() > 1.0; });
    const auto face = faces_.find(id);
    if (!sharp || face == faces_.end()) return bitmap(id);
    if (!face->sharpDecoded) {
        face->sharpDecoded = true;
        const QImage image = decoded(face->sharpPath);
        // Only a 2x face of exactly twice the size stands for its 1x face.
        if (!image.isNull() && image.size() == bitmap(id).size() * 2) {
            face->sharpPixmap = QPixmap::fromImage(image);
            face->sharpPixmap.setDevicePixelRatio(2.0);
        }
    }
    // A missing or mismatched 2x file falls back to the 1x face.
    return face->sharpPixmap.isNull() ? bitmap(id) : face->sharpPixmap;
}

QString AppResources::shippedPath(const QString& name, bool isFolder)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    const QString installed = programDir.filePath(kInstalledFolder + name);
    const auto exists = [isFolder](const QString& path) {
        return isFolder ? QDir(path).exists() : QFileInfo::exists(path);
    };
    // The installed path is used only when nothing is beside the program; when neither exists, the
    // path beside the program is returned.
    if (!exists(beside) && exists(installed)) return QDir::cleanPath(installed);
    return beside;
}

void AppResources::loadBitmaps(const QString& folder)
{
    loaded_ = true;
    folder_ = folder;
    const QDir dir(folder);
    // Earlier pixmaps are dropped here, so windows see the new folder's faces the next time they
    // paint.
    faces_.clear();
    for (int id : kBitmapIds) {
        Face face;
        face.path = dir.filePath(QString::number(id) + QStringLiteral(".png"));
        face.sharpPath = dir.filePath(QString::number(id) + QStringLiteral("@2x.png"));
        faces_.insert(id, std::move(face));
    }
    appIcon_ = QIcon();
    for (int size : kAppIconSizes) {
        const QImage image = decoded(dir.filePath(QStringLiteral("icon-%1.png").arg(size)));
        // Sizes whose file is missing or can't be decoded are skipped, so the icon may hold fewer
        // sizes or none.
        if (!image.isNull()) appIcon_.addPixmap(QPixmap::fromImage(image));
    }
}

const QFont& AppResources::font(int index) const
{
    if (index < 0 || index >= kFontCount) index = 0;
    return fonts_[static_cast<std::size_t>(index)];
}
