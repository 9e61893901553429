// Every window's table checked as a whole, by what a wrong number in it would break: a record
// off its face is never seen or clicked, two keys over each other take each other's clicks, a
// caption placed on a button another window owns lands nowhere, and a lookup by id that finds
// the wrong record moves a control. The ids the windows act on are checked as a table.
#include "windowtables/WindowTables.h"

#include "windowtables/BkLightMultiSelectTable.h"
#include "windowtables/BkLightSettingsTable.h"
#include "windowtables/FirmwareTable.h"
#include "windowtables/KeyMapPages.h"
#include "windowtables/KeyMapTable.h"
#include "windowtables/MainWindowLayout.h"
#include "windowtables/ProgressTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string nameOf(SkinWindow window)
{
    switch (window) {
    case SkinWindow::MainWindow:
        return "MainWindow";
    case SkinWindow::Progress:
        return "Progress";
    case SkinWindow::KeyMapSettings:
        return "KeyMapSettings";
    case SkinWindow::BkLightSettings:
        return "BkLightSettings";
    case SkinWindow::BkLightMultiSelect:
        return "BkLightMultiSelect";
    case SkinWindow::FirmwareUpdate:
        break;
    }
    return "FirmwareUpdate";
}

bool overlap(const SkinRect& a, const SkinRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string text(const SkinRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The sets of records that show at the same time: the key mapping window shows one page at a
// time (ids below 100 on every page), every other window all its records.
std::vector<std::vector<SkinButton>> shownTogether(SkinWindow window)
{
    const std::vector<SkinButton>& records = WindowTables::records(window);
    std::vector<std::vector<SkinButton>> sets;
    if (window != SkinWindow::KeyMapSettings) {
        sets.emplace_back();
        for (const SkinButton& b : records)
            if (b.id > 0) sets.back().push_back(b);
        return sets;
    }
    for (KeyMapPageId page : KeyMapPages::kAll) {
        sets.emplace_back();
        for (const SkinButton& b : records)
            if (KeyMapPages::shows(page, b.id)) sets.back().push_back(b);
    }
    return sets;
}

class WindowTablesTest : public ::testing::TestWithParam<SkinWindow> {};

TEST_P(WindowTablesTest, EveryRecordLiesInsideTheFace)
{
    const SkinSize face = WindowTables::faceSize(GetParam());
    ASSERT_GT(face.width, 0);
    ASSERT_GT(face.height, 0);
    for (const SkinButton& b : WindowTables::records(GetParam())) {
        if (b.id <= 0) continue;
        EXPECT_FALSE(b.rect.empty()) << b.id << " " << text(b.rect);
        EXPECT_TRUE(b.rect.left >= 0 && b.rect.top >= 0 && b.rect.right <= face.width && b.rect.bottom <= face.height)
            << b.id << " " << text(b.rect) << " on a face of " << face.width << " x " << face.height;
    }
}

TEST_P(WindowTablesTest, NoTwoKeysOrButtonsShownTogetherOverlap)
{
    // Labels may lie on their buttons; what a click can reach may not share a pixel, or the
    // first in table order would take the other's clicks.
    for (const std::vector<SkinButton>& shown : shownTogether(GetParam()))
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const SkinButton& a = shown[i];
                const SkinButton& b = shown[j];
                if (a.isLabel || b.isLabel) continue;
                EXPECT_FALSE(overlap(a.rect, b.rect))
                    << a.id << " " << text(a.rect) << " / " << b.id << " " << text(b.rect);
            }
}

TEST_P(WindowTablesTest, EveryKeyOnceWithItsOwnId)
{
    std::vector<int> idOfKey(88, 0);
    for (const SkinButton& b : WindowTables::records(GetParam())) {
        if (b.keyIndex < 0) continue;
        ASSERT_TRUE(b.keyIndex >= 1 && b.keyIndex <= 87) << b.id;
        EXPECT_EQ(idOfKey[static_cast<std::size_t>(b.keyIndex)], 0) << "key " << b.keyIndex << " twice";
        idOfKey[static_cast<std::size_t>(b.keyIndex)] = b.id;
        EXPECT_FALSE(b.isLabel) << b.id;
    }
    const bool hasKeys = GetParam() == SkinWindow::MainWindow || GetParam() == SkinWindow::BkLightSettings ||
                         GetParam() == SkinWindow::BkLightMultiSelect;
    for (int key = 1; key <= 87; ++key) {
        const int id = idOfKey[static_cast<std::size_t>(key)];
        if (!hasKeys) {
            EXPECT_EQ(id, 0) << "key " << key;
            continue;
        }
        // Main window: 99 + KeyIndex; backlight windows: 99 + KeyIndex as well (100 for key 1).
        EXPECT_EQ(id, 99 + key) << "key " << key;
    }
}

TEST_P(WindowTablesTest, EveryCaptionOnNamesAButtonOfTheSameWindowShownWithIt)
{
    for (const std::vector<SkinButton>& shown : shownTogether(GetParam()))
        for (const SkinButton& label : shown) {
            if (label.captionOn == 0) continue;
            EXPECT_TRUE(label.isLabel) << label.id;
            const SkinButton* host = nullptr;
            for (const SkinButton& b : shown)
                if (b.id == label.captionOn && !b.isLabel) host = &b;
            ASSERT_NE(host, nullptr) << "label " << label.id << " on " << label.captionOn;
            EXPECT_TRUE(overlap(label.rect, host->rect))
                << "label " << label.id << " " << text(label.rect) << " beside its button " << text(host->rect);
        }
}

TEST_P(WindowTablesTest, FindAnswersEveryRecordByItsIdAndNothingForAnAbsentOne)
{
    const std::vector<SkinButton>& records = WindowTables::records(GetParam());
    for (const SkinButton& b : records) {
        if (b.id <= 0) continue;
        const SkinButton* found = WindowTables::find(GetParam(), b.id);
        ASSERT_NE(found, nullptr) << b.id;
        EXPECT_EQ(found->id, b.id);
        // The first with the id: two labels may share theirs, a button never shares its own.
        EXPECT_LE(found, &b) << b.id;
        EXPECT_TRUE(found->isLabel || found == &b) << b.id << " is a button listed after another record with its id";
    }
    for (int absent : {0, -1, 99999}) EXPECT_EQ(WindowTables::find(GetParam(), absent), nullptr) << absent;
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowTablesTest, ::testing::ValuesIn(WindowTables::kAllWindows),
                         [](const ::testing::TestParamInfo<SkinWindow>& p) { return nameOf(p.param); });

// The ids each window acts on, as the windows and their users know them: the named constant,
// its number, and that the window's table holds a button (not a label) with it.
TEST(WindowTables, TheIdsTheWindowsActOnAreTheirButtons)
{
    struct Case {
        SkinWindow window;
        int constant;
        int id;
    };
    using W = SkinWindow;
    const Case cases[] = {
        {W::MainWindow, MainWindowId::Language, 85},
        {W::MainWindow, MainWindowId::Help, 87},
        {W::MainWindow, MainWindowId::Hide, 88},
        {W::MainWindow, MainWindowId::Exit, 89},
        {W::MainWindow, MainWindowId::Save, 90},
        {W::MainWindow, MainWindowId::Open, 91},
        {W::MainWindow, MainWindowId::Clear, 92},
        {W::MainWindow, MainWindowId::WriteKeys, 93},
        {W::MainWindow, MainWindowId::Backlight, 94},
        {W::MainWindow, MainWindowId::ReadAll, 95},
        {W::MainWindow, MainWindowId::Firmware, 96},
        {W::MainWindow, MainWindowId::Layer, 97},
        {W::Progress, ProgressId::Close, 89},
        {W::Progress, ProgressId::Cancel, 93},
        {W::FirmwareUpdate, FirmwareId::Close, 89},
        {W::FirmwareUpdate, FirmwareId::GetVersion, 90},
        {W::FirmwareUpdate, FirmwareId::Open, 91},
        {W::FirmwareUpdate, FirmwareId::Update, 92},
        {W::FirmwareUpdate, FirmwareId::Cancel, 93},
        {W::BkLightSettings, BkLightSettingsId::Close, 88},
        {W::BkLightSettings, BkLightSettingsId::Default, 90},
        {W::BkLightSettings, BkLightSettingsId::Write, 91},
        {W::BkLightSettings, BkLightSettingsId::Cancel, 92},
        {W::BkLightSettings, BkLightSettingsId::Ok, 94},
        {W::BkLightSettings, BkLightSettingsId::SetAll, 95},
        {W::BkLightSettings, BkLightSettingsId::MultiKey, 97},
        {W::BkLightMultiSelect, BkLightMultiSelectId::Close, 88},
        {W::BkLightMultiSelect, BkLightMultiSelectId::SetColour, 97},
        {W::KeyMapSettings, KeyMapId::Clear, 87},
        {W::KeyMapSettings, KeyMapId::Ok, 88},
        {W::KeyMapSettings, KeyMapId::Cancel, 89},
        {W::KeyMapSettings, KeyMapId::FirstTab, 90},
        {W::KeyMapSettings, KeyMapId::LastTab, 96},
        {W::KeyMapSettings, KeyMapId::Close, 97},
        {W::KeyMapSettings, KeyMapId::CaptureSingle, 104},
        {W::KeyMapSettings, KeyMapId::RecordCombo, 107},
        {W::KeyMapSettings, KeyMapId::RecordMacro, 207},
        {W::KeyMapSettings, KeyMapId::RecordEmulation, 302},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.constant, c.id) << nameOf(c.window);
        const SkinButton* b = WindowTables::find(c.window, c.id);
        ASSERT_NE(b, nullptr) << nameOf(c.window) << " " << c.id;
        EXPECT_FALSE(b->isLabel) << nameOf(c.window) << " " << c.id;
    }
}

// Each tab record shows the page of its place, and the page filter keeps every page's own
// records to that page.
TEST(WindowTables, EachTabShowsItsPageAndEachPageOnlyItsRecords)
{
    for (KeyMapPageId page : KeyMapPages::kAll) {
        const int tab = KeyMapId::FirstTab + KeyMapPages::numberOf(page) - 1;
        EXPECT_EQ(KeyMapPages::ofTab(tab), page) << tab;
        EXPECT_EQ(KeyMapPages::of(page).id, page);
        for (KeyMapPageId other : KeyMapPages::kAll) {
            const int ownRecord = 100 * KeyMapPages::numberOf(other) + 1;
            EXPECT_EQ(KeyMapPages::shows(page, ownRecord), page == other) << page << " " << ownRecord;
        }
        EXPECT_TRUE(KeyMapPages::shows(page, KeyMapId::Ok)) << page;
        EXPECT_FALSE(KeyMapPages::shows(page, 0)) << page;
    }
    EXPECT_EQ(KeyMapPages::ofTab(KeyMapId::Close), KeyMapPageId::UniCombo) << "no tab";
}

}  // namespace
