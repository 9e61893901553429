// The yardstick for the window program's start: a minimal Qt widget program that shows one
// window with a caption and ends after its first paint, reporting as the program does.
#include "app/FirstPaintExit.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("VornicTamsk"));
    window.resize(400, 300);
    FirstPaintExit::watchIfAsked(window, [&window] { window.close(); });
    window.show();
    return QApplication::exec();
}
