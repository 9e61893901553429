#pragma once

#include "device/KeyboardDriverInfo.h"
#include "device/WindowHandle.h"

#include <cstddef>
#include <string>

// One way of reaching a keyboard: the simulated keyboard, or a real one on its own driver.
// CZelkHWI owns one driver and hands each of its calls to the driver's call of the same name,
// with the same arguments, and returns its answer. A driver keeps the library's contract as
// CZelkHWI.h states it: the ranges of DeviceLimits, false without effect on a bad argument or
// a keyboard that is not there, progress 0..150 posted to the window of a long call, plug and
// unplug posted to the device-change window, and lastError saying why the last call failed.
//
// Threads: CZelkHWI holds its mutex around every call, so the calls below never run side by
// side, except info, DetectDevice and setDeviceChangeWindow, which may come from any thread at
// any time, also while another call runs.
//
// Making a driver is cheap and touches no device or file: it finds its keyboard when it is
// first asked to (createDev, or any other call).
class KeyboardDriver {
public:
    virtual ~KeyboardDriver() = default;
    KeyboardDriver(const KeyboardDriver&) = delete;
    KeyboardDriver& operator=(const KeyboardDriver&) = delete;

    // Which driver this is, which keyboard it reaches and, when it can't reach one now, why.
    // Answers at once, without opening the keyboard or waiting for a call that runs.
    virtual KeyboardDriverInfo info() const = 0;

    virtual bool createDev() = 0;
    virtual bool DetectDevice() = 0;
    virtual void setDeviceChangeWindow(WindowHandle window) = 0;

    virtual bool prepare() = 0;
    virtual bool setKeyConfiguration(int layer, int keyIndex, const int* data, int count) = 0;
    virtual bool writeKeyConfigurationToDev(WindowHandle window) = 0;
    virtual bool readKeyDefinationFromDev(WindowHandle window) = 0;
    virtual bool getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity) = 0;

    virtual bool setKeyboardLightArea(const int* lights) = 0;
    virtual bool readKeyLightFromDev() = 0;
    virtual bool getKeyboardLightArea(int* lights) = 0;

    virtual bool ReadKeyboardVersion(char16_t* buffer) = 0;
    virtual bool WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window) = 0;

    virtual std::string lastError() const = 0;

    // Holds the keyboard against other processes (and other drivers on the same keyboard) for
    // an operation of several calls. Pairs nest; the outermost end lets go. False, with
    // lastError, when the keyboard can't be had.
    virtual bool beginTransaction() = 0;
    virtual void endTransaction() = 0;

protected:
    KeyboardDriver() = default;
};
