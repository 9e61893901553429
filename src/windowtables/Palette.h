#pragma once

#include "windowtables/SkinColor.h"

// Every colour the program paints with, in one table: the skinned windows, the faces the skin
// generator draws, Qt's own dialogs and the small windows beside them. Plain values, no Qt; the
// skin layer turns them into QColors (toQColor).

// The program's own two colours: orange for text and highlights, on a dark panel. The same dark
// is the brush behind text controls.
inline constexpr ColorRef kSkinAccent = RGB(255, 111, 0);
inline constexpr ColorRef kSkinDark = RGB(20, 20, 20);
// What cannot act now: grey text on a flat panel the colour of the window around it. The faces'
// disabled looks are drawn in the same colours.
inline constexpr ColorRef kSkinDisabledText = RGB(104, 104, 110);
inline constexpr ColorRef kSkinDisabledPanel = RGB(32, 32, 35);

// Qt's own windows (message boxes, file dialogs, the colour chooser, the help window): dark
// panels, light text, the accent for highlights.
inline constexpr ColorRef kDialogPage = RGB(24, 24, 26);
inline constexpr ColorRef kDialogText = RGB(220, 220, 226);
inline constexpr ColorRef kDialogButton = RGB(40, 40, 44);
inline constexpr ColorRef kDialogLink = RGB(255, 160, 74);
inline constexpr ColorRef kDialogLight = RGB(70, 70, 76);  // also the help window's button rim
inline constexpr ColorRef kDialogMidlight = RGB(56, 56, 62);
inline constexpr ColorRef kDialogMid = RGB(48, 48, 52);
inline constexpr ColorRef kDialogDark = RGB(14, 14, 14);
inline constexpr ColorRef kDialogShadow = RGB(0, 0, 0);

// The macro list's context menu: light grey text on a panel a shade above the skin's dark.
inline constexpr ColorRef kMenuPanel = RGB(32, 32, 36);
inline constexpr ColorRef kMenuText = RGB(200, 200, 200);

// The faces, so all windows look alike: dark panels with a thin lighter rim, dark-grey keycaps
// with light legends, the accent for hover rims and checked glow.
inline constexpr ColorRef kFacePanelTop = RGB(40, 40, 44);
inline constexpr ColorRef kFacePanelBottom = RGB(20, 20, 20);
inline constexpr ColorRef kFaceRim = RGB(84, 84, 92);
inline constexpr ColorRef kFaceRimShadow = RGB(8, 8, 10);
inline constexpr ColorRef kFaceTitleBand = RGB(30, 30, 33);
inline constexpr ColorRef kFaceSeparator = RGB(58, 58, 64);
inline constexpr ColorRef kFaceControlTop = RGB(62, 62, 68);
inline constexpr ColorRef kFaceControlBottom = RGB(38, 38, 42);
inline constexpr ColorRef kFaceControlRim = RGB(96, 96, 104);
inline constexpr ColorRef kFaceGroove = RGB(12, 12, 13);
inline constexpr ColorRef kFaceGrooveRim = RGB(56, 56, 62);
inline constexpr ColorRef kFaceLegend = RGB(222, 222, 228);
inline constexpr ColorRef kFaceSymbol = RGB(200, 200, 206);
inline constexpr ColorRef kFaceGlowCentre = RGB(255, 158, 60);  // checked controls
inline constexpr ColorRef kFaceGlowEdge = RGB(196, 78, 0);
inline constexpr ColorRef kFaceAssignedLegend = RGB(28, 16, 6);
