#include "daw/studio/AudioTrackNode.h"

#include "daw/DawIdentifiers.h"

#include <algorithm>

AudioTrackNode::AudioTrackNode(int filterId, QN::DAW::ProjectItem item, DspBridgeDawProcessWrapper* liveRig)
    : StudioTrackNode(filterId, std::move(item)), rig(liveRig)
{
}

void AudioTrackNode::prepareToPlay(double sampleRate, int blockSize)
{
    namespace IDs = QN::DAW::IDs;
    StudioTrackNode::prepareToPlay(sampleRate, blockSize);
    realTime = bool(getItem().getPropertyOr(IDs::isRealTime, false));
    inputChannel = int(getItem().getPropertyOr(IDs::preferredInputChannel, 0));
    input.assign(size_t(std::max(blockSize, 0)), 0.0f);
}

void AudioTrackNode::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    const bool live = realTime && rig != nullptr && buffer.getNumChannels() >= 2 && inputChannel >= 0 &&
                      inputChannel < getTotalNumInputChannels() && n <= int(input.size());
    if (!live)
    {
        buffer.clear();
        return;
    }
    std::copy_n(buffer.getReadPointer(inputChannel), n, input.data());
    buffer.clear();
    float* const stereo[] = {buffer.getWritePointer(0), buffer.getWritePointer(1)};
    rig->processTuner(input.data(), n);
    rig->processDemoPlayer(input.data(), n);
    rig->processChain(input.data(), stereo, n);
    rig->processLooper(stereo, n, false, false);
    meterBlock(buffer);
}
