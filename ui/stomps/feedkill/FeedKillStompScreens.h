#pragma once

#include "app/core/StompScreens.h"
#include "ui/stomps/feedkill/FeedKillManager.h"

#include <memory>

// The stomp screens' part of the core's start-up: in the acoustic editions the engine's feedback-killer
// module and the manager over it, kept for the core's life.
class FeedKillStompScreens final : public StompScreens
{
public:
    void setupFeedKill(DspBridge& engine, const std::string& edition, Platform::UserDefaults& defaults) override;
    FeedKillManager* feedKillManager() const override { return manager.get(); }

private:
    std::unique_ptr<FeedKillManager> manager;
};
