/*
 * Describes the seven pages of the key mapping window as one constant table, kPages, whose entry n
 * - 1 is page n. Each page says which child controls it shows, how its scroll bars sit and range,
 * what list box it has and which choice ids it owns. of() looks a page up with a fallback to the
 * first entry. ofTab() turns a tab record id into a page. KeyMapListLayout::defaultName() fills in
 * a page's numbered default entry name in the chosen language.
 */
#include "windowtables/KeyMapPages.h"

#include "windowtables/KeyMapTable.h"

#include <array>
#include <ostream>

namespace {

using Shown = ControlShown;
using Page = KeyMapPageId;

// The bars are one skin cell (15 pixels) wide on every page. Pages 1 and 3 would place them 50
// pixels wide, but only the left 15 pixels paint: the rest would take, unseen, the clicks meant
// for the action rows and the record button beside them.
constexpr int kBarWidth = 15;

// Example: barAt(181, 115, 126) gives {181, 115, 196, 241}, with the width fixed at kBarWidth.
constexpr SkinRect barAt(int x, int y, int height) { return {x, y, x + kBarWidth, y + height}; }

// All defaults: not shown and with no range. Pages 4 to 7 use it for both bars.
constexpr KeyMapBar kNoBar{};
// Collections and actions: maximum = lines - 1 + 8 with 9 rows on pages 2 and 3, lines - 1 + 5
// with 6 rows on page 1.
constexpr KeyMapBar kComboBar{true, barAt(358, 137, 96), true, 5, 6};
// It is neither shown nor line based, so maximumFor returns 0 for any line count.
constexpr KeyMapBar kComboActionBar{false, barAt(357, 115, 126), false, 0, 6};
// Example: with 20 macros, maximumFor(20) = 19 + 8 = 27, and with a page of 9 the largest
// position, 27 - 9 + 1 = 19, is the last line.
constexpr KeyMapBar kLeftListBar{true, barAt(181, 115, 126), true, 8, 9};
constexpr KeyMapBar kRightListBar{true, barAt(357, 115, 126), true, 8, 9};

constexpr KeyMapListLayout kNoList{};
// Page 1 has no action rows of its own (firstActionRow 0, so holdsActionRow is always false), six
// collection rows, and New and Delete that need combo mode.
constexpr KeyMapListLayout kComboList{KeyMapId::FirstComboRow, 0,    6,           KeyMapId::NewCombo,
                                      KeyMapId::DeleteCombo,   true, u"组合键%d", u"New Combo %d"};
// Macros have nine collection rows and nine action rows, with New and Delete always available.
constexpr KeyMapListLayout kMacroList{KeyMapId::FirstMacroRow,
                                      KeyMapId::FirstMacroActionRow,
                                      9,
                                      KeyMapId::NewMacro,
                                      KeyMapId::DeleteMacro,
                                      false,
                                      u"宏定义%d",
                                      u"New Macro %d"};
// Same shape as the macro list: nine rows on each side, only with its own ids and names.
constexpr KeyMapListLayout kEmulationList{KeyMapId::FirstEmulationRow,
                                          KeyMapId::FirstEmulationActionRow,
                                          9,
                                          KeyMapId::NewEmulation,
                                          KeyMapId::DeleteEmulation,
                                          false,
                                          u"模拟击键%d",
                                          u"New Emu %d"};

// With first at 0, holds() is false for every id.
constexpr KeyMapChoiceRange kNoChoices{};

// clang-format off
const std::array<KeyMapPage, 7> kPages = {{
    // page, images: bg, hover, checked, disabled
    //                                         timesEdit       delayEdit        comboText      collection bar  action bar        list box         choices: ids, kind, tips
    {Page::UniCombo,    107, 108, 109, 1107, Shown::Hidden,  Shown::Hidden,   Shown::Enabled, kComboBar,     kComboActionBar, kComboList,     kNoChoices},
    {Page::Macro,       110, 111, 112, 1110, Shown::Enabled, Shown::Disabled, Shown::Hidden,  kLeftListBar,  kRightListBar,   kMacroList,     kNoChoices},
    {Page::Emulation,   113, 114, 115, 1113, Shown::Enabled, Shown::Hidden,   Shown::Hidden,  kLeftListBar,  kRightListBar,   kEmulationList, kNoChoices},
    {Page::Multimedia,  116, 117, 118, 0,    Shown::Hidden,  Shown::Hidden,   Shown::Hidden,  kNoBar,        kNoBar,          kNoList,        {401, 418, 5, true}},
    {Page::Mouse,       119, 120, 121, 0,    Shown::Hidden,  Shown::Hidden,   Shown::Hidden,  kNoBar,        kNoBar,          kNoList,        {502, 511, 6, false}},
    {Page::Function,    122, 123, 124, 0,    Shown::Hidden,  Shown::Hidden,   Shown::Hidden,  kNoBar,        kNoBar,          kNoList,        {601, 628, 7, true}},
    {Page::Power,       125, 126, 127, 0,    Shown::Hidden,  Shown::Hidden,   Shown::Hidden,  kNoBar,        kNoBar,          kNoList,        {701, 703, 8, true}},
}};
// clang-format on

}  // namespace

// The table order must match the page numbers, because page n reads kPages[n - 1]. Example: Mouse
// (5) reads kPages[4]. A value cast from outside 1 to 7, such as 0 or 9, falls back to kPages[0],
// the UniCombo page.
const KeyMapPage& KeyMapPages::of(KeyMapPageId page)
{
    const int number = numberOf(page);
    const bool valid = number >= numberOf(kAll.front()) && number <= numberOf(kAll.back());
    return kPages[static_cast<std::size_t>(valid ? number - 1 : 0)];
}

KeyMapPageId KeyMapPages::ofTab(int tabId)
{
    // Example: FirstTab + 3 gives kAll[3], Multimedia. Any id outside the tab range gives
    // UniCombo.
    if (tabId < KeyMapId::FirstTab || tabId > KeyMapId::LastTab) return KeyMapPageId::UniCombo;
    return kAll[static_cast<std::size_t>(tabId - KeyMapId::FirstTab)];
}

std::u16string KeyMapListLayout::defaultName(const std::string& language, int number) const
{
    // Every language code other than Chinese gets the English name.
    std::u16string name = language == LanguageCode::Chinese ? defaultNameChinese : defaultNameEnglish;
    // Only the first %d is replaced. A name without one comes back unchanged.
    const std::size_t at = name.find(u"%d");
    if (at == std::u16string::npos) return name;
    // The digits are widened one char at a time, which works because to_string yields only ASCII
    // digits and a possible minus sign. Example: "New Combo %d" with 3 gives "New Combo 3".
    const std::string digits = std::to_string(number);
    return name.replace(at, 2, std::u16string(digits.begin(), digits.end()));
}

// Example: Multimedia prints as "page 4".
std::ostream& operator<<(std::ostream& out, KeyMapPageId page) { return out << "page " << KeyMapPages::numberOf(page); }
