/*
 * Builds the multi-key window's records once: four fixed records first, then the 87 shared key
 * records from BacklightKeys, 91 in all.
 */
#include "windowtables/BkLightMultiSelectTable.h"

#include "windowtables/BacklightKeys.h"

using namespace BkLightMultiSelectId;

const std::vector<SkinButton>& BkLightMultiSelectTable::records()
{
    // The lambda runs on the first call only, and every later call returns the same vector.
    static const std::vector<SkinButton> table = [] {
        // Label ids lie outside the key ids: labels are in this window's click scan.
        std::vector<SkinButton> t = {
            SkinButton::button(Close, {985, 9, 1018, 45}),
            SkinButton::button(SetColour, {450, 46, 602, 80}),
            SkinButton::label(200, {450, 13, 602, 45}, u"多键设置面板", u"Set Multi Key"),
            SkinButton::labelOn(SetColour, 201, {440, 50, 592, 80}, u"设置", u"Set Color"),
        };
        const std::vector<SkinButton> keys = BacklightKeys::records();
        // The keys go last, so the key with KeyIndex n sits at position 3 + n.
        t.insert(t.end(), keys.begin(), keys.end());
        return t;
    }();
    return table;
}
