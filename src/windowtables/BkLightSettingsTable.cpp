/*
 * Builds the backlight settings window's records once: seven buttons, then seven labels that
 * caption them, then the 87 key records shared with the multi-key window, 101 in all. The key
 * records come from BacklightKeys, so both windows agree on key ids and rects.
 */
#include "windowtables/BkLightSettingsTable.h"

#include "windowtables/BacklightKeys.h"

using namespace BkLightSettingsId;

const std::vector<SkinButton>& BkLightSettingsTable::records()
{
    // The lambda runs on the first call only. Every later call returns the same vector, so the
    // reference that records() returns stays valid for the whole run.
    static const std::vector<SkinButton> table = [] {
        // Label ids lie outside the key ids: labels are in this window's click scan.
        std::vector<SkinButton> t = {
            SkinButton::button(Close, {985, 9, 1018, 45}),
            SkinButton::button(Default, {143, 420, 238, 454}),
            SkinButton::button(Write, {505, 420, 588, 454}),
            SkinButton::button(Cancel, {699, 420, 784, 454}),
            SkinButton::button(Ok, {602, 420, 685, 454}),
            SkinButton::button(SetAll, {243, 420, 338, 454}),
            SkinButton::button(MultiKey, {340, 420, 438, 454}),
            SkinButton::label(200, {450, 13, 602, 45}, u"背光设置面板", u"BackLight Settings"),
            SkinButton::labelOn(Default, 201, {136, 428, 228, 454}, u"恢复默认", u"Default"),
            SkinButton::labelOn(Write, 202, {505, 428, 585, 454}, u"写入背光", u"Program"),
            SkinButton::labelOn(Cancel, 203, {699, 428, 784, 454}, u"取消", u"Cancel"),
            SkinButton::labelOn(Ok, 204, {602, 428, 682, 454}, u"确定", u"OK"),
            SkinButton::labelOn(SetAll, 205, {236, 428, 328, 454}, u"全域设置", u"Set All"),
            SkinButton::labelOn(MultiKey, 206, {336, 428, 428, 454}, u"多键设置", u"MultiKey"),
        };
        // The 14 fixed records come first, so the key with KeyIndex n sits at position 13 + n.
        const std::vector<SkinButton> keys = BacklightKeys::records();
        t.insert(t.end(), keys.begin(), keys.end());
        return t;
    }();
    return table;
}
