#include "device/KeyboardDriverFactory.h"

#include "device/SimulatedKeyboard.h"

std::unique_ptr<KeyboardDriver> KeyboardDriverFactory::create() { return std::make_unique<SimulatedKeyboard>(); }
