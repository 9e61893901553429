#pragma once

#include "windowtables/SkinButton.h"

#include <array>
#include <iosfwd>
#include <string>

// The seven pages of the key mapping window, numbered as their tabs count them (tab record
// 89 + n shows page n). A record whose id is 100 or more belongs to page id / 100.
enum class KeyMapPageId : int {
    UniCombo = 1,  // single key or combination, with its list box
    Macro = 2,
    Emulation = 3,
    Multimedia = 4,
    Mouse = 5,
    Function = 6,
    Power = 7,
};
// The page's number, for messages and test output.
std::ostream& operator<<(std::ostream& out, KeyMapPageId page);

// Where the key mapping window's child text controls sit. The number edits sit further right
// in English, whose captions before them are longer.
namespace KeyMapControlPlace {
inline constexpr SkinRect timesEditChinese{470, 112, 506, 130};
inline constexpr SkinRect timesEditEnglish{485, 112, 521, 130};
inline constexpr SkinRect delayEditChinese{470, 176, 506, 194};
inline constexpr SkinRect delayEditEnglish{480, 176, 516, 194};
inline constexpr SkinRect comboText{380, 138, 521, 231};
}  // namespace KeyMapControlPlace

// How a child control of the key mapping window stands on a page.
enum class ControlShown { Hidden, Enabled, Disabled };

// A scroll bar of the key mapping window on one page: where it sits and how its range follows
// the list it scrolls. Positions are line indexes, so the largest one (maximum - page + 1) is
// the last line: maximum = lines - 1 + extraLines with extraLines = page - 1, or extraLines
// alone when the bar does not follow a list.
struct KeyMapBar {
    bool shown = false;
    SkinRect rect;
    bool lineBased = false;
    int extraLines = 0;
    int page = 0;

    int maximumFor(int lines) const { return (lineBased && lines > 0 ? lines - 1 : 0) + extraLines; }
};

// The choice buttons of pages 4 to 7: ids first..last, the KeyCode of each in its value.
struct KeyMapChoiceRange {
    int first = 0;  // 0: the page has no choices
    int last = 0;
    int kind = 0;  // AssignmentKind that OK stores
    bool hasTips = false;

    bool holds(int id) const { return first > 0 && id >= first && id <= last; }
};

// The collection list box of pages 1 to 3 and the action rows beside it.
struct KeyMapListLayout {
    int firstCollectionRow = 0;  // 0: the page has no list box
    int firstActionRow = 0;      // 0: the actions show elsewhere (page 1: comboText)
    int rows = 0;
    int newId = 0;
    int deleteId = 0;
    bool needsComboMode = false;               // New and Delete only while "Combo" is chosen
    const char16_t* defaultNameChinese = u"";  // with %d for the number
    const char16_t* defaultNameEnglish = u"";

    bool holdsCollectionRow(int id) const
    {
        return firstCollectionRow > 0 && id >= firstCollectionRow && id < firstCollectionRow + rows;
    }
    bool holdsActionRow(int id) const
    {
        return firstActionRow > 0 && id >= firstActionRow && id < firstActionRow + rows;
    }
    // The page's default name of an entry, numbered.
    std::u16string defaultName(const std::string& language, int number) const;
};

// One page of the key mapping window: its faces, the child controls it shows, its scroll bars
// and what its records are.
struct KeyMapPage {
    KeyMapPageId id = KeyMapPageId::UniCombo;
    int backgroundImage = 0;
    int hoverImage = 0;
    int checkedImage = 0;
    int disabledImage = 0;  // 0: no control of the page is ever disabled
    ControlShown timesEdit = ControlShown::Hidden;
    ControlShown delayEdit = ControlShown::Hidden;
    ControlShown comboText = ControlShown::Hidden;
    KeyMapBar collectionBar;
    KeyMapBar actionBar;
    KeyMapListLayout list;
    KeyMapChoiceRange choices;
};

// The seven pages, one table.
class KeyMapPages {
public:
    static constexpr std::array<KeyMapPageId, 7> kAll = {
        KeyMapPageId::UniCombo, KeyMapPageId::Macro,    KeyMapPageId::Emulation, KeyMapPageId::Multimedia,
        KeyMapPageId::Mouse,    KeyMapPageId::Function, KeyMapPageId::Power,
    };

    static const KeyMapPage& of(KeyMapPageId page);
    // The page's number, 1 to 7: what record ids divided by 100 compare with.
    static constexpr int numberOf(KeyMapPageId page) { return static_cast<int>(page); }
    // The page a tab record shows; UniCombo for an id that is no tab.
    static KeyMapPageId ofTab(int tabId);
    // Whether the record exists while the page shows: ids below 100 show on every page.
    static constexpr bool shows(KeyMapPageId page, int id)
    {
        return id > 0 && (id < 100 || id / 100 == numberOf(page));
    }
    // Pages 1 to 3 each have a collection list box.
    static constexpr bool hasListBox(KeyMapPageId page) { return numberOf(page) <= numberOf(KeyMapPageId::Emulation); }
};
