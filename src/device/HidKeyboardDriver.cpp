/*
 * Implements KeyboardDriver over a KeyboardLink, with a KeyboardClient doing the protocol
 * exchanges. prepare and setKeyConfiguration fill staged_, and writeKeyConfigurationToDev sends
 * it. The read calls fill snapshot_ and lightSnapshot_ only when their exchange works, and the
 * getters copy out of those snapshots without touching the keyboard. withClient is the single path
 * to the device: it builds a client for the link's current transport, runs one exchange, and turns
 * a failure into lastError_. Transactions count nesting, so only the outermost begin and end reach
 * the link's hold and release.
 */
#include "device/HidKeyboardDriver.h"

#include "device/HidrawKeyboardLink.h"
#include "device/KeyArrayCopy.h"
#include "device/MessageSink.h"

#include <algorithm>
#include <random>

namespace {

// Each client starts its sequence numbers anywhere, so a keyboard never takes a new program's
// first request for a repeat of the last one another program sent.
std::uint8_t firstSequence()
{
    // One random_device is shared by every client this process makes; each client keeps only the
    // low 8 bits of one draw.
    static std::random_device random;
    return static_cast<std::uint8_t>(random());
}

KeyboardClient::Progress poster(WindowHandle window)
{
    // Window 0 gives an empty Progress. Otherwise each progress value is posted to the window as
    // kMsgProgress, with the value in wParam.
    if (window == 0) return {};
    return [window](int value) { postMessage(window, kMsgProgress, static_cast<std::uintptr_t>(value), 0); };
}

}  // namespace

HidKeyboardDriver::HidKeyboardDriver() : HidKeyboardDriver(std::make_unique<HidrawKeyboardLink>(UsbIds::keyboard())) {}

HidKeyboardDriver::HidKeyboardDriver(std::unique_ptr<KeyboardLink> link) : link_(std::move(link)) {}

KeyboardDriverInfo HidKeyboardDriver::info() const
{
    KeyboardDriverInfo info;
    info.name = kDriverName;
    // Everything here comes from the link alone, so info opens nothing and does not wait for a
    // running call.
    info.kind = link_->simulated() ? KeyboardDriverInfo::Kind::Simulated : KeyboardDriverInfo::Kind::Real;
    const UsbId id = link_->id();
    info.vendorId = id.vendor;
    info.productId = id.product;
    info.path = link_->path();
    info.unreachable = link_->unreachable();
    return info;
}

bool HidKeyboardDriver::createDev()
{
    lastError_.clear();
    std::string error;
    // True as soon as the link yields a transport; otherwise fail stores the link's reason and
    // returns false.
    return link_->transport(error) != nullptr || fail(std::move(error));
}

bool HidKeyboardDriver::DetectDevice() { return link_->present(); }

void HidKeyboardDriver::setDeviceChangeWindow(WindowHandle window)
{
    // The window is stored before the watch is set up, and the callback loads it again on each
    // event. That is why a later call with another window redirects messages without restarting
    // the monitor, and why the field is atomic: the callback runs on the monitor's thread.
    deviceChangeWindow_.store(window);
    if (window == 0) {
        link_->watch({});
        return;
    }
    link_->watch([this](bool plugged) {
        postMessage(deviceChangeWindow_.load(), kMsgDeviceChange, plugged ? kDeviceArrival : kDeviceRemoveComplete, 0);
    });
}

bool HidKeyboardDriver::prepare()
{
    lastError_.clear();
    // Clears every staged key, so the next write sends only what was staged after this call.
    staged_ = {};
    return true;
}

bool HidKeyboardDriver::setKeyConfiguration(int layer, int keyIndex, const int* data, int count)
{
    lastError_.clear();
    if (!DeviceLimits::validLayer(layer) || !DeviceLimits::validKey(keyIndex) ||
        !DeviceLimits::validArrayLength(count) || data == nullptr)
        return failArgument("setKeyConfiguration");
    // Replaces that key's staged array with a copy of the count values.
    staged_[layer][keyIndex].assign(data, data + count);
    return true;
}

bool HidKeyboardDriver::writeKeyConfigurationToDev(WindowHandle window)
{
    // staged_ is not cleared by this call, whether the write succeeds or fails.
    return withClient([&](KeyboardClient& client) { return client.writeKeys(staged_, poster(window)); });
}

bool HidKeyboardDriver::readKeyDefinationFromDev(WindowHandle window)
{
    KeyboardState::KeyArrays read;
    // The read goes into a local first, so a failed read leaves the previous snapshot as it was.
    if (!withClient([&](KeyboardClient& client) { return client.readKeys(read, poster(window)); })) return false;
    snapshot_ = std::move(read);
    return true;
}

bool HidKeyboardDriver::getKeyConfiguration(int layer, int keyIndex, int* buffer, int capacity)
{
    lastError_.clear();
    if (!DeviceLimits::validLayer(layer) || !DeviceLimits::validKey(keyIndex) || buffer == nullptr || capacity < 0)
        return failArgument("getKeyConfiguration");
    std::string error;
    // Reads only snapshot_, which stays empty until readKeyDefinationFromDev has worked once.
    return copyKeyArray(snapshot_, layer, keyIndex, buffer, capacity, error) || fail(error);
}

bool HidKeyboardDriver::setKeyboardLightArea(const int* lights)
{
    lastError_.clear();
    // Every one of the kLightValues values is checked before anything is sent, so a single bad
    // value sends nothing.
    if (lights == nullptr || !std::all_of(lights, lights + DeviceLimits::kLightValues, DeviceLimits::validLight))
        return failArgument("setKeyboardLightArea");
    protocol::Lights values{};
    std::copy_n(lights, values.size(), values.begin());
    return withClient([&](KeyboardClient& client) { return client.writeLights(values); });
}

bool HidKeyboardDriver::readKeyLightFromDev()
{
    protocol::Lights read{};
    if (!withClient([&](KeyboardClient& client) { return client.readLights(read); })) return false;
    lightSnapshot_ = read;
    return true;
}

bool HidKeyboardDriver::getKeyboardLightArea(int* lights)
{
    lastError_.clear();
    if (lights == nullptr) return failArgument("getKeyboardLightArea");
    // lightSnapshot_ is zero-initialized, so before the first successful readKeyLightFromDev this
    // copies all zeros.
    std::copy(lightSnapshot_.begin(), lightSnapshot_.end(), lights);
    return true;
}

bool HidKeyboardDriver::ReadKeyboardVersion(char16_t* buffer)
{
    lastError_.clear();
    if (buffer == nullptr) return failArgument("ReadKeyboardVersion");
    std::string version;
    if (!withClient([&](KeyboardClient& client) { return client.identify(version); })) return false;
    // The text is checked before each char is widened to a char16_t. The call writes
    // version.size() + 1 units, the last a terminating zero; since no capacity is passed, the
    // caller's buffer has to hold them.
    if (!KeyboardState::validVersion(version)) return fail("the keyboard's version text is not printable");
    std::copy(version.begin(), version.end(), buffer);
    buffer[version.size()] = u'\0';
    return true;
}

bool HidKeyboardDriver::WriteFirmwareToKeyboard(const unsigned char* bytes, std::size_t size, WindowHandle window)
{
    lastError_.clear();
    // A null pointer is accepted only together with size 0, and is then passed on as an empty
    // image.
    if (bytes == nullptr && size > 0) return failArgument("WriteFirmwareToKeyboard");
    return withClient([&](KeyboardClient& client) { return client.writeFirmware({bytes, size}, poster(window)); });
}

bool HidKeyboardDriver::beginTransaction()
{
    lastError_.clear();
    // Only the outermost begin takes the hold. If taking it fails, the depth stays unchanged.
    // Example: begin, begin, end, end holds once and releases on the second end.
    if (transactionDepth_ == 0) {
        std::string error;
        if (!link_->hold(holdPatience_, error)) return fail(std::move(error));
    }
    ++transactionDepth_;
    return true;
}

void HidKeyboardDriver::endTransaction()
{
    // An end with no matching begin does nothing.
    if (transactionDepth_ == 0) return;
    if (--transactionDepth_ == 0) link_->release();
}

template <class Exchange>
bool HidKeyboardDriver::withClient(Exchange&& exchange)
{
    lastError_.clear();
    std::string error;
    HidTransport* transport = link_->transport(error);
    if (transport == nullptr) return fail(std::move(error));
    // The client is rebuilt whenever the link hands out a different transport, for instance after
    // lost() dropped the old one. A client therefore never keeps using a transport the link has
    // replaced, and each new client starts from a fresh random sequence number.
    if (transport != clientTransport_ || !client_) {
        client_ = std::make_unique<KeyboardClient>(*transport, ExchangeTiming{}, firstSequence());
        clientTransport_ = transport;
    }
    if (exchange(*client_)) return true;
    std::string why = client_->lastError();
    // The link drops its transport and the client goes with it, so the next call looks for the
    // keyboard again.
    if (client_->lostKeyboard()) {
        link_->lost();
        client_.reset();
        clientTransport_ = nullptr;
    }
    // A reason that mentions a refusal is replaced by the link's own explanation when it has one.
    // For the in-process link, that explanation is the state file storage's problem.
    if (const std::string detail = link_->refusalDetail(); !detail.empty() && why.find("refused") != std::string::npos)
        why = detail;
    return fail(std::move(why));
}

// Always returns false, so callers can write return fail(...) or ... || fail(...).
bool HidKeyboardDriver::fail(std::string why)
{
    lastError_ = std::move(why);
    return false;
}

bool HidKeyboardDriver::failArgument(const char* call) { return fail(std::string(call) + ": a value is out of range"); }
