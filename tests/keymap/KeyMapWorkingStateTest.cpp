// What the key mapping window takes from the profile when it opens and gives back on OK.
#include "keymap/KeyMapWorkingState.h"

#include "profile/KeyboardProfile.h"
#include "tests/support/ActionListBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Page = KeyMapPageId;

// The only key the tests edit. SetUp makes it the profile's selected key, and every check reads
// back this key's assignment through key().
constexpr int kKey = 12;

class WorkingStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh profile with its catalogue loaded and reset. It then has one
        // combination, two macros and one emulation as predefined collections, so open() has
        // entries to match the key's actions against.
        profile = std::make_unique<KeyboardProfile>();
        profile->initCatalogue();
        profile->resetProfile();
        profile->selectedKey = kKey;
        profile->predefinedCombo = collectionOf({{u"C1", listOf({u"Left CTRL", u"C"})}});
        profile->predefinedMacro =
            collectionOf({{u"M1", listOf({u"A Down", u"A UP"})}, {u"M2", listOf({u"B Down", u"B UP"})}});
        profile->predefinedEmulation = collectionOf({{u"E1", listOf({u"H", u"I"})}});
    }

    // Layer 0 unless given. LevelDownGoesOnBothLayers also reads layer 1.
    KeyAssignment& key(int layer = 0) { return profile->assignment(kKey, layer); }

    std::unique_ptr<KeyboardProfile> profile;
    // A single state object is reused across the loop iterations below. Each iteration calls
    // open() again, so the cases also check that open() overwrites what the previous case left.
    KeyMapWorkingState state;
};

// Each case sets the key's kind, code and actions and expects open() to choose a page and the
// single-key mode. Only Combo turns single-key mode off. The unknown kind -3 falls back to the
// UniCombo page. In every case the view sizes come out as 6 rows for combinations and 9 for macros
// and emulations.
TEST_F(WorkingStateTest, OpensOnThePageOfTheAssignmentWithCopiesOfTheCollections)
{
    struct Case {
        int kind;
        int code;
        ActionList actions;
        KeyMapPageId page;
        bool singleKeyMode;
    };
    const Case cases[] = {
        {Kind::NotSet, 0, {}, Page::UniCombo, true},
        {Kind::Single, 43, {}, Page::UniCombo, true},
        {Kind::Combo, 0, listOf({u"Left CTRL", u"C"}), Page::UniCombo, false},
        {Kind::Macro, 0, listOf({u"B Down", u"B UP"}), Page::Macro, true},
        {Kind::Emulation, 0, listOf({u"H", u"I"}), Page::Emulation, true},
        {Kind::Multimedia, 113, {}, Page::Multimedia, true},
        {Kind::Mouse, 199, {}, Page::Mouse, true},
        {Kind::Function, 156, {}, Page::Function, true},
        {Kind::Power, 77, {}, Page::Power, true},
        {-3, 77, {}, Page::UniCombo, true},
    };
    for (const Case& c : cases) {
        key().kind = c.kind;
        key().code = c.code;
        key().actions = c.actions;
        EXPECT_EQ(state.open(*profile), c.page) << c.kind;
        EXPECT_EQ(state.singleKeyMode, c.singleKeyMode) << c.kind;
        EXPECT_EQ(state.comboCollection.SizeOfView, 6);
        EXPECT_EQ(state.macroCollection.SizeOfView, 9);
        EXPECT_EQ(state.emulationCollection.SizeOfView, 9);
        // Whatever the kind, the macro collection copy holds both predefined macros.
        EXPECT_EQ(state.macroCollection.lineCount(), 2) << "the assignment matched an entry";
    }
    key().kind = Kind::Macro;
    key().actions = listOf({u"B Down", u"B UP"});
    state.open(*profile);
    // "B Down", "B UP" equals the second macro, M2. The cursor lands on entry 1, and the macro
    // page shows the key's own actions.
    EXPECT_EQ(state.macroCollection.CursorPos, 1);
    EXPECT_EQ(state.macroActions.lines, key().actions.lines);
    // A page the assignment is not on shows the first entry of its collection.
    EXPECT_EQ(state.comboActions.lines, profile->predefinedCombo.children[0].lines);

    key().kind = Kind::Single;
    key().code = 43;
    state.open(*profile);
    // Host code 43 is resolved back to the name "A". The multimedia choice stays -1 because the
    // kind is Single.
    EXPECT_EQ(profile->nameOfHostCode(state.singleKeyCode, false), u"A");
    EXPECT_EQ(state.multimediaChoice, -1);
    key().code = 5000;  // a code no table holds
    state.open(*profile);
    // A code that matches nothing gives -1, the value a page uses for no choice.
    EXPECT_EQ(state.singleKeyCode, -1);
}

// Every case starts from a Power assignment with code 7 and the action "old". It opens, applies
// one edit and stores with the given page showing. Actions are replaced only for combinations,
// macros and emulations. A failed choice leaves the key NotSet with code 7: -1, 1023, an empty
// list, or a choice made on a page that is not showing. Single key 65 plus the 512 release flag
// stores the same code 43 as plain 65.
TEST_F(WorkingStateTest, StoresThePagesChoiceOrLeavesTheKeyNotSet)
{
    struct Case {
        const char* what;
        KeyMapPageId page;
        std::function<void(KeyMapWorkingState&)> set;
        int kind;
        int code;
    };
    const Case cases[] = {
        {"single key", Page::UniCombo, [](KeyMapWorkingState& s) { s.singleKeyCode = 65; }, Kind::Single, 43},
        {"single key with a release flag", Page::UniCombo, [](KeyMapWorkingState& s) { s.singleKeyCode = 65 + 512; },
         Kind::Single, 43},
        {"no single key", Page::UniCombo, [](KeyMapWorkingState&) {}, Kind::NotSet, 7},
        {"a key without KeyCode", Page::UniCombo, [](KeyMapWorkingState& s) { s.singleKeyCode = 1023; }, Kind::NotSet,
         7},
        {"combination", Page::UniCombo, [](KeyMapWorkingState& s) { s.singleKeyMode = false; }, Kind::Combo, 7},
        {"empty combination", Page::UniCombo,
         [](KeyMapWorkingState& s) {
             s.singleKeyMode = false;
             s.comboActions.clear();
         },
         Kind::NotSet, 7},
        {"macro", Page::Macro, [](KeyMapWorkingState&) {}, Kind::Macro, 7},
        {"emulation", Page::Emulation, [](KeyMapWorkingState&) {}, Kind::Emulation, 7},
        {"empty emulation", Page::Emulation, [](KeyMapWorkingState& s) { s.emulationActions.clear(); }, Kind::NotSet,
         7},
        {"multimedia", Page::Multimedia, [](KeyMapWorkingState& s) { s.multimediaChoice = 112; }, Kind::Multimedia,
         112},
        {"mouse", Page::Mouse, [](KeyMapWorkingState& s) { s.mouseChoice = 199; }, Kind::Mouse, 199},
        {"function", Page::Function, [](KeyMapWorkingState& s) { s.functionChoice = 150; }, Kind::Function, 150},
        {"power", Page::Power, [](KeyMapWorkingState& s) { s.powerChoice = 75; }, Kind::Power, 75},
        {"no power", Page::Power, [](KeyMapWorkingState& s) { s.powerChoice = -1; }, Kind::NotSet, 7},
        {"a choice of another page", Page::Multimedia, [](KeyMapWorkingState& s) { s.powerChoice = 75; }, Kind::NotSet,
         7},
    };
    for (const Case& c : cases) {
        key().kind = Kind::Power;
        key().code = 7;
        key().actions = listOf({u"old"});
        state.open(*profile);
        c.set(state);
        state.store(*profile, c.page);
        EXPECT_EQ(key().kind, c.kind) << c.what;
        EXPECT_EQ(key().code, c.code) << c.what;
        const bool storesActions = c.kind == Kind::Combo || c.kind == Kind::Macro || c.kind == Kind::Emulation;
        EXPECT_EQ(key().actions.lines, storesActions ? state.actionsOf(c.page).lines : listOf({u"old"}).lines)
            << c.what;
        // Storing touches only the current layer, so layer 1 stays NotSet.
        EXPECT_EQ(key(1).kind, Kind::NotSet) << c.what;
    }
}

// Storing kLevelDownCode from either layer writes Function 156 onto both layers. This overwrites
// the Macro assignment put on the other layer first.
TEST_F(WorkingStateTest, LevelDownGoesOnBothLayers)
{
    for (int layer : {0, 1}) {
        profile->currentLayer = layer;
        key(1 - layer).kind = Kind::Macro;
        key(1 - layer).code = 3;
        state.open(*profile);
        state.functionChoice = KeyMapWorkingState::kLevelDownCode;
        state.store(*profile, Page::Function);
        for (int l : {0, 1}) {
            EXPECT_EQ(key(l).kind, Kind::Function) << layer;
            EXPECT_EQ(key(l).code, 156) << layer;
        }
    }
    // Any other function stays on its layer.
    profile->currentLayer = 0;
    // Layer 1 is reset so the check after storing function 157 shows that nothing was copied
    // across.
    key(1).kind = Kind::NotSet;
    state.open(*profile);
    state.functionChoice = 157;
    state.store(*profile, Page::Function);
    EXPECT_EQ(key(1).kind, Kind::NotSet);
}

// Storing on the Macro page copies the renamed macro collection back to the profile even though
// the emptied macro actions leave the key NotSet. The renamed combination and the cleared
// emulation collection stay only in the working state.
TEST_F(WorkingStateTest, OkStoresTheShowingPagesCollectionEvenWhenItsChoiceFails)
{
    state.open(*profile);
    state.comboCollection.lines[0] = u"renamed combination";
    state.macroCollection.lines[0] = u"renamed macro";
    state.emulationCollection.clear();
    state.macroActions.clear();
    state.store(*profile, Page::Macro);
    EXPECT_EQ(key().kind, Kind::NotSet);
    EXPECT_EQ(profile->predefinedMacro.lines[0], u"renamed macro");
    EXPECT_EQ(profile->predefinedCombo.lines[0], u"C1") << "other pages' collections are not stored";
    EXPECT_EQ(profile->predefinedEmulation.lineCount(), 1);

    // Storing on the Emulation page now copies the emulation collection that was cleared earlier.
    state.store(*profile, Page::Emulation);
    EXPECT_EQ(profile->predefinedEmulation.lineCount(), 0);
    // The Mouse page has no collection, so the renamed combination is still not stored.
    state.store(*profile, Page::Mouse);
    EXPECT_EQ(profile->predefinedCombo.lines[0], u"C1");
}

// clearPage(UniCombo) resets the single key to -1 and empties the combination collection but keeps
// its six-row view. The macro collection and the multimedia choice are left alone until their own
// page is cleared.
TEST_F(WorkingStateTest, ClearForgetsOnlyThePageGiven)
{
    key().kind = Kind::Single;
    key().code = 43;
    state.open(*profile);
    state.multimediaChoice = 110;
    state.clearPage(Page::UniCombo);
    EXPECT_EQ(state.singleKeyCode, -1);
    EXPECT_EQ(state.comboCollection.lineCount(), 0);
    EXPECT_EQ(state.comboCollection.SizeOfView, 6);
    EXPECT_EQ(state.macroCollection.lineCount(), 2);
    EXPECT_EQ(state.multimediaChoice, 110);
    state.clearPage(Page::Multimedia);
    EXPECT_EQ(state.multimediaChoice, -1);
}

}  // namespace
