/*
 * Checks that a held lock refuses tryLock, even to the thread that holds it, and keeps a second
 * thread waiting until it is released.
 */
#include "platform/base/EngineLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Platform::EngineLock;

TEST(EngineLock, TryLockFailsWhileHeldAndLockWaitsForRelease)
{
    EngineLock lock;
    ASSERT_TRUE(lock.tryLock());
    EXPECT_FALSE(lock.tryLock());
    std::atomic<bool> acquired{false};
    std::thread other(
        [&]
        {
            EngineLock::Scope hold(lock);
            acquired = true;
        });
    // Gives the other thread time to reach the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(acquired.load());
    lock.unlock();
    other.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_TRUE(lock.tryLock());
    lock.unlock();
}
