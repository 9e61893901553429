/*
 * Transfers key assignments and per-key lights between a KeyboardProfile and the device. Reads
 * first fetch every key's array into FetchedKeyArrays and decode into the profile only after all
 * of them arrived. Writes stage each key and then commit with one call. Lights travel as one flat
 * array of three values per key, built from and unpacked into profile_.keyLights.
 */
#include "profile/DeviceTransfer.h"

#include "device/KeyboardTransaction.h"
#include "profile/FetchedKeyArrays.h"
#include "profile/KeyTransferArray.h"

#include <vector>

// Three light values per key, so the library's array covers every key exactly.
static_assert(CZelkHWI::kLightValues == 3 * KeyboardProfile::kKeyCount);

bool DeviceTransfer::writeKeys(WindowHandle window)
{
    const KeyboardTransaction hold(device_);
    // prepare runs only once the device is held; if either fails, nothing has been staged.
    if (!hold.held() || !device_.prepare()) return false;
    const KeyTransferArray arrays(profile_);
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            const std::vector<int> array = arrays.encode(key, layer);
            if (array.empty()) continue;  // "Not set": the keyboard keeps its own default
            if (!device_.setKeyConfiguration(layer, key, array.data(), static_cast<int>(array.size()))) return false;
        }
    }
    // Reached only after every staged key of both layers was accepted.
    return device_.writeKeyConfigurationToDev(window);
}

bool DeviceTransfer::readKeys(WindowHandle window)
{
    const KeyboardTransaction hold(device_);
    FetchedKeyArrays arrays;
    if (!hold.held() || !fetchKeys(window, arrays)) return false;
    decodeKeys(arrays);
    return true;
}

bool DeviceTransfer::readAll(WindowHandle window, const std::function<void()>& between)
{
    const KeyboardTransaction hold(device_);
    FetchedKeyArrays arrays;
    if (!hold.held() || !fetchKeys(window, arrays)) return false;
    // Runs while the device is still held, so nothing else reaches it during the pause.
    between();
    // The lights change only when all of them arrived, and nothing after them can fail.
    if (!readLights()) return false;
    decodeKeys(arrays);
    return true;
}

bool DeviceTransfer::fetchKeys(WindowHandle window, FetchedKeyArrays& arrays)
{
    if (!device_.readKeyDefinationFromDev(window)) return false;
    // One full-capacity buffer serves every key; add keeps only the part a decode reads.
    std::vector<int> buffer(KeyTransferArray::kCapacity);
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
            if (!device_.getKeyConfiguration(layer, key, buffer.data(), KeyTransferArray::kCapacity)) return false;
            arrays.add(buffer.data(), KeyTransferArray::kCapacity);
        }
    }
    return true;
}

void DeviceTransfer::decodeKeys(const FetchedKeyArrays& arrays)
{
    // next walks the arrays in the order fetchKeys added them (layer 0's keys 1..kKeyCount, then
    // layer 1's), which pairs each array with its key.
    std::size_t next = 0;
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key, ++next)
            KeyTransferArray::decode(profile_, key, layer, arrays.data(next), arrays.count(next));
    }
}

bool DeviceTransfer::writeLights()
{
    const KeyboardTransaction hold(device_);
    const LightArray values = lightsOfProfile();
    return hold.held() && device_.setKeyboardLightArea(values.data());
}

bool DeviceTransfer::readLights()
{
    const KeyboardTransaction hold(device_);
    if (!hold.held() || !device_.readKeyLightFromDev()) return false;
    // Start from the current lights, so values the library does not deliver stay as they were.
    LightArray values = lightsOfProfile();
    if (!device_.getKeyboardLightArea(values.data())) return false;
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        // Key 1's colour sits at elements 0..2, key 2's at 3..5, and so on.
        const int* rgb = values.data() + 3 * (key - 1);
        profile_.keyLights[static_cast<std::size_t>(key)] = KeyLight{rgb[0], rgb[1], rgb[2]};
    }
    return true;
}

DeviceTransfer::LightArray DeviceTransfer::lightsOfProfile() const
{
    LightArray values{};
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        const KeyLight& light = profile_.keyLights[static_cast<std::size_t>(key)];
        int* rgb = values.data() + 3 * (key - 1);
        rgb[0] = light.Red;
        rgb[1] = light.Green;
        rgb[2] = light.Blue;
    }
    return values;
}
