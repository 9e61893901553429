// The largest profile's key arrays through the keyboard's protocol in-process: every report
// framed, checksummed, answered by the keyboard's side and checked by the host. What is left
// on real hardware is the wire: about 2 ms per request and answer on full-speed USB.
#include "hidprotocol/InProcessTransport.h"
#include "hidprotocol/KeyboardClient.h"
#include "hidprotocol/KeyboardFirmware.h"
#include "hidprotocol/MemoryKeyboardStorage.h"
#include "tests/profile/LargestProfile.h"

#include <benchmark/benchmark.h>

namespace {

struct Link {
    MemoryKeyboardStorage storage;
    KeyboardFirmware firmware{storage};
    InProcessTransport wire{firmware};
    KeyboardClient host{wire};
};

void countReports(benchmark::State& state, const Link& link)
{
    state.counters["reports"] = benchmark::Counter(link.wire.reportsCarried(), benchmark::Counter::kAvgIterations);
}

void BM_WriteLargestProfile(benchmark::State& state)
{
    const protocol::KeyArrays arrays = transferArrays(*largestProfile());
    Link link;
    for (auto _ : state) {
        if (!link.host.writeKeys(arrays, {})) state.SkipWithError(link.host.lastError().c_str());
    }
    countReports(state, link);
}
BENCHMARK(BM_WriteLargestProfile)->Unit(benchmark::kMillisecond);

void BM_ReadLargestProfile(benchmark::State& state)
{
    Link link;
    link.storage.keys = transferArrays(*largestProfile());
    for (auto _ : state) {
        protocol::KeyArrays read;
        if (!link.host.readKeys(read, {})) state.SkipWithError(link.host.lastError().c_str());
        benchmark::DoNotOptimize(read);
    }
    countReports(state, link);
}
BENCHMARK(BM_ReadLargestProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
