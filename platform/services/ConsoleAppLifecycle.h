#pragma once

#include "platform/services/AppLifecycle.h"

#include <mutex>
#include <vector>

namespace Platform
{

// The app life cycle of a command-line process: always in the foreground; work
// for the main thread waits in a queue until the main loop calls `drain`;
// alerts go to standard error.
class ConsoleAppLifecycle : public AppLifecycle
{
public:
    explicit ConsoleAppLifecycle(std::string name) : name(std::move(name)) {}

    // Main thread: runs the work queued so far.
    void drain();

    bool isInBackground() const override { return false; }
    std::string displayName() const override { return name; }
    void setObserver(AppLifecycleObserver*) override {}
    void runOnMainThread(std::function<void()> work) override;
    void postNotification(Platform::NotificationName) override {}
    void presentAlert(const std::string& title, const std::string& message,
                      const std::string& button) override;

private:
    std::string name;
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

} // namespace Platform
