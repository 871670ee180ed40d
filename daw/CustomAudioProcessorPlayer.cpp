/*
 * Drives a processor block by block: setFormat fixes the sizes and allocates the buffers, and
 * process then works inside them. One lock guards the processor pointer, the format and the
 * buffers; the controlling side waits for it, while process only tries it and falls back to
 * silence. Within a block the queued MIDI is taken first, then the channel pointers are laid out,
 * and last the processor runs in place on them. Without a rate and a block size, a processor is
 * stored unprepared and process returns early.
 */
#include "daw/CustomAudioProcessorPlayer.h"

#include <algorithm>

namespace QN::DAW
{

CustomAudioProcessorPlayer::CustomAudioProcessorPlayer()
{
    // Room for a full queue of short messages, so that the audio thread never grows the buffer.
    incomingMidi.ensureSize(1024);
}

CustomAudioProcessorPlayer::~CustomAudioProcessorPlayer()
{
    setProcessor(nullptr);
}

void CustomAudioProcessorPlayer::setProcessor(juce::AudioProcessor* next)
{
    if (next == processor) return;
    if (next != nullptr && rate > 0.0 && block > 0)
    {
        // The slow preparation happens before the swap and without the lock, so the old processor
        // can go on playing meanwhile.
        next->setPlayConfigDetails(inputChannels, outputChannels, rate, block);
        next->prepareToPlay(rate, block);
    }
    juce::AudioProcessor* previous = nullptr;
    {
        const juce::ScopedLock held(lock);
        // A processor whose resources audioDeviceStopped has already released is not handed on for
        // a second release.
        previous = prepared ? processor : nullptr;
        processor = next;
        prepared = true;
    }
    if (previous != nullptr) previous->releaseResources();
}

void CustomAudioProcessorPlayer::setFormat(int blockSize, int inputs, int outputs, double sampleRate)
{
    {
        const juce::ScopedLock held(lock);
        block = std::max(blockSize, 0);
        inputChannels = std::clamp(inputs, 0, maxChannels);
        outputChannels = std::clamp(outputs, 0, maxChannels);
        rate = sampleRate;
        // Messages queued under the old format are dropped, not played into the new one.
        while (midiQueue.next() != nullptr) {}
        // Sized here so that the audio thread only fills in entries. With 4 inputs and 2 outputs
        // there are 6 entries, and the buffer below gets 2 channels for the inputs beyond the
        // outputs.
        channels.assign(size_t(std::max(inputChannels, outputChannels) + 2), nullptr);
        temporary.setSize(std::max(inputChannels - outputChannels, 1), std::max(block, 1));
    }
    if (auto* current = processor)
    {
        if (prepared) current->releaseResources();
        // setProcessor ignores the processor it already holds, so the current one is taken out and
        // put back to be prepared for the new format.
        setProcessor(nullptr);
        setProcessor(current);
    }
}

void CustomAudioProcessorPlayer::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    setFormat(device->getCurrentBufferSizeSamples(), device->getActiveInputChannels().countNumberOfSetBits(),
              device->getActiveOutputChannels().countNumberOfSetBits(), device->getCurrentSampleRate());
}

void CustomAudioProcessorPlayer::audioDeviceStopped()
{
    const juce::ScopedLock held(lock);
    if (processor != nullptr && prepared) processor->releaseResources();
    // A zero rate and block make process return at once until setFormat supplies a format again.
    rate = 0.0;
    block = 0;
    prepared = false;
    temporary.setSize(1, 1);
}

void CustomAudioProcessorPlayer::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    if (message.getRawDataSize() > 3) return; // system-exclusive messages are not passed on
    midiQueue.pushWith(
        [&](ShortMessage& slot)
        {
            slot.size = message.getRawDataSize();
            std::copy_n(message.getRawData(), slot.size, slot.bytes.begin());
        });
}

void CustomAudioProcessorPlayer::silence(float* const* outputs, int outputCount, int samples)
{
    for (int c = 0; c < outputCount; ++c)
        if (outputs[c] != nullptr) std::fill_n(outputs[c], samples, 0.0f);
}

void CustomAudioProcessorPlayer::takeMidi()
{
    incomingMidi.clear();
    while (const ShortMessage* message = midiQueue.next())
        incomingMidi.addEvent(message->bytes.data(), message->size, 0);
}

// Channels 0 .. O-1 are the outputs, holding copies of the inputs of the same index (the rest silent); inputs
// beyond the outputs go to the player's own buffer. False when the block does not fit the format.
bool CustomAudioProcessorPlayer::buildChannels(const float* const* inputs, int inputCount, float* const* outputs,
                                               int outputCount, int samples)
{
    // The pointer list and the extra buffer were sized for this format, so a larger block or more
    // outputs would overrun them.
    if (samples > block || outputCount > outputChannels) return false;
    const int extra = inputCount - outputCount;
    // The last argument makes JUCE reuse the memory it already has when that is large enough.
    if (extra > 0) temporary.setSize(extra, samples, false, false, true);
    for (int c = 0; c < std::max(inputCount, outputCount); ++c)
    {
        float* channel = c < outputCount ? outputs[c] : temporary.getWritePointer(c - outputCount);
        if (c < inputCount)
        {
            // When input and output share a channel the samples are already in place.
            if (inputs[c] != channel) std::copy_n(inputs[c], samples, channel);
        }
        else
            std::fill_n(channel, samples, 0.0f);
        channels[size_t(c)] = channel;
    }
    return true;
}

void CustomAudioProcessorPlayer::process(const float* const* inputs, int inputCount, float* const* outputs,
                                         int outputCount, int samples)
{
    const juce::ScopedTryLock held(lock);
    if (!held.isLocked())
    {
        silence(outputs, outputCount, samples);
        return;
    }
    if (rate <= 0.0 || block < 1) return;
    // Inputs beyond the format are ignored, which keeps the channel index inside the list: 6
    // device inputs under a 2-input format count as 2.
    inputCount = std::min(inputCount, inputChannels);
    // Taken before the size check, so the messages of a refused block are discarded with it.
    takeMidi();
    if (!buildChannels(inputs, inputCount, outputs, outputCount, samples))
    {
        silence(outputs, outputCount, samples);
        return;
    }
    if (processor == nullptr) return;
    const juce::ScopedTryLock callback(processor->getCallbackLock());
    if (!callback.isLocked() || processor->isSuspended())
    {
        silence(outputs, outputCount, samples);
        return;
    }
    // The buffer only refers to the channels, so the processor writes its result straight into the
    // device's outputs.
    juce::AudioBuffer<float> buffer(channels.data(), std::max(inputCount, outputCount), samples);
    processor->processBlock(buffer, incomingMidi);
}

} // namespace QN::DAW
