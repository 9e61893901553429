/*
 * Writes face bitmaps as PNG files into a folder it creates at construction. Files are named by
 * id, with an @<scale>x suffix on writers above scale 1. A second save of the same id is refused,
 * and any failure sets a flag the caller can read once at the end.
 */
#include "resources/skingen/FaceWriter.h"

#include <QDir>

#include <cstdio>

FaceWriter::FaceWriter(QString folder, int scale) : folder_(std::move(folder)), scale_(scale)
{
    QDir().mkpath(folder_);
}

bool FaceWriter::save(int id, const QImage& image)
{
    // A picture at another scale is skipped and counts as success; it is not added to written_.
    if (qRound(image.devicePixelRatio()) != scale_) return true;
    // insert's second member is false when the id is already present.
    if (!written_.insert(id).second) {
        std::fprintf(stderr, "skingen: bitmap %d drawn twice\n", id);
        failed_ = true;
        return false;
    }
    return write(scale_ == 1 ? QString::number(id) : QStringLiteral("%1@%2x").arg(id).arg(scale_), image);
}

// The || short-circuits, so a writer of any scale other than 1 returns true without writing.
bool FaceWriter::saveNamed(const QString& name, const QImage& image) { return scale_ != 1 || write(name, image); }

bool FaceWriter::write(const QString& name, const QImage& image)
{
    const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "skingen: can't write %s\n", qPrintable(path));
        failed_ = true;
        return false;
    }
    return true;
}
