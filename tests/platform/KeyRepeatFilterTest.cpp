/*
 * Tests that KeyRepeatFilter turns each platform's way of reporting a held key into exactly one
 * press and one release. The helpers build events and feed them through take() and then flush().
 * Each event passed on is written as "P<key>" or "R<key>" in a space-separated string, which is
 * compared against a table of cases. Separate tests check two behaviours. With
 * releasesMayBeRepeats set, a release is held back until the next event or a flush, and the key
 * stays down meanwhile. forgetAll drops both the held release and every down key.
 */
#include "platform/KeyRepeatFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Event = KeyRepeatFilter::Event;

// The second member is value-initialised, and release is false; release() below differs only in
// setting it true.
Event press(std::uint32_t key, std::uint64_t time, bool marked = false) { return {key, {}, false, time, marked}; }
Event release(std::uint32_t key, std::uint64_t time, bool marked = false) { return {key, {}, true, time, marked}; }

// A press of key 25 is written "P25" and its release "R25".
std::string shown(const Event& e) { return (e.release ? "R" : "P") + std::to_string(e.key); }

// Everything the filter passes on for the events, a held-back release included.
std::string passedOn(KeyRepeatFilter& filter, const std::vector<Event>& events)
{
    std::string out;
    // A space goes only between entries, so two events give "P25 R25" with no leading or trailing
    // space.
    auto add = [&out](const Event& e) { out += (out.empty() ? "" : " ") + shown(e); };
    for (const Event& e : events)
        for (const Event& change : filter.take(e)) add(change);
    // The flush comes after every take, so a release still held at the end is appended last rather
    // than lost.
    if (const auto held = filter.flush()) add(*held);
    return out;
}

// releasesMayBeRepeats is passed to the filter's constructor; expected is the whole output of
// passedOn for events.
struct Case {
    const char* name;
    bool releasesMayBeRepeats;
    std::vector<Event> events;
    const char* expected;
};

// Key 25 is W, 50 the left Shift, 38 A (XKB keycodes); times in milliseconds.
const Case kCases[] = {
    {"repeats as more presses (Windows, X11 with detectable auto-repeat)",
     false,
     {press(25, 100), press(25, 760), press(25, 800), release(25, 2100)},
     "P25 R25"},
    {"repeats as marked release and press pairs (Wayland)",
     false,
     {press(25, 100), release(25, 760, true), press(25, 760, true), release(25, 800, true), press(25, 800, true),
      release(25, 2100)},
     "P25 R25"},
    {"repeats as unmarked pairs with one time (plain X11)",
     true,
     {press(25, 100), release(25, 760), press(25, 760), release(25, 800), press(25, 800), release(25, 2100)},
     "P25 R25"},
    {"plain X11 when Qt marks some pairs and not others",
     true,
     {press(25, 100), release(25, 760, true), press(25, 760, true), release(25, 800), press(25, 800),
      release(25, 2100)},
     "P25 R25"},
    {"a key pressed again soon after its release is pressed twice",
     true,
     {press(25, 100), release(25, 150), press(25, 160), release(25, 200)},
     "P25 R25 P25 R25"},
    {"a held release comes out before the next key",
     true,
     {press(25, 100), release(25, 150), press(38, 150), release(38, 190)},
     "P25 R25 P38 R38"},
    {"the held key repeats while another is down",
     true,
     {press(50, 100), press(25, 200), release(25, 860), press(25, 860), release(50, 900), release(25, 1000)},
     "P50 P25 R50 R25"},
    {"one event offered to two receivers counts once",
     false,
     {press(25, 100), press(25, 100), release(25, 200), release(25, 200)},
     "P25 R25"},
    {"one event offered to two receivers counts once, releases held",
     true,
     {press(25, 100), press(25, 100), release(25, 200), release(25, 200)},
     "P25 R25"},
    {"the release of a key pressed before the program had the keyboard", false, {release(25, 200)}, ""},
    {"the release of a key pressed before the program had the keyboard, releases held",
     true,
     {release(25, 200), press(38, 210)},
     "P38"},
};

// Each case gets a new filter, so no down key or held release carries over between cases. In the
// plain X11 case, the release and press that share a time (760, then 800) produce nothing, and
// only the release at 2100 comes out, giving "P25 R25". A release at 150 followed by a press at
// 160 has different times and is kept as a real second press.
TEST(KeyRepeatFilterTest, AHeldKeyIsOnePressAndOneReleaseHoweverThePlatformRepeatsIt)
{
    for (const Case& c : kCases) {
        KeyRepeatFilter filter(c.releasesMayBeRepeats);
        EXPECT_EQ(passedOn(filter, c.events), c.expected) << c.name;
    }
}

TEST(KeyRepeatFilterTest, AReleaseWaitsUntilTheNextEventOrAFlushWhenReleasesMayBeRepeats)
{
    KeyRepeatFilter filter(true);
    EXPECT_EQ(filter.take(press(25, 100)).size(), 1u);
    // With releases held, the release is not passed on yet, because a press with the same time may
    // still turn it into a repeat.
    EXPECT_TRUE(filter.take(release(25, 900)).empty());
    EXPECT_TRUE(filter.holdsRelease());
    EXPECT_TRUE(filter.isDown(25)) << "down until the release is passed on";
    const auto released = filter.flush();
    ASSERT_TRUE(released.has_value());
    EXPECT_TRUE(released->release);
    EXPECT_FALSE(filter.isDown(25));
    EXPECT_FALSE(filter.holdsRelease());
    // A second flush has nothing left, since the one held release was already handed out.
    EXPECT_FALSE(filter.flush().has_value());

    KeyRepeatFilter immediate;
    immediate.take(press(25, 100));
    EXPECT_EQ(immediate.take(release(25, 900)).size(), 1u);
    EXPECT_FALSE(immediate.holdsRelease());
}

TEST(KeyRepeatFilterTest, ForgottenKeysGoDownAgainWithTheirNextPress)
{
    KeyRepeatFilter filter(true);
    filter.take(press(25, 100));
    filter.take(press(38, 110));
    filter.take(release(38, 120));
    // At this point key 25 is down and the release of 38 is still held.
    filter.forgetAll();
    EXPECT_FALSE(filter.holdsRelease()) << "the held release went with the keyboard";
    EXPECT_FALSE(filter.isDown(25));
    // After forgetAll key 25 counts as up, so its release is treated like one for a key the filter
    // never saw pressed, and produces nothing.
    EXPECT_TRUE(filter.take(release(25, 300)).empty());
    EXPECT_EQ(passedOn(filter, {press(25, 400)}), "P25");
}

}  // namespace
