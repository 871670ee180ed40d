#include "platform/base/EngineLock.h"

#include <thread>

namespace Platform
{

// Retries at once after the first 64 failures, then yields after each further one.
void EngineLock::lock()
{
    for (int spins = 0; !tryLock(); ++spins)
        if (spins >= 64) std::this_thread::yield();
}

} // namespace Platform
