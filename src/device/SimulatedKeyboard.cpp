/*
 * Each device call follows one pattern. allowed() checks the injected connection state and faults,
 * then the arguments are checked, and calls that change the state file take a Hold on its lock.
 * transfer() paces the work and then runs a commit, which builds a Protocol to carry the data
 * through the in-process firmware to the file. Reads fill snapshot_ or lightSnapshot_, which the
 * get-calls copy from, and lastError_ keeps the reason of the last failing call.
 */
#include "device/SimulatedKeyboard.h"

#include "device/FaultSettings.h"
#include "device/KeyArrayCopy.h"
#include "device/MessageSink.h"
#include "device/StateFileStorage.h"
#include "hidprotocol/InProcessTransport.h"
#include "hidprotocol/KeyboardClient.h"
#include "hidprotocol/KeyboardFirmware.h"

#include <algorithm>
#include <cstdio>

namespace {

// Shared by allowed() and info(), so a refused call and the driver's unreachable reason read the
// same.
constexpr std::string_view kNotConnected = "the keyboard is not connected";

// Sums the lengths of all arrays on all layers, including entry 0; the pacer turns this count into
// a time.
std::size_t valueCount(const KeyboardState::KeyArrays& keys)
{
    std::size_t count = 0;
    for (const auto& layer : keys)
        for (const auto& values : layer) count += values.size();
    return count;
}

// Every keyboard object of the process takes the faults; a mistyped item is reported once.
void takeFaultsFromEnvironment(FaultInjector& faults)
{
    const FaultSettings settings = FaultSettings::fromEnvironment();
    settings.applyTo(faults);
    // Static, so the warning appears once per process even though every keyboard object applies
    // the settings again.
    static std::once_flag warned;
    if (!settings.ignored.empty()) std::call_once(warned, [&] { std::fputs(settings.warnings().c_str(), stderr); });
}

}  // namespace

// The keyboard's firmware on the state file and the host's client, joined in-process for one
// call: every value the simulated keyboard stores or reads travels through the keyboard's
// protocol, as it would to a real keyboard.
class SimulatedKeyboard::Protocol {
public:
    // `lockHeld`: the call holds the state file's lock, which the firmware's stores then use.
    Protocol(const std::filesystem::path& statePath, bool lockHeld) : storage_(statePath)
    {
        // Callers under a Hold pass true; the read calls pass false because they run without one.
        storage_.setLockHeldByCaller(lockHeld);
    }

    KeyboardClient& host() { return host_; }
    // Why the exchange failed: the state file's own words when its memory was the trouble.
    std::string why() const { return storage_.problem().empty() ? host_.lastError() : storage_.problem(); }

private:
    // The members are declared in construction order, and each one is built on the member above
    // it, so reordering them would hand over one not yet constructed.
    StateFileStorage storage_;
    KeyboardFirmware firmware_{storage_};
    InProcessTransport wire_{firmware_};
    KeyboardClient host_{wire_};
};

// The state file lock for one call that changes the state file, unless a transaction holds it.
class SimulatedKeyboard::Hold {
public:
    // Goes through beginTransaction, so inside an outer transaction it only deepens the count and
    // takes no second lock; if the lock can't be had, lastError() already says why.
    explicit Hold(SimulatedKeyboard& keyboard) : keyboard_(keyboard), held_(keyboard.beginTransaction()) {}
    ~Hold()
    {
        if (held_) keyboard_.endTransaction();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    explicit operator bool() const { return held_; }

private:
    SimulatedKeyboard& keyboard_;
    bool held_;
};

SimulatedKeyboard::SimulatedKeyboard() : statePath_(StateFile::defaultPath())
{
    takeFaultsFromEnvironment(faults_);
    // Posting is all the notification does, so it is safe from any thread, also from a
    // transfer that loses the keyboard while it holds the library.
    faults_.onConnectionChange([this](bool connected) {
        // postMessage drops the message while the window is 0, which is how 0 stops the
        // notifications.
        postMessage(deviceChangeWindow_.load(), kMsgDeviceChange, connected ? kDeviceArrival : kDeviceRemoveComplete,
                    0);
    });
}

KeyboardDriverInfo SimulatedKeyboard::info() const
{
    KeyboardDriverInfo info;
    info.name = kDriverName;
    info.kind = KeyboardDriverInfo::Kind::Simulated;
    info.path = statePath().string();
    if (!faults_.connected()) info.unreachable = kNotConnected;
    return info;
}

bool SimulatedKeyboard::createDev() { return allowed(DeviceCall::CreateDev); }

// Unlike the other calls it skips allowed(), so it leaves lastError() unchanged and answers only
// from the faults.
bool SimulatedKeyboard::DetectDevice() { return faults_.allows(DeviceCall::DetectDevice); }

bool SimulatedKeyboard::prepare()
{
    staged_ = {};
    return allowed(DeviceCall::Prepare);
}

bool SimulatedKeyboard::setKeyConfiguration(int layer, int keyIndex, const int* data, int count)
{
    if (!allowed(DeviceCall::SetKeyConfiguration)) return false;
    if (!DeviceLimits::validLayer(layer) || !DeviceLimits::validKey(keyIndex) ||
        !DeviceLimits::validArrayLength(count) || data == nullptr)
        return failArgument(DeviceCall::SetKeyConfiguration);
    // Replaces anything staged earlier for the same layer and key.
    staged_[layer][keyIndex].assign(data, data + count);
    return true;
}

bool SimulatedKeyboard::writeKeyConfigurationToDev(WindowHandle window)
{
    if (!allowed(DeviceCall::WriteKeyConfigurationToDev)) return false;
    const Hold hold(*this);
    if (!hold) return false;
    // The pacing time grows with the staged value count; staged_ is not cleared by the write.
    return transfer(window, TransferPacer::keyTransferTime(valueCount(staged_)), [&] {
        Protocol wire(statePath(), true);
        // fail() returns false, so a refused write fails the transfer and records the protocol's
        // or the state file's reason.
        return wire.host().writeKeys(staged_, {}) || fail(wire.why());
    });
}

bool SimulatedKeyboard::readKeyDefinationFromDev(WindowHandle window)
{
    if (!allowed(DeviceCall::ReadKeyDefinationFromDev)) return false;
    KeyboardState::KeyArrays keys;
    Protocol wire(statePath(), false);
    // The keys are read first, without pacing, so the time can follow how many values came back;
    // snapshot_ changes only at commit, so a keyboard lost on the way keeps the earlier snapshot.
    if (!wire.host().readKeys(keys, {})) return fail(wire.why());
    return transfer(window, TransferPacer::keyTransferTime(valueCount(keys)), [&] {
        snapshot_ = std::move(keys);
        return true;
    });
}

bool SimulatedKeyboard::getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity)
{
    if (!allowed(DeviceCall::GetKeyConfiguration)) return false;
    if (!DeviceLimits::validLayer(layer) || !DeviceLimits::validKey(keyIndex) || buffer == nullptr || capacity < 0)
        return failArgument(DeviceCall::GetKeyConfiguration);
    std::string error;
    // Copies from the last read's snapshot, not from the file; before any read every array is
    // empty.
    return copyKeyArray(snapshot_, layer, keyIndex, buffer, capacity, error) || fail(error);
}

bool SimulatedKeyboard::setKeyboardLightArea(const int* lights)
{
    if (!allowed(DeviceCall::SetKeyboardLightArea)) return false;
    // All kLightValues entries are checked before the lock is taken, so a bad value costs no wait.
    if (lights == nullptr || !std::all_of(lights, lights + DeviceLimits::kLightValues, DeviceLimits::validLight))
        return failArgument(DeviceCall::SetKeyboardLightArea);
    const Hold hold(*this);
    if (!hold) return false;
    // Lights post no progress, but the keyboard can still go away while they travel.
    protocol::Lights values{};
    std::copy_n(lights, values.size(), values.begin());
    // Window 0: no progress is posted for lights.
    return transfer(0, TransferPacer::kLightTime, [&] {
        Protocol wire(statePath(), true);
        return wire.host().writeLights(values) || fail(wire.why());
    });
}

bool SimulatedKeyboard::readKeyLightFromDev()
{
    if (!allowed(DeviceCall::ReadKeyLightFromDev)) return false;
    return transfer(0, TransferPacer::kLightTime, [&] {
        Protocol wire(statePath(), false);
        protocol::Lights lights{};
        if (!wire.host().readLights(lights)) return fail(wire.why());
        // Set only after a successful read, so a failed read leaves the previous values.
        lightSnapshot_ = lights;
        return true;
    });
}

bool SimulatedKeyboard::getKeyboardLightArea(int* lights)
{
    if (!allowed(DeviceCall::GetKeyboardLightArea)) return false;
    if (lights == nullptr) return failArgument(DeviceCall::GetKeyboardLightArea);
    // Copies kLightValues ints, all 0 before any read; the caller's array must have room for that
    // many.
    std::copy(lightSnapshot_.begin(), lightSnapshot_.end(), lights);
    return true;
}

bool SimulatedKeyboard::ReadKeyboardVersion(char16_t* buffer)
{
    if (!allowed(DeviceCall::ReadKeyboardVersion)) return false;
    if (buffer == nullptr) return failArgument(DeviceCall::ReadKeyboardVersion);
    Protocol wire(statePath(), false);
    std::string version;
    if (!wire.host().identify(version)) return fail(wire.why());
    // The stored text is printable ASCII of at most 63 characters, so it fits with its zero.
    std::copy(version.begin(), version.end(), buffer);
    // Each ASCII byte widens to one char16_t; the 11-character factory text fills buffer[0..10],
    // and the zero goes to buffer[11].
    buffer[version.size()] = u'\0';
    return true;
}

bool SimulatedKeyboard::WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window)
{
    if (!allowed(DeviceCall::WriteFirmwareToKeyboard)) return false;
    // A null pointer is accepted only with size 0, which is an empty image.
    if (bytes == nullptr && size > 0) return failArgument(DeviceCall::WriteFirmwareToKeyboard);
    const Hold hold(*this);
    if (!hold) return false;
    return transfer(window, TransferPacer::firmwareTime(size), [&] {
        Protocol wire(statePath(), true);
        return wire.host().writeFirmware({bytes, size}, {}) || fail(wire.why());
    });
}

bool SimulatedKeyboard::beginTransaction()
{
    // Only the outermost begin takes the file lock, waiting up to the lock patience; on failure
    // the depth stays the same and lastError_ holds the lock's reason.
    if (transactionDepth_ == 0 && !lock_.acquire(statePath(), lockPatience_.load(), lastError_)) return false;
    ++transactionDepth_;
    return true;
}

void SimulatedKeyboard::endTransaction()
{
    // An end without a begin is ignored, so the depth never drops below 0.
    if (transactionDepth_ == 0) return;
    if (--transactionDepth_ == 0) lock_.release();
}

void SimulatedKeyboard::setStatePath(std::filesystem::path path)
{
    // Guarded because the path may change from another thread while a call runs; statePath()
    // returns a copy made under the same mutex.
    std::lock_guard lock(pathMutex_);
    statePath_ = std::move(path);
}

std::filesystem::path SimulatedKeyboard::statePath() const
{
    std::lock_guard lock(pathMutex_);
    return statePath_;
}

KeyboardState SimulatedKeyboard::storedState() const { return stateFile().load().value_or(KeyboardState{}); }

StateFile SimulatedKeyboard::stateFile() const { return StateFile(statePath()); }

bool SimulatedKeyboard::allowed(DeviceCall call)
{
    // Cleared first, so a call that succeeds leaves lastError() empty.
    lastError_.clear();
    if (!faults_.connected()) return fail(std::string(kNotConnected));
    if (faults_.failing(call)) return fail(std::string(deviceCallName(call)) + " failed (simulated fault)");
    return true;
}

bool SimulatedKeyboard::fail(std::string why)
{
    lastError_ = std::move(why);
    return false;
}

bool SimulatedKeyboard::failArgument(DeviceCall call)
{
    return fail(std::string(deviceCallName(call)) + ": a value is out of range");
}

bool SimulatedKeyboard::transfer(WindowHandle window, std::chrono::milliseconds duration,
                                 const std::function<bool()>& commit)
{
    // Set when the pacer reaches the commit. A failure before that means the keyboard was lost on
    // the way and gets its own message; a failure after it keeps the message that commit recorded.
    bool committed = false;
    const bool done = pacer_.run(window, duration, faults_, [&] {
        committed = true;
        return commit();
    });
    if (!done && !committed) return fail("the keyboard was unplugged during the transfer");
    return done;
}
