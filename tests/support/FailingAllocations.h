#pragma once

// Allocations that fail on request, for the checks that running out of memory makes an
// operation fail instead of ending the program. A test program that uses this compiles
// FailingAllocations.cpp too, which replaces the global operator new and delete for the whole
// program; until a FailingAllocations::Limit is in place, they behave as the standard ones.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace FailingAllocations {

inline std::atomic<std::size_t> largestAllowed{SIZE_MAX};

// While one lives, every request for more than `bytes` at once fails with std::bad_alloc, as
// it would for a file larger than the memory left.
class Limit {
public:
    explicit Limit(std::size_t bytes) { largestAllowed = bytes; }
    ~Limit() { largestAllowed = SIZE_MAX; }
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;
};

}  // namespace FailingAllocations
