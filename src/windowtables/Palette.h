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

// Captions the window tables give their buttons and labels: grey by default, green for a
// checked label, dark blue for the progress and firmware windows' checked captions; the main
// window's legend quieter than the buttons' captions.
inline constexpr ColorRef kCaptionGrey = RGB(200, 200, 200);
inline constexpr ColorRef kCaptionGreen = RGB(0, 255, 0);
inline constexpr ColorRef kCaptionDarkBlue = RGB(0, 0, 190);
inline constexpr ColorRef kMainLegendText = RGB(160, 160, 168);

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

// The key mapping window's face: the sheet and tabs of its pages, the macro list's rows, the
// record button.
inline constexpr ColorRef kKeyMapSheetTop = RGB(30, 30, 33);
inline constexpr ColorRef kKeyMapSheetBottom = RGB(22, 22, 24);
inline constexpr ColorRef kKeyMapTabTop = RGB(36, 36, 40);
inline constexpr ColorRef kKeyMapTabBottom = RGB(27, 27, 30);
inline constexpr ColorRef kKeyMapPlate = RGB(32, 32, 36);
inline constexpr ColorRef kKeyMapRowSelectedTop = RGB(132, 58, 10);
inline constexpr ColorRef kKeyMapRowSelectedBottom = RGB(98, 42, 6);
inline constexpr ColorRef kKeyMapDeepGlowTop = RGB(152, 66, 6);
inline constexpr ColorRef kKeyMapDeepGlowBottom = RGB(104, 42, 0);
inline constexpr ColorRef kKeyMapRecordIdle = RGB(196, 44, 34);
inline constexpr ColorRef kKeyMapRecordUnable = RGB(96, 60, 58);
inline constexpr ColorRef kKeyMapRecordHover = RGB(236, 60, 44);
inline constexpr ColorRef kKeyMapRecordingTop = RGB(112, 22, 16);
inline constexpr ColorRef kKeyMapRecordingBottom = RGB(70, 12, 8);
inline constexpr ColorRef kKeyMapRecordingRim = RGB(255, 86, 44);
inline constexpr ColorRef kKeyMapRecordingDot = RGB(255, 64, 44);
inline constexpr ColorRef kKeyMapDecoration = RGB(50, 50, 56);

// The scroll bar's arrows and thumb in their three looks (hover rims in the accent), and its track.
inline constexpr ColorRef kScrollHoverFillLight = RGB(74, 74, 80);
inline constexpr ColorRef kScrollHoverFillDark = RGB(52, 52, 57);
inline constexpr ColorRef kScrollHoverGlyph = RGB(236, 236, 240);
inline constexpr ColorRef kScrollHoverGrip = RGB(128, 128, 136);
inline constexpr ColorRef kScrollPressedFillLight = RGB(255, 140, 40);
inline constexpr ColorRef kScrollPressedFillDark = RGB(200, 76, 0);
inline constexpr ColorRef kScrollPressedRim = RGB(255, 176, 100);
inline constexpr ColorRef kScrollPressedGlyph = RGB(40, 18, 4);
inline constexpr ColorRef kScrollPressedGrip = RGB(150, 58, 0);
inline constexpr ColorRef kScrollNormalFillLight = RGB(66, 66, 72);
inline constexpr ColorRef kScrollNormalFillDark = RGB(46, 46, 51);
inline constexpr ColorRef kScrollNormalRim = RGB(104, 104, 112);
inline constexpr ColorRef kScrollNormalGlyph = RGB(200, 200, 206);
inline constexpr ColorRef kScrollNormalGrip = RGB(100, 100, 108);
inline constexpr ColorRef kScrollTrackEdge = RGB(40, 40, 45);
inline constexpr ColorRef kScrollTrackFloor = RGB(22, 22, 25);
inline constexpr ColorRef kScrollTrackGroove = RGB(31, 31, 35);

// The main window's face: the subtitle, the sunken plates, the layer switch's groove and the
// checked language button's amber body.
inline constexpr ColorRef kMainSubtitle = RGB(140, 140, 148);
inline constexpr ColorRef kMainPlateTop = RGB(16, 16, 18);
inline constexpr ColorRef kMainPlateBottom = RGB(26, 26, 29);
inline constexpr ColorRef kMainSwitchGrooveLeft = RGB(10, 10, 11);
inline constexpr ColorRef kMainSwitchGrooveRight = RGB(30, 30, 33);
inline constexpr ColorRef kMainCheckedBarTop = RGB(132, 56, 6);
inline constexpr ColorRef kMainCheckedBarBottom = RGB(78, 30, 2);

// The program's icon: its dark tile.
inline constexpr ColorRef kIconTileTop = RGB(52, 52, 58);
inline constexpr ColorRef kIconTileBottom = RGB(16, 16, 18);

// The keyboard pictogram of the firmware and progress windows.
inline constexpr ColorRef kFaceTitlePictogram = RGB(110, 110, 118);
