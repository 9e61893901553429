/*
 * Writes the application icon as a PNG at each size in kSizes into the hicolor theme's layout,
 * creating each size's folder first.
 */
#include "resources/skingen/ThemeIcons.h"

#include "resources/skingen/AppIcon.h"

#include <QDir>

#include <cstdio>

bool ThemeIcons::write(const QString& folder)
{
    bool written = true;
    for (int size : kSizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        const QString path = dir + QStringLiteral("/vornictamsk.png");
        // A failure at one size is reported and remembered, but the remaining sizes are still
        // written.
        if (!QDir().mkpath(dir) || !drawAppIcon(size).save(path)) {
            std::fprintf(stderr, "skingen: can't write %s\n", qPrintable(path));
            written = false;
        }
    }
    return written;
}
