/*
 * Simulates a hardware cycle on demand. A pump hands buffers to the renderer, which can fetch
 * input for the same cycle through renderInput; both read one frame counter, which moves on only
 * after the render. Output is pumped only after a successful start and with a renderer set.
 */
#include "platform/services/SimulatedAudioIOUnit.h"

#include <algorithm>

namespace Platform
{

std::vector<std::vector<float>> SimulatedAudioIOUnit::pump(int frames)
{
    const int channels = std::min(int(outputFormat.channelsPerFrame), AudioBufferList::maxBuffers);
    // Samples the renderer leaves unwritten stay at -1, which tells them from silence.
    std::vector<std::vector<float>> out(size_t(channels), std::vector<float>(size_t(frames), -1.0f));
    AudioBufferList list;
    list.count = channels;
    for (int c = 0; c < channels; ++c)
        list.buffers[c] = {1, uint32_t(frames) * 4u, out[size_t(c)].data()};
    if (!pump(frames, list)) return {};
    // The renderer may shrink a buffer: 1024 bytes left of 2048 trims 512 samples to 256.
    for (int c = 0; c < channels; ++c)
        out[size_t(c)].resize(list.buffers[c].byteSize / 4u);
    return out;
}

bool SimulatedAudioIOUnit::pump(int frames, AudioBufferList& output)
{
    if (!running || renderer == nullptr) return false;
    uint32_t flags = 0;
    lastRenderStatus =
        renderer->render(flags, {double(hardwareFrame), uint64_t(hardwareFrame)}, frames, output);
    // Time advances whatever status the render returned.
    hardwareFrame += frames;
    return true;
}

void SimulatedAudioIOUnit::setInterAppConnected(bool connected)
{
    interApp = connected;
    notify(AudioIOUnitListener::interAppConnected);
}

void SimulatedAudioIOUnit::notify(AudioIOUnitListener::Property property)
{
    if (listener != nullptr) listener->unitPropertyChanged(property);
}

void SimulatedAudioIOUnit::enableIO(Bus bus, bool enabled)
{
    (bus == inputBus ? inputEnabled : outputEnabled) = enabled;
}

StreamFormat SimulatedAudioIOUnit::hardwareOutputFormat() const
{
    // The rate is the hardware's, but the channel count follows the format set for the output
    // side.
    return StreamFormat::floatNonInterleaved(hardwareSampleRate, int(outputFormat.channelsPerFrame));
}

bool SimulatedAudioIOUnit::initialize()
{
    initialized = true;
    return true;
}

bool SimulatedAudioIOUnit::start()
{
    // Refused attempts count too.
    ++starts;
    if (refuseStart) return false;
    running = true;
    return true;
}

bool SimulatedAudioIOUnit::stop()
{
    ++stops;
    running = false;
    return true;
}

bool SimulatedAudioIOUnit::renderInput(const RenderTimeStamp&, int frames, AudioBufferList& input)
{
    if (failingRenders > 0)
    {
        // Each injected failure is used up by one call and leaves the buffers untouched.
        --failingRenders;
        return false;
    }
    const int rendered = shortRenderFrames > 0 ? std::min(shortRenderFrames, frames) : frames;
    for (int b = 0; b < input.count; ++b)
    {
        // With the map {1, 0}, buffer 0 takes channel 1; buffers beyond the map take the channel
        // of their own index.
        const int source = b < int(channelMap.size()) ? channelMap[size_t(b)] : b;
        auto& buffer = input.buffers[b];
        for (int i = 0; i < rendered; ++i)
            buffer.data[i] = source < hardwareInputChannels ? inputSignal(source, hardwareFrame + i) : 0.0f;
        buffer.byteSize = uint32_t(rendered) * 4u;
    }
    return true;
}

bool SimulatedAudioIOUnit::cpuLoad(float& value) const
{
    // Written even when the result is false.
    value = load;
    return loadReadable;
}

bool SimulatedAudioIOUnit::maxCpuLoad(float& value) const
{
    value = maxLoad;
    return loadReadable;
}

} // namespace Platform
