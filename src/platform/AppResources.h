#pragma once

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <array>
#include <future>
#include <initializer_list>

// The resources every window shares, made once and never freed by a window: the face bitmaps
// by numeric id, the brush RGB(20, 20, 20) behind text controls, and the 20 fonts (font n is
// n pixels high, font 0 the system's default size; the system's default face with a CJK
// fallback so Chinese captions render).
//
// Bitmaps are the files <id>.png (SkinImages) of the skin folder VornicTamskRES beside the program (or, for
// an installed program, <prefix>/share/vornictamsk/VornicTamskRES). A missing folder or file
// gives a null pixmap; windows then draw a plain face. Faces drawn at 2x (<id>@2x.png) are read
// when the screen's device pixel ratio is above 1. The application icon comes from the
// same folder (icon-<size>.png). UI thread only.
//
// Decoding the faces is most of a start: each face is decoded when a window first asks for it
// and kept from then on, so the start decodes only what the main window paints.
class AppResources {
public:
    static constexpr int kFontCount = 20;

    // The shared resources; the first call loads them from defaultSkinFolder().
    static const AppResources& instance();
    // (Re)loads the bitmaps from a folder; the application calls load() at start, tests may
    // point at a folder of their own. Windows read bitmaps when they paint, so they see the
    // new ones; references to fonts and the brush stay valid. Faces decode on first use.
    static void load();
    static void loadFrom(const QString& folder);
    // Starts decoding these faces on threads of their own, so that the first window finds them
    // ready (or waits only for the rest) after building itself meanwhile.
    static void prefetch(std::initializer_list<int> ids);
    // Frees the bitmaps and the icon once the last window has closed; fonts and brush stay.
    static void release();

    static QString defaultSkinFolder();
    // Where an installed program keeps its skin folder (<prefix>/share/vornictamsk/VornicTamskRES).
    static QString installedSkinFolder();
    // A file or folder the program ships: beside the program (a build folder), unless it is
    // missing there and present where an installation puts it (../share/vornictamsk).
    static QString shippedPath(const QString& name, bool isFolder);

    QString folder() const { return folder_; }
    // Whether the folder holds every face bitmap as a picture (read from the files' headers):
    // without them the windows cannot be drawn as meant.
    bool hasAllBitmaps() const;
    // Null when the bitmap is missing or cannot be decoded. The 1x face: its size is the
    // window's, its pixels give the window's shape.
    QPixmap bitmap(int id) const;
    // The face to paint with: on a screen above 100 % the one drawn at 2x (<id>@2x.png, device
    // pixel ratio 2, the same size in the window's coordinates), else the 1x one.
    QPixmap sharpBitmap(int id) const;
    // The application icon in every size the folder holds; null when it holds none.
    const QIcon& appIcon() const { return appIcon_; }
    const QBrush& brush() const { return brush_; }
    // Font 0 for an index outside 0..19.
    const QFont& font(int index) const;

private:
    // One face of the folder: its file, the decoding under way if it was prefetched, and its
    // pixmap once decoded (null if that failed).
    struct Face {
        QString path;
        std::shared_future<QImage> pending;
        bool decoded = false;
        QPixmap pixmap;
        QString sharpPath;  // the face drawn at 2x, decoded on first use like the 1x one
        bool sharpDecoded = false;
        QPixmap sharpPixmap;
    };

    AppResources();
    void loadBitmaps(const QString& folder);
    static AppResources& mutableInstance();

    bool loaded_ = false;
    QString folder_;
    mutable QHash<int, Face> faces_;  // every face id while loaded; empty once released
    QIcon appIcon_;
    QBrush brush_;
    std::array<QFont, kFontCount> fonts_;
};
