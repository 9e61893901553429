#pragma once

#include "skin/ToQt.h"
#include "windowtables/Palette.h"

#include <QColor>

// The faces' colours (windowtables/Palette.h) as the generator paints with them.
namespace FacePalette {
inline const QColor PanelTop = toQColor(kFacePanelTop);
inline const QColor PanelBottom = toQColor(kFacePanelBottom);
inline const QColor Rim = toQColor(kFaceRim);
inline const QColor RimShadow = toQColor(kFaceRimShadow);
inline const QColor TitleBand = toQColor(kFaceTitleBand);
inline const QColor Separator = toQColor(kFaceSeparator);
inline const QColor ControlTop = toQColor(kFaceControlTop);
inline const QColor ControlBottom = toQColor(kFaceControlBottom);
inline const QColor ControlRim = toQColor(kFaceControlRim);
inline const QColor Groove = toQColor(kFaceGroove);
inline const QColor GrooveRim = toQColor(kFaceGrooveRim);
inline const QColor Legend = toQColor(kFaceLegend);
inline const QColor Symbol = toQColor(kFaceSymbol);
inline const QColor Accent = toQColor(kSkinAccent);  // hover rims, the program's text controls
inline const QColor GlowCentre = toQColor(kFaceGlowCentre);
inline const QColor GlowEdge = toQColor(kFaceGlowEdge);
inline const QColor AssignedLegend = toQColor(kFaceAssignedLegend);
// Controls that cannot act: the program draws their captions in the same grey.
inline const QColor DisabledBody = toQColor(kSkinDisabledPanel);
inline const QColor DisabledSymbol = toQColor(kSkinDisabledText);
}  // namespace FacePalette
