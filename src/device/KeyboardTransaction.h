#pragma once

#include "device/CZelkHWI.h"

// Holds the keyboard for the life of this object (beginTransaction / endTransaction of
// CZelkHWI), so an operation of several calls runs whole: nothing of another thread or process
// comes in between. Whatever way the scope is left, what was begun is ended.
class KeyboardTransaction {
public:
    explicit KeyboardTransaction(CZelkHWI& device) : device_(device), held_(device.beginTransaction()) {}
    ~KeyboardTransaction()
    {
        if (held_) device_.endTransaction();
    }
    KeyboardTransaction(const KeyboardTransaction&) = delete;
    KeyboardTransaction& operator=(const KeyboardTransaction&) = delete;

    // False when the device could not be held; the operation must not go on.
    bool held() const { return held_; }

private:
    CZelkHWI& device_;
    bool held_;
};
