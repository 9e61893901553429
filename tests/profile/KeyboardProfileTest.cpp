/*
 * Checks KeyboardProfile through its public fields and methods: the all-empty state after
 * construction, the tables and kind names that initCatalogue fills, what resetProfile restores or
 * keeps, and the text that describeAssignment builds for each kind of key assignment. Most tests
 * start from startedProfile() and build action lists with listOf, both from the support header.
 * The name tests and the description tests depend on each other, because describeAssignment turns
 * device codes into the same names that nameOfDeviceCode gives.
 */
#include "profile/KeyboardProfile.h"

#include "tests/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

TEST(KeyboardProfileState, ConstructionLeavesEverythingEmpty)
{
    const KeyboardProfile profile;
    EXPECT_EQ(profile.language, "");
    EXPECT_TRUE(profile.keyNames.empty());
    EXPECT_TRUE(
        std::all_of(profile.deviceCodeOfHost.begin(), profile.deviceCodeOfHost.end(), [](int v) { return v == 0; }));
    EXPECT_TRUE(
        std::all_of(profile.hostCodeOfDevice.begin(), profile.hostCodeOfDevice.end(), [](int v) { return v == 0; }));
    // Before initCatalogue, even a valid kind with an explicit language gives empty text, so no
    // kind name is available until the catalogue is filled.
    EXPECT_EQ(profile.kindName(1, "en-US"), u"");
    EXPECT_EQ(profile.predefinedMacro.SizeOfView, 0);
    EXPECT_TRUE(profile.predefinedCombo.lines.empty());
    EXPECT_TRUE(profile.assignments[10].actions.lines.empty());
    EXPECT_EQ(profile.progressWindow.load(), 0u);
    EXPECT_TRUE(profile.firmwarePath.empty());
}

TEST(KeyboardProfileState, InitCatalogueFillsTablesAndSetsEnglish)
{
    KeyboardProfile profile;
    profile.language = "zh-CN";
    // initCatalogue sets the language back to en-US whatever it held before, here zh-CN.
    profile.initCatalogue();
    EXPECT_EQ(profile.language, "en-US");
    EXPECT_EQ(profile.keyNames.size(), 234u);
    EXPECT_EQ(profile.keyNames.at(220), u"\\");
    EXPECT_EQ(profile.deviceCodeOfHost[65], 43);
    // A host code with no device code maps to 0, and 0 is also what every unmapped host code
    // holds.
    EXPECT_EQ(profile.deviceCodeOfHost[17], 0);  // Left CTRL has no KeyCode
    EXPECT_EQ(profile.deviceCodeOfHost[455], 199);

    profile.initCatalogue();  // a second run gives the same tables, not doubled ones
    EXPECT_EQ(profile.keyNames.size(), 234u);
}

TEST(KeyboardProfileState, ReverseCodeTableLetsTheLastWriterWin)
{
    KeyboardProfile profile;
    profile.initCatalogue();
    // Device code 0 is shared by every unmapped host code, so its reverse slot ends up holding
    // 1023, the last host code written.
    EXPECT_EQ(profile.hostCodeOfDevice[0], 1023);
    // Device code 160 has no host code pointing to it, so its slot keeps the zero from
    // construction.
    EXPECT_EQ(profile.hostCodeOfDevice[160], 0);
    EXPECT_EQ(profile.hostCodeOfDevice[1023], 0);
    // This round trip only holds if no two host codes share a nonzero device code, since the
    // reverse table keeps only one of them.
    for (int host = 0; host < KeyboardProfile::kCodeTableSize; ++host) {
        const int key = profile.deviceCodeOfHost[static_cast<std::size_t>(host)];
        if (key != 0) {
            EXPECT_EQ(profile.hostCodeOfDevice[static_cast<std::size_t>(key)], host) << "KeyCode " << key;
        }
    }
}

// One expected result of nameOfHostCode for a host code, with or without a direction suffix.
struct HostNameCase {
    int hostCode;
    bool withDirection;
    const char16_t* name;
};

TEST(KeyboardProfileCatalogue, NameOfHostCode)
{
    const auto profile = startedProfile();
    // The name comes from the code masked with 511, and codes of 512 and above get " UP" while
    // lower ones get " Down". For example, 1037 & 511 = 13 gives "ENTER" and 1037 is at least 512,
    // so the result is "ENTER UP".
    const HostNameCase cases[] = {
        {65, true, u"A Down"},
        {65 + 512, true, u"A UP"},
        {65, false, u"A"},
        {65 + 512, false, u"A"},
        {600, false, u"X"},  // 600 & 511 = 88
        {7, false, u"-- --"},
        {14, true, u"-- --"},  // unknown names get no suffix
        {500, false, u"-- --"},
        {500 + 512, true, u"-- --"},
        {269, true, u"(Enter) Down"},
        {455, false, u"Left Double Click"},
        {-1, false, u"-- --"},  // -1 & 511 = 511, unnamed
        {1024 + 13, true, u"ENTER UP"},
    };
    for (const HostNameCase& c : cases) {
        EXPECT_EQ(profile->nameOfHostCode(c.hostCode, c.withDirection), c.name)
            << c.hostCode << (c.withDirection ? " with direction" : "");
    }
}

// Unnamed codes, negative codes and codes as large as 5000, down to the most negative int, all
// give the "-- --" placeholder.
TEST(KeyboardProfileCatalogue, NameOfDeviceCode)
{
    const auto profile = startedProfile();
    const std::pair<int, const char16_t*> cases[] = {
        {70, u"SPACEBAR"}, {107, u"(Enter)"},        {77, u"Power"},   {76, u"Sleep"},   {199, u"Left Double Click"},
        {43, u"A"},        {130, u"Mouse Key Left"}, {1, u"ESC"},      {0, u"-- --"},    {160, u"-- --"},
        {-1, u"-- --"},    {5000, u"-- --"},         {1024, u"-- --"}, {1023, u"-- --"}, {-2147483647 - 1, u"-- --"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(profile->nameOfDeviceCode(code), name) << code;
}

TEST(KeyboardProfileCatalogue, KindNamesByLanguageAndOutOfRangeKinds)
{
    auto profile = startedProfile();
    // Without a language argument, kindName uses profile->language. The valid kinds run from 0 to
    // 8, so 9 and negative kinds give empty text.
    EXPECT_EQ(profile->kindName(0), u"Not set");
    EXPECT_EQ(profile->kindName(3), u"Macro");
    EXPECT_EQ(profile->kindName(8, "zh-CN"), u"电源键");
    profile->language = "zh-CN";
    EXPECT_EQ(profile->kindName(4), u"模拟击键");
    EXPECT_EQ(profile->kindName(4, "en-US"), u"Emulation");
    // A language with no kind table gives empty text instead of falling back to English.
    EXPECT_EQ(profile->kindName(4, "fr-FR"), u"");
    for (int kind : {-1, 9, 100, -2147483647 - 1}) {
        EXPECT_EQ(profile->kindName(kind), u"") << kind;
        EXPECT_EQ(profile->kindName(kind, "en-US"), u"") << kind;
    }
}

// resetProfile clears the assignments, the predefined lists and the key lights. It keeps the UI
// state (language, layer, selection, colour, firmware path) and the catalogue.
TEST(KeyboardProfileReset, ResetGivesDefaultsAndKeepsTheRest)
{
    auto profile = startedProfile();
    profile->language = "zh-CN";
    profile->currentLayer = 1;
    profile->selectedKey = 42;
    profile->multiSelected[5] = 1;
    profile->multiSelectColour = {1, 2, 3};
    profile->firmwarePath = u"/tmp/fw.bin";
    profile->predefinedCombo = listOf({u"New Combo 1"}, 3);
    profile->predefinedCombo.Delay = 99;
    profile->predefinedMacro.SizeOfView = 2;
    profile->keyLights[0] = {9, 9, 9};
    profile->keyLights[87] = {255, 128, 0};
    // These flat indices reach the two ends of the assignment table as well as entries in between,
    // so a reset that missed any part of the table would show here.
    for (int entry : {0, 1, 99, 175}) {
        auto& a = profile->assignments[static_cast<std::size_t>(entry)];
        a.kind = Kind::Macro;
        a.code = 500;
        a.actions = listOf({u"A Down"}, 4);
        a.actions.Cycles = 5;
    }

    profile->resetProfile();

    EXPECT_EQ(profile->language, "zh-CN");
    EXPECT_EQ(profile->currentLayer, 1);
    EXPECT_EQ(profile->selectedKey, 42);
    EXPECT_EQ(profile->multiSelected[5], 1);
    EXPECT_EQ(profile->multiSelectColour, (KeyLight{1, 2, 3}));
    EXPECT_EQ(profile->firmwarePath, u"/tmp/fw.bin");
    EXPECT_EQ(profile->keyNames.size(), 234u);

    for (const ActionList* list :
         {&profile->predefinedMacro, &profile->predefinedCombo, &profile->predefinedEmulation}) {
        EXPECT_TRUE(list->lines.empty());
        EXPECT_EQ(list->Delay, 30);
    }
    // Each predefined list gets its own view size after reset: 6 rows for combos and 9 for the
    // others.
    EXPECT_EQ(profile->predefinedMacro.SizeOfView, 9);
    EXPECT_EQ(profile->predefinedCombo.SizeOfView, 6);
    EXPECT_EQ(profile->predefinedEmulation.SizeOfView, 9);
    for (const KeyLight& light : profile->keyLights) EXPECT_EQ(light, KeyLight{});

    for (int key = 0; key < KeyboardProfile::kKeyTableSize; ++key) {
        for (int layer = 0; layer < 2; ++layer) {
            const KeyAssignment& a = profile->assignment(key, layer);
            EXPECT_EQ(a.kind, Kind::NotSet);
            // After reset, each key's assignment code equals the key's own index, on both layers.
            EXPECT_EQ(a.code, key);
            EXPECT_TRUE(a.actions.lines.empty());
            EXPECT_EQ(a.actions.Cycles, 1);
            EXPECT_EQ(profile->describeAssignment(key, layer), u"");
        }
    }
    EXPECT_EQ(profile->assignments[99].actions.SizeOfView, 4);  // the view size is kept
}

// One parameterised describeAssignment case. Its name becomes the gtest parameter name and is
// printed when a case fails.
struct DescribeCase {
    const char* name;
    int kind;
    int code;
    std::vector<std::u16string> lines;
    const char16_t* text;
};

// Lets gtest print a failing parameter by its case name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const DescribeCase& c) { return out << c.name; }

class KeyboardProfileDescribe : public testing::TestWithParam<DescribeCase> {};

TEST_P(KeyboardProfileDescribe, TextOfOneAssignment)
{
    const DescribeCase& c = GetParam();
    auto profile = startedProfile();
    // assignment() returns a reference into the profile, so these writes are what
    // describeAssignment reads.
    KeyAssignment& a = profile->assignment(30, 1);
    a.kind = c.kind;
    a.code = c.code;
    a.actions = listOf(c.lines);
    EXPECT_EQ(profile->describeAssignment(30, 1), c.text);
    EXPECT_EQ(profile->describeAssignment(30, 0), u"");  // the other layer is untouched
}

// Kind numbers follow the kind-name table: 0 not set, 1 single, 2 combo, 3 macro, 4 emulation, 5
// multimedia, 6 double click, 7 function, 8 power. Single-code kinds show the device-code name.
// Combos and emulations join their lines with " | ". Macros join their lines with ",", and the
// cases fix exactly which lines lose a direction suffix or "<N ms>" brackets. For example, "X UP"
// becomes "X" and "<1<2 ms>" becomes "1<2", while " UP", " Down", "A UP UP" and "x<5 ms>" stay
// whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardProfileDescribe,
    testing::Values(
        DescribeCase{"NotSetIgnoresItsFields", 0, 70, {u"A"}, u""}, DescribeCase{"Single", 1, 70, {u"A"}, u"SPACEBAR"},
        DescribeCase{"SingleUnknownCode", 1, 160, {}, u"-- --"}, DescribeCase{"Multimedia", 5, 111, {}, u"Play/Pause"},
        DescribeCase{"DoubleClick", 6, 199, {}, u"Left Double Click"},
        DescribeCase{"Function", 7, 135, {}, u"Backlight Switch"}, DescribeCase{"Power", 8, 75, {}, u"Wake Up"},
        DescribeCase{"Combo", 2, 0, {u"Left CTRL", u"V"}, u"Left CTRL | V"}, DescribeCase{"EmptyCombo", 2, 0, {}, u""},
        DescribeCase{"Emulation", 4, 0, {u"H", u"I", u"ENTER"}, u"H | I | ENTER"},
        DescribeCase{"MacroRecorded", 3, 0, {u"A Down", u"<50 ms>", u"A UP"}, u"A,50,A"},
        DescribeCase{"MacroInserted", 3, 0, {u"Mouse Key Left", u"<0 ms>", u"B"}, u"Mouse Key Left,0,B"},
        DescribeCase{
            "MacroShortLinesKept", 3, 0, {u"<ms>", u" UP", u"Down", u" Down", u"X UP"}, u"<ms>, UP,Down, Down,X"},
        DescribeCase{
            "MacroOnlyTrailingSuffixDropped", 3, 0, {u"A UP UP", u"A Down B", u"<a>b>"}, u"A UP UP,A Down B,<a>b>"},
        DescribeCase{"MacroInnerAngleKept", 3, 0, {u"<1<2 ms>", u"x<5 ms>"}, u"1<2,x<5 ms>"},
        DescribeCase{"KindBeyondTheTable", 9, 70, {u"A"}, u""}, DescribeCase{"NegativeKind", -3, 70, {u"A"}, u""}),
    [](const testing::TestParamInfo<DescribeCase>& param) { return std::string(param.param.name); });

// A macro of lines "K1".."Kn" plus filler to reach an exact length, so both sides of the
// 120-character limit can be tried.
TEST(KeyboardProfileDescribeMacro, EllipsisOnlyOnceTheTextPasses120Characters)
{
    // Each case sets the length of the filler line and whether the 120-character limit is passed.
    struct Case {
        std::size_t firstLineLength;  // then ",B" pairs follow
        bool ellipsis;
    };
    // 118 + ",B" = 120: at the limit, no ellipsis. 119 + ",B" = 121: ellipsis after the "B".
    for (const Case c : {Case{118, false}, Case{119, true}}) {
        SCOPED_TRACE(c.firstLineLength);
        auto profile = startedProfile();
        KeyAssignment& a = profile->assignment(1, 0);
        a.kind = Kind::Macro;
        // "B Down" is shown as "B", so the text is the filler, then ",B", with nothing else before
        // the limit check.
        a.actions = listOf({std::u16string(c.firstLineLength, u'x'), u"B Down"});
        const std::u16string expected =
            std::u16string(c.firstLineLength, u'x') + u",B" + (c.ellipsis ? u" ... ..." : u"");
        EXPECT_EQ(profile->describeAssignment(1, 0), expected);

        // Lines after the one that crossed the limit are not shown.
        a.actions.setOrAppend(ActionList::kAppendRow, u"C UP");
        const std::u16string withMore =
            std::u16string(c.firstLineLength, u'x') + (c.ellipsis ? u",B ... ..." : u",B,C ... ...");
        EXPECT_EQ(profile->describeAssignment(1, 0), withMore);
    }
}

TEST(KeyboardProfileDescribeMacro, LongRecordedMacroStopsRightAfterTheCrossingLine)
{
    auto profile = startedProfile();
    KeyAssignment& a = profile->assignment(87, 1);
    a.kind = Kind::Macro;
    // 200 lines of alternating key-down and delay lines, far more than 120 characters can show.
    for (int i = 0; i < 100; ++i) {
        a.actions.setOrAppend(ActionList::kAppendRow, u"SPACEBAR Down");
        a.actions.setOrAppend(ActionList::kAppendRow, u"<1234 ms>");
    }
    const std::u16string text = profile->describeAssignment(87, 1);
    // "SPACEBAR,1234," is 14 characters: 8 pairs reach 111, "SPACEBAR" makes 120, ",1234" 125.
    std::u16string expected;
    for (int i = 0; i < 8; ++i) expected += u"SPACEBAR,1234,";
    expected += u"SPACEBAR,1234 ... ...";
    EXPECT_EQ(text, expected);
}

TEST(KeyboardProfileDescribe, KeyOrLayerOutsideTheTablesGivesEmptyText)
{
    const auto profile = startedProfile();
    // Key 88 and layers 2 and -1 fall outside the two-layer assignment table, as does the largest
    // int. Each of them gives empty text.
    for (const auto& [key, layer] : {std::pair{-1, 0}, {88, 0}, {5, 2}, {5, -1}, {2147483647, 1}})
        EXPECT_EQ(profile->describeAssignment(key, layer), u"") << key << "/" << layer;
}

}  // namespace
