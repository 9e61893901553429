/*
 * Parses the fault variable into FaultSettings and applies them to a FaultInjector. The text is a
 * comma-separated list whose items are trimmed of spaces and tabs; known items set fields, while
 * unknown or malformed ones are kept in ignored, and warnings turns each into one line.
 */
#include "device/FaultSettings.h"

#include "device/FaultInjector.h"
#include "device/QuotedText.h"
#include "device/WindowHandle.h"

#include <charconv>
#include <cstdlib>

namespace {

constexpr std::string_view kUnplugged = "unplugged";
constexpr std::string_view kFail = "fail=";
constexpr std::string_view kDisconnectAt = "disconnect-at=";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // For " fail=prepare " first is 1 and the last non-blank is 12, so 12 - 1 + 1 = 12 characters,
    // "fail=prepare", remain.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> progressValue(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Empty text, overflow and trailing characters are refused, so "" and "75x" fail; "-5" parses
    // and is refused by the range check.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value < 0 || value > kProgressComplete) return std::nullopt;
    return value;
}

// Applies one item; false when it names nothing known.
bool take(std::string_view item, FaultSettings& settings)
{
    if (item == kUnplugged) {
        settings.unplugged = true;
        return true;
    }
    if (item.starts_with(kFail)) {
        // The text after "fail=" must match a call name exactly; "fail=" alone or an unknown name
        // counts as unknown.
        const std::optional<DeviceCall> call = deviceCallNamed(item.substr(kFail.size()));
        if (call) settings.failingCalls.push_back(*call);
        return call.has_value();
    }
    if (item.starts_with(kDisconnectAt)) {
        const std::optional<int> progress = progressValue(item.substr(kDisconnectAt.size()));
        // A later disconnect-at item replaces an earlier one.
        if (progress) settings.disconnectAt = progress;
        return progress.has_value();
    }
    return false;
}

}  // namespace

FaultSettings FaultSettings::parse(std::string_view text)
{
    FaultSettings settings;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        // Empty items, as in "a,,b" or after a trailing comma, are skipped without a warning.
        if (!item.empty() && !take(item, settings)) settings.ignored.emplace_back(item);
        // With no comma left, the last item has just been taken: "unplugged,fail=x" takes
        // unplugged, then puts fail=x into ignored.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return settings;
}

FaultSettings FaultSettings::fromEnvironment()
{
    const char* text = std::getenv(kVariable);
    // An unset variable gives the default-constructed settings.
    return text != nullptr ? parse(text) : FaultSettings{};
}

void FaultSettings::applyTo(FaultInjector& faults) const
{
    if (unplugged) faults.setConnected(false);
    for (DeviceCall call : failingCalls) faults.failCall(call);
    if (disconnectAt) faults.disconnectDuringTransfer(*disconnectAt);
}

std::string FaultSettings::warnings() const
{
    std::string lines;
    for (const std::string& item : ignored) {
        lines += kVariable;
        lines += ": ignored ";
        lines += quotedText(item);
        lines += " (known: unplugged, fail=<call>, disconnect-at=<0..150>)\n";
    }
    return lines;
}
