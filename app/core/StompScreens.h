#pragma once

class DspBridge;

// What the core sets up of the stomp screens: the feedback killer's manager around the engine's module.
class StompScreens
{
public:
    virtual ~StompScreens() = default;
    virtual void setupFeedKill(DspBridge& engine) = 0;
};

// Until the stomp screens exist: the engine's feedback killer, when there is one, runs unmanaged.
class IdleStompScreens final : public StompScreens
{
public:
    void setupFeedKill(DspBridge&) override {}
};
