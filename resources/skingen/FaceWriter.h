#pragma once

#include <QImage>
#include <QString>

#include <set>

// Writes face bitmaps as <folder>/<id>.png, or <id>@2x.png for a writer of scale 2, and
// remembers what it wrote.
class FaceWriter {
public:
    explicit FaceWriter(QString folder, int scale = 1);

    // False (and a message on stderr) when the id was written before or the file can't be saved.
    // A writer of scale 2 keeps only pictures drawn at 2x (device pixel ratio 2): a picture that
    // has no 2x form (the scroll bar's skin) is left to the 1x one.
    bool save(int id, const QImage& image);
    // Other pictures the program reads from the skin folder (the application icon): <name>.png,
    // by the writer of scale 1 only.
    bool saveNamed(const QString& name, const QImage& image);
    bool failed() const { return failed_; }
    const std::set<int>& written() const { return written_; }

private:
    bool write(const QString& name, const QImage& image);

    QString folder_;
    int scale_;
    std::set<int> written_;
    bool failed_ = false;
};
