#include "platform/AppResources.h"

#include "windowtables/SkinImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using SkinImages::kAppIconSizes;
using SkinImages::kBitmapIds;

const QString kSkinFolderName = QStringLiteral("VornicTamskRES");
// Where an installation puts what the program ships, from the program's own folder.
const QString kInstalledFolder = QStringLiteral("../share/vornictamsk/");
const QString kCjkFallback = QStringLiteral("Noto Sans CJK SC");

// Decoding the pictures is most of the start-up time; it runs on every core (QImage may be
// read on any thread), while the pixmaps are made on the UI thread afterwards.
std::vector<QImage> readImages(const QStringList& paths)
{
    std::vector<QImage> images(static_cast<std::size_t>(paths.size()));
    std::atomic<std::size_t> next{0};
    auto readSome = [&] {
        for (std::size_t i = next++; i < images.size(); i = next++) images[i] = QImage(paths[static_cast<qsizetype>(i)]);
    };
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), 8u) - 1;
    std::vector<std::thread> threads;
    for (unsigned n = 0; n < helpers; ++n) threads.emplace_back(readSome);
    readSome();
    for (std::thread& t : threads) t.join();
    return images;
}

}  // namespace

AppResources::AppResources() : brush_(QColor(20, 20, 20))
{
    const QFont system = QGuiApplication::font();
    for (int n = 0; n < kFontCount; ++n) {
        QFont font = system;
        font.setFamilies({system.family(), kCjkFallback});
        if (n > 0) font.setPixelSize(n);
        fonts_[static_cast<std::size_t>(n)] = font;
    }
}

AppResources& AppResources::mutableInstance()
{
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

void AppResources::release()
{
    AppResources& resources = mutableInstance();
    resources.bitmaps_.clear();
    resources.sharpBitmaps_.clear();
    resources.appIcon_ = QIcon();
}

QString AppResources::defaultSkinFolder() { return shippedPath(kSkinFolderName, true); }

QString AppResources::installedSkinFolder()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(kInstalledFolder + kSkinFolderName));
}

bool AppResources::hasAllBitmaps() const
{
    return std::all_of(kBitmapIds.begin(), kBitmapIds.end(), [this](int id) { return bitmaps_.contains(id); });
}

QString AppResources::shippedPath(const QString& name, bool isFolder)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    const QString installed = programDir.filePath(kInstalledFolder + name);
    const auto exists = [isFolder](const QString& path) { return isFolder ? QDir(path).exists() : QFileInfo::exists(path); };
    if (!exists(beside) && exists(installed)) return QDir::cleanPath(installed);
    return beside;
}

void AppResources::loadBitmaps(const QString& folder)
{
    loaded_ = true;
    folder_ = folder;
    const QDir dir(folder);
    // On a screen above 100 % the faces drawn at 2x are read too, for painting.
    bool sharp = false;
    for (const QScreen* screen : QGuiApplication::screens()) sharp = sharp || screen->devicePixelRatio() > 1.0;
    QStringList paths;
    for (int id : kBitmapIds) paths << dir.filePath(QString::number(id) + QStringLiteral(".png"));
    for (int size : kAppIconSizes) paths << dir.filePath(QStringLiteral("icon-%1.png").arg(size));
    if (sharp)
        for (int id : kBitmapIds) paths << dir.filePath(QString::number(id) + QStringLiteral("@2x.png"));
    const std::vector<QImage> images = readImages(paths);

    // In ascending id order, then the icon's sizes.
    bitmaps_.clear();
    std::size_t next = 0;
    for (int id : kBitmapIds) {
        const QImage& image = images[next++];
        if (!image.isNull()) bitmaps_.insert(id, QPixmap::fromImage(image));
    }
    appIcon_ = QIcon();
    for (std::size_t n = 0; n < kAppIconSizes.size(); ++n, ++next)
        if (!images[next].isNull()) appIcon_.addPixmap(QPixmap::fromImage(images[next]));
    sharpBitmaps_.clear();
    for (std::size_t i = next; i < images.size(); ++i) {
        const int id = kBitmapIds[i - next];
        // Only a 2x face of exactly twice the size stands for its 1x face.
        if (images[i].isNull() || images[i].size() != bitmaps_.value(id).size() * 2) continue;
        QPixmap pixmap = QPixmap::fromImage(images[i]);
        pixmap.setDevicePixelRatio(2.0);
        sharpBitmaps_.insert(id, pixmap);
    }
}

QPixmap AppResources::sharpBitmap(int id) const
{
    const auto found = sharpBitmaps_.constFind(id);
    return found != sharpBitmaps_.constEnd() ? *found : bitmap(id);
}

const QFont& AppResources::font(int index) const
{
    if (index < 0 || index >= kFontCount) index = 0;
    return fonts_[static_cast<std::size_t>(index)];
}
