/*
 * Builds the missing-skin message in both languages, with both folders written in the platform's
 * own separators.
 */
#include "app/MissingSkinMessage.h"

#include <QDir>

QString MissingSkinMessage::text(const QString& folder, const QString& installed)
{
    const QString here = QDir::toNativeSeparators(folder);
    const QString there = QDir::toNativeSeparators(installed);
    // %1 and %2 each appear once in each language, and arg fills every occurrence of a marker, so
    // both languages name the same folders.
    return QStringLiteral(
               "The program's window pictures are missing: it needs the folder\n"
               "%1\n"
               "(or, for an installed program, %2) with all its pictures.\n"
               "The folder is drawn when the program is built (cmake --build build) and is installed "
               "with it (cmake --install build). Build or install the program again.\n"
               "\n"
               "缺少程序的界面图片：需要文件夹\n"
               "%1\n"
               "（已安装的程序为 %2）及其中全部图片。\n"
               "该文件夹在编译程序时生成（cmake --build build），并随程序一起安装（cmake --install build）。"
               "请重新编译或安装程序。")
        .arg(here, there);
}
