/*
 * Checks KeyTransferArray, which turns one key assignment into the int array sent to the keyboard
 * and decodes a read-back array into an assignment. Every array starts with a form: 0 for codes
 * (count, codes) and 1 for emulation (delay, count, codes). Form 2 is a macro: play mode, cycles,
 * 1 for recorded delays or 0 for a fixed interval, delay, count, then events with recorded delays
 * between them. decode copes with counts that are negative or reach past the end and replaces list
 * actions whole; extent says how many elements a decode reads.
 */
#include "profile/KeyTransferArray.h"

#include "profile/ActionLines.h"
#include "tests/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<int>;
using Lines = std::vector<std::u16string>;

// One assignment with its list settings; what a case leaves out has the list defaults.
struct Assignment {
    // kind is a plain int so cases can hold out-of-range kinds such as 9 or INT_MIN.
    Assignment(int kind_, int code_ = 0, Lines lines_ = {}, int delay_ = 30, int cycles_ = 1,
               bool autoInterval_ = false, int playMode_ = 0)
        : kind(kind_),
          code(code_),
          lines(std::move(lines_)),
          delay(delay_),
          cycles(cycles_),
          autoInterval(autoInterval_),
          playMode(playMode_)
    {
    }
    int kind;
    int code;
    Lines lines;
    int delay;
    int cycles;
    bool autoInterval;
    int playMode;
};

// Replaces the entry's kind, code and actions. The view is set to 9 rows before the lines are
// appended, and the list settings are written after them.
void store(KeyboardProfile& profile, int key, int layer, const Assignment& a)
{
    KeyAssignment& entry = profile.assignment(key, layer);
    entry.kind = a.kind;
    entry.code = a.code;
    entry.actions.clear();
    entry.actions.SizeOfView = 9;
    // kAppendRow adds each line at the end instead of replacing a row.
    for (const auto& line : a.lines) entry.actions.setOrAppend(ActionList::kAppendRow, line);
    entry.actions.Delay = a.delay;
    entry.actions.Cycles = a.cycles;
    entry.actions.IsAutoInterval = a.autoInterval;
    entry.actions.PlayMode = a.playMode;
}

// A named case: the assignment stored at key 70, layer 1, and the array encode must give for it.
struct EncodeCase {
    const char* name;
    Assignment assignment;
    Ints array;
};

// Lets gtest print a case by its name rather than its bytes.
std::ostream& operator<<(std::ostream& out, const EncodeCase& c) { return out << c.name; }

class KeyTransferEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(KeyTransferEncode, ArrayOfOneAssignment)
{
    const EncodeCase& c = GetParam();
    auto profile = startedProfile();
    store(*profile, 70, 1, c.assignment);
    // The static encode and the encode of a constructed array object must agree.
    EXPECT_EQ(KeyTransferArray::encode(*profile, 70, 1), c.array);
    EXPECT_EQ(KeyTransferArray(*profile).encode(70, 1), c.array);
    EXPECT_EQ(KeyTransferArray::encode(*profile, 70, 0), Ints{});  // the other layer is "Not set"
}

// Kinds by number: 0 Not set, 1 Single, 2 Combo, 3 Macro, 4 Emulation, 5 Multimedia, 6 Mouse, 8
// Power. Code kinds go out as form 0 with one code, and 199 goes out as two left clicks of 130. A
// combo line with no KeyCode sends 0 in its place. A macro in play mode 1 or 2 sends 0 cycles.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTransferEncode,
    testing::Values(
        EncodeCase{"NotSetSendsNothing", {0, 70, {u"A"}}, {}},
        EncodeCase{"NegativeKindSendsNothing", {-1, 70, {u"A"}}, {}}, EncodeCase{"Single", {1, 70}, {0, 1, 70}},
        EncodeCase{"Multimedia", {5, 111}, {0, 1, 111}}, EncodeCase{"Power", {8, 76}, {0, 1, 76}},
        EncodeCase{"MouseLeftClick", {6, 130}, {0, 1, 130}},
        EncodeCase{"DoubleClickAsTwoLeftClicks", {6, 199}, {0, 2, 130, 130}},
        EncodeCase{"Combo", {2, 0, {u"Left CONTROL", u"C"}}, {0, 2, 67, 58}},
        EncodeCase{"ComboNameWithoutKeyCode", {2, 0, {u"Left CTRL", u"C"}}, {0, 2, 0, 58}},
        EncodeCase{"ComboUnknownLine", {2, 0, {u"-- --"}}, {0, 1, 0}}, EncodeCase{"EmptyCombo", {2, 0, {}}, {0, 0}},
        EncodeCase{"Emulation", {4, 0, {u"A", u"B"}, 30}, {1, 30, 2, 43, 60}},
        EncodeCase{"MacroRecorded", {3, 0, {u"A Down", u"<50 ms>", u"A UP"}, 30, 3}, {2, 0, 3, 1, 0, 2, 43, 50, 43}},
        EncodeCase{"MacroEndingOnDelay", {3, 0, {u"A Down", u"<50 ms>"}, 30, 3}, {2, 0, 3, 1, 0, 1, 43, 50}},
        EncodeCase{"MacroPressPlaySendsNoCycles",
                   {3, 0, {u"A Down", u"<5 ms>", u"A UP"}, 30, 3, false, 1},
                   {2, 1, 0, 1, 0, 2, 43, 5, 43}},
        EncodeCase{"MacroTogglePlaySendsNoCycles", {3, 0, {u"B"}, 30, 7, false, 2}, {2, 2, 0, 1, 0, 1, 60}},
        EncodeCase{"MacroAutoDelay",
                   {3, 0, {u"A Down", u"A UP", u"Mouse Key Left"}, 250, 4, true},
                   {2, 0, 4, 0, 250, 3, 43, 43, 130}}),
    [](const testing::TestParamInfo<EncodeCase>& param) { return std::string(param.param.name); });

// For the out-of-range cases below: a kind outside 1 to 8 sends nothing at all, and a code kind
// sends 0 for any code outside 0 to 1023. A Combo ignores its code and sends its lines.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Kinds and codes only a damaged or hand-made file holds: nothing the keyboard does not know
// goes out as it is.
INSTANTIATE_TEST_SUITE_P(OutOfRange, KeyTransferEncode,
                         testing::Values(EncodeCase{"KindNineSendsNothing", {9, 70}, {}},
                                         EncodeCase{"KindBeyondTheTableSendsNothing", {12, 199, {u"A"}}, {}},
                                         EncodeCase{"LargestKindSendsNothing", {kIntMax, 70, {u"A"}}, {}},
                                         EncodeCase{"SmallestKindSendsNothing", {kIntMin, 70}, {}},
                                         EncodeCase{"CodeZero", {1, 0}, {0, 1, 0}},
                                         EncodeCase{"LastKeyCode", {1, 1023}, {0, 1, 1023}},
                                         EncodeCase{"CodeBeyondTheKeyCodesSendsZero", {1, 1024}, {0, 1, 0}},
                                         EncodeCase{"NegativeCodeSendsZero", {1, -1}, {0, 1, 0}},
                                         EncodeCase{"MultimediaLargestCode", {5, kIntMax}, {0, 1, 0}},
                                         EncodeCase{"MouseSmallestCode", {6, kIntMin}, {0, 1, 0}},
                                         EncodeCase{"FunctionCodeBeyond", {7, 5000}, {0, 1, 0}},
                                         EncodeCase{"PowerNegativeCode", {8, -76}, {0, 1, 0}},
                                         EncodeCase{"ComboDoesNotSendItsCode", {2, -5, {u"C"}}, {0, 1, 58}}),
                         [](const testing::TestParamInfo<EncodeCase>& param) { return std::string(param.param.name); });

// An array as read back and the assignment decode must leave at key 12, layer 0.
struct DecodeCase {
    const char* name;
    Ints array;
    Assignment expected;  // lines, settings: only checked for list kinds
};

std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.name; }

class KeyTransferDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyTransferDecode, AssignmentOfOneArray)
{
    const DecodeCase& c = GetParam();
    auto profile = startedProfile();
    // Something to lose: an old code and old actions.
    store(*profile, 12, 0, {Kind::Single, 33, {u"old line"}, 77});
    // decode takes a pointer and a count so a read buffer can be decoded in place; here the count
    // is the whole array.
    KeyTransferArray::decode(*profile, 12, 0, c.array.data(), static_cast<int>(c.array.size()));

    const KeyAssignment& entry = profile->assignment(12, 0);
    EXPECT_EQ(entry.kind, c.expected.kind);
    // Combo, Macro and Emulation carry a list; every other kind except Not set carries only a
    // code.
    const bool isList =
        c.expected.kind == Kind::Combo || c.expected.kind == Kind::Macro || c.expected.kind == Kind::Emulation;
    const bool isCode = !isList && c.expected.kind != Kind::NotSet;
    EXPECT_EQ(entry.code, isCode ? c.expected.code : 33) << "a list or Not set keeps the old code";
    if (!isList) {
        EXPECT_EQ(entry.actions.lines, Lines{u"old line"}) << "a code or Not set keeps the old actions";
        EXPECT_EQ(entry.actions.Delay, 77);
        return;
    }
    const ActionList& list = entry.actions;
    EXPECT_EQ(list.lines, c.expected.lines);
    // Every line must have a child list, so the two vectors stay the same length.
    EXPECT_EQ(list.children.size(), list.lines.size());
    // A read-back Combo shows 6 rows; macros and emulations show 9.
    EXPECT_EQ(list.SizeOfView, c.expected.kind == Kind::Combo ? 6 : 9);
    EXPECT_EQ(list.Delay, c.expected.delay);
    EXPECT_EQ(list.Cycles, c.expected.cycles);
    EXPECT_EQ(list.IsAutoInterval, c.expected.autoInterval);
    EXPECT_EQ(list.PlayMode, c.expected.playMode);
    // Appended line by line: the last line is selected.
    if (!list.lines.empty())
        EXPECT_EQ(list.textAt(list.CursorPos), list.lines.back());
    else
        EXPECT_EQ(list.CursorPos, 0);
}

// A read keeps only the elements the decode reads: with or without what follows them (a buffer
// holds another key's leftovers there), decoding those must give what decoding all gives.
TEST_P(KeyTransferDecode, ExtentKeepsEverythingTheDecodeReads)
{
    Ints array = GetParam().array;
    // The first pass uses the bare array. The second appends another key's leftovers to the same
    // array, so extent must stop where the decode stops reading.
    for (const Ints& trailing : {Ints{}, Ints{43, 60, 58, 7, 0, 9, 107, 1}}) {
        SCOPED_TRACE(trailing.size());
        array.insert(array.end(), trailing.begin(), trailing.end());
        const int count = static_cast<int>(array.size());
        // extent must never count past what was delivered.
        const int kept = KeyTransferArray::extent(array.data(), count);
        EXPECT_LE(kept, count);

        auto whole = startedProfile();
        auto part = startedProfile();
        for (KeyboardProfile* profile : {whole.get(), part.get()})
            store(*profile, 12, 0, {Kind::Macro, 33, {u"old line", u"<5 ms>"}, 77});
        KeyTransferArray::decode(*whole, 12, 0, array.data(), count);
        KeyTransferArray::decode(*part, 12, 0, array.data(), kept);

        const KeyAssignment& expected = whole->assignment(12, 0);
        const KeyAssignment& actual = part->assignment(12, 0);
        EXPECT_EQ(actual.kind, expected.kind);
        EXPECT_EQ(actual.code, expected.code);
        // sameActions compares the actions, and the lines are also compared on their own.
        EXPECT_TRUE(ActionList::sameActions(actual.actions, expected.actions));
        EXPECT_EQ(actual.actions.lines, expected.actions.lines);
    }
}

// A form 0 with one code takes its kind from the code's range, as the edge cases show: 75 to 77
// Power, 108 to 125 Multimedia, 126 to 134 Mouse, 135 to 159 Function, anything else Single,
// including 107 or 199 alone. The two codes 130, 130 become the double click 199, and any other
// pair becomes a Combo. Decoded lines carry no Down or UP suffix. An emulation or macro with no
// codes, an unknown form, or a header cut short gives Not set. A count past the end is cut to the
// codes delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTransferDecode,
    testing::Values(
        DecodeCase{"NothingSet", {0, 0}, {Kind::NotSet}}, DecodeCase{"Single", {0, 1, 70}, {Kind::Single, 70}},
        DecodeCase{"SingleUnknownCode", {0, 1, 160}, {Kind::Single, 160}},
        DecodeCase{"MultimediaLow", {0, 1, 108}, {Kind::Multimedia, 108}},
        DecodeCase{"Multimedia", {0, 1, 120}, {Kind::Multimedia, 120}},
        DecodeCase{"Mouse", {0, 1, 134}, {Kind::Mouse, 134}},
        DecodeCase{"Function", {0, 1, 159}, {Kind::Function, 159}},
        DecodeCase{"PowerSleep", {0, 1, 76}, {Kind::Power, 76}},
        DecodeCase{"PowerWakeUp", {0, 1, 75}, {Kind::Power, 75}},
        DecodeCase{"PowerHigh", {0, 1, 77}, {Kind::Power, 77}},
        DecodeCase{"BelowPower", {0, 1, 74}, {Kind::Single, 74}},
        DecodeCase{"AbovePower", {0, 1, 78}, {Kind::Single, 78}},
        DecodeCase{"KeypadEnter", {0, 1, 107}, {Kind::Single, 107}},
        DecodeCase{"MultimediaHigh", {0, 1, 125}, {Kind::Multimedia, 125}},
        DecodeCase{"MouseLow", {0, 1, 126}, {Kind::Mouse, 126}},
        DecodeCase{"FunctionLow", {0, 1, 135}, {Kind::Function, 135}},
        DecodeCase{"DoubleClickCodeAlone", {0, 1, 199}, {Kind::Single, 199}},
        DecodeCase{"DoubleClick", {0, 2, 130, 130}, {Kind::Mouse, 199}},
        DecodeCase{
            "TwoDifferentCodesAreACombo", {0, 2, 130, 131}, {Kind::Combo, 0, {u"Mouse Key Left", u"Mouse Key Right"}}},
        DecodeCase{"Combo", {0, 3, 67, 58, 0}, {Kind::Combo, 0, {u"Left CONTROL", u"C", u"-- --"}}},
        DecodeCase{"EmptyEmulation", {1, 30, 0}, {Kind::NotSet}},
        DecodeCase{"Emulation", {1, 45, 2, 43, 60}, {Kind::Emulation, 0, {u"A", u"B"}, 45}},
        DecodeCase{"EmptyMacro", {2, 0, 3, 1, 0, 0}, {Kind::NotSet}},
        DecodeCase{"MacroRecorded", {2, 0, 3, 1, 0, 2, 43, 50, 43}, {Kind::Macro, 0, {u"A", u"<50 ms>", u"A"}, 0, 3}},
        DecodeCase{
            "MacroAutoDelay", {2, 2, 0, 0, 250, 2, 43, 107}, {Kind::Macro, 0, {u"A", u"(Enter)"}, 250, 0, true, 2}},
        DecodeCase{"MacroNegativeDelay",
                   {2, 1, 0, 1, 0, 2, 1, -5, 1},
                   {Kind::Macro, 0, {u"ESC", u"<-5 ms>", u"ESC"}, 0, 0, false, 1}},
        DecodeCase{"UnknownForm", {3, 1, 70}, {Kind::NotSet}}, DecodeCase{"NegativeForm", {-1, 1, 70}, {Kind::NotSet}},
        // A corrupt read-back: counts reaching past the delivered elements, or below zero.
        DecodeCase{"CodeCountPastTheEnd", {0, 1000, 43, 60, 58}, {Kind::Combo, 0, {u"A", u"B", u"C"}}},
        DecodeCase{"SingleCodeMissing", {0, 1}, {Kind::NotSet}},
        DecodeCase{"CodeCountCutToOneCode", {0, 5, 43}, {Kind::Combo, 0, {u"A"}}},
        DecodeCase{"EmulationCountPastTheEnd", {1, 30, 99999, 43}, {Kind::Emulation, 0, {u"A"}, 30}},
        DecodeCase{"EmulationHeaderCut", {1, 30}, {Kind::NotSet}},
        DecodeCase{"MacroAutoCountPastTheEnd",
                   {2, 0, 1, 0, 10, 2147483647, 43, 60},
                   {Kind::Macro, 0, {u"A", u"B"}, 10, 1, true}},
        DecodeCase{"MacroRecordedCountPastTheEnd",
                   {2, 0, 1, 1, 0, 50, 43, 7, 60, 9},
                   {Kind::Macro, 0, {u"A", u"<7 ms>", u"B"}, 0, 1}},
        DecodeCase{"MacroHeaderCut", {2, 0, 1, 1}, {Kind::NotSet}}, DecodeCase{"EmptyBuffer", {}, {Kind::NotSet}}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

// A count below zero is "any other count": the list kind of the form, without lines.
INSTANTIATE_TEST_SUITE_P(NegativeCounts, KeyTransferDecode,
                         testing::Values(DecodeCase{"CodeCount", {0, -3, 43}, {Kind::Combo, 0, {}}},
                                         DecodeCase{"CodeCountMinusOneAlone", {0, -1}, {Kind::Combo, 0, {}}},
                                         DecodeCase{"SmallestCodeCount", {0, kIntMin, 130, 130}, {Kind::Combo, 0, {}}},
                                         DecodeCase{"EmulationCount", {1, 45, -2, 43}, {Kind::Emulation, 0, {}, 45}},
                                         DecodeCase{"MacroCount", {2, 0, 1, 1, 0, -1, 43}, {Kind::Macro, 0, {}, 0, 1}},
                                         DecodeCase{"AutoIntervalMacroCount",
                                                    {2, 1, 0, 0, 250, kIntMin, 43},
                                                    {Kind::Macro, 0, {}, 250, 0, true, 1}}),
                         [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

// Encode from key 5, layer 1, decode into key 40, layer 0, and encode again: the kind and the
// array must survive, so decode undoes encode for each of these shapes.
TEST(KeyTransferRoundTrip, WrittenArraysReadBackAsTheSameArrays)
{
    // Read-back lines carry no press/release suffix, but they convert to the same codes.
    auto profile = startedProfile();
    const Assignment assignments[] = {
        {Kind::Macro, 0, {u"A Down", u"<50 ms>", u"A UP", u"<0 ms>", u"Left CONTROL Down"}, 30, 3},
        {Kind::Macro, 0, {u"F1", u"Mouse Key Middle"}, 600, 1, true, 2},
        {Kind::Emulation, 0, {u"H", u"I"}, 6000},
        {Kind::Combo, 0, {u"Left SHIFT", u"Left CONTROL", u"Z"}},
        {Kind::Mouse, 199},
        {Kind::Function, 140},
        {Kind::Single, 87},
    };
    for (const Assignment& a : assignments) {
        store(*profile, 5, 1, a);
        const Ints sent = KeyTransferArray::encode(*profile, 5, 1);
        KeyTransferArray::decode(*profile, 40, 0, sent.data(), static_cast<int>(sent.size()));
        EXPECT_EQ(profile->assignment(40, 0).kind, a.kind);
        EXPECT_EQ(KeyTransferArray::encode(*profile, 40, 0), sent);
    }
    // The last assignment decoded is Single code 87, which describeAssignment names by its
    // catalogue name.
    EXPECT_EQ(profile->describeAssignment(40, 0), u"UP ARROW");
}

TEST(KeyTransferBounds, KeyOrLayerOutsideTheTablesIsIgnored)
{
    auto profile = startedProfile();
    const Ints single{0, 1, 70};
    // Keys -1 and 88 and layers -1 and 2 lie outside the tables: encode gives an empty array and
    // decode writes nothing.
    for (const auto& [key, layer] : {std::pair{-1, 0}, {88, 0}, {3, 2}, {3, -1}}) {
        EXPECT_EQ(KeyTransferArray::encode(*profile, key, layer), Ints{});
        KeyTransferArray::decode(*profile, key, layer, single.data(), 3);  // must not write anywhere
    }
    // A null buffer with a nonzero count must leave key 3 with the Not set kind and code 3 it
    // started with.
    KeyTransferArray::decode(*profile, 3, 0, nullptr, 100);
    EXPECT_EQ(profile->assignment(3, 0).kind, Kind::NotSet);
    EXPECT_EQ(profile->assignment(3, 0).code, 3);
}

// Only a crafted profile file can hold lists this long; the array must still fit.
TEST(KeyTransferBounds, OversizedListsAreCutToTheArrayCapacity)
{
    // kCapacity bounds every array encode returns.
    constexpr int kCap = KeyTransferArray::kCapacity;
    struct Case {
        const char* name;
        int kind;
        bool autoInterval;
        int lines;
        int expectedLines;  // lines that go out
        int countElement;   // index of the count in the header
        int expectedCount;  // what the header says
    };
    // A Combo's header holds 2 elements, an Emulation's 3 and a macro's 6, and lines fill the
    // rest. A recorded macro alternates event and delay lines, so out of kCap - 6 free slots the
    // longest odd length, kCap - 7, ends on an event and holds (kCap - 6) / 2 events.
    const Case cases[] = {
        {"Combo", Kind::Combo, false, 70000, kCap - 2, 1, kCap - 2},
        {"Emulation", Kind::Emulation, false, 70000, kCap - 3, 2, kCap - 3},
        {"MacroAutoDelay", Kind::Macro, true, 70000, kCap - 6, 5, kCap - 6},
        // With recorded delays the cut keeps the array ending on an event.
        {"MacroRecorded", Kind::Macro, false, 70001, kCap - 7, 5, (kCap - 6) / 2},
        {"ComboExactlyFull", Kind::Combo, false, kCap - 2, kCap - 2, 1, kCap - 2},
    };
    auto profile = startedProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyAssignment& entry = profile->assignment(9, 0);
        entry.kind = c.kind;
        entry.actions.clear();
        entry.actions.IsAutoInterval = c.autoInterval;
        for (int i = 0; i < c.lines; ++i) {
            // Recorded macros alternate event and delay lines starting with an event; the other
            // kinds get event lines only.
            const bool delayLine = c.kind == Kind::Macro && !c.autoInterval && i % 2 == 1;
            entry.actions.lines.push_back(delayLine ? u"<1 ms>" : u"A Down");
            // One child per line keeps lines and children the same length, as appending would.
            entry.actions.children.emplace_back();
        }
        const Ints sent = KeyTransferArray::encode(*profile, 9, 0);
        ASSERT_LE(sent.size(), static_cast<std::size_t>(kCap));
        // The array is the header up to and including the count, then one element per line sent.
        EXPECT_EQ(sent.size(), static_cast<std::size_t>(c.countElement + 1 + c.expectedLines));
        EXPECT_EQ(sent[static_cast<std::size_t>(c.countElement)], c.expectedCount);
        // 43 is A's device code, so the array ends on an event line.
        EXPECT_EQ(sent.back(), 43);

        // The cut array reads back whole.
        KeyTransferArray::decode(*profile, 10, 0, sent.data(), static_cast<int>(sent.size()));
        // Decoding the cut array gives back exactly the lines sent, so the header's count agrees
        // with the body.
        EXPECT_EQ(profile->assignment(10, 0).actions.lineCount(), c.expectedLines);
    }
}

}  // namespace

namespace {

// Every field of two lists, their children's included.
void expectSameList(const ActionList& got, const ActionList& expected, const std::string& where)
{
    EXPECT_EQ(got.lines, expected.lines) << where;
    EXPECT_EQ(got.SizeOfView, expected.SizeOfView) << where;
    EXPECT_EQ(got.ViewStartAt, expected.ViewStartAt) << where;
    EXPECT_EQ(got.CursorPos, expected.CursorPos) << where;
    EXPECT_EQ(got.Cycles, expected.Cycles) << where;
    EXPECT_EQ(got.IsAutoInterval, expected.IsAutoInterval) << where;
    EXPECT_EQ(got.Delay, expected.Delay) << where;
    EXPECT_EQ(got.PlayMode, expected.PlayMode) << where;
    // ASSERT returns from this call before the loop could index past the shorter children vector.
    ASSERT_EQ(got.children.size(), expected.children.size()) << where;
    // Recursion labels each child by its path, such as " child 2 child 0".
    for (std::size_t i = 0; i < got.children.size(); ++i)
        expectSameList(got.children[i], expected.children[i], where + " child " + std::to_string(i));
}

// What the keyboard's lists become when read back: a new list with the view and settings of
// the form, the lines appended one by one.
ActionList appendedList(int viewRows, const Lines& lines)
{
    // Apart from the view size, the settings keep a fresh list's defaults; callers set them
    // afterwards.
    ActionList list;
    list.SizeOfView = viewRows;
    for (const std::u16string& line : lines) list.append(line);
    return list;
}

// A list a user could have left behind: long lines, children with lines and settings of their
// own, a scrolled view, other settings.
ActionList busyList(int lineCount)
{
    ActionList list;
    // A 4-row view, unlike the 6 or 9 rows of any read-back list, so a view that was kept would
    // show.
    list.SizeOfView = 4;
    for (int i = 0; i < lineCount; ++i) {
        list.append(u"a line longer than any key name, number " + widen(std::to_string(i)));
        ActionList child;
        child.SizeOfView = 2;
        child.append(u"child line");
        child.Cycles = 7;
        child.Delay = 900;
        child.PlayMode = 2;
        child.IsAutoInterval = true;
        // Each new line's child is replaced at CursorPos, which appending leaves on that line,
        // with one holding a line and settings of its own.
        list.storeChild(list.CursorPos, child);
    }
    // Cycles, Delay and PlayMode differ from every expected list's, so any of them left over fails
    // the comparison.
    list.Cycles = 12;
    list.Delay = 4;
    list.PlayMode = 1;
    list.IsAutoInterval = true;
    return list;
}

}  // namespace

// A list read back replaces the old one whole, whatever the old one held, however long either
// is, and its view is where appending its lines one by one leaves it.
TEST(KeyTransferReadBack, AListReadBackIsANewListWhateverTheEntryHeldBefore)
{
    auto profile = startedProfile();
    // One read-back: the array, the view size decode must give, and the lines and settings it must
    // produce. The defaults are those of a read-back Combo.
    struct Case {
        const char* name;
        Ints array;
        int viewRows;
        Lines lines;
        int cycles = 1;
        bool autoInterval = false;
        int delay = 30;
        int playMode = 0;
    };
    // Builds a form 0 array, or a form 1 array with delay 45, of n codes alternating 43 and 60,
    // the codes of A and B.
    auto codes = [](int n, int form) {
        Ints array = form == 0 ? Ints{0, n} : Ints{1, 45, n};
        for (int i = 0; i < n; ++i) array.push_back(i % 2 == 0 ? 43 : 60);
        return array;
    };
    // The lines those codes decode to.
    auto names = [](int n) {
        Lines lines;
        for (int i = 0; i < n; ++i) lines.push_back(i % 2 == 0 ? u"A" : u"B");
        return lines;
    };
    std::vector<Case> cases = {
        {"ComboOfOne", {0, 3, 67, 58, 43}, 6, {u"Left CONTROL", u"C", u"A"}},
        {"MacroRecorded", {2, 0, 3, 1, 0, 2, 43, 50, 43}, 9, {u"A", u"<50 ms>", u"A"}, 3, false, 0},
        {"MacroAuto", {2, 2, 0, 0, 250, 2, 43, 107}, 9, {u"A", u"(Enter)"}, 0, true, 250, 2},
        {"MacroNoLines", {2, 0, 1, 1, 0, -1}, 9, {}, 1, false, 0},
    };
    // Line counts around the view sizes, where the view starts to scroll.
    for (int n : {5, 6, 7, 12}) cases.push_back({"Combo", codes(n, 0), 6, names(n)});
    for (int n : {8, 9, 10, 40}) cases.push_back({"Emulation", codes(n, 1), 9, names(n), 1, false, 45});

    for (const Case& c : cases) {
        // The expected list is built by appending, so its view start and cursor are wherever
        // appending leaves them.
        ActionList expected = appendedList(c.viewRows, c.lines);
        expected.Cycles = c.cycles;
        expected.IsAutoInterval = c.autoInterval;
        expected.Delay = c.delay;
        expected.PlayMode = c.playMode;
        // The same list with other texts of the same lengths in its lines.
        ActionList otherTexts = expected;
        // Same lengths with different text, so a line may not be kept just because its length
        // matches.
        for (std::u16string& line : otherTexts.lines) line.assign(line.size(), u'x');
        // Over an empty entry, a longer busy list, a shorter busy list, the same list again, and
        // the same list with other texts.
        const std::pair<const char*, ActionList> olds[] = {{"empty", busyList(0)},
                                                           {"60 busy lines", busyList(60)},
                                                           {"1 busy line", busyList(1)},
                                                           {"the same list", expected},
                                                           {"other texts", otherTexts}};
        // The entry is reset from each old list before every decode, so no case depends on the one
        // before it.
        for (const auto& [oldName, old] : olds) {
            KeyAssignment& entry = profile->assignment(20, 1);
            entry.kind = Kind::Single;
            entry.actions = old;
            KeyTransferArray::decode(*profile, 20, 1, c.array.data(), static_cast<int>(c.array.size()));
            // Every field, children included, must equal the freshly appended list.
            expectSameList(entry.actions, expected,
                           std::string(c.name) + " over " + oldName + ", " + std::to_string(c.lines.size()) + " read");
        }
    }
}

// A list read back over one of the same length keeps the lines that already say the text read
// and rewrites every other: a line differing in its length, its case or one unit anywhere, and
// a delay line holding the same number written another way.
TEST(KeyTransferReadBack, ALineIsKeptOnlyWhenItSaysTheTextRead)
{
    auto profile = startedProfile();
    // Read back: a name (row 0), a delay (row 1), "A" (row 2).
    auto readBack = [&](int code, int milliseconds, const std::u16string& nameLine, const std::u16string& delayLine) {
        KeyAssignment& entry = profile->assignment(30, 0);
        entry.kind = Kind::Macro;
        entry.actions = appendedList(9, {nameLine, delayLine, u"B"});
        // Form 2, play mode 0, one cycle, recorded delays, delay 0, count 2: two events with the
        // delay between them.
        const Ints array{2, 0, 1, 1, 0, 2, code, milliseconds, 43};
        KeyTransferArray::decode(*profile, 30, 0, array.data(), static_cast<int>(array.size()));
        return entry.actions.lines;
    };

    // Names of one to seventeen units, whichever way a comparison of their units may go; besides
    // these, each name with any one unit changed.
    const std::pair<std::u16string, std::vector<std::u16string>> names[] = {
        {u"A", {u"", u"B", u"a", u"AA", u"A Down"}},
        {u"F1", {u"F2", u"G1", u"f1", u"F", u"F1 "}},
        {u"ESC", {u"ESD", u"FSC", u"EsC", u"ES", u"ESC UP"}},
        {u"(Enter)", {u"(Enter]", u"[Enter)", u"(EnTer)", u"(Enter", u"(Enter))"}},
        {u"Left CONTROL",
         {u"Left CONTROM", u"Meft CONTROL", u"Left COMTROL", u"left CONTROL", u"Left CONTRO", u"Left CONTROL ",
          u"Left CONTROL Down"}},
        {u"Left Double Click",
         {u"Left Double Clicj", u"Meft Double Click", u"Left Double Dlick", u"Left double Click", u"Left Double Clic",
          u"Left Double Click!"}},
    };
    for (const auto& [name, others] : names) {
        // The catalogue's device code for the name, so reading that code back must produce the
        // name.
        const int code = profile->deviceCodeOfItem(name);
        ASSERT_NE(code, 0) << std::string(name.begin(), name.end());
        std::vector<std::u16string> olds = others;
        // Also try the name with each single unit changed to '?', at every position.
        for (std::size_t i = 0; i < name.size(); ++i) {
            olds.push_back(name);
            olds.back()[i] = u'?';
        }
        for (const std::u16string& old : olds) {
            const std::string where =
                std::string(old.begin(), old.end()) + " read as " + std::string(name.begin(), name.end());
            // The delay row already says <50 ms> and B becomes A, so only the first row varies.
            EXPECT_EQ(readBack(code, 50, old, u"<50 ms>"), (Lines{name, u"<50 ms>", u"A"})) << where;
        }
        EXPECT_EQ(readBack(code, 50, name, u"<50 ms>"), (Lines{name, u"<50 ms>", u"A"}));
    }
    // Codes outside the KeyCodes name no key.
    for (const int code : {-1, 1024, kIntMin})
        EXPECT_EQ(readBack(code, 50, u"-- -+", u"<50 ms>"), (Lines{u"-- --", u"<50 ms>", u"A"})) << code;

    // Old delay lines that read as the same number must still be rewritten to the delayLine text.
    // That covers a leading zero, a sign or blanks, and values that wrap to it: 4294967346 is 50 +
    // 2^32 and 18446744073709551666 is 50 + 2^64.
    const std::pair<int, std::vector<std::u16string>> delays[] = {
        {50,
         {u"<51 ms>",
          u"<60 ms>",
          u"<5 ms>",
          u"<500 ms>",
          u"<050 ms>",
          u"<+50 ms>",
          u"< 50 ms>",
          u"<50  ms>",
          u"<50 ms >",
          u"<50 MS>",
          u"<50 ms)",
          u"[50 ms>",
          u"<-50 ms>",
          u"<5O ms>",
          u"<4294967346 ms>",
          u"<18446744073709551666 ms>",
          u"<ms>",
          u"< ms>",
          u"",
          u"A"}},
        {-5, {u"<5 ms>", u"<--5 ms>", u"<-05 ms>", u"<- 5 ms>", u"<-6 ms>"}},
        {0, {u"<-0 ms>", u"<00 ms>", u"< ms>", u"<- ms>", u"<1 ms>"}},
        {kIntMin, {u"<2147483648 ms>", u"<-2147483647 ms>", u"<-2147483649 ms>", u"<-12147483648 ms>"}},
        {kIntMax, {u"<-2147483647 ms>", u"<2147483646 ms>", u"<02147483647 ms>"}},
    };
    for (const auto& [milliseconds, others] : delays) {
        // delayLine gives the one text for a number, and only that exact text is left in place.
        const std::u16string expected = ActionLines::delayLine(milliseconds);
        for (const std::u16string& old : others) {
            const std::string where = std::string(old.begin(), old.end()) + " read as " + std::to_string(milliseconds);
            EXPECT_EQ(readBack(43, milliseconds, u"A", old), (Lines{u"A", expected, u"A"})) << where;
        }
        // The delayLine text itself is kept as it is.
        EXPECT_EQ(readBack(43, milliseconds, u"A", expected), (Lines{u"A", expected, u"A"}));
    }
}

// A child differing from a new line's child in any one field is renewed, whichever row it
// stands under: sparing the children that already are new must not spare any other.
TEST(KeyTransferReadBack, AChildDifferingInAnyOneFieldIsRenewed)
{
    using Change = void (*)(ActionList&);
    // Each change alters one field of a child: an unpaired line or child, the sign bit of
    // SizeOfView, or an extreme PlayMode. A comparison that skipped any field would let it
    // through.
    const std::pair<const char*, Change> changes[] = {
        {"a line", [](ActionList& child) { child.append(u"x"); }},
        {"a line without a child", [](ActionList& child) { child.lines.emplace_back(u"x"); }},
        {"a child without a line", [](ActionList& child) { child.children.emplace_back(); }},
        {"SizeOfView", [](ActionList& child) { child.SizeOfView = child.SizeOfView == 6 ? 9 : 6; }},
        {"SizeOfView sign", [](ActionList& child) { child.SizeOfView |= kIntMin; }},
        {"ViewStartAt", [](ActionList& child) { child.ViewStartAt = 1; }},
        {"CursorPos", [](ActionList& child) { child.CursorPos = -1; }},
        {"Cycles", [](ActionList& child) { child.Cycles = 0; }},
        {"IsAutoInterval", [](ActionList& child) { child.IsAutoInterval = true; }},
        {"Delay", [](ActionList& child) { child.Delay = 31; }},
        {"PlayMode", [](ActionList& child) { child.PlayMode = kIntMin; }},
    };
    struct Form {
        const char* name;
        Ints array;
        int viewRows;
        Lines lines;
        int delay;
    };
    // A macro with recorded delays and a combo, each read back into three rows; the macro's delay
    // is 0 and the combo keeps the default 30.
    const Form forms[] = {
        {"macro", {2, 0, 1, 1, 0, 2, 43, 50, 60}, 9, {u"A", u"<50 ms>", u"B"}, 0},
        {"combo", {0, 3, 67, 58, 43}, 6, {u"Left CONTROL", u"C", u"A"}, 30},
    };
    auto profile = startedProfile();
    for (const Form& form : forms) {
        ActionList expected = appendedList(form.viewRows, form.lines);
        expected.Delay = form.delay;
        for (const auto& [changeName, change] : changes) {
            for (std::size_t row = 0; row < form.lines.size(); ++row) {
                KeyAssignment& entry = profile->assignment(31, 1);
                entry.kind = Kind::Single;
                // Starting from the expected list itself means only the changed child differs from
                // what decode should produce.
                entry.actions = expected;
                // Every row is altered in turn, so no child is spared because of its position.
                change(entry.actions.children[row]);
                KeyTransferArray::decode(*profile, 31, 1, form.array.data(), static_cast<int>(form.array.size()));
                expectSameList(entry.actions, expected,
                               std::string(form.name) + ", " + changeName + " under row " + std::to_string(row));
            }
        }
    }
}
