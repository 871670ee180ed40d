#pragma once

#include <string>

class DspBridge;
class FeedKillManager;

namespace Platform
{
class UserDefaults;
}

// What the core sets up of the stomp screens: the feedback killer's manager around the engine's module.
class StompScreens
{
public:
    virtual ~StompScreens() = default;
    // In an acoustic edition: has the engine make its feedback-killer module and makes the manager over
    // it, which reads its record from `defaults`. Nothing in the other editions.
    virtual void setupFeedKill(DspBridge& engine, const std::string& edition, Platform::UserDefaults& defaults) = 0;
    // The manager made by `setupFeedKill`; null in the other editions.
    virtual FeedKillManager* feedKillManager() const = 0;
};

// Without the stomp screens: no feedback killer is made.
class IdleStompScreens final : public StompScreens
{
public:
    void setupFeedKill(DspBridge&, const std::string&, Platform::UserDefaults&) override {}
    FeedKillManager* feedKillManager() const override { return nullptr; }
};
