/*
 * A KeyboardDriver test double: setters keep what they were sent and getters answer from fields
 * the test fills in. record() is the common path for most calls. It counts calls made while depth
 * is zero, appends the name up to its first space to `calls`, and clears the last error. It then
 * looks up the full name in `failing` to decide whether to refuse. beginTransaction and
 * endTransaction only move `depth` and never reach record(). A test fills storedKeys,
 * storedLights, version and failing, drives the library, then checks calls, sentKeys, sentLights,
 * sentFirmware and lastWindow.
 */
#pragma once

#include "device/KeyboardDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A driver that stands in for a keyboard: records every call, answers reads from its own
// tables, and fails the calls it is told to fail. A call is named as CZelkHWI spells it;
// getKeyConfiguration also as "getKeyConfiguration <layer>/<key>", so one key can fail alone.
// Read and change it only while no other thread calls the library.
class RecordingDriver : public KeyboardDriver {
public:
    using Ints = std::vector<int>;

    std::vector<std::string> calls;                              // names, in order
    std::vector<std::pair<std::pair<int, int>, Ints>> sentKeys;  // ((layer, key), array)
    std::map<std::pair<int, int>, Ints> storedKeys;              // answers to getKeyConfiguration
    Ints sentLights;
    Ints storedLights;
    std::vector<unsigned char> sentFirmware;
    // ReadKeyboardVersion copies this text, so the caller's buffer needs version.size() + 1 units
    // (11 for the default).
    std::u16string version = u"Recorded 1";
    // The window handle last passed to writeKeyConfigurationToDev, readKeyDefinationFromDev or
    // WriteFirmwareToKeyboard.
    WindowHandle lastWindow = 0;
    // Set by setDeviceChangeWindow. That call is not recorded and cannot be refused.
    WindowHandle deviceChangeWindow = 0;
    // Looked up with operator[], so an absent name counts as not failing and is added as false.
    std::map<std::string, bool> failing;
    int depth = 0;                                      // transactions begun and not ended
    // record() adds to this before it checks `failing`, so refused calls outside a transaction
    // still count.
    int callsOutside = 0;                               // calls made while no transaction held the device
    KeyboardDriverInfo described = recordedKeyboard();  // what info() answers

    KeyboardDriverInfo info() const override { return described; }

    bool createDev() override { return record("__createDev"); }
    bool DetectDevice() override { return record("DetectDevice"); }
    void setDeviceChangeWindow(WindowHandle window) override { deviceChangeWindow = window; }

    bool prepare() override { return record("prepare"); }
    bool setKeyConfiguration(int layer, int key, const int* data, int count) override
    {
        // The array is kept before record() runs, so a refused call still leaves its data in
        // sentKeys. count ints are read from data, for example count 3 keeps data[0..2].
        sentKeys.push_back({{layer, key}, Ints(data, data + count)});
        return record("setKeyConfiguration");
    }
    bool writeKeyConfigurationToDev(WindowHandle window) override
    {
        lastWindow = window;
        return record("writeKeyConfigurationToDev");
    }
    bool readKeyDefinationFromDev(WindowHandle window) override
    {
        lastWindow = window;
        return record("readKeyDefinationFromDev");
    }
    bool getKeyConfiguration(int layer, int key, int* buffer, int capacity) override
    {
        // A capacity other than 65536 fails the test, but the call still goes on and answers.
        EXPECT_EQ(capacity, 65536);
        // The full name carries layer and key, so failing["getKeyConfiguration 1/87"] refuses only
        // that key, while `calls` gets just "getKeyConfiguration".
        if (!record("getKeyConfiguration " + std::to_string(layer) + "/" + std::to_string(key))) return false;
        const auto found = storedKeys.find({layer, key});
        // A key with no stored array answers {0, 0}. The copy writes array.size() ints without
        // checking them against capacity.
        const Ints array = found == storedKeys.end() ? Ints{0, 0} : found->second;
        std::copy(array.begin(), array.end(), buffer);
        return true;
    }

    bool setKeyboardLightArea(const int* lights) override
    {
        // Exactly 261 ints are read from lights, and they are kept even when the call is refused.
        sentLights.assign(lights, lights + 261);
        return record("setKeyboardLightArea");
    }
    bool readKeyLightFromDev() override { return record("readKeyLightFromDev"); }
    bool getKeyboardLightArea(int* lights) override
    {
        if (!record("getKeyboardLightArea")) return false;
        // An empty storedLights leaves the caller's buffer untouched but still answers true.
        std::copy(storedLights.begin(), storedLights.end(), lights);
        return true;
    }

    bool ReadKeyboardVersion(char16_t* buffer) override
    {
        if (!record("ReadKeyboardVersion")) return false;
        std::copy(version.begin(), version.end(), buffer);
        // The terminator goes right after the copied text, at index version.size().
        buffer[version.size()] = u'\0';
        return true;
    }
    bool WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window) override
    {
        // The bytes and window are kept before record(), so a refused write still shows what was
        // sent.
        sentFirmware.assign(bytes, bytes + size);
        lastWindow = window;
        return record("WriteFirmwareToKeyboard");
    }

    std::string lastError() const override { return lastError_; }

    bool beginTransaction() override
    {
        // Only the plain name is checked and record() is bypassed, so this call never appears in
        // `calls` and never counts as outside. A refused begin leaves depth unchanged.
        if (failing["beginTransaction"]) return refuse("beginTransaction");
        ++depth;
        return true;
    }
    void endTransaction() override
    {
        // An unmatched end fails the test, yet depth is still decremented.
        EXPECT_GT(depth, 0) << "ended what was not begun";
        --depth;
    }

private:
    // Builds the value `described` starts with; a test can overwrite `described` to change what
    // info() answers.
    static KeyboardDriverInfo recordedKeyboard()
    {
        KeyboardDriverInfo info;
        info.name = "recording";
        info.kind = KeyboardDriverInfo::Kind::Real;
        info.path = "/dev/recorded";
        info.vendorId = 0x1209;
        info.productId = 0x0001;
        return info;
    }

    bool record(const std::string& call)
    {
        if (depth == 0) ++callsOutside;
        // find returns npos when there is no space, and substr then keeps the whole name.
        calls.push_back(call.substr(0, call.find(' ')));
        // Clearing first makes lastError() speak only of the most recent recorded call.
        lastError_.clear();
        // Answers true when the name is not failing. Otherwise refuse() sets the message and the
        // result is false.
        return !failing[call] || refuse(call);
    }

    bool refuse(const std::string& call)
    {
        // Uses the full name, for example "getKeyConfiguration 0/5 refused".
        lastError_ = call + " refused";
        return false;
    }

    std::string lastError_;
};
