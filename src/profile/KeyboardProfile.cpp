/*
 * Holds the catalogue set-up, the name look-ups, the profile reset and the one-line summaries of
 * assignments, and hands each device transfer to a new DeviceTransfer over this profile and its
 * device. initCatalogue fills keyNames and the two code tables that every name look-up reads;
 * before it runs, keyNames is empty and each look-up gives the unknown-key name. The summaries
 * read the kind, code and actions of an assignment and turn codes into names through those tables.
 */
#include "profile/KeyboardProfile.h"

#include "device/KeyboardDriver.h"
#include "profile/ActionLines.h"
#include "profile/DeviceTransfer.h"
#include "profile/KeyCatalogue.h"
#include "profile/KeyNameIndex.h"

#include <string_view>

namespace {

// Returned when a look-up fails; its characters have static storage, so a view of it never
// dangles.
constexpr std::u16string_view kUnknownName = u"-- --";
using ActionLines::kPressSuffix;
using ActionLines::kReleaseSuffix;
constexpr int kHostCodeMask = 511;  // lookups by HostCode use the low 9 bits
constexpr int kReleaseShift = 9;    // a recorded release carries 512

using ActionLines::kComboViewRows;
using ActionLines::kListViewRows;

// The summary of a macro stops growing once it passes this many characters.
constexpr std::size_t kMacroTextLimit = 120;
constexpr std::u16string_view kMacroEllipsis = u" ... ...";

// A macro line as the summary shows it: "<50 ms>" as 50, a recorded event without its
// " Down" or " UP".
std::u16string_view shortMacroLine(std::u16string_view line)
{
    // Drops the leading '<' and the last four units, so "<50 ms>" (seven units) gives substr(1,
    // 2), which is "50".
    if (line.size() > 4 && line.find(u'<') == 0 && line.find(u'>') == line.size() - 1)
        return line.substr(1, line.size() - 5);
    if (line.size() > 5 && line.find(kPressSuffix) == line.size() - kPressSuffix.size())
        return line.substr(0, line.size() - kPressSuffix.size());
    if (line.size() > 3 && line.find(kReleaseSuffix) == line.size() - kReleaseSuffix.size())
        return line.substr(0, line.size() - kReleaseSuffix.size());
    return line;
}

std::u16string describeMacro(const ActionList& actions)
{
    std::u16string text;
    for (std::size_t i = 0; i < actions.lines.size(); ++i) {
        if (i > 0) text += u',';
        text += shortMacroLine(actions.lines[i]);
        // The check comes after each append, so the text can pass 120 units by a whole line before
        // the ellipsis is added, and the ellipsis is added even when that line was the last one.
        if (text.size() > kMacroTextLimit) {
            text += kMacroEllipsis;
            break;
        }
    }
    return text;
}

void clearWithView(ActionList& list, int viewRows)
{
    // The view height is set after the clear, so each predefined list keeps the row count given
    // here.
    list.clear();
    list.SizeOfView = viewRows;
}

}  // namespace

KeyboardProfile::KeyboardProfile() = default;
KeyboardProfile::KeyboardProfile(std::unique_ptr<KeyboardDriver> driver) : device(std::move(driver)) {}
KeyboardProfile::~KeyboardProfile() = default;

void KeyboardProfile::initCatalogue()
{
    keyNames.clear();
    for (const KeyNameEntry& entry : KeyCatalogue::keyNames()) keyNames.emplace(entry.hostCode, entry.name);

    // HostCodes with no pair keep KeyCode 0.
    deviceCodeOfHost.fill(0);
    for (const CodePair& pair : KeyCatalogue::codePairs())
        deviceCodeOfHost[static_cast<std::size_t>(pair.hostCode)] = pair.keyCode;

    // Reverse table: ascending HostCodes, the last writer wins, so KeyCode 0 ends up with the
    // highest HostCode that has no KeyCode.
    hostCodeOfDevice.fill(0);
    for (int host = 0; host < kCodeTableSize; ++host)
        hostCodeOfDevice[static_cast<std::size_t>(deviceCodeOfHost[static_cast<std::size_t>(host)])] = host;

    // Copies all nine kind names in both languages, indexed by the Kind values.
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        kindNamesEnglish[k] = KeyCatalogue::kindNamesEnglish()[k];
        kindNamesChinese[k] = KeyCatalogue::kindNamesChinese()[k];
    }
    language = "en-US";
}

std::u16string KeyboardProfile::nameOfHostCode(int hostCode, bool withDirection) const
{
    // The low nine bits pick the name and bit 9 the direction: 542 is 512 + 30, so it looks up 30
    // and appends the release suffix.
    const auto found = keyNames.find(hostCode & kHostCodeMask);
    if (found == keyNames.end()) return std::u16string(kUnknownName);
    std::u16string name = found->second;
    if (withDirection) name += (hostCode >> kReleaseShift) != 0 ? kReleaseSuffix : kPressSuffix;
    return name;
}

std::u16string KeyboardProfile::nameOfDeviceCode(int keyCode) const
{
    return std::u16string(nameViewOfDeviceCode(keyCode));
}

std::u16string_view KeyboardProfile::nameViewOfDeviceCode(int keyCode) const
{
    // A KeyCode outside 0..1023 would index past the table, so it is answered as unknown before
    // any look-up.
    if (keyCode < 0 || keyCode >= kCodeTableSize) return kUnknownName;
    const int hostCode = hostCodeOfDevice[static_cast<std::size_t>(keyCode)] & kHostCodeMask;
    const auto found = keyNames.find(hostCode);
    return found == keyNames.end() ? kUnknownName : std::u16string_view(found->second);
}

std::u16string KeyboardProfile::kindName(int kind) const { return kindName(kind, language); }

std::u16string KeyboardProfile::kindName(int kind, const std::string& languageCode) const
{
    if (kind < 0 || kind >= Kind::Count) return {};
    const auto k = static_cast<std::size_t>(kind);
    // Any language code other than these two gives an empty name.
    if (languageCode == "zh-CN") return kindNamesChinese[k];
    if (languageCode == "en-US") return kindNamesEnglish[k];
    return {};
}

void KeyboardProfile::resetProfile()
{
    clearWithView(predefinedMacro, kListViewRows);
    clearWithView(predefinedCombo, kComboViewRows);
    clearWithView(predefinedEmulation, kListViewRows);
    keyLights.fill(KeyLight{});
    // Every entry, key 0 included, goes back to NotSet on both layers with its own KeyIndex as its
    // code and no actions.
    for (int key = 0; key < kKeyTableSize; ++key) {
        for (int layer = 0; layer < 2; ++layer) {
            KeyAssignment& entry = assignment(key, layer);
            entry.kind = Kind::NotSet;
            entry.code = key;
            entry.actions.clear();
        }
    }
}

std::u16string KeyboardProfile::describeAssignment(int keyIndex, int layer) const
{
    // A key or layer outside the table gives an empty summary rather than indexing past the
    // assignments.
    if (!KeyboardProfile::hasEntry(keyIndex, layer)) return {};
    const KeyAssignment& entry = assignment(keyIndex, layer);
    switch (entry.kind) {
    case Kind::Single:
    case Kind::Multimedia:
    case Kind::Mouse:
    case Kind::Function:
    case Kind::Power:
        return nameOfDeviceCode(entry.code);
    case Kind::Combo:
    case Kind::Emulation:
        return entry.actions.joinedLines(u" | ");
    case Kind::Macro:
        return describeMacro(entry.actions);
    default:
        return {};
    }
}

// Each transfer builds its own DeviceTransfer, so nothing from one transfer carries into the next.
bool KeyboardProfile::writeKeysToDevice(WindowHandle window) { return DeviceTransfer(*this, device).writeKeys(window); }

bool KeyboardProfile::readKeysFromDevice(WindowHandle window) { return DeviceTransfer(*this, device).readKeys(window); }

bool KeyboardProfile::writeLightsToDevice() { return DeviceTransfer(*this, device).writeLights(); }

bool KeyboardProfile::readLightsFromDevice() { return DeviceTransfer(*this, device).readLights(); }

bool KeyboardProfile::readAllFromDevice(WindowHandle window, const std::function<void()>& between)
{
    return DeviceTransfer(*this, device).readAll(window, between);
}

int KeyboardProfile::deviceCodeOfItem(const std::u16string& line) const
{
    // Builds a fresh KeyNameIndex from this profile on every call, so each call pays for one index
    // build.
    return KeyNameIndex(*this).deviceCodeOfItem(line);
}
