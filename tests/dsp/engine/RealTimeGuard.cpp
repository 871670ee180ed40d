#include "RealTimeGuard.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace
{
std::atomic<bool> guardArmed{false};
// The thread that armed the guard: only its allocations and locks count, so that background threads (a
// recorder draining a take to disk, say) do not.
std::atomic<pthread_t> guardedThread{};

bool onGuardedThread()
{
    return guardArmed.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), guardedThread.load()) != 0;
}
std::atomic<int> allocationsWhileArmed{0};
std::atomic<int> mutexLocksWhileArmed{0};

void* uncheckedAllocation(std::size_t size) noexcept
{
    if (onGuardedThread())
        allocationsWhileArmed.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* countedAllocation(std::size_t size)
{
    if (void* p = uncheckedAllocation(size)) return p;
    throw std::bad_alloc();
}

// Every blocking mutex lock of the process passes through here on its way to
// the next definition (the sanitizer's or the C library's). That one is looked
// up once, before main; a lock taken by the look-up itself is let through.
using MutexLock = int (*)(pthread_mutex_t*);
std::atomic<MutexLock> nextMutexLock{nullptr};
std::atomic<bool> resolvingMutexLock{false};

MutexLock resolveMutexLock()
{
    if (MutexLock next = nextMutexLock.load()) return next;
    if (resolvingMutexLock.exchange(true)) return nullptr;
    auto next = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    nextMutexLock.store(next);
    return next;
}

[[maybe_unused]] const MutexLock resolvedBeforeMain = resolveMutexLock();
} // namespace

RealTimeGuard::RealTimeGuard()
{
    allocationsWhileArmed.store(0);
    mutexLocksWhileArmed.store(0);
    guardedThread.store(pthread_self());
    guardArmed.store(true);
}

RealTimeGuard::~RealTimeGuard()
{
    guardArmed.store(false);
}

int RealTimeGuard::allocations() const
{
    return allocationsWhileArmed.load();
}

int RealTimeGuard::mutexLocks() const
{
    return mutexLocksWhileArmed.load();
}

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    if (onGuardedThread())
        mutexLocksWhileArmed.fetch_add(1, std::memory_order_relaxed);
    const MutexLock next = resolveMutexLock();
    return next ? next(mutex) : 0;
}

void* operator new(std::size_t size)
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocation(size);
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
// The non-throwing forms allocate here too, so that every allocation is counted and freed by the same
// allocator (the standard library's temporary buffers use them and free with the plain delete).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return uncheckedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return uncheckedAllocation(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
