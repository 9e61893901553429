/*
 * Gives each skinned window its row of options from one constant table, looked up by the window's
 * enum value. colouredTextControl then tests a control id against that row's four text-control
 * slots, where 0 marks an unused slot.
 */
#include "windowtables/SkinStyle.h"

#include "windowtables/Palette.h"

#include <algorithm>

namespace {

// Short names keep the table's columns.
constexpr ColorRef kGrey = kCaptionGrey;
constexpr ColorRef kDarkBlue = kCaptionDarkBlue;

// clang-format off
constexpr std::array<SkinStyle, 6> kStyles = {{
    // window                           tmpl size  colour key         bg   hover chk  dis.  caption rule                         from record colour checked    hover  labels honours page   frames                           text controls
    {SkinWindow::MainWindow,            102, 109, RGB(0, 0, 255),    101, 102, 103, 0,    CaptionRule::Labels,                 true,  kGrey, kGrey,     true,  false, false, false, KeyLightFrames::None,            {1001, 0, 0, 0}},
    {SkinWindow::Progress,              137, 107, RGB(255, 0, 0),    139, 140, 141, 0,    CaptionRule::Labels,                 false, kGrey, kDarkBlue, true,  false, false, false, KeyLightFrames::None,            {0, 0, 0, 0}},
    {SkinWindow::KeyMapSettings,        129, 202, RGB(255, 0, 0),    0,   0,   0,   0,    CaptionRule::LabelsOrShownIfVisible, true,  kGrey, kGrey,     true,  true,  true,  true,  KeyLightFrames::None,            {1001, 1002, 1003, 1005}},
    {SkinWindow::BkLightSettings,       134, 101, RGB(1, 3, 254),    131, 0,   0,   0,    CaptionRule::Labels,                 false, kGrey, kGrey,     false, true,  false, false, KeyLightFrames::Drawn,           {0, 0, 0, 0}},
    {SkinWindow::BkLightMultiSelect,    138, 91,  RGB(255, 0, 0),    142, 0,   143, 0,    CaptionRule::Labels,                 false, kGrey, kGrey,     true,  true,  false, false, KeyLightFrames::DrawnRedShifted, {0, 0, 0, 0}},
    {SkinWindow::FirmwareUpdate,        135, 107, RGB(255, 0, 0),    128, 129, 130, 1128, CaptionRule::Labels,                 false, kGrey, kDarkBlue, true,  false, false, false, KeyLightFrames::None,            {1001, 1002, 0, 0}},
}};
// clang-format on

}  // namespace

// Scans the rows in order and returns the first whose window matches; each of the six SkinWindow
// values has exactly one row, so the dereferenced iterator lands on it.
const SkinStyle& SkinStyle::of(SkinWindow window)
{
    return *std::find_if(kStyles.begin(), kStyles.end(), [&](const SkinStyle& s) { return s.window == window; });
}

bool SkinStyle::colouredTextControl(int controlId) const
{
    // Id 0 is refused first because it fills the unused slots: without that test it would match in
    // the Progress row, whose slots are all 0. Otherwise the result is true only when the id is
    // one of the row's slots, e.g. 1002 for the key mapping and firmware windows but not for the
    // main window.
    return controlId != 0 && std::find(textControlIds.begin(), textControlIds.end(), controlId) != textControlIds.end();
}
