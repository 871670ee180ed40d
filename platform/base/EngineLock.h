#pragma once

#include <atomic>

namespace Platform
{

// A small non-recursive, non-fair lock. The main thread takes it with `lock`
// (spinning, then yielding) around changes to the rig; the audio thread only
// ever calls `tryLock` and never waits.
class EngineLock
{
public:
    EngineLock() = default;
    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;

    void lock();
    bool tryLock() { return !held.test_and_set(std::memory_order_acquire); }
    void unlock() { held.clear(std::memory_order_release); }

    // Holds the lock for a scope.
    class Scope
    {
    public:
        explicit Scope(EngineLock& l) : lockRef(l) { lockRef.lock(); }
        ~Scope() { lockRef.unlock(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EngineLock& lockRef;
    };

private:
    std::atomic_flag held = ATOMIC_FLAG_INIT;
};

} // namespace Platform
