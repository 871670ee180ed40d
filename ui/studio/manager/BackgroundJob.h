#pragma once

#include <atomic>
#include <functional>
#include <thread>

// One piece of work on a thread of its own that may hand steps to the main queue and wait for them. A new
// job, or the end of the holder, first lets the running one finish, running the main queue meanwhile so
// that a job waiting for it is not left waiting. Main thread only.
class BackgroundJob
{
public:
    BackgroundJob() = default;
    ~BackgroundJob() { finish(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    void start(std::function<void()> work);
    bool isRunning() const { return running.load(); }
    void finish();

private:
    std::thread thread;
    std::atomic<bool> running{false};
};
