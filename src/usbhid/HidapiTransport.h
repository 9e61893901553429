#pragma once

#include "hidprotocol/HidTransport.h"

#include <memory>
#include <string>

struct hid_device_;

// Reports to and from a keyboard's hidraw node, through hidapi.
class HidapiTransport : public HidTransport {
public:
    // The keyboard at `path` (a hidraw node, as HidKeyboardFinder lists it); nothing, with the
    // reason in `error`, when it can't be opened. A node this user may not open gets the
    // message that names the node and the udev rule.
    static std::unique_ptr<HidapiTransport> open(const std::string& path, std::string& error);
    ~HidapiTransport() override;
    HidapiTransport(const HidapiTransport&) = delete;
    HidapiTransport& operator=(const HidapiTransport&) = delete;

    bool send(std::span<const std::uint8_t> report) override;
    TransportResult receive(std::vector<std::uint8_t>& report, std::chrono::milliseconds timeout) override;

    // What a user reads when the keyboard is there but its node is closed to them.
    static std::string permissionMessage(const std::string& node);

private:
    explicit HidapiTransport(hid_device_* device) : device_(device) {}

    hid_device_* device_;
};
