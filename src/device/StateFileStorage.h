#pragma once

#include "device/KeyboardState.h"
#include "hidprotocol/KeyboardStorage.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <type_traits>

static_assert(std::is_same_v<KeyboardState::KeyArrays, protocol::KeyArrays>, "one shape of key arrays on both sides");

// The simulated keyboard's memory, its state file, as the keyboard's firmware sees it. Every
// store reads the file, changes its part and writes it back whole under the state file's lock,
// so another process on the same file never loses a change. A broken file reads as a failure
// and is replaced by a good one on the next store.
class StateFileStorage : public KeyboardStorage {
public:
    explicit StateFileStorage(std::filesystem::path path,
                              std::chrono::milliseconds lockPatience = std::chrono::milliseconds(20000));

    bool loadKeys(protocol::KeyArrays& keys) override;
    bool storeKeys(const protocol::KeyArrays& keys) override;
    bool loadLights(protocol::Lights& lights) override;
    bool storeLights(const protocol::Lights& lights) override;
    bool loadVersion(std::string& version) override;
    bool storeFirmware(std::span<const std::uint8_t> image) override;

    // While the caller holds the state file's lock for a whole operation, stores take it as
    // theirs instead of waiting for it.
    void setLockHeldByCaller(bool held) { lockHeldByCaller_ = held; }

    // Why the last load or store failed, in one line.
    const std::string& problem() const { return problem_; }

private:
    bool load(KeyboardState& state);
    template <class Change>
    bool change(Change&& apply);

    std::filesystem::path path_;
    std::chrono::milliseconds lockPatience_;
    std::string problem_;
    bool lockHeldByCaller_ = false;
};
