// Bitmap 138: the skin of the key mapping window's scroll bars, drawn by the scroll bar's own
// skin drawing.
#include "resources/skingen/FaceWriter.h"
#include "resources/skingen/ScrollBarSkin.h"
#include "windowtables/SkinImages.h"

void drawScrollBarFaces(FaceWriter& out)
{
    out.save(SkinImages::kScrollBarSkin, drawScrollBarSkin(SkinImages::kScrollBarCellSize));
}
