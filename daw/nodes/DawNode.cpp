/*
 * Shared behaviour of the graph's nodes: their description, the output meter with its clip light,
 * and the tap buffer. prepareMeter and setClipHoldFromSampleRate set up the metering that
 * meterBlock then does for each block. allocateTapBuffer must come before copyToTapBuffer, which
 * does nothing without a buffer.
 */
#include "daw/nodes/DawNode.h"

#include <cmath>

namespace QN::DAW::Nodes
{

DawNode::DawNode(int id, ProjectItem projectItem) : filterId(id), item(std::move(projectItem)) {}

const juce::String DawNode::getInputChannelName(int channel) const
{
    // Channels are numbered from 1 in names: channel 0 of a node called AudioInput is AudioInput1.
    return getName() + juce::String(channel + 1);
}

const juce::String DawNode::getOutputChannelName(int channel) const
{
    return getName() + juce::String(channel + 1);
}

void DawNode::fillInPluginDescription(juce::PluginDescription& description) const
{
    description.name = getName();
    description.uniqueId = filterId;
    description.category = "Internal devices";
    description.pluginFormatName = "Internal";
    description.manufacturerName = "Holmvik";
    description.version = "1.0";
    description.isInstrument = false;
    description.numInputChannels = getTotalNumInputChannels();
    description.numOutputChannels = getTotalNumOutputChannels();
}

const juce::File& DawNode::getRecordedFile() const
{
    // Static, because the caller gets a reference that has to outlive this call.
    static const juce::File none;
    return none;
}

void DawNode::prepareMeter(int blockSize, double sampleRate)
{
    meter.setBlockSize(blockSize);
    meter.setSampleRate(float(sampleRate));
}

void DawNode::setClipHoldFromSampleRate()
{
    // Counted in samples: 48000 Hz gives 96000. It has to be called again when the sample rate
    // changes.
    clipHoldLength = int(float(getSampleRate()) * 2.0f);
}

void DawNode::meterBlock(juce::AudioBuffer<float>& buffer)
{
    // Without channels the published level and the clip counter keep their last values.
    if (buffer.getNumChannels() == 0) return;
    // One channel goes through meterChannel, which comes back here with a two-channel view, so the
    // recursion ends after one step.
    if (buffer.getNumChannels() == 1)
    {
        meterChannel(buffer, 0, buffer.getNumSamples());
        return;
    }
    buffer.setNotClear();
    float* const* channels = buffer.getArrayOfWritePointers();
    const int n = buffer.getNumSamples();
    meter.processStereo(channels, channels, n);
    level.store(meter.peak, std::memory_order_relaxed);
    for (int k = 0; k < n; ++k)
    {
        // Tested after the meter has processed the block. Magnitudes 0.9 and 1.1 sum to 2 and
        // restart the hold; 0.9 and 0.9 sum to 1.8 and let it run down by one sample.
        if (std::fabs(channels[0][k]) + std::fabs(channels[1][k]) >= 2.0f)
            clipHoldCounter = clipHoldLength;
        else if (clipHoldCounter > 0)
            --clipHoldCounter;
    }
}

void DawNode::meterChannel(juce::AudioBuffer<float>& buffer, int channel, int samples)
{
    if (buffer.getNumChannels() == 0 || channel < 0 || channel >= buffer.getNumChannels()) return;
    buffer.setNotClear();
    float* const side = buffer.getWritePointer(channel);
    float* const both[] = {side, side};
    // The view refers to the buffer's own memory, so the gain lands in the caller's channel. The
    // length is cut to the buffer's, which keeps a larger samples value from running past its end.
    juce::AudioBuffer<float> view(both, 2, std::min(samples, buffer.getNumSamples()));
    meterBlock(view);
}

void DawNode::mirrorInvertedChannel(juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2) return;
    const float* left = buffer.getReadPointer(0);
    float* right = buffer.getWritePointer(1);
    // Whatever channel 1 held is overwritten: 0.25 on the left gives -0.25 on the right.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        right[i] = -left[i];
    buffer.setNotClear();
}

void DawNode::allocateTapBuffer(int channels, int samples)
{
    // The previous buffer is freed here, so a pointer taken earlier from getTapBuffer must not be
    // used afterwards.
    tapBuffer = std::make_unique<juce::AudioBuffer<float>>(channels, samples);
    tapBuffer->clear(); // read before the first block is copied in: silence, not what the memory held
}

void DawNode::copyToTapBuffer(const juce::AudioBuffer<float>& buffer)
{
    // A block of another length leaves the previous copy in place.
    if (tapBuffer == nullptr || tapBuffer->getNumSamples() != buffer.getNumSamples()) return;
    // Only channels both buffers have are copied; further tap channels keep their content.
    for (int i = 0; i < std::min(tapBuffer->getNumChannels(), buffer.getNumChannels()); ++i)
        tapBuffer->copyFrom(i, 0, buffer, i, 0, buffer.getNumSamples());
}

} // namespace QN::DAW::Nodes
