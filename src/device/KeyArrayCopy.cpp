/*
 * Copies a key's array only when it is non-empty and fits whole; in every other case, the empty
 * array is written instead.
 */
#include "device/KeyArrayCopy.h"

#include <algorithm>
#include <vector>

bool copyKeyArray(const KeyboardState::KeyArrays& snapshot, int layer, int keyIndex, int* buffer, int capacity,
                  std::string& error)
{
    static constexpr int kEmptyArray[] = {0, 0};
    const std::vector<int>& values = snapshot[layer][keyIndex];
    if (!values.empty() && values.size() <= static_cast<std::size_t>(capacity)) {
        std::copy(values.begin(), values.end(), buffer);
        return true;
    }
    // Examples: with 3 values and capacity 5, all 3 are copied and the result is true. With 3
    // values and capacity 2, [0, 0] is written and the result is false. With an empty key and
    // capacity 1, a single 0 is written and the result is false.
    std::copy_n(kEmptyArray, std::min(capacity, 2), buffer);
    if (values.empty() && capacity >= 2) return true;
    error = "getKeyConfiguration: the array of key " + std::to_string(keyIndex) + " does not fit the buffer";
    return false;
}
