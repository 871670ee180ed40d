/*
 * Runs the work on a thread and marks its end with an atomic flag; finish serves the main queue
 * until that flag drops, then joins.
 */
#include "ui/studio/manager/BackgroundJob.h"

#include "platform/base/MainQueue.h"

void BackgroundJob::start(std::function<void()> work)
{
    finish();
    running = true;
    thread = std::thread(
        [this, job = std::move(work)]
        {
            job();
            running = false;
        });
}

void BackgroundJob::finish()
{
    while (running.load())
        if (Platform::MainQueue::main().drain() == 0) std::this_thread::yield();
    if (thread.joinable()) thread.join();
}
