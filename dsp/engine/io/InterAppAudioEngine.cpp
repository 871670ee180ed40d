/*
 * Forwards each question of the transport panel to the host connection and supplies a neutral
 * answer when there is none. Transport commands share one path, which sends the event and then
 * announces a state change.
 */
#include "dsp/engine/io/InterAppAudioEngine.h"

#include "dsp/engine/io/InterAppAudioHost.h"
#include "platform/base/Notifications.h"

bool InterAppAudioEngine::isConnected() const
{
    return mpAudioIO != nullptr && mpAudioIO->isInterAppConnected();
}

bool InterAppAudioEngine::canRecord() const
{
    // The host object decides this from the play state alone: recording is possible while the host
    // is not playing.
    return mpAudioIO != nullptr && mpAudioIO->hostCanRecord();
}

bool InterAppAudioEngine::isHostPlaying() const
{
    return mpAudioIO != nullptr && mpAudioIO->isHostPlaying();
}

bool InterAppAudioEngine::isHostRecording() const
{
    return mpAudioIO != nullptr && mpAudioIO->isHostRecording();
}

std::optional<HostIconImage> InterAppAudioEngine::getAudioUnitIcon() const
{
    return mpAudioIO != nullptr ? mpAudioIO->hostIcon() : std::nullopt;
}

std::string InterAppAudioEngine::getPlayTimeString()
{
    // Not a plain read: the host object first refreshes its transport state, so the playing and
    // recording flags may change with this call.
    return mpAudioIO != nullptr ? mpAudioIO->hostPlayTimeString() : std::string();
}

void InterAppAudioEngine::gotoHost()
{
    if (mpAudioIO != nullptr) mpAudioIO->gotoHost();
}

double InterAppAudioEngine::getHostTempo() const
{
    // -1 means an unknown tempo, the same value the host object returns when its callback is
    // absent or fails.
    return mpAudioIO != nullptr ? mpAudioIO->hostTempo() : -1.0;
}

double InterAppAudioEngine::getHostCurrentSample() const
{
    return mpAudioIO != nullptr ? mpAudioIO->hostCurrentSample() : 0.0;
}

int InterAppAudioEngine::getHostNumerator() const
{
    return mpAudioIO != nullptr ? mpAudioIO->hostTimeSignatureNumerator() : 4;
}

int InterAppAudioEngine::getHostDenominator() const
{
    return mpAudioIO != nullptr ? mpAudioIO->hostTimeSignatureDenominator() : 4;
}

void InterAppAudioEngine::send(uint32_t event)
{
    if (mpAudioIO != nullptr) mpAudioIO->sendHostTransport(event);
    // Posted even without a host object, so that listeners read the state again after each
    // command.
    if (poster) poster(Platform::Notifications::AudioIO::transportStateChanged, this);
}
