#pragma once

// Counts the objects made through operator new, so that a test can show that
// a reader refuses a hostile file before it spends memory on it: the count
// does not grow with what the file holds beyond a limit. Include it in one
// file of a test program only: it replaces the global operator new and
// delete of that program. Qt's strings and lists allocate apart from it.

#include <atomic>
#include <cstdlib>
#include <new>

// AddressSanitizer owns operator new and delete itself (and tells them from
// malloc and free): under it nothing is replaced, and nothing counted.
#if defined(__SANITIZE_ADDRESS__)
#define KV_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef KV_COUNT_ALLOCATIONS
#define KV_COUNT_ALLOCATIONS 1
#endif

namespace allocationCount {
inline std::atomic<long long> made{0};
// Whether `made` counts: a test asserts on it only then.
constexpr bool counting = KV_COUNT_ALLOCATIONS;

// The objects made while `work` runs.
template <typename Work>
long long during(Work work)
{
    const long long before = made.load();
    work();
    return made.load() - before;
}
} // namespace allocationCount

#if KV_COUNT_ALLOCATIONS
void* operator new(std::size_t size)
{
    allocationCount::made.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif
