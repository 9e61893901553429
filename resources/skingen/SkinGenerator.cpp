// Draws every window face into the skin folder: skingen <folder> [<icon theme folder>]. Run at
// build time on the offscreen platform; the faces are drawn from the same rectangle tables the
// windows use. With a second folder it also draws the desktop's icons there.
#include "resources/skingen/FaceCanvas.h"
#include "resources/skingen/FaceWriter.h"
#include "resources/skingen/ThemeIcons.h"

#include <QGuiApplication>

#include <cstdio>

#define VT_FACE(draw) void draw(FaceWriter& out);
#include "resources/skingen/FaceList.h"
#undef VT_FACE

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <skin folder> [<icon theme folder>]\n", argv[0]);
        return 2;
    }
    // Every face at 1x (<id>.png) and, from the same shapes and tables, at 2x (<id>@2x.png)
    // for screens at 200 %.
    bool failed = false;
    for (int scale : {1, 2}) {
        FaceCanvas::setScale(scale);
        FaceWriter out(QString::fromLocal8Bit(argv[1]), scale);
#define VT_FACE(draw) draw(out);
#include "resources/skingen/FaceList.h"
#undef VT_FACE
        failed = failed || out.failed();
    }
    const bool iconsWritten = argc < 3 || ThemeIcons::write(QString::fromLocal8Bit(argv[2]));
    return failed || !iconsWritten ? 1 : 0;
}
