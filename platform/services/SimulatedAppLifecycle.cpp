/*
 * Switches the simulated app state and runs or queues main-thread work.
 */
#include "platform/services/SimulatedAppLifecycle.h"

namespace Platform
{

void SimulatedAppLifecycle::enterBackground()
{
    // Set before the call, so an observer asking for the state sees the new one.
    inBackground = true;
    if (observer != nullptr) observer->appDidEnterBackground();
}

void SimulatedAppLifecycle::enterForeground()
{
    inBackground = false;
    if (observer != nullptr) observer->appWillEnterForeground();
}

void SimulatedAppLifecycle::drain()
{
    // Work queued by a running item waits for the next drain.
    auto work = std::move(queue);
    queue.clear();
    for (auto& w : work)
        w();
}

void SimulatedAppLifecycle::runOnMainThread(std::function<void()> work)
{
    if (queueMainThreadWork)
        queue.push_back(std::move(work));
    else
        work();
}

} // namespace Platform
