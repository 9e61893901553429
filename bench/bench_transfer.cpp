// Encoding and decoding the key arrays of the largest profile the editors can produce: every
// key on both layers holding a macro of 799 lines with recorded delays.
#include "device/CZelkHWI.h"
#include "device/KeyboardDriver.h"
#include "profile/DeviceTransfer.h"
#include "profile/KeyTransferArray.h"
#include "profile/KeyboardProfile.h"

#include "bench/RatioSummary.h"
#include "tests/profile/LargestMacros.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One entry per key on each of the two layers: the number of arrays each benchmark iteration
// encodes, decodes or transfers, and the divisor for the per_key counter.
constexpr int kEntries = 2 * KeyboardProfile::kKeyCount;

std::unique_ptr<KeyboardProfile> largestProfile()
{
    // The catalogue is initialised and the profile reset before fillLargestMacros runs, so the
    // macros go into a freshly reset profile.
    auto profile = std::make_unique<KeyboardProfile>();
    profile->initCatalogue();
    profile->resetProfile();
    fillLargestMacros(*profile);
    return profile;
}

// Processor time per key, next to the time for all 174 keys.
void countPerKey(benchmark::State& state)
{
    // kIsIterationInvariantRate turns kEntries into entries per second over all iterations, and
    // kInvert flips that into seconds per entry. For example, an iteration of 1.74 ms with 174
    // entries reads as 10 µs per key.
    state.counters["per_key"] =
        benchmark::Counter(kEntries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EncodeAllKeys(benchmark::State& state)
{
    // The profile is built once, before timing starts, so only encoding is measured.
    const auto profile = largestProfile();
    for (auto _ : state) {
        // The arrays object is constructed inside the loop, so its construction is timed with the
        // encodes.
        const KeyTransferArray arrays(*profile);
        for (int layer = 0; layer < 2; ++layer) {
            // Keys are numbered from 1 through kKeyCount inclusive, not from 0.
            for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key)
                benchmark::DoNotOptimize(arrays.encode(key, layer));
        }
    }
    countPerKey(state);
}
BENCHMARK(BM_EncodeAllKeys)->Unit(benchmark::kMillisecond);

void BM_DecodeAllKeys(benchmark::State& state)
{
    // All arrays are encoded before the timed loop in layer-then-key order, so only decoding is
    // measured.
    auto profile = largestProfile();
    std::vector<std::vector<int>> arrays;
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key)
            arrays.push_back(KeyTransferArray::encode(*profile, key, layer));
    }
    for (auto _ : state) {
        std::size_t next = 0;
        for (int layer = 0; layer < 2; ++layer) {
            for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key, ++next) {
                // next advances with every key across both layers, so it indexes the array encoded
                // for this same key and layer.
                const std::vector<int>& array = arrays[next];
                KeyTransferArray::decode(*profile, key, layer, array.data(), static_cast<int>(array.size()));
            }
        }
        // This keeps the decoded assignments observable so the decode calls cannot be optimised
        // away.
        benchmark::DoNotOptimize(profile->assignments.data());
    }
    countPerKey(state);
}
BENCHMARK(BM_DecodeAllKeys)->Unit(benchmark::kMillisecond);

// A keyboard that keeps what it is sent in memory, so writing and reading cost only our side
// (and the device library's lock).
class MemoryKeyboard : public KeyboardDriver {
public:
    KeyboardDriverInfo info() const override
    {
        KeyboardDriverInfo info;
        info.name = "memory";
        return info;
    }
    bool createDev() override { return true; }
    bool DetectDevice() override { return true; }
    void setDeviceChangeWindow(WindowHandle) override {}
    // Nothing else ever shares it, so holding it for a transfer costs nothing.
    bool beginTransaction() override { return true; }
    void endTransaction() override {}
    bool prepare() override { return true; }
    bool setKeyConfiguration(int layer, int key, const int* data, int count) override
    {
        // assign replaces any earlier contents for this layer and key, so repeated writes do not
        // grow the stored arrays.
        stored_[{layer, key}].assign(data, data + count);
        return true;
    }
    bool writeKeyConfigurationToDev(WindowHandle) override { return true; }
    bool readKeyDefinationFromDev(WindowHandle) override { return true; }
    bool getKeyConfiguration(int layer, int key, int* buffer, int) override
    {
        // operator[] inserts an empty array for a pair that was never written, which then copies
        // nothing.
        const std::vector<int>& array = stored_[{layer, key}];
        std::copy(array.begin(), array.end(), buffer);
        return true;
    }
    bool setKeyboardLightArea(const int*) override { return true; }
    bool readKeyLightFromDev() override { return true; }
    bool getKeyboardLightArea(int*) override { return true; }
    bool ReadKeyboardVersion(char16_t* buffer) override
    {
        // The version reads back as an empty string.
        buffer[0] = u'\0';
        return true;
    }
    bool WriteFirmwareToKeyboard(const unsigned char*, std::size_t, WindowHandle) override { return true; }
    std::string lastError() const override { return {}; }

private:
    std::map<std::pair<int, int>, std::vector<int>> stored_;
};

void BM_WriteAndReadAllKeys(benchmark::State& state)
{
    auto profile = largestProfile();
    // The keyboard wrapper takes ownership of the in-memory driver.
    CZelkHWI keyboard(std::make_unique<MemoryKeyboard>());
    DeviceTransfer transfer(*profile, keyboard);
    for (auto _ : state) {
        // Each iteration writes every key to the in-memory driver and then reads it back, so both
        // directions are timed together.
        transfer.writeKeys(0);
        transfer.readKeys(0);
    }
    countPerKey(state);
}
BENCHMARK(BM_WriteAndReadAllKeys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioSummary summary;
    // The per_key counter is in seconds, so a scale of 1e6 matches the µs unit shown.
    summary.addFigure({"encode per key", {"BM_EncodeAllKeys", "per_key", false}, "\u00b5s", 5, 1e6});
    summary.addFigure({"decode per key", {"BM_DecodeAllKeys", "per_key", false}, "\u00b5s", 10, 1e6});
    // The summary is passed as the reporter, so it receives this run's figures.
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return 0;
}
