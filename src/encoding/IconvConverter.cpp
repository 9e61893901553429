/*
 * Drives one iconv descriptor between bytes and UTF-16: decode and encode both loop over run,
 * which writes straight into the writer's buffer or, when counting, into a reused scratch buffer.
 * A refused unit becomes U+FFFD when decoding and "?" when encoding, and the conversion goes on
 * after it. Each finishes with a null-input run that closes the shift state; irreversible_ is set
 * by run and cleared only by encode.
 */
#include "encoding/IconvConverter.h"

#include "encoding/Utf8Codec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);

// Reads a UTF-16 unit from a byte pointer with memcpy, needing no alignment.
char16_t unitAt(const char* p)
{
    char16_t unit;
    std::memcpy(&unit, p, sizeof unit);
    return unit;
}

}  // namespace

IconvConverter::IconvConverter(const char* targetName, const char* sourceName)
    : descriptor_(iconv_open(targetName, sourceName))
{
}

IconvConverter::~IconvConverter()
{
    // iconv_open gives (iconv_t)-1 on failure; only a real descriptor is closed.
    if (isOpen()) iconv_close(descriptor_);
}

template <class Unit>
int IconvConverter::run(char** input, std::size_t* inputLeft, UnitWriter<Unit>& out)
{
    for (;;) {
        // When only counting, output goes to a scratch buffer that is reused until done.
        alignas(Unit) char scratch[4096];
        char* const start = out.counting() ? scratch : reinterpret_cast<char*>(out.cursor());
        // Caps the units so room times the unit size can't overflow size_t.
        constexpr std::size_t kMaxRoom = static_cast<std::size_t>(-1) / sizeof(Unit);
        std::size_t outputLeft = out.counting() ? sizeof scratch : std::min(out.room(), kMaxRoom) * sizeof(Unit);
        char* output = start;
        const std::size_t result = iconv(descriptor_, input, inputLeft, &output, &outputLeft);
        const int error = result == kIconvFailed ? errno : 0;
        if (result != kIconvFailed && result > 0) irreversible_ = true;
        const auto written = static_cast<std::size_t>(output - start);
        out.advance(written / sizeof(Unit));
        // Only a full output (E2BIG) is retried: counting 10000 UTF-16 units takes roughly five
        // passes through the 4096-byte scratch, 2048 units each.
        if (error != E2BIG) return error;
        // A real target that is full, or a scratch pass that made no progress, ends the run, as
        // looping again would change nothing.
        if (!out.counting() || written == 0) {
            out.markFull();
            return error;
        }
    }
}

void IconvConverter::decode(const unsigned char* bytes, std::size_t length, UnitWriter<char16_t>& out,
                            std::size_t unitBytes)
{
    decodePiece(bytes, length, out, unitBytes, true);
}

std::size_t IconvConverter::decodePiece(const unsigned char* bytes, std::size_t length, UnitWriter<char16_t>& out,
                                        std::size_t unitBytes, bool last)
{
    if (!isOpen()) return length;
    char* input = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t inputLeft = length;
    while (inputLeft > 0) {
        const int error = run(&input, &inputLeft, out);
        if (error == EILSEQ) {
            // The bad unit is skipped only with room for its replacement.
            if (!out.counting() && out.room() == 0) {
                out.markFull();
                break;
            }
            // Skips one source unit, at least a byte and never past the end: a 4-byte unit with 3
            // bytes left skips 3.
            const std::size_t skip = std::min(std::max<std::size_t>(unitBytes, 1), inputLeft);
            input += skip;
            inputLeft -= skip;
        } else if (error == EINVAL) {
            if (!last) break;  // the cut character goes on with the next piece
            inputLeft = 0;
        } else {
            break;  // done, target full, or a descriptor that refuses to work
        }
        if (!out.put(kReplacement)) break;
    }
    // Null input flushes a stateful decoder's pending output, only for the last piece and only
    // while there is room.
    if (last && !out.full()) run<char16_t>(nullptr, nullptr, out);
    return length - inputLeft;
}

bool IconvConverter::encode(const char16_t* units, std::size_t length, UnitWriter<unsigned char>& out)
{
    if (!isOpen()) return false;
    char* input = const_cast<char*>(reinterpret_cast<const char*>(units));
    std::size_t inputLeft = length * sizeof(char16_t);
    bool substituted = false;
    // Cleared here so the result reflects only this call's conversions.
    irreversible_ = false;
    while (inputLeft > 0) {
        const int error = run(&input, &inputLeft, out);
        if (error != EILSEQ && error != EINVAL) break;
        // Skip the character iconv refused: a surrogate pair or a single unit.
        std::size_t skip = sizeof(char16_t);
        if (inputLeft >= 2 * sizeof(char16_t) && Utf8Codec::isHighSurrogate(unitAt(input)) &&
            Utf8Codec::isLowSurrogate(unitAt(input + sizeof(char16_t))))
            skip = 2 * sizeof(char16_t);
        if (skip > inputLeft) skip = inputLeft;
        input += skip;
        inputLeft -= skip;
        substituted = true;
        // "?" goes through the same descriptor so a stateful target shifts back properly.
        char16_t questionMark = u'?';
        char* substitute = reinterpret_cast<char*>(&questionMark);
        std::size_t substituteLeft = sizeof questionMark;
        run(&substitute, &substituteLeft, out);
        if (out.full()) break;
    }
    if (!out.full()) run<unsigned char>(nullptr, nullptr, out);
    return substituted || irreversible_;
}
