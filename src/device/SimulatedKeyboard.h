#pragma once

#include "device/FaultInjector.h"
#include "device/KeyboardDriver.h"
#include "device/KeyboardState.h"
#include "device/StateFile.h"
#include "device/StateFileLock.h"
#include "device/TransferPacer.h"
#include "device/WindowHandle.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

// The keyboard behind CZelkHWI until a real one is plugged in: the driver KeyboardDriverFactory
// makes. It keeps its memory in a state file, so what one process writes another reads, and it
// paces its transfers like hardware, posting progress to the window it is given. What it stores
// and reads travels through the keyboard's USB protocol to the keyboard's own firmware, run
// in-process over the state file, so every run exercises the protocol a real keyboard speaks.
//
// The device calls are those of KeyboardDriver. The settings below them (state file, pace,
// faults) may be changed from any thread at any time, also while a call runs; a test makes its
// own keyboard, keeps a hand on it for them and gives it to a CZelkHWI.
class SimulatedKeyboard : public KeyboardDriver {
public:
    // How long a transfer waits for another one (another process, or another keyboard object
    // on the same state file) to end before it gives up.
    static constexpr std::chrono::milliseconds kDefaultLockPatience{20000};
    // Its name in KeyboardDriverFactory and KeyboardDriverInfo.
    static constexpr std::string_view kDriverName = "simulated";

    // Uses the state file at StateFile::defaultPath(); nothing is read before the first call.
    // Takes the faults that VORNICTAMSK_SIMULATED_FAULTS names (FaultSettings); unknown items
    // are ignored with a warning on the error stream, once per process.
    SimulatedKeyboard();

    // Simulated, its state file as the path, no USB IDs; unreachable while unplugged.
    KeyboardDriverInfo info() const override;

    bool createDev() override;
    bool DetectDevice() override;
    // While a window is set, every plug or unplug of the keyboard posts kMsgDeviceChange to it
    // (wParam kDeviceArrival or kDeviceRemoveComplete); 0 stops the notifications.
    void setDeviceChangeWindow(WindowHandle window) override { deviceChangeWindow_.store(window); }

    // Keys are staged by prepare and setKeyConfiguration, and the staged set replaces all of the
    // keyboard's keys on writeKeyConfigurationToDev. prepare drops what was staged before even
    // when it fails, so a later write never sends a stale set. Reading takes a snapshot that
    // getKeyConfiguration copies from.
    bool prepare() override;
    bool setKeyConfiguration(int layer, int keyIndex, const int* data, int count) override;
    bool writeKeyConfigurationToDev(WindowHandle window) override;
    bool readKeyDefinationFromDev(WindowHandle window) override;
    bool getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity) override;

    bool setKeyboardLightArea(const int* lights) override;
    bool readKeyLightFromDev() override;
    bool getKeyboardLightArea(int* lights) override;

    bool ReadKeyboardVersion(char16_t* buffer) override;
    bool WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window) override;

    // Why the last call that failed failed, in one line ("the keyboard is not connected", "the
    // simulated keyboard's state file "..." is damaged", ...); empty after a call that worked.
    std::string lastError() const override { return lastError_; }

    // Holds the keyboard for one operation made of several calls: until the matching
    // endTransaction, no other process or keyboard object reads or changes the state file.
    // Pairs nest; the lock goes with the outermost end. False, with lastError() saying why,
    // when the lock can't be had within the lock patience. Calls that change the state file
    // take the lock for themselves outside a transaction.
    bool beginTransaction() override;
    void endTransaction() override;

    // Settings for tests and the program.
    void setStatePath(std::filesystem::path path);
    std::filesystem::path statePath() const;
    void setTimeScale(double scale) { pacer_.setTimeScale(scale); }  // 1 realistic (default), 0 instant
    void setInstant() { pacer_.setTimeScale(0.0); }
    void setLockPatience(std::chrono::milliseconds patience) { lockPatience_.store(patience); }
    FaultInjector& faults() { return faults_; }

    // What the keyboard holds now, as its state file says; a broken file shows as an empty
    // keyboard here.
    KeyboardState storedState() const;

private:
    class Hold;
    class Protocol;

    StateFile stateFile() const;
    bool allowed(DeviceCall call);
    bool fail(std::string why);
    bool failArgument(DeviceCall call);
    // A paced transfer: progress to `window` (none for 0), then `commit`, which reports its own
    // failure; a keyboard lost on the way fails it.
    bool transfer(WindowHandle window, std::chrono::milliseconds duration, const std::function<bool()>& commit);

    mutable std::mutex pathMutex_;
    std::filesystem::path statePath_;
    TransferPacer pacer_;
    FaultInjector faults_;
    std::atomic<WindowHandle> deviceChangeWindow_{0};
    std::atomic<std::chrono::milliseconds> lockPatience_{kDefaultLockPatience};

    KeyboardState::KeyArrays staged_;
    KeyboardState::KeyArrays snapshot_;
    std::array<int, KeyboardState::kLightValues> lightSnapshot_{};
    std::string lastError_;
    StateFileLock lock_;
    int transactionDepth_ = 0;
};
