#pragma once

#include "platform/base/NotificationName.h"

#include <functional>
#include <string>

namespace Platform
{

class AppLifecycleObserver
{
public:
    virtual ~AppLifecycleObserver() = default;
    virtual void appDidEnterBackground() = 0;
    virtual void appWillEnterForeground() = 0;
};

// The application around the audio layer: whether it is in the background,
// its main thread, its notifications and alerts.
class AppLifecycle
{
public:
    virtual ~AppLifecycle() = default;

    virtual bool isInBackground() const = 0;
    virtual std::string displayName() const = 0;
    // One observer; null removes it.
    virtual void setObserver(AppLifecycleObserver* observer) = 0;
    // Runs `work` later on the main thread.
    virtual void runOnMainThread(std::function<void()> work) = 0;
    // Main thread: a named notification without object or user info.
    virtual void postNotification(Platform::NotificationName name) = 0;
    // Main thread: a titled message with one button.
    virtual void presentAlert(const std::string& title, const std::string& message,
                              const std::string& button) = 0;
};

} // namespace Platform
