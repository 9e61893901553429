#include "profile/KeyTransferArray.h"

#include "profile/ActionLines.h"
#include "profile/KeyCatalogue.h"
#include "profile/KeyboardProfile.h"
#include "profile/SameUnits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Forms: the first element of every array.
constexpr int kFormCodes = 0;
constexpr int kFormEmulation = 1;
constexpr int kFormMacro = 2;

// Elements before the lines of each form.
constexpr int kCodesHeader = 2;
constexpr int kEmulationHeader = 3;
constexpr int kMacroHeader = 6;

// The keyboard has no double-click code of its own: it receives two left clicks.
constexpr int kDoubleClickCode = 199;
constexpr int kMouseKeyLeftCode = 130;

// Lines that fit behind a header of the given size without passing the capacity.
int linesThatFit(const ActionList& actions, int header)
{
    return std::min(actions.lineCount(), KeyTransferArray::kCapacity - header);
}

// A single code read back names its kind by the range it lies in.
int kindOfSingleCode(int code)
{
    for (const KindCodeRange& range : KeyCatalogue::kindCodeRanges()) {
        if (code >= range.firstKeyCode && code <= range.lastKeyCode) return range.kind;
    }
    return Kind::Single;
}

// How many lines a list read back holds. A count of 0 means "Not set"; any other count means
// a list, and a count below zero is a list of no lines. A count reaching past the delivered
// elements is cut to them, so it never reads beyond them; when nothing at all was delivered
// after the header the array counts as "Not set".
struct ListCount {
    bool isList = false;
    int lines = 0;
};

ListCount countOfLines(int count, long long available)
{
    if (count < 0) return {true, 0};
    if (count == 0 || available <= 0) return {};
    return {true, static_cast<int>(std::min<long long>(count, available))};
}

// The keyboard numbers keys and actions 0..1023; a code outside is no KeyCode and goes out as
// 0, as a line that names no key does.
int sendableCode(int code) { return code >= 0 && code < KeyboardProfile::kCodeTableSize ? code : 0; }

// The names of KeyCodes as a decode meets them, each looked up once: a long list names the
// same few keys again and again.
class CodeNames {
public:
    explicit CodeNames(const KeyboardProfile& profile) : profile_(profile) {}

    std::u16string_view of(int code)
    {
        if (code < 0 || code >= KeyboardProfile::kCodeTableSize) return profile_.nameViewOfDeviceCode(code);
        std::u16string_view& name = names_[static_cast<std::size_t>(code)];
        if (name.data() == nullptr) name = profile_.nameViewOfDeviceCode(code);
        return name;
    }

private:
    const KeyboardProfile& profile_;
    std::array<std::u16string_view, KeyboardProfile::kCodeTableSize> names_{};
};

// "<%d ms>", composed without allocating; the text lasts until the next of().
class DelayText {
public:
    std::u16string_view of(int milliseconds)
    {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, milliseconds).ptr;
        char16_t* out = std::copy(ActionLines::kDelayOpen.begin(), ActionLines::kDelayOpen.end(), text_);
        out = std::copy(static_cast<const char*>(digits), end, out);
        out = std::copy(ActionLines::kDelayClose.begin(), ActionLines::kDelayClose.end(), out);
        return {text_, static_cast<std::size_t>(out - text_)};
    }

private:
    char16_t text_[32];
};

// Whether a line already is the delay text of the milliseconds ("<%d ms>"). The line is read
// rather than compared with a text composed for it: loading a text just stored a unit at a time
// stalls the processor longer than the whole comparison takes.
bool saysDelay(std::u16string_view line, int milliseconds)
{
    if (line.size() <= ActionLines::kDelayFrameLength || !line.starts_with(ActionLines::kDelayOpen) ||
        !line.ends_with(ActionLines::kDelayClose))
        return false;
    std::u16string_view digits =
        line.substr(ActionLines::kDelayOpen.size(), line.size() - ActionLines::kDelayFrameLength);
    const bool negative = digits.front() == u'-';
    if (negative != (milliseconds < 0)) return false;
    digits.remove_prefix(negative ? 1 : 0);
    // The text of a number has no leading zero and at most ten digits, so the sum cannot overflow.
    constexpr std::size_t kMostDigits = 10;
    if (digits.empty() || digits.size() > kMostDigits || (digits.size() > 1 && digits.front() == u'0')) return false;
    std::uint64_t value = 0;
    for (const char16_t unit : digits) {
        const unsigned digit = static_cast<unsigned>(unit) - u'0';
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    // Unsigned, so the smallest int has a magnitude too.
    const unsigned magnitude =
        milliseconds < 0 ? 0u - static_cast<unsigned>(milliseconds) : static_cast<unsigned>(milliseconds);
    return value == magnitude;
}

// Writes the rows of a list read back: each row's text, and a new line's child under it. Line
// and child are written together, so one pass walks the lines and the children side by side.
class ReadBackRows {
public:
    explicit ReadBackRows(ActionList& list)
        : lines_(list.lines.data()), children_(list.children.data()), viewRows_(list.SizeOfView)
    {
    }

    // A line that already says the text is left alone: a keyboard mostly reads back what the
    // profile holds, and a line only looked at costs less than one written again.
    void write(int row, std::u16string_view text) const
    {
        std::u16string& line = lines_[row];
        if (line.size() != text.size() || !sameUnits(line.data(), text.data(), text.size())) line.assign(text);
        renewChild(row);
    }

    void writeDelay(int row, int milliseconds)
    {
        std::u16string& line = lines_[row];
        if (!saysDelay(line, milliseconds)) line.assign(delay_.of(milliseconds));
        renewChild(row);
    }

private:
    // Whether a child already is what a new line's child is, so it need not be written again:
    // a list read back over one of the same length touches its children only to look. Each
    // field's difference from the new child's is joined into one word and tested once, as
    // nearly every child passes; comparing the fields as booleans let the compiler build the
    // new child on the stack and read it back in a wider load than it was written with, a
    // stall that cost more than the rest of the row.
    static bool isNewChild(const ActionList& child, int viewRows)
    {
        static constexpr ActionList kNew;
        const unsigned differs =
            static_cast<unsigned>(!child.lines.empty()) | static_cast<unsigned>(!child.children.empty()) |
            static_cast<unsigned>(child.SizeOfView ^ viewRows) |
            static_cast<unsigned>(child.ViewStartAt ^ kNew.ViewStartAt) |
            static_cast<unsigned>(child.CursorPos ^ kNew.CursorPos) |
            static_cast<unsigned>(child.Cycles ^ kNew.Cycles) |
            static_cast<unsigned>(child.IsAutoInterval != kNew.IsAutoInterval) |
            static_cast<unsigned>(child.Delay ^ kNew.Delay) | static_cast<unsigned>(child.PlayMode ^ kNew.PlayMode);
        return differs == 0;
    }

    void renewChild(int row) const
    {
        ActionList& child = children_[row];
        if (!isNewChild(child, viewRows_)) {
            child.clear();
            child.SizeOfView = viewRows_;
        }
    }

    std::u16string* lines_;
    ActionList* children_;
    int viewRows_;
    DelayText delay_;
};

// Writes the decoded array straight into the assignment. A list read back replaces the
// entry's actions whole, but goes into the storage the old list leaves behind: its lines'
// texts and its line and child vectors are reused, so a read of the whole keyboard allocates
// next to nothing once the profile has held lists of that length.
class Decoder {
public:
    Decoder(const KeyboardProfile& profile, const int* buffer, int count)
        : profile_(profile), buffer_(buffer), count_(buffer ? std::max(count, 0) : 0)
    {
    }

    // Fields the result does not name stay as they were.
    void into(KeyAssignment& entry) const
    {
        switch (at(0)) {
        case kFormCodes:
            return codes(entry);
        case kFormEmulation:
            return emulation(entry);
        case kFormMacro:
            return macro(entry);
        default:
            entry.kind = Kind::NotSet;
        }
    }

private:
    // Header elements beyond the delivered count read as 0, which decodes as "Not set".
    int at(long long i) const { return i < count_ ? buffer_[i] : 0; }

    void codes(KeyAssignment& entry) const
    {
        const ListCount count = countOfLines(at(1), static_cast<long long>(count_) - kCodesHeader);
        const int n = count.lines;
        if (!count.isList) {
            entry.kind = Kind::NotSet;
            return;
        }
        if (at(1) == 1) {
            entry.code = at(2);
            entry.kind = kindOfSingleCode(entry.code);
            return;
        }
        if (at(1) == 2 && n == 2 && at(2) == kMouseKeyLeftCode && at(3) == kMouseKeyLeftCode) {
            entry.kind = Kind::Mouse;
            entry.code = kDoubleClickCode;
            return;
        }
        entry.kind = Kind::Combo;
        ActionList& list = readBackList(entry.actions, ActionLines::kComboViewRows, n);
        CodeNames names(profile_);
        const ReadBackRows rows(list);
        for (int k = 0; k < n; ++k) rows.write(k, names.of(at(kCodesHeader + k)));
    }

    void emulation(KeyAssignment& entry) const
    {
        const ListCount count = countOfLines(at(2), static_cast<long long>(count_) - kEmulationHeader);
        const int n = count.lines;
        if (!count.isList) {
            entry.kind = Kind::NotSet;
            return;
        }
        entry.kind = Kind::Emulation;
        ActionList& list = readBackList(entry.actions, ActionLines::kListViewRows, n);
        list.Delay = at(1);
        CodeNames names(profile_);
        const ReadBackRows rows(list);
        for (int k = 0; k < n; ++k) rows.write(k, names.of(at(kEmulationHeader + k)));
    }

    void macro(KeyAssignment& entry) const
    {
        const bool autoInterval = at(3) == 0;
        // With recorded delays, event k sits at 6 + 2k and its delay just before it.
        const long long room = static_cast<long long>(count_) - kMacroHeader;
        const ListCount count = countOfLines(at(5), autoInterval ? room : (room + 1) / 2);
        const int m = count.lines;
        if (!count.isList) {
            entry.kind = Kind::NotSet;
            return;
        }
        entry.kind = Kind::Macro;
        // Without IsAutoInterval a delay line stands between each two events.
        const int lineCount = autoInterval || m == 0 ? m : 2 * m - 1;
        ActionList& list = readBackList(entry.actions, ActionLines::kListViewRows, lineCount);
        list.PlayMode = at(1);
        list.Cycles = at(2);
        list.IsAutoInterval = autoInterval;
        list.Delay = at(4);
        CodeNames names(profile_);
        ReadBackRows rows(list);
        if (autoInterval) {
            for (int k = 0; k < m; ++k) rows.write(k, names.of(at(kMacroHeader + k)));
            return;
        }
        for (int k = 0; k < m; ++k) {
            if (k > 0) rows.writeDelay(2 * k - 1, at(kMacroHeader - 1 + 2LL * k));
            rows.write(2 * k, names.of(at(kMacroHeader + 2LL * k)));
        }
    }

    // Makes the entry's list what appending `lines` lines one by one to a new list with the
    // given view and the defaults gives, but for its rows, which the caller writes (ReadBackRows).
    static ActionList& readBackList(ActionList& list, int viewRows, int lines)
    {
        const auto n = static_cast<std::size_t>(lines);
        list.lines.resize(n);
        list.children.resize(n);
        list.SizeOfView = viewRows;
        list.Cycles = 1;
        list.IsAutoInterval = false;
        list.Delay = 30;
        list.PlayMode = 0;
        // Appending keeps the new line selected: inside the view while it fits, then as the
        // view's last row.
        list.ViewStartAt = std::max(lines - viewRows, 0);
        list.CursorPos = lines == 0 ? 0 : std::min(lines, viewRows) - 1;
        return list;
    }

    const KeyboardProfile& profile_;
    const int* buffer_;
    int count_;
};

}  // namespace

KeyTransferArray::KeyTransferArray(const KeyboardProfile& profile) : profile_(profile), names_(profile) {}

std::vector<int> KeyTransferArray::encode(const KeyboardProfile& profile, int keyIndex, int layer)
{
    return KeyTransferArray(profile).encode(keyIndex, layer);
}

std::vector<int> KeyTransferArray::encode(int keyIndex, int layer) const
{
    if (!KeyboardProfile::hasEntry(keyIndex, layer)) return {};
    const KeyAssignment& entry = profile_.assignment(keyIndex, layer);
    const ActionList& list = entry.actions;

    // A kind outside the table (only a damaged or hand-made file holds one) names nothing the
    // keyboard knows: the key is left to the keyboard's default, as "Not set" is.
    if (entry.kind <= Kind::NotSet || entry.kind >= Kind::Count) return {};
    if (entry.kind == Kind::Mouse && entry.code == kDoubleClickCode)
        return {kFormCodes, 2, kMouseKeyLeftCode, kMouseKeyLeftCode};
    if (entry.kind != Kind::Combo && entry.kind != Kind::Emulation && entry.kind != Kind::Macro)
        return {kFormCodes, 1, sendableCode(entry.code)};

    // The header, then one element per line, in an array allocated once at its full length.
    std::array<int, kMacroHeader> header{};
    int headerSize = 0;
    int n = 0;
    if (entry.kind == Kind::Combo) {
        n = linesThatFit(list, kCodesHeader);
        header = {kFormCodes, n};
        headerSize = kCodesHeader;
    } else if (entry.kind == Kind::Emulation) {
        n = linesThatFit(list, kEmulationHeader);
        header = {kFormEmulation, list.Delay, n};
        headerSize = kEmulationHeader;
    } else {
        n = linesThatFit(list, kMacroHeader);
        // A cut macro with recorded delays still ends on an event, so its event count and
        // its lines agree.
        if (!list.IsAutoInterval && n < list.lineCount() && n % 2 == 0) --n;
        header = {kFormMacro,
                  list.PlayMode,
                  list.PlayMode == 0 ? list.Cycles : 0,
                  list.IsAutoInterval ? 0 : 1,
                  list.IsAutoInterval ? list.Delay : 0,
                  list.IsAutoInterval ? n : (n + 1) / 2};
        headerSize = kMacroHeader;
    }
    std::vector<int> out(static_cast<std::size_t>(headerSize + n));
    int* element = std::copy_n(header.begin(), headerSize, out.data());
    names_.deviceCodesOfItems(list.lines.data(), n, element);
    return out;
}

void KeyTransferArray::decode(KeyboardProfile& profile, int keyIndex, int layer, const int* buffer, int count)
{
    if (!KeyboardProfile::hasEntry(keyIndex, layer)) return;
    Decoder(profile, buffer, count).into(profile.assignment(keyIndex, layer));
}

int KeyTransferArray::extent(const int* buffer, int count)
{
    const long long n = buffer ? std::max(count, 0) : 0;
    const auto at = [&](long long i) { return i < n ? buffer[i] : 0; };
    // Decoding only these elements cuts each list's lines as decoding all of them does, as
    // nothing after a list's lines is read. The largest header is always kept.
    long long span = kMacroHeader;
    switch (at(0)) {
    case kFormCodes:
        span = kCodesHeader + countOfLines(at(1), n - kCodesHeader).lines;
        break;
    case kFormEmulation:
        span = kEmulationHeader + countOfLines(at(2), n - kEmulationHeader).lines;
        break;
    case kFormMacro:
        // Room for a delay before each event.
        span = kMacroHeader + 2LL * countOfLines(at(5), n - kMacroHeader).lines;
        break;
    default:
        break;
    }
    return static_cast<int>(std::min(span, n));
}
