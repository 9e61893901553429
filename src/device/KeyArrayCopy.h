#pragma once

#include "device/KeyboardState.h"

#include <string>

// Copies one key's array of a snapshot into a caller's buffer (layer and key already checked).
// An empty key and a key that does not fit both arrive as the empty array [0, 0] (as much of it
// as fits), so a caller never decodes a cut-off array or what an earlier call left in its
// buffer. A key that does not fit gives false and says so in `error`.
bool copyKeyArray(const KeyboardState::KeyArrays& snapshot, int layer, int keyIndex, int* buffer, int capacity,
                  std::string& error);
