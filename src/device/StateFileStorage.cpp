/*
 * Implements the keyboard's storage on top of StateFile and StateFileLock. Loads read the whole
 * state without the lock and hand back one part of it. Each store goes through change, which
 * reads, replaces one part and saves the whole file under the lock. problem_ is cleared at the
 * start of every call.
 */
#include "device/StateFileStorage.h"

#include "device/FirmwareImage.h"
#include "device/StateFile.h"
#include "device/StateFileLock.h"

StateFileStorage::StateFileStorage(std::filesystem::path path, std::chrono::milliseconds lockPatience)
    : path_(std::move(path)), lockPatience_(lockPatience)
{
}

bool StateFileStorage::load(KeyboardState& state)
{
    problem_.clear();
    std::optional<KeyboardState> loaded = StateFile(path_).load(&problem_);
    if (!loaded) return false;
    state = std::move(*loaded);
    return true;
}

template <class Change>
bool StateFileStorage::change(Change&& apply)
{
    problem_.clear();
    StateFileLock lock;
    // The lock object lives until return, so the lock covers both the read and the save. With
    // lockHeldByCaller_ set, no lock is taken here.
    if (!lockHeldByCaller_ && !lock.acquire(path_, lockPatience_, problem_)) return false;
    const StateFile file(path_);
    // A missing or broken file becomes a default state and its problem isn't recorded, so the
    // store replaces a broken file instead of failing.
    KeyboardState state = file.load().value_or(KeyboardState{});
    apply(state);
    return file.save(state, &problem_);
}

bool StateFileStorage::loadKeys(protocol::KeyArrays& keys)
{
    KeyboardState state;
    if (!load(state)) return false;
    keys = std::move(state.keys);
    return true;
}

bool StateFileStorage::storeKeys(const protocol::KeyArrays& keys)
{
    return change([&](KeyboardState& state) { state.keys = keys; });
}

bool StateFileStorage::loadLights(protocol::Lights& lights)
{
    KeyboardState state;
    if (!load(state)) return false;
    lights = state.lights;
    return true;
}

bool StateFileStorage::storeLights(const protocol::Lights& lights)
{
    return change([&](KeyboardState& state) { state.lights = lights; });
}

bool StateFileStorage::loadVersion(std::string& version)
{
    KeyboardState state;
    if (!load(state)) return false;
    version = state.version;
    return true;
}

bool StateFileStorage::storeFirmware(std::span<const std::uint8_t> image)
{
    const FirmwareRecord record{image.size(), FirmwareImage::crc32(image.data(), image.size())};
    const std::optional<std::string> version = FirmwareImage::versionText(image.data(), image.size());
    return change([&](KeyboardState& state) {
        state.firmware = record;
        // An image without version text leaves the stored version unchanged.
        if (version) state.version = *version;
    });
}
