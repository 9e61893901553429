#pragma once

#include "device/DeviceLimits.h"
#include "device/KeyboardDriverInfo.h"
#include "device/WindowHandle.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

class KeyboardDriver;

// The keyboard device library. Every call but the presence query is serialised by one mutex,
// so a task started after a cancelled one waits for it instead of running beside it; a
// transaction keeps that mutex for a whole operation of several calls. Behind it sits one
// KeyboardDriver, which reaches the keyboard: the simulated keyboard unless another driver is
// given.
class CZelkHWI {
public:
    static constexpr int kLightValues = DeviceLimits::kLightValues;    // Red, Green, Blue of KeyIndex 1..87
    static constexpr int kVersionChars = DeviceLimits::kVersionChars;  // buffer of ReadKeyboardVersion

    // Talks to the driver KeyboardDriverFactory makes. Construction does nothing else: the
    // driver is made at the first call, so a library that is never called costs nothing.
    CZelkHWI();
    // Talks to `driver` (none: the factory's).
    explicit CZelkHWI(std::unique_ptr<KeyboardDriver> driver);
    ~CZelkHWI();
    CZelkHWI(const CZelkHWI&) = delete;
    CZelkHWI& operator=(const CZelkHWI&) = delete;

    // Whether the keyboard is there: once at start, again on every device change.
    // DetectDevice only asks whether the keyboard is plugged in, so it answers at once, also
    // while a transfer runs on another thread: the window asking never waits behind one.
    bool __createDev();
    bool DetectDevice();

    // Device changes: while a window is set, the library posts kMsgDeviceChange to it whenever
    // a keyboard is plugged in or unplugged; 0 stops them. Callable from any thread.
    void setDeviceChangeWindow(WindowHandle window);

    // Writing keys: prepare starts a new staged set; setKeyConfiguration stages the array of one
    // (layer 0|1, KeyIndex 1..87), count 0..65536 (a later call for the same key replaces it);
    // writeKeyConfigurationToDev replaces all the keyboard's keys with the staged set (keys not
    // staged become empty), posting progress 0..150 to `window`, and returns once the keyboard
    // holds the data. Staged data that is never written is lost.
    bool prepare();
    bool setKeyConfiguration(int layer, int keyIndex, const int* data, int count);
    bool writeKeyConfigurationToDev(WindowHandle window);

    // Reading keys: readKeyDefinationFromDev takes a snapshot of the keyboard's keys, posting
    // progress 0..150. getKeyConfiguration copies the snapshot's array of one key into `buffer`
    // and never writes more than `capacity` ints. A key holding nothing reads as [0, 0]. When a
    // key's array is longer than `capacity`, the buffer receives [0, 0] (as much of it as fits)
    // and the call returns false, so the caller never decodes a cut-off array.
    bool readKeyDefinationFromDev(WindowHandle window);
    bool getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity);

    // Lights: kLightValues ints, Red, Green, Blue of KeyIndex 1..87, each 0..255
    // (DeviceLimits::validLight). Setting stores them in the keyboard (a value out of range
    // refuses the whole array); reading takes a snapshot that getKeyboardLightArea copies.
    bool setKeyboardLightArea(const int* lights);
    bool readKeyLightFromDev();
    bool getKeyboardLightArea(int* lights);

    // Fills `buffer` (kVersionChars wide characters) with the zero-terminated version text.
    bool ReadKeyboardVersion(char16_t* buffer);
    // Sends a firmware image of any content and size (0 too), posting progress 0..150. The
    // bytes are not touched after the call returns.
    bool WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window);
    // The largest firmware image the program reads into memory and sends.
    static constexpr std::size_t kMaxFirmwareBytes = DeviceLimits::kMaxFirmwareBytes;

    // Every call above returns false, without effect, when the keyboard is not connected, on a
    // null pointer or a value out of range. (prepare drops the staged set even then.) A read
    // also fails when the keyboard's memory is broken (its state file exists but can't be read
    // or is damaged); a write replaces such a memory with a good one.

    // Why the last call that failed failed, in one line of English for messages; empty after a
    // call that worked.
    std::string lastError();

    // Holds the keyboard for one operation of several calls (a whole key write from prepare to
    // writeKeyConfigurationToDev, a read of keys and then lights, a key and light write): until
    // the matching endTransaction no other thread's call runs, and no other process (or other
    // CZelkHWI) reads or changes the keyboard in between. Pairs nest and must be made on one
    // thread; use KeyboardTransaction, which ends what it began in every case. False, with
    // lastError(), when another process keeps the keyboard longer than the simulator's lock
    // patience.
    bool beginTransaction();
    void endTransaction();

    // Which keyboard the calls reach (simulated or real, where, its USB IDs). Callable from
    // any thread; it never waits for a transfer.
    KeyboardDriverInfo driverInfo();

private:
    KeyboardDriver& driver();

    std::recursive_mutex mutex_;
    std::once_flag driverMade_;
    std::unique_ptr<KeyboardDriver> driver_;
};
