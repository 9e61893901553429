// The replacements of the global operator new and delete that FailingAllocations.h controls.
// Kept in a file of their own, where no allocation of theirs is inlined into its release.
#include "tests/support/FailingAllocations.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    if (size > FailingAllocations::largestAllowed.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// The no-throw forms must come from here too: left to the runtime, their memory would be
// released by the free above and a sanitizer reports the mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (size > FailingAllocations::largestAllowed.load(std::memory_order_relaxed)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
