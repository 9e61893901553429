/*
 * Keeps one program-wide state word per key through a single static instance: a fresh press sets
 * the down bit and flips the toggle bit, a release clears only the down bit, and out-of-range keys
 * are ignored or read as 0.
 */
#include "platform/KeyStateTracker.h"

KeyStateTracker& KeyStateTracker::global()
{
    static KeyStateTracker tracker;
    return tracker;
}

void KeyStateTracker::press(int vk)
{
    if (!valid(vk)) return;
    std::int16_t& s = states_[static_cast<std::size_t>(vk)];
    if ((s & kDownBit) != 0) return;  // a repeat of a held key
    // The toggle bit flips only here, on a fresh press, so a key held through many repeats toggles
    // exactly once.
    s = static_cast<std::int16_t>((s ^ kToggleBit) | kDownBit);
}

void KeyStateTracker::release(int vk)
{
    if (!valid(vk)) return;
    std::int16_t& s = states_[static_cast<std::size_t>(vk)];
    s = static_cast<std::int16_t>(s & ~kDownBit);
}

void KeyStateTracker::releaseAll()
{
    // The toggle bits survive, so lock-style state is kept when all keys are let go.
    for (std::int16_t& s : states_) s = static_cast<std::int16_t>(s & ~kDownBit);
}

int KeyStateTracker::state(int vk) const { return valid(vk) ? states_[static_cast<std::size_t>(vk)] : 0; }
