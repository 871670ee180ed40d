/*
 * Passes the studio's questions on to the AppManager, which is held by reference and so has to
 * outlive the adapter. The route ports and the input channel count come from the rig engine's
 * audio layer instead, looked up at each call.
 */
#include "app/core/StudioSettingsAdapter.h"

#include "app/core/AppManager.h"
#include "dsp/engine/io/AudioIO.h"

namespace
{
// Only an AudioIO keeps routes; for another kind of layer the cast gives null, which the callers
// have to test.
AudioIO* routedLayer(AppManager& core)
{
    return dynamic_cast<AudioIO*>(&core.dspBridge().audioIO());
}
} // namespace

bool StudioSettingsAdapter::getIsMultiInputMode() const
{
    return app.getIsMultiInputMode();
}

void StudioSettingsAdapter::setIsMultiInputMode(bool on)
{
    app.setIsMultiInputMode(on);
}

bool StudioSettingsAdapter::getPrerollEnabled() const
{
    return app.getPrerollEnabled();
}

bool StudioSettingsAdapter::getMonitorDuringPlayback() const
{
    return app.getMonitorDuringPlayback();
}

bool StudioSettingsAdapter::isNoFeedbackModeRunning() const
{
    return app.isNoFeedbackModeRunning();
}

bool StudioSettingsAdapter::isBuiltinMonitoringRunning() const
{
    return app.isBuiltinMonitoringRunning();
}

Platform::AudioPort StudioSettingsAdapter::getCurrentInputRoutePortDescription() const
{
    auto* layer = routedLayer(app);
    // An empty port can mean two things: the layer keeps no routes, or it has no current port to
    // report.
    return layer != nullptr ? layer->currentInputPort().value_or(Platform::AudioPort{}) : Platform::AudioPort{};
}

Platform::AudioPort StudioSettingsAdapter::getPreviousInputRoutePortDescription() const
{
    auto* layer = routedLayer(app);
    return layer != nullptr ? layer->previousInputPort().value_or(Platform::AudioPort{}) : Platform::AudioPort{};
}

bool StudioSettingsAdapter::isAudiobusConnected() const
{
    return app.isAudiobusConnected();
}

bool StudioSettingsAdapter::isInterAppAudioConnected() const
{
    return app.isInterAppAudioConnected();
}

int StudioSettingsAdapter::getInputChannelCount() const
{
    // Asked through the general layer interface, so this needs no cast and also answers on a layer
    // without routes.
    return app.dspBridge().audioIO().inputChannelCount();
}

void StudioSettingsAdapter::setInputChannelMap(const int* map)
{
    app.setInputChannelMap(map);
}

const int* StudioSettingsAdapter::getInputChannelMap() const
{
    return app.getInputChannelMap();
}
