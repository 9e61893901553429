#pragma once

#include "platform/VirtualKeyTable.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// Keeps a held key's automatic repeats away from the key hook: what passes is one press when
// the key goes down and one release when it comes up.
//
// Platforms repeat a held key in different ways, and not all of them mark the repeats:
// - as more presses of a key that is already down (Windows, X11 with XKB's detectable
//   auto-repeat): dropped here;
// - as release and press pairs marked as repeats (Wayland): the marked release is dropped, then
//   its press as above;
// - as unmarked release and press pairs that carry one timestamp (plain X11: Qt 6.4 leaves the
//   mark off whenever the press was not yet read when it handled the release). With
//   `releasesMayBeRepeats`, every release is held back until the next event or flush() shows
//   whether such a press follows.
// Events are offered in the order they happen; a release of a key that is not down (one that
// went down before the program had the keyboard, or the same event offered twice) is dropped.
class KeyRepeatFilter {
public:
    struct Event {
        std::uint32_t key = 0;  // the physical key: its native scan code, or any number naming it
        VirtualKey virtualKey;  // what the hook reports for it
        bool release = false;
        std::uint64_t timestamp = 0;  // the platform's event time
        bool markedRepeat = false;    // the platform says it is an automatic repeat
    };

    explicit KeyRepeatFilter(bool releasesMayBeRepeats = false) : releasesMayBeRepeats_(releasesMayBeRepeats) {}

    void setReleasesMayBeRepeats(bool may) { releasesMayBeRepeats_ = may; }
    bool releasesMayBeRepeats() const { return releasesMayBeRepeats_; }

    // Takes the next event; returns the key changes to pass on now, in order (a release held
    // back before this event comes first).
    std::vector<Event> take(const Event& event);
    // The release held back, passed on now: nothing followed it in time.
    std::optional<Event> flush();
    bool holdsRelease() const { return held_.has_value(); }

    bool isDown(std::uint32_t key) const { return down_.count(key) != 0; }
    // Every key up, none held back: the program no longer has the keyboard, so it will not see
    // the releases.
    void forgetAll();

private:
    std::set<std::uint32_t> down_;
    std::optional<Event> held_;
    bool releasesMayBeRepeats_ = false;
};
