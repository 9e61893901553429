/*
 * Filters key events using two pieces of state: the set of keys that are down, and at most one
 * release held back. take() first compares the event with the held release, then passes that
 * release on, then lets through presses of keys not yet down and releases of keys that are down.
 */
#include "platform/KeyRepeatFilter.h"

std::vector<KeyRepeatFilter::Event> KeyRepeatFilter::take(const Event& event)
{
    std::vector<Event> out;
    if (held_ && held_->key == event.key) {
        // The press of an automatic repeat carries the time of the release just before it.
        if (!event.release && event.timestamp == held_->timestamp) {
            held_.reset();
            return out;
        }
        // The same release offered again.
        if (event.release && event.timestamp == held_->timestamp) return out;
    }
    if (auto released = flush()) out.push_back(*released);

    if (!event.release) {
        // A press of a key already down is a repeat and yields nothing.
        if (down_.insert(event.key).second) out.push_back(event);
        return out;
    }
    if (!isDown(event.key) || event.markedRepeat) return out;
    // The held release is passed on by the next event or by flush(), unless a press with the same
    // timestamp cancels it.
    if (releasesMayBeRepeats_) {
        held_ = event;
        return out;
    }
    down_.erase(event.key);
    out.push_back(event);
    return out;
}

std::optional<KeyRepeatFilter::Event> KeyRepeatFilter::flush()
{
    if (!held_) return std::nullopt;
    std::optional<Event> released = held_;
    held_.reset();
    down_.erase(released->key);
    return released;
}

void KeyRepeatFilter::forgetAll()
{
    down_.clear();
    held_.reset();
}
