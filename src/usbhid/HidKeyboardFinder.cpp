/*
 * Enumerates hidapi devices with the given vendor and product ids and keeps only the interfaces on
 * the vendor usage page. It converts hidapi's wide strings to ASCII and notes whether this user
 * may read and write each node. initialise guards hid_init with call_once, so every caller shares
 * one result.
 */
#include "usbhid/HidKeyboardFinder.h"

#include <hidapi/hidapi.h>
#include <unistd.h>

#include <mutex>

namespace {

std::string narrow(const wchar_t* text)
{
    std::string out;
    if (text == nullptr) return out;
    // Product and serial strings of our keyboard are ASCII; anything else shows as '?'.
    for (; *text != L'\0'; ++text) out.push_back(*text >= 0x20 && *text < 0x7F ? static_cast<char>(*text) : '?');
    return out;
}

}  // namespace

bool HidKeyboardFinder::initialise()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = hid_init() == 0; });
    return ok;
}

std::vector<FoundKeyboard> HidKeyboardFinder::find(UsbId id)
{
    std::vector<FoundKeyboard> found;
    if (!initialise()) return found;
    hid_device_info* list = hid_enumerate(id.vendor, id.product);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        // Entries on any other usage page, or without a path, are skipped.
        if (info->usage_page != UsbIds::kVendorUsagePage || info->path == nullptr) continue;
        FoundKeyboard keyboard;
        keyboard.path = info->path;
        keyboard.id = {info->vendor_id, info->product_id};
        keyboard.product = narrow(info->product_string);
        keyboard.serial = narrow(info->serial_number);
        keyboard.accessible = ::access(info->path, R_OK | W_OK) == 0;
        found.push_back(std::move(keyboard));
    }
    // The list is freed only after its strings have been copied into found.
    hid_free_enumeration(list);
    return found;
}
