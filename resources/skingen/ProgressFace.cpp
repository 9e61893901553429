// Faces of the progress window: 139 background, 140 hover, 141 checked (with the full bar).
#include "resources/skingen/FaceCanvas.h"
#include "resources/skingen/FaceWriter.h"
#include "skin/ToQt.h"
#include "windowtables/Palette.h"
#include "windowtables/ProgressBarLayout.h"
#include "windowtables/ProgressTable.h"
#include "windowtables/SkinStyle.h"

namespace {

// Height of the title band painted across the top of every progress face.
constexpr int kTitleBandHeight = 50;

// The id must name a record of the progress table, since the lookup's result is used without a
// check.
QRect rectOf(int id) { return toQRect(findRecord(ProgressTable::records(), id)->rect); }

// The layers go from back to front in this order: panel, title band, keyboard pictogram, bar
// track, optional fill, then the two buttons, so each later layer paints over the earlier ones.
QImage drawFace(const SkinStyle& style, Look look, bool barFull)
{
    FaceCanvas face(toQSize(ProgressTable::kFaceSize), style.colourKey);
    face.panel();
    face.titleBand(kTitleBandHeight);
    drawPictogram(face.painter(), Pictogram::Keyboard, QRectF(163, 60, 44, 44), toQColor(kFaceTitlePictogram));
    const QRect bar = toQRect(ProgressBarLayout::kFull);
    face.progressTrack(bar);
    // Only the checked face carries the filled bar; the other two show the empty track.
    if (barFull) face.progressFill(bar);
    face.iconButton(rectOf(ProgressId::Close), Pictogram::Close, look);
    face.barButton(rectOf(ProgressId::Cancel), look);
    return face.finish();
}

}  // namespace

// Draws three faces that differ only in the buttons' look and in whether the bar is filled.
void drawProgressFaces(FaceWriter& out)
{
    const SkinStyle& style = SkinStyle::of(SkinWindow::Progress);
    out.save(style.backgroundImage, drawFace(style, Look::Normal, false));
    out.save(style.hoverImage, drawFace(style, Look::Hover, false));
    out.save(style.checkedImage, drawFace(style, Look::Checked, true));
}
