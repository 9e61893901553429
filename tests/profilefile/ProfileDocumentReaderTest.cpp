/*
 * Tests ProfileDocumentReader::load, which fills a KeyboardProfile from a parsed XmlDocument.
 * Round trips go through ProfileDocumentWriter, while hand-built files reorder, drop, repeat or
 * damage sections. Results are compared field by field with sameContent and sameList. Odd and
 * damaged inputs are mostly not checked against fixed values. Instead, StepwiseProfileReader reads
 * the same text under several document flags, and the two readings must agree. The last test does
 * the same for ActionListReader's line budget.
 */
#include "profilefile/ProfileDocumentReader.h"

#include "profilefile/ProfileDocumentWriter.h"
#include "tests/profile/ProfileTestSupport.h"
#include "tests/profilefile/ProfileFileTestSupport.h"
#include "tests/profilefile/StepwiseProfileReader.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using ProfileFileTest::ascii16;
using ProfileFileTest::sameContent;
using ProfileFileTest::sameList;

// A profile that uses every field the file carries, with names that need escaping.
std::unique_ptr<KeyboardProfile> busyProfile()
{
    auto profile = startedProfile();
    ActionList macro = listOf({u"A Down", u"<50 ms>", u"A UP"});
    // Non-default values in every list field, so any attribute the writer or reader drops shows up
    // in the round trip.
    macro.Cycles = 255;
    macro.IsAutoInterval = true;
    macro.Delay = 60000;
    macro.PlayMode = 2;
    // Ampersand, quotes and angle brackets in a name must be escaped on write and restored on
    // read.
    profile->predefinedMacro.setOrAppend(ActionList::kAppendRow, u"Tom & \"Jerry's\" <macro>");
    // Gives row 0 a nested list, so a List inside a line is round-tripped too.
    profile->predefinedMacro.storeChild(0, macro);
    profile->predefinedMacro.setOrAppend(ActionList::kAppendRow, u"宏定义1");
    profile->predefinedCombo.setOrAppend(ActionList::kAppendRow, u"New Combo 1");
    profile->predefinedCombo.storeChild(0, listOf({u"Left CONTROL", u"C"}, 6));
    profile->predefinedEmulation.selectIndex(-1);  // an empty list's view as a user may leave it
    profile->predefinedEmulation.ViewStartAt = -1;

    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        // Three different values per key, each within 0..255, so a swapped channel or key index is
        // caught; e.g. key 40 gets {40, 215, 24}.
        profile->keyLights[static_cast<std::size_t>(key)] = {key, 255 - key, (key * 7) % 256};
        for (int layer = 0; layer < 2; ++layer) {
            KeyAssignment& entry = profile->assignment(key, layer);
            // kind cycles through 0..8 and code differs per key and layer; e.g. key 4 on layer 1
            // gets kind 5 and code 13.
            entry.kind = (key + layer) % 9;
            entry.code = key * 3 + layer;
        }
    }
    // Entries' actions also get a full macro, and a list with view, cursor and delay fields set.
    profile->assignment(3, 1).actions = macro;
    profile->assignment(4, 0).actions = listOf({u"A", u"B"});
    profile->assignment(4, 0).actions.Delay = 6000;
    profile->assignment(4, 0).actions.ViewStartAt = 1;
    profile->assignment(4, 0).actions.CursorPos = 5;
    return profile;
}

XmlDocument documentFrom(std::u16string_view text)
{
    XmlDocument document;
    document.SetText(text);
    return document;
}

// Goes through the writer, so round-trip tests start from exactly the text a saved file holds.
std::u16string writtenText(const KeyboardProfile& profile)
{
    XmlDocument document;
    ProfileDocumentWriter::write(profile, document);
    return document.GetText();
}

// A profile file around the given lights and keys sections (the collections left empty).
std::u16string fileWith(std::u16string_view lights, std::u16string_view keys)
{
    return std::u16string(ProfileFileTest::kDeclaration) +
           u"<VornicTamsk><PredefinedCombo/><PredefinedMacro/><PredefinedEmu/><BackgroundLightSettings>" +
           std::u16string(lights) + u"</BackgroundLightSettings><CurrentSettings>" + std::u16string(keys) +
           u"</CurrentSettings></VornicTamsk>";
}

TEST(ProfileDocumentReader, RoundTripGivesBackEverything)
{
    const auto original = busyProfile();
    XmlDocument document = documentFrom(writtenText(*original));

    // Stale values already in the target profile must be reset or overwritten by load rather than
    // merged with the file.
    auto loaded = startedProfile();
    loaded->assignment(10, 0).actions = listOf({u"stale"});
    loaded->keyLights[0] = {9, 9, 9};
    ASSERT_TRUE(ProfileDocumentReader::load(document, *loaded));
    EXPECT_TRUE(sameContent(*loaded, *original));
}

TEST(ProfileDocumentReader, LightsAndKeysInAnyOrderLaterOnesOverwrite)
{
    // AREA 5 and KEY 9 on layer 1 each appear twice, and the later element's values must win.
    XmlDocument document = documentFrom(fileWith(
        u"<AREA ID=\"5\" Red=\"1\" Green=\"2\" Blue=\"3\"/><AREA ID=\"2\" Red=\"7\"/><AREA ID=\"5\" Red=\"4\" "
        u"Green=\"5\" Blue=\"6\"/>",
        u"<KEY ID=\"9\" Level=\"1\" Mode=\"3\" HWCode=\"12\"><ComboKey><List Cycles=\"4\"><x ID=\"0\" "
        u"t1=\"A\"/></List></ComboKey></KEY>"
        u"<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"70\"><ComboKey><List/></ComboKey></KEY>"
        u"<KEY ID=\"9\" Level=\"1\" Mode=\"2\" HWCode=\"13\"><ComboKey><List Cycles=\"8\"/></ComboKey></KEY>"));
    auto profile = startedProfile();
    ASSERT_TRUE(ProfileDocumentReader::load(document, *profile));

    EXPECT_EQ(profile->keyLights[5], (KeyLight{4, 5, 6}));
    EXPECT_EQ(profile->keyLights[2], (KeyLight{7, 0, 0})) << "missing attributes read as 0";
    EXPECT_EQ(profile->assignment(9, 1).kind, 2);
    EXPECT_EQ(profile->assignment(9, 1).code, 13);
    EXPECT_EQ(profile->assignment(9, 1).actions.Cycles, 8);
    // The second KEY 9 has a List with no lines, so the first one's line must not survive.
    EXPECT_TRUE(profile->assignment(9, 1).actions.lines.empty());
    EXPECT_EQ(profile->assignment(1, 0).kind, 1);
    EXPECT_EQ(profile->assignment(1, 0).code, 70);
}

// The text of a written section, from its start tag to its end tag.
std::u16string sectionOf(const std::u16string& written, std::u16string_view name)
{
    // Takes the first start tag and the first matching end tag after it. The length is end
    // position plus end-tag size minus start; e.g. a start at 10 and an 18-character end tag at 50
    // give substr(10, 58).
    const std::size_t from = written.find(u"<" + std::u16string(name));
    const std::u16string end = u"</" + std::u16string(name) + u">";
    return written.substr(from, written.find(end, from) + end.size() - from);
}

// A hand-edited file may have its sections in another order or lack one: every section that is
// there is read, wherever it stands.
TEST(ProfileDocumentReader, SectionsAreReadInAnyOrderAndAMissingOneHidesNoOther)
{
    const auto written = busyProfile();
    const std::u16string text = writtenText(*written);
    // Indices 0..2 are the three collections, 3 the lights and 4 the keys; expectSections relies
    // on this order.
    const std::u16string_view names[] = {u"PredefinedCombo", u"PredefinedMacro", u"PredefinedEmu",
                                         u"BackgroundLightSettings", u"CurrentSettings"};
    // Wraps the chosen sections, in the given order, in the declaration and root element.
    const auto fileOf = [&](const std::vector<std::size_t>& order) {
        std::u16string file = std::u16string(ProfileFileTest::kDeclaration) + u"<VornicTamsk>";
        for (std::size_t k : order) file += sectionOf(text, names[k]);
        return file + u"</VornicTamsk>";
    };
    // missing is the index of the dropped section, or 5 when all are present; only sections that
    // were in the file are compared with the written profile.
    const auto expectSections = [&](const KeyboardProfile& read, std::size_t missing, const std::string& what) {
        const std::pair<const ActionList*, const ActionList*> collections[] = {
            {&read.predefinedCombo, &written->predefinedCombo},
            {&read.predefinedMacro, &written->predefinedMacro},
            {&read.predefinedEmulation, &written->predefinedEmulation}};
        for (std::size_t k = 0; k < 3; ++k)
            if (k != missing) {
                EXPECT_TRUE(sameList(*collections[k].first, *collections[k].second)) << what << k;
            }
        if (missing != 3) {
            EXPECT_EQ(read.keyLights, written->keyLights) << what;
        }
        // Index 4 is the key section, so assignments are compared only when it was present.
        if (missing == 4) return;
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key)
            for (int layer = 0; layer < 2; ++layer) {
                EXPECT_EQ(read.assignment(key, layer).kind, written->assignment(key, layer).kind) << what << key;
                EXPECT_TRUE(sameList(read.assignment(key, layer).actions, written->assignment(key, layer).actions))
                    << what << key;
            }
    };

    auto reversed = startedProfile();
    // All five sections in reverse order, none missing.
    XmlDocument reversedDocument = documentFrom(fileOf({4, 3, 2, 1, 0}));
    ASSERT_TRUE(ProfileDocumentReader::load(reversedDocument, *reversed));
    expectSections(*reversed, 5, "reversed, section ");
    // Each pass drops exactly one section and checks that every other section is still read.
    for (std::size_t missing = 0; missing < 5; ++missing) {
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < 5; ++k)
            if (k != missing) order.push_back(k);
        auto read = startedProfile();
        XmlDocument document = documentFrom(fileOf(order));
        ASSERT_TRUE(ProfileDocumentReader::load(document, *read));
        expectSections(*read, missing, "without section " + std::to_string(missing) + ", section ");
    }
}

// A hand-edited file may drop a KEY's ComboKey (empty KEY, or its List straight under it): that
// KEY has no actions, and the KEYs after it must still be read.
TEST(ProfileDocumentReader, AKeyWithoutComboKeyLosesNoLaterKey)
{
    const std::u16string later =
        u"<KEY ID=\"4\" Level=\"1\" Mode=\"3\" HWCode=\"5\"><ComboKey><List Cycles=\"6\"><x ID=\"0\" "
        u"t1=\"B\"/></List></ComboKey></KEY>";
    // Two forms are tried: a self-closing KEY, and a KEY that holds its List directly. Each is
    // followed by the well-formed KEY 4.
    for (const std::u16string& odd : {std::u16string(u"<KEY ID=\"2\" Level=\"0\" Mode=\"1\" HWCode=\"3\"/>"),
                                      std::u16string(u"<KEY ID=\"2\" Level=\"0\" Mode=\"1\" HWCode=\"3\">"
                                                     u"<List Cycles=\"9\"/></KEY>")}) {
        XmlDocument document = documentFrom(fileWith(u"", odd + later));
        auto profile = startedProfile();
        ASSERT_TRUE(ProfileDocumentReader::load(document, *profile));
        // The odd KEY's own kind and code are still read even though it has no ComboKey.
        EXPECT_EQ(profile->assignment(2, 0).kind, 1);
        EXPECT_EQ(profile->assignment(2, 0).code, 3);
        EXPECT_EQ(profile->assignment(4, 1).kind, 3) << "the KEY after it was lost";
        EXPECT_EQ(profile->assignment(4, 1).actions.Cycles, 6);
        ASSERT_EQ(profile->assignment(4, 1).actions.lines.size(), 1u);
        EXPECT_EQ(profile->assignment(4, 1).actions.lines[0], u"B");
    }
}

TEST(ProfileDocumentReader, EntriesTheFileDoesNotMentionGetTheResetValues)
{
    auto profile = busyProfile();
    // Key 0 is never mentioned by the file, so these values must be reset by load.
    profile->keyLights[0] = {1, 1, 1};
    profile->assignments[0] = {5, 99, listOf({u"x"})};
    XmlDocument document = documentFrom(fileWith(u"<AREA ID=\"3\" Red=\"9\" Green=\"9\" Blue=\"9\"/>",
                                                 u"<KEY ID=\"3\" Level=\"0\" Mode=\"1\" HWCode=\"70\"/>"));
    ASSERT_TRUE(ProfileDocumentReader::load(document, *profile));

    // The file's PredefinedMacro holds no List, so the busy profile's macro rows must be gone.
    EXPECT_TRUE(profile->predefinedMacro.lines.empty());
    EXPECT_EQ(profile->keyLights[3], (KeyLight{9, 9, 9}));
    for (int key = 0; key < KeyboardProfile::kKeyTableSize; ++key) {
        if (key != 3) {
            EXPECT_EQ(profile->keyLights[static_cast<std::size_t>(key)], KeyLight{}) << key;
        }
        for (int layer = 0; layer < 2; ++layer) {
            if (key == 3 && layer == 0) continue;
            const KeyAssignment& entry = profile->assignment(key, layer);
            EXPECT_EQ(entry.kind, 0) << key << "/" << layer;
            // After a reset each entry has kind 0 and its own key number as code, for every key
            // including 0.
            EXPECT_EQ(entry.code, key) << key << "/" << layer;
            EXPECT_TRUE(sameList(entry.actions, ActionList())) << key << "/" << layer;
        }
    }
}

TEST(ProfileDocumentReader, KeysAndLayersOutsideTheTablesAreSkipped)
{
    // 0 and 88 lie just outside the accepted 1..87; the others are negative, huge, empty or not a
    // number.
    const std::u16string bad[] = {u"0", u"88", u"-1", u"1000000", u"", u"x"};
    std::u16string lights;
    std::u16string keys;
    for (const std::u16string& id : bad) {
        lights += u"<AREA ID=\"" + id + u"\" Red=\"200\" Green=\"200\" Blue=\"200\"/>";
        keys += u"<KEY ID=\"" + id +
                u"\" Level=\"0\" Mode=\"4\" HWCode=\"7\"><ComboKey><List Cycles=\"9\"/></ComboKey></KEY>";
    }
    // Levels other than 0 and 1 are skipped, even on a valid key.
    for (const char16_t* level : {u"2", u"-1", u"256"})
        keys += u"<KEY ID=\"6\" Level=\"" + std::u16string(level) + u"\" Mode=\"4\" HWCode=\"7\"/>";
    keys += u"<KEY ID=\"87\" Level=\"1\" Mode=\"6\" HWCode=\"199\"/>";  // still read after the bad ones

    XmlDocument document = documentFrom(fileWith(lights, keys));
    auto profile = startedProfile();
    ASSERT_TRUE(ProfileDocumentReader::load(document, *profile));

    auto expected = startedProfile();
    // The file's collections hold no List: new lists, like the entries' actions.
    for (ActionList* list : {&expected->predefinedCombo, &expected->predefinedMacro, &expected->predefinedEmulation})
        *list = ActionList();
    for (auto& entry : expected->assignments) entry.actions = ActionList();
    // KEY 87 on layer 1 is the only entry the file may change; everything else matches a started
    // profile with new lists.
    expected->assignment(87, 1).kind = 6;
    expected->assignment(87, 1).code = 199;
    EXPECT_TRUE(sameContent(*profile, *expected));
}

TEST(ProfileDocumentReader, NotAProfileLeavesTheProfileAsItWas)
{
    const std::u16string_view texts[] = {
        u"",
        u"<?xml version=\"1.0\"?>\r\n",
        u"<Other><PredefinedCombo><List><x ID=\"0\" t1=\"a\"/></List></PredefinedCombo></Other>",
        u"<vornictamsk/>",  // names are compared exactly
        u"just text",
    };
    // A fresh busy profile for each text, so any change made by a failed load is caught.
    for (std::u16string_view text : texts) {
        const auto original = busyProfile();
        auto profile = busyProfile();
        XmlDocument document = documentFrom(text);
        EXPECT_FALSE(ProfileDocumentReader::load(document, *profile)) << ProfileFileTest::utf8(text);
        EXPECT_TRUE(sameContent(*profile, *original)) << ProfileFileTest::utf8(text);
    }
}

TEST(ProfileDocumentReader, ParseProblemsStillLoadWhatWasIndexed)
{
    // A lone end tag and an element that is never ended: not well-formed, but readable.
    XmlDocument document = documentFrom(fileWith(u"</stray><AREA ID=\"4\" Red=\"10\" Green=\"20\" Blue=\"30\">",
                                                 u"<KEY ID=\"2\" Level=\"1\" Mode=\"5\" HWCode=\"120\"/>"));
    // The document reports that it is not well-formed, yet load still returns true and reads the
    // AREA and KEY that were parsed.
    ASSERT_FALSE(document.CheckWellFormed());
    auto profile = startedProfile();
    ASSERT_TRUE(ProfileDocumentReader::load(document, *profile));
    EXPECT_EQ(profile->keyLights[4], (KeyLight{10, 20, 30}));
    EXPECT_EQ(profile->assignment(2, 1).kind, 5);
    EXPECT_EQ(profile->assignment(2, 1).code, 120);
}

// The reader against the step-by-step reading on the same text, under the document flags that
// change how names compare and values read.
testing::AssertionResult readsAsStepwise(std::u16string_view text)
{
    // Defaults, case-insensitive names, and trimmed, collapsed values; both documents get the same
    // flags and text, so only the readers differ.
    for (const XmlDocumentFlags flags : {XmlDocumentFlags(), XmlDocumentFlag::kIgnoreCase,
                                         XmlDocumentFlag::kTrimValues | XmlDocumentFlag::kCollapseValues}) {
        XmlDocument quick;
        quick.SetFlags(flags);
        quick.SetText(text);
        XmlDocument stepwise;
        stepwise.SetFlags(flags);
        stepwise.SetText(text);

        // Both sides start from busyProfile, so fields the text leaves alone are compared too.
        auto read = busyProfile();
        const bool loaded = ProfileDocumentReader::load(quick, *read);
        auto expected = busyProfile();
        auto content = std::make_unique<ProfileContent>();
        const bool expectedLoaded = StepwiseProfileReader::read(stepwise, *content);
        // The stepwise result replaces the expected profile only when it reports success, which
        // mirrors load leaving the profile untouched when it fails.
        if (expectedLoaded) content->moveInto(*expected);
        // Success must agree before content is compared, and the flags are named in the failure
        // message.
        if (loaded != expectedLoaded)
            return testing::AssertionFailure() << "flags " << flags.bits() << ": loaded " << loaded;
        if (auto same = sameContent(*read, *expected); !same) return same << " (flags " << flags.bits() << ")";
    }
    return testing::AssertionSuccess();
}

std::u16string repeated(std::u16string_view part, int times)
{
    std::u16string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

TEST(ProfileDocumentReader, OddFilesReadAsTheStepwiseReadingReadsThem)
{
    const std::u16string written = writtenText(*busyProfile());
    // A List whose line holds a nested List, reused in every collection and in the sample KEY.
    const std::u16string_view list =
        u"<List SizeOfView=\"3\" Cycles=\"2\"><x ID=\"0\" t1=\"a\"><List Delay=\"7\"/></x></List>";
    const std::u16string lists(list);
    const std::u16string light = u"<AREA ID=\"4\" Red=\"1\" Green=\"2\" Blue=\"3\"/>";
    const std::u16string key =
        u"<KEY ID=\"5\" Level=\"1\" Mode=\"3\" HWCode=\"9\"><ComboKey>" + lists + u"</ComboKey></KEY>";
    const std::u16string lights = u"<BackgroundLightSettings>" + light + u"</BackgroundLightSettings>";
    const std::u16string keys = u"<CurrentSettings>" + key + u"</CurrentSettings>";
    const auto section = [&](std::u16string_view name, std::u16string_view inside) {
        return u"<" + std::u16string(name) + u">" + std::u16string(inside) + u"</" + std::u16string(name) + u">";
    };
    const auto root = [](std::u16string_view inside) {
        return u"<VornicTamsk>" + std::u16string(inside) + u"</VornicTamsk>";
    };
    const std::u16string combo = section(u"PredefinedCombo", lists);
    const std::u16string macro = section(u"PredefinedMacro", lists);
    const std::u16string emu = section(u"PredefinedEmu", lists);

    std::u16string deep;
    // kMaxDepth + 6 levels of List inside x, closed again in reverse, to go beyond the nesting
    // limit.
    for (int i = 0; i < ActionListReader::kMaxDepth + 6; ++i) deep += u"<List Cycles=\"4\"><x ID=\"0\" t1=\"d\">";
    for (int i = 0; i < ActionListReader::kMaxDepth + 6; ++i) deep += u"</x></List>";

    struct Case {
        const char* name;
        std::u16string text;
    };
    // Each case is only a text, and the quick reader must make of it whatever the stepwise reading
    // makes of it. The cases cover order, missing and repeated sections, stray KEYs, attribute
    // syntax, references, ranges, case, depth, truncation and broken nesting.
    const Case cases[] = {
        {"as written", written},
        {"sections out of order", root(macro + combo + emu + keys + lights)},
        {"first section missing", root(macro + emu + lights + keys)},
        {"middle section missing, a second List in the one before",
         root(section(u"PredefinedCombo", lists + lists) + emu + lights + keys)},
        {"lights missing", root(combo + macro + emu + keys)},
        {"keys missing", root(combo + macro + emu + lights)},
        {"a List right under the root", root(lists + macro + emu + lights + keys)},
        {"sections repeated", root(combo + combo + macro + emu + lights + lights + keys + keys)},
        {"a KEY without ComboKey before others",
         root(combo + macro + emu + lights +
              section(u"CurrentSettings", u"<KEY ID=\"2\" Level=\"0\" Mode=\"1\" HWCode=\"3\"/>" + key)) +
             u"<KEY ID=\"7\" Level=\"0\" Mode=\"8\" HWCode=\"8\"/>"},
        {"a KEY holding its List without ComboKey",
         root(combo + macro + emu + lights +
              section(u"CurrentSettings",
                      u"<KEY ID=\"6\" Level=\"0\" Mode=\"1\" HWCode=\"3\">" + lists + u"</KEY>" + key))},
        {"KEY elements after the key section", root(combo + macro + emu + lights + keys + key)},
        {"duplicated attributes",
         root(u"<PredefinedCombo><List Cycles=\"5\" Delay=\"1\" Cycles=\"6\"><x ID=\"1\" t1=\"one\" ID=\"0\" "
              u"t1=\"two\"/></List></PredefinedCombo>" +
              macro + emu +
              u"<BackgroundLightSettings><AREA ID=\"3\" ID=\"4\" Red=\"1\" Red=\"2\" "
              u"Blue=\"5\"/></BackgroundLightSettings>" +
              u"<CurrentSettings><KEY Level=\"1\" ID=\"8\" HWCode=\"4\" Mode=\"2\" Level=\"0\"/></CurrentSettings>")},
        {"attributes in other forms",
         root(u"<PredefinedCombo><List\tCycles = '5'\r\n Delay=9 PlayMode=\"\" IsAutoInterval ViewStartAt=><x "
              u"t1='it\"s' ID= \"2\" /><x ID=\"0\"t1=\"glued\"/></List></PredefinedCombo>" +
              macro + emu +
              u"<BackgroundLightSettings><AREA  ID=\"4\"  Red=\"7\"/><AREA ID=\"5\" Green=\"8\" "
              u"Red=\"9\"/></BackgroundLightSettings>" +
              keys)},
        {"values holding markup characters",
         root(u"<PredefinedCombo><List><x ID=\"0\" t1=\"a > b / c = d\"/><x ID=\"1\" t1=\"&lt;50 ms&gt; &amp; "
              u"&#x41;&#66;\"/></List></PredefinedCombo>" +
              macro + emu + lights + keys)},
        {"references in numbers",
         root(combo + macro + emu +
              u"<BackgroundLightSettings><AREA ID=\"&#51;\" Red=\"&#x31;0\" Green=\" &#32;12\" "
              u"Blue=\"&amp;4\"/></BackgroundLightSettings>" +
              u"<CurrentSettings><KEY ID=\"1&#48;\" Level=\"&#49;\" Mode=\"2\" HWCode=\"3\"><ComboKey><List "
              u"Cycles=\"&#55;\"/></ComboKey></KEY></CurrentSettings>")},
        {"IDs out of range", root(u"<PredefinedCombo><List><x ID=\"-1\" t1=\"neg\"/><x ID=\"65536\" t1=\"far\"/><x "
                                  u"ID=\"99999999999\" t1=\"huge\"/><x ID=\"3\" t1=\"ok\"/></List></PredefinedCombo>" +
                                  macro + emu +
                                  u"<BackgroundLightSettings><AREA ID=\"0\" Red=\"1\"/><AREA ID=\"88\" "
                                  u"Red=\"1\"/></BackgroundLightSettings>" +
                                  u"<CurrentSettings><KEY ID=\"88\" Level=\"0\" Mode=\"1\"/><KEY ID=\"3\" Level=\"2\" "
                                  u"Mode=\"1\"/></CurrentSettings>")},
        {"IDs repeated and in any order, a repeated line's child read afresh",
         root(u"<PredefinedCombo><List><x ID=\"2\" t1=\"c\"><List SizeOfView=\"9\" Cycles=\"3\"><x ID=\"0\" "
              u"t1=\"in\"/></List></x><x ID=\"0\" t1=\"a\"/><x ID=\"2\" t1=\"C\"><List Delay=\"4\"/></x><x ID=\"2\" "
              u"t1=\"c2\"/></List></PredefinedCombo>" +
              macro + emu + lights + keys)},
        {"lists alike but for one value",
         root(u"<PredefinedCombo><List Cycles=\"1\"><x ID=\"0\"><List Delay=\"5\"/></x><x ID=\"1\"><List "
              u"Delay=\"6\"/></x><x ID=\"2\"><List Delay=\"6\"/></x><x ID=\"3\"><List "
              u"Delay=\"5\"/></x></List></PredefinedCombo>" +
              macro + emu + lights + keys)},
        {"other elements, comments and text among the lines",
         root(u"<PredefinedCombo><Other/><List Delay=\"9\"><!-- c --><y ID=\"0\" t1=\"no\"/>text<x ID=\"1\" "
              u"t1=\"yes\"><Other/><List Cycles=\"8\"/><List Cycles=\"9\"/></x><X ID=\"2\" t1=\"upper\"/><xx "
              u"ID=\"3\"/></List><List Delay=\"1\"/></PredefinedCombo>" +
              macro + emu + lights + keys)},
        {"names in other case", u"<vornictamsk>" + combo + u"</vornictamsk>"},
        {"names in other case inside",
         root(u"<predefinedcombo><list cycles=\"3\"><X id=\"0\" T1=\"a\"/></list></predefinedcombo>" + macro + emu +
              lights + keys)},
        {"nesting beyond the depth limit", root(section(u"PredefinedCombo", deep) + macro + emu + lights + keys)},
        {"cut short", written.substr(0, written.size() / 2)},
        {"unended elements and lone end tags",
         root(u"<PredefinedCombo></x><List Cycles=\"3\"><x ID=\"0\" t1=\"a\"><List></PredefinedCombo>" + macro + emu +
              u"<BackgroundLightSettings><AREA ID=\"4\" Red=\"1\">" + keys)},
        {"two roots", root(combo) + root(macro)},
        {"many lines",
         root(section(u"PredefinedCombo", u"<List>" + repeated(u"<x ID=\"7\" t1=\"same\"/><x t1=\"no ID\"/>", 50) +
                                              u"<x ID=\"200\" t1=\"last\"/></List>") +
              macro + emu + lights + keys)},
    };
    // c.name labels whichever case disagrees.
    for (const Case& c : cases) EXPECT_TRUE(readsAsStepwise(c.text)) << c.name;
}

// Pieces cut out of a written profile at random places: damaged files of every shape.
TEST(ProfileDocumentReader, DamagedCopiesOfAProfileReadAsTheStepwiseReadingReadsThem)
{
    const std::u16string written = writtenText(*busyProfile());
    // A fixed seed makes the 300 damaged texts the same on every run.
    std::mt19937 random(14);
    for (int round = 0; round < 300; ++round) {
        std::u16string text = written;
        // Rounds make one to four cuts in turn; e.g. round 5 makes 2 cuts.
        const int cuts = 1 + round % 4;
        // The empty check stops before random() % 0 once every character has been cut.
        for (int cut = 0; cut < cuts && !text.empty(); ++cut) {
            const std::size_t at = random() % text.size();
            const std::size_t length = 1 + random() % 200;
            // A cut may start near the end; erase clamps the length to what is left, so it never
            // runs past the text.
            text.erase(at, length);
        }
        EXPECT_TRUE(readsAsStepwise(text)) << "round " << round;
    }
}

TEST(ActionListReaderLimits, BudgetsCutWhatTheStepwiseReadingCuts)
{
    // Lists whose lines, and their children's lines, pass a budget at different places.
    std::u16string text = u"<List>";
    // Six lines with IDs 0, 3, ..., 15. Each holds a List with two lines, IDs entry*7 and 2, so
    // the totals pass each budget at a different place.
    for (int entry = 0; entry < 6; ++entry)
        text += u"<x ID=\"" + ascii16(std::to_string(entry * 3)) + u"\" t1=\"e\"><List><x ID=\"" +
                ascii16(std::to_string(entry * 7)) + u"\" t1=\"z\"/><x ID=\"2\" t1=\"y\"/></List></x>";
    text += u"</List>";
    // Budgets from none at all to more than the text holds, several of which cut inside a child
    // list.
    for (std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{16}, std::size_t{30},
                               std::size_t{60}, std::size_t{100}}) {
        XmlDocument quick(text);
        ActionList read;
        // Both readers get the same text and budget, and sameList compares what each kept.
        ActionListReader(quick, budget).read(read);
        XmlDocument stepwise(text);
        ActionList expected;
        StepwiseProfileReader::Lists{stepwise, LineBudget{budget}}.read(expected);
        EXPECT_TRUE(sameList(read, expected)) << "budget " << budget;
    }
}

}  // namespace
