#pragma once

// Holds a keyboard device for the life of this object (beginTransaction / endTransaction of
// CZelkHWI, or of any device with those calls), so an operation of several calls runs whole:
// nothing of another thread or process comes in between. Whatever way the scope is left, what
// was begun is ended.
template <class Device>
class KeyboardTransaction {
public:
    explicit KeyboardTransaction(Device& device) : device_(device), held_(device.beginTransaction()) {}
    ~KeyboardTransaction()
    {
        if (held_) device_.endTransaction();
    }
    KeyboardTransaction(const KeyboardTransaction&) = delete;
    KeyboardTransaction& operator=(const KeyboardTransaction&) = delete;

    // False when the device could not be held; the operation must not go on.
    bool held() const { return held_; }

private:
    Device& device_;
    bool held_;
};
