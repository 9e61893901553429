/*
 * Applies one KeyEvent to each of four recordings through static functions over state the caller
 * owns: the ActionList, the previous event's code or time, and, for macro and emulation, the
 * KeyDownFlags. Macro and emulation pass first through changesKeyState, which drops repeats and
 * unmatched releases by flipping a per-key flag. The single-key and combo recorders drop only an
 * event whose code equals lastEventCode.
 */
#include "keyrecording/KeyRecorders.h"

#include "profile/ActionLines.h"
#include "profile/KeyboardProfile.h"

namespace {

// Strips the 512 release offset, so a keypad Enter release, 781, maps to 269.
constexpr int kHostCodeMask = 511;

}  // namespace

std::optional<KeyRecorders::SingleKey> KeyRecorders::captureSingle(const KeyboardProfile& profile,
                                                                   const KeyEvent& event, int lastEventCode)
{
    if (event.release || event.code == lastEventCode) return std::nullopt;
    SingleKey key;
    key.deviceCode = profile.deviceCodeOfHost[static_cast<std::size_t>(event.code & kHostCodeMask)];
    // A key with a negative device code gets -1, so differs is true for it.
    key.singleKeyCode = key.deviceCode >= 0 ? profile.hostCodeOfDevice[static_cast<std::size_t>(key.deviceCode)] : -1;
    key.differs = key.singleKeyCode != event.code;
    return key;
}

bool KeyRecorders::recordCombo(ActionList& actions, const KeyboardProfile& profile, const KeyEvent& event,
                               int lastEventCode)
{
    if (event.release || event.code == lastEventCode || actions.lineCount() >= kComboKeys) return false;
    actions.append(profile.nameOfHostCode(event.code, false));
    return true;
}

int KeyRecorders::recordMacro(ActionList& actions, KeyDownFlags& keyDown, const KeyboardProfile& profile,
                              const KeyEvent& event, std::int64_t lastEventTime)
{
    if (!changesKeyState(keyDown, event)) return 0;
    const int limit = macroLineLimit(actions);
    int added = 0;
    // A delay separates two events, so none stands before the first line: the lines keep
    // alternating event, delay, event even when the recording began with an ignored event.
    if (lastEventTime > 0 && !actions.IsAutoInterval && actions.lineCount() > 0 && actions.lineCount() < limit) {
        actions.append(delayLine(event.elapsedMs));
        ++added;
    }
    // With recorded delays and 797 lines ending in an event, the delay makes 798 and the event
    // makes 799, the limit. At 799 both tests fail and 0 is returned.
    if (actions.lineCount() < limit) {
        actions.append(profile.nameOfHostCode(event.code, true));
        ++added;
    }
    return added;
}

bool KeyRecorders::recordEmulation(ActionList& actions, KeyDownFlags& keyDown, const KeyboardProfile& profile,
                                   const KeyEvent& event, int lastEventCode)
{
    // The flag is flipped before the release and limit tests, so a release still clears it after
    // the list is full.
    if (!changesKeyState(keyDown, event)) return false;
    if (event.release || actions.lineCount() >= kEmulationKeys || event.code == lastEventCode) return false;
    actions.append(profile.nameOfHostCode(event.code, false));
    return true;
}

int KeyRecorders::macroLineLimit(const ActionList& actions)
{
    return actions.IsAutoInterval ? kMacroLinesAutoDelay : kMacroLinesWithDelays;
}

std::u16string KeyRecorders::delayLine(int milliseconds) { return ActionLines::delayLine(milliseconds); }

bool KeyRecorders::changesKeyState(KeyDownFlags& keyDown, const KeyEvent& event)
{
    // Codes outside the 256 flags are never recorded.
    if (event.vk < 0 || event.vk >= static_cast<int>(keyDown.size())) return false;
    unsigned char& down = keyDown[static_cast<std::size_t>(event.vk)];
    if (down != (event.release ? 1 : 0)) return false;
    down = event.release ? 0 : 1;
    return true;
}
