/*
 * Passes port, trigger and format requests to the Audiobus controller and turns its connection
 * callback into starts and stops of the audio layer. The audio layer has to be set before the
 * filter and sender ports are created, because the unit they publish is fetched at that moment.
 * The client format may come before or after the receiver port, since it is kept and applied in
 * either order.
 */
#include "dsp/engine/io/AudiobusIO.h"

AudiobusIO::AudiobusIO(const std::string& apiKey) : AudiobusIO(makeAudiobusController(apiKey)) {}

AudiobusIO::AudiobusIO(std::unique_ptr<AudiobusController> c) : controller(std::move(c))
{
    controller->setConnectionsChangedHandler([this] { audiobusConnectionsChanged(); });
}

AudiobusIO::~AudiobusIO()
{
    // The handler captures this, and the controller, declared first, is destroyed last; clearing
    // it keeps a late change from reaching members already gone.
    controller->setConnectionsChangedHandler(nullptr);
}

void AudiobusIO::createReceiverPort()
{
    receiverPort = controller->addAudioReceiverPort("Audio Input", "Audio Input");
    receiverPort->setClientFormat(format);
}

void AudiobusIO::createFilterPort(const AudioComponentDescription& description)
{
    Platform::AudioIOUnit* unit = audioIO != nullptr ? audioIO->remoteIOUnit() : nullptr;
    filterPort = controller->addAudioFilterPort("Audio Effect", "Audio Effect", description, unit);
}

void AudiobusIO::createSenderPort(const AudioComponentDescription& description, bool derivedFromLiveSource)
{
    Platform::AudioIOUnit* unit = audioIO != nullptr ? audioIO->remoteIOUnit() : nullptr;
    senderPort = controller->addAudioSenderPort("Audio Output", "Audio Output", description, unit);
    if (derivedFromLiveSource) senderPort->setDerivedFromLiveAudioSource(true);
}

void AudiobusIO::setClientFormat(const Platform::StreamFormat& f)
{
    format = f;
    if (receiverPort != nullptr) receiverPort->setClientFormat(format);
}

void AudiobusIO::addTrigger(std::shared_ptr<AudiobusTrigger>& slot, std::shared_ptr<AudiobusTrigger> trigger)
{
    // The controller gets its copy first, because the move below empties the pointer.
    controller->addTrigger(trigger);
    slot = std::move(trigger);
}

void AudiobusIO::setPlayTrigger(std::shared_ptr<AudiobusTrigger> trigger)
{
    addTrigger(play, std::move(trigger));
}

void AudiobusIO::setRecordTrigger(std::shared_ptr<AudiobusTrigger> trigger)
{
    addTrigger(record, std::move(trigger));
}

void AudiobusIO::setRewindTrigger(std::shared_ptr<AudiobusTrigger> trigger)
{
    addTrigger(rewindButton, std::move(trigger));
}

void AudiobusIO::receive(float* const* buffers, int channels, int frames, AudioTimeStamp* timeStamp)
{
    // Without a receiver port the buffers are left untouched.
    if (receiverPort != nullptr) receiverPort->receive(buffers, channels, frames, timeStamp);
}

void AudiobusIO::setAudioIO(AudiobusAudioIO* audio)
{
    audioIO = audio;
    if (audioIO != nullptr) audioIO->setAudiobus(this);
}

void AudiobusIO::audiobusConnectionsChanged()
{
    if (audioIO == nullptr) return;
    // Losing the last connection stops audio only if the app is also idle in the background.
    if (controller->connected())
        audioIO->start();
    else if (audioIO->isIdleInBackground())
        audioIO->stop();
    // Comes last so that the delegate is told after the start or stop.
    audioIO->notifyAudiobusChanged();
}
