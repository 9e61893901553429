/*
 * Forwards each library call to one KeyboardDriver, made lazily on first use, and serialises the
 * calls with a recursive mutex. beginTransaction locks that mutex and keeps it until
 * endTransaction, so calls from the same thread inside a transaction pass through while other
 * threads wait. DetectDevice, setDeviceChangeWindow and driverInfo skip the lock.
 */
#include "device/CZelkHWI.h"

#include "device/KeyboardDriver.h"
#include "device/KeyboardDriverFactory.h"

CZelkHWI::CZelkHWI() = default;

// A null driver is replaced by the factory's at the first call.
CZelkHWI::CZelkHWI(std::unique_ptr<KeyboardDriver> driver) : driver_(std::move(driver)) {}

CZelkHWI::~CZelkHWI() = default;

KeyboardDriver& CZelkHWI::driver()
{
    // Once, whichever thread asks first (DetectDevice takes no lock).
    std::call_once(driverMade_, [this] {
        if (!driver_) driver_ = KeyboardDriverFactory::createFromEnvironment();
    });
    return *driver_;
}

bool CZelkHWI::__createDev()
{
    std::lock_guard lock(mutex_);
    return driver().createDev();
}

bool CZelkHWI::DetectDevice()
{
    // No lock: the presence query touches nothing a transfer uses.
    return driver().DetectDevice();
}

void CZelkHWI::setDeviceChangeWindow(WindowHandle window)
{
    // No lock: the window is only where the driver posts, which it may be told at any time.
    driver().setDeviceChangeWindow(window);
}

bool CZelkHWI::prepare()
{
    std::lock_guard lock(mutex_);
    return driver().prepare();
}

bool CZelkHWI::setKeyConfiguration(int layer, int keyIndex, const int* data, int count)
{
    std::lock_guard lock(mutex_);
    return driver().setKeyConfiguration(layer, keyIndex, data, count);
}

bool CZelkHWI::writeKeyConfigurationToDev(WindowHandle window)
{
    std::lock_guard lock(mutex_);
    return driver().writeKeyConfigurationToDev(window);
}

bool CZelkHWI::readKeyDefinationFromDev(WindowHandle window)
{
    std::lock_guard lock(mutex_);
    return driver().readKeyDefinationFromDev(window);
}

bool CZelkHWI::getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity)
{
    std::lock_guard lock(mutex_);
    return driver().getKeyConfiguration(layer, keyIndex, buffer, capacity);
}

bool CZelkHWI::setKeyboardLightArea(const int* lights)
{
    std::lock_guard lock(mutex_);
    return driver().setKeyboardLightArea(lights);
}

bool CZelkHWI::readKeyLightFromDev()
{
    std::lock_guard lock(mutex_);
    return driver().readKeyLightFromDev();
}

bool CZelkHWI::getKeyboardLightArea(int* lights)
{
    std::lock_guard lock(mutex_);
    return driver().getKeyboardLightArea(lights);
}

bool CZelkHWI::ReadKeyboardVersion(char16_t* buffer)
{
    std::lock_guard lock(mutex_);
    return driver().ReadKeyboardVersion(buffer);
}

bool CZelkHWI::WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window)
{
    std::lock_guard lock(mutex_);
    return driver().WriteFirmwareToKeyboard(bytes, size, window);
}

std::string CZelkHWI::lastError()
{
    std::lock_guard lock(mutex_);
    return driver().lastError();
}

// The mutex stays locked once the driver's transaction has begun and is released at once when it
// fails, so a false return leaves nothing held.
bool CZelkHWI::beginTransaction()
{
    mutex_.lock();
    if (driver().beginTransaction()) return true;
    mutex_.unlock();
    return false;
}

// Must follow a successful beginTransaction on the same thread: it unlocks the mutex that call
// left locked, and unlocking a std::recursive_mutex from another thread is undefined.
void CZelkHWI::endTransaction()
{
    driver().endTransaction();
    mutex_.unlock();
}

// No lock, so it answers while a transfer holds the mutex.
KeyboardDriverInfo CZelkHWI::driverInfo() { return driver().info(); }
