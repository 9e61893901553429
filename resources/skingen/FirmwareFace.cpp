// Faces of the firmware window: 128 background, 129 hover, 130 checked (with the full bar), and
// 1128 with the buttons that cannot act while an update runs.
#include "resources/skingen/FaceCanvas.h"
#include "resources/skingen/FaceWriter.h"
#include "skin/ToQt.h"
#include "windowtables/FirmwareTable.h"
#include "windowtables/Palette.h"
#include "windowtables/ProgressBarLayout.h"
#include "windowtables/SkinStyle.h"

namespace {

namespace Id = FirmwareId;

constexpr int kTitleBandHeight = 50;

QRect rectOf(int id) { return toQRect(findRecord(FirmwareTable::records(), id)->rect); }

// A sunken field around a text control, a little larger than the control.
QRect fieldAround(const QRect& control) { return control.adjusted(-3, -3, 3, 3); }

QImage drawFace(const SkinStyle& style, Look look, bool barFull)
{
    FaceCanvas face(toQSize(FirmwareTable::kFaceSize), style.colourKey);
    face.panel();
    face.titleBand(kTitleBandHeight);
    drawPictogram(face.painter(), Pictogram::Keyboard, QRectF(18, 12, 28, 24), toQColor(kFaceTitlePictogram));
    face.groove(fieldAround(toQRect(FirmwareTable::kVersionText)));
    face.groove(fieldAround(toQRect(FirmwareTable::kFileText)));
    const QRect bar = toQRect(ProgressBarLayout::kFull);
    face.progressTrack(bar);
    if (barFull) face.progressFill(bar);
    face.iconButton(rectOf(Id::Close), Pictogram::Close, look);
    for (int id : {Id::GetVersion, Id::Open, Id::Update, Id::Cancel}) face.barButton(rectOf(id), look);
    return face.finish();
}

}  // namespace

void drawFirmwareFaces(FaceWriter& out)
{
    const SkinStyle& style = SkinStyle::of(SkinWindow::FirmwareUpdate);
    out.save(style.backgroundImage, drawFace(style, Look::Normal, false));
    out.save(style.hoverImage, drawFace(style, Look::Hover, false));
    out.save(style.checkedImage, drawFace(style, Look::Checked, true));
    out.save(style.disabledImage, drawFace(style, Look::Disabled, false));
}
