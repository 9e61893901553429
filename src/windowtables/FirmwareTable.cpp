/*
 * Lists the firmware window's eleven records in one static vector, built on the first call. Each
 * labelOn record captions the button whose id it names, and its rect starts a few pixels below
 * that button's top.
 */
#include "windowtables/FirmwareTable.h"

using namespace FirmwareId;

const std::vector<SkinButton>& FirmwareTable::records()
{
    // The order of the initialiser is the table order: the five buttons at positions 0 to 4, then
    // the six labels at 5 to 10.
    static const std::vector<SkinButton> table = {
        SkinButton::button(Close, {332, 9, 355, 45}),
        SkinButton::button(GetVersion, {220, 70, 333, 100}),
        SkinButton::button(Open, {270, 108, 333, 140}),
        SkinButton::button(Update, {47, 201, 129, 235}),
        SkinButton::button(Cancel, {237, 201, 327, 235}),
        SkinButton::label(FileLabel, {42, 116, 119, 135}, u"载入文件：", u"File"),
        SkinButton::label(TitleLabel, {100, 13, 266, 45}, u"键盘固件升级", u"Firmware Update"),
        SkinButton::labelOn(GetVersion, GetVersionLabel, {220, 76, 333, 100}, u"获取固件版本", u"Get Version"),
        SkinButton::labelOn(Open, OpenLabel, {270, 116, 333, 138}, u"打开", u"Open"),
        SkinButton::labelOn(Update, UpdateLabel, {47, 209, 129, 235}, u"更新", u"Update"),
        SkinButton::labelOn(Cancel, CancelLabel, {237, 209, 327, 235}, u"取消", u"Cancel"),
    };
    // Every call returns the same vector.
    return table;
}
