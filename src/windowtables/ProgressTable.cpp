/*
 * Builds the progress window's five records once in a function-local static: close and cancel
 * buttons, the warning and title labels, and a cancel caption placed on the cancel button's area.
 */
#include "windowtables/ProgressTable.h"

using namespace ProgressId;

const std::vector<SkinButton>& ProgressTable::records()
{
    static const std::vector<SkinButton> table = {
        SkinButton::button(Close, {332, 9, 355, 45}),
        SkinButton::button(Cancel, {237, 201, 327, 235}),
        SkinButton::label(KeepConnectedLabel, {42, 116, 333, 135}, u"正在读写键盘，请勿插拔！",
                          u"Keep the keyboard connected!"),
        SkinButton::label(TitleLabel, {100, 13, 266, 45}, u"读写进度", u"Progress"),
        SkinButton::labelOn(Cancel, CancelLabel, {237, 209, 327, 235}, u"取消", u"Cancel"),
    };
    return table;
}
