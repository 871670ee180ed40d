#include "ui/stomps/feedkill/FeedKillStompScreens.h"

#include "app/core/ProductInformation.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/RigOwnParts.h"

void FeedKillStompScreens::setupFeedKill(DspBridge& engine, const std::string& edition,
                                         Platform::UserDefaults& defaults)
{
    if (manager || !ProductInformation::isAcousticEdition(edition)) return;
    engine.createFeedbackKiller();
    // The engine's own maker makes the module; a rig made with another has none to manage.
    if (auto* part = dynamic_cast<RigParts::FeedbackKillerPart*>(engine.feedbackKiller()))
        manager = std::make_unique<FeedKillManager>(part->killer, defaults);
}
