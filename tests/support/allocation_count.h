#pragma once

// Counts the objects made through operator new, so that a test can show that
// a reader refuses a hostile file before it spends memory on it: the count
// does not grow with what the file holds beyond a limit. Include it in one
// file of a test program only: it replaces the global operator new and
// delete of that program. Qt's strings and lists allocate apart from it.

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocationCount {
inline std::atomic<long long> made{0};

// The objects made while `work` runs.
template <typename Work>
long long during(Work work)
{
    const long long before = made.load();
    work();
    return made.load() - before;
}
} // namespace allocationCount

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
