/*
 * Passes work from other threads to the main loop through a mutex-guarded queue, and prints
 * alerts.
 */
#include "platform/services/ConsoleAppLifecycle.h"

#include <cstdio>

namespace Platform
{

void ConsoleAppLifecycle::drain()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Taking the whole queue and running it unlocked lets a work item call runOnMainThread
        // without deadlock; what it adds waits for the next drain.
        work.swap(queue);
    }
    for (auto& w : work)
        w();
}

void ConsoleAppLifecycle::runOnMainThread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(std::move(work));
}

void ConsoleAppLifecycle::presentAlert(const std::string& title, const std::string& message,
                                       const std::string&)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

} // namespace Platform
