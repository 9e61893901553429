#pragma once

#include "device/CZelkHWI.h"

#include <memory>
#include <utility>

// The device library on a driver the test made. The library owns the driver; `driver` is the
// test's hand on it for as long as the library lives.
template <class Driver>
class DeviceOn {
public:
    explicit DeviceOn(std::unique_ptr<Driver> made) : driver(*made), device(std::move(made)) {}

    Driver& driver;
    CZelkHWI device;
};
