#pragma once

#include "platform/services/AppLifecycle.h"

#include <string>
#include <vector>

namespace Platform
{

// The app around the audio layer, driven by the test. Work for the main
// thread runs at once unless `queueMainThreadWork` is set; then `drain` runs it.
class SimulatedAppLifecycle : public AppLifecycle
{
public:
    struct Alert
    {
        std::string title, message, button;
    };

    bool inBackground = false;
    bool queueMainThreadWork = false;
    std::vector<std::string> notifications;
    std::vector<Alert> alerts;

    void enterBackground();
    void enterForeground();
    void drain();
    size_t queuedWork() const { return queue.size(); }

    bool isInBackground() const override { return inBackground; }
    std::string displayName() const override { return "Vantor"; }
    void setObserver(AppLifecycleObserver* o) override { observer = o; }
    void runOnMainThread(std::function<void()> work) override;
    void postNotification(Platform::NotificationName name) override
    {
        notifications.emplace_back(name.text());
    }
    void presentAlert(const std::string& title, const std::string& message,
                      const std::string& button) override
    {
        alerts.push_back({title, message, button});
    }

private:
    AppLifecycleObserver* observer = nullptr;
    std::vector<std::function<void()>> queue;
};

} // namespace Platform
