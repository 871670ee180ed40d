#include "dsp/effects/acoustic/AcousticBodyModelerKernel.h"

#include "dsp/blocks/impulse/IrResampler.h"
#include "dsp/effects/acoustic/SynthesisedBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace QN::ZRB::TK;

namespace
{
constexpr float storedRate = 44100.0f;
constexpr int chunk = 64;

// The pickups: a sharp transient, then bright short-lived resonances and a little low body.
constexpr BodyMode piezoModes[][3] = {
    {{2400, 0.004f, 0.03f}, {5200, 0.002f, 0.02f}, {180, 0.020f, 0.01f}},
    {{3100, 0.003f, 0.035f}, {6800, 0.002f, 0.02f}, {220, 0.015f, 0.01f}},
    {{1800, 0.005f, 0.03f}, {4500, 0.003f, 0.025f}, {150, 0.025f, 0.012f}},
    {{2700, 0.004f, 0.025f}, {7500, 0.002f, 0.02f}, {200, 0.020f, 0.008f}},
    {{2100, 0.006f, 0.03f}, {5800, 0.003f, 0.015f}, {160, 0.030f, 0.01f}},
};
// The bodies: the air resonance, the top's main modes and higher plate modes.
constexpr BodyMode bodyModes[][4] = {
    {{98, 0.120f, 0.0225f},
     {196, 0.080f, 0.0175f},
     {410, 0.040f, 0.01f},
     {1250, 0.012f, 0.005f}}, // large body
    {{110, 0.100f, 0.02f}, {225, 0.070f, 0.0175f}, {480, 0.030f, 0.01f}, {1600, 0.010f, 0.006f}},
    {{120, 0.080f, 0.0175f},
     {250, 0.060f, 0.015f},
     {560, 0.030f, 0.0125f},
     {2100, 0.008f, 0.0075f}},                                                                   // small body
    {{105, 0.090f, 0.015f}, {215, 0.060f, 0.02f}, {350, 0.040f, 0.01f}, {900, 0.015f, 0.0075f}}, // nylon
    {{140, 0.050f, 0.015f},
     {520, 0.040f, 0.0175f},
     {1100, 0.030f, 0.015f},
     {2600, 0.020f, 0.01f}}, // metal cone
};
constexpr int lengths[AcousticBodyModelerKernel::responseCount] = {15608, 12608, 11708, 9008, 13008};
constexpr int sourcePeakAt[] = {9, 9, 9, 9, 9};
constexpr float sourcePeak[] = {-2.71151f, -3.85329f, -3.94323f, -3.78482f, -2.74722f};
constexpr int targetPeakAt[] = {49, 14, 10, 10, 189};
constexpr float targetPeak[] = {1.20054f, 1.2774f, 0.96413f, 1.07263f, -1.00546f};

std::vector<std::vector<float>> synthesise(bool targets)
{
    std::vector<std::vector<float>> responses;
    for (int i = 0; i < AcousticBodyModelerKernel::responseCount; ++i)
        responses.push_back(
            synthesiseBody(targets ? BodyDescription{lengths[i], targetPeakAt[i], targetPeak[i], bodyModes[i],
                                                     0.15f, 0.015f, 7u + unsigned(i)}
                                   : BodyDescription{lengths[i], sourcePeakAt[i], sourcePeak[i],
                                                     piezoModes[i], 0.005f, 0.004f, 101u + unsigned(i)}));
    return responses;
}

const std::vector<std::vector<float>> sources = synthesise(false);
const std::vector<std::vector<float>> targets = synthesise(true);

// The first `count` samples of a stored response at the rate fs.
std::vector<float> headAt(const std::vector<float>& stored, int count, float fs)
{
    std::vector<float> head(size_t(count) + 4, 0.0f);
    if (fs == storedRate)
    {
        std::copy_n(stored.begin(), std::min<size_t>(stored.size(), head.size()), head.begin());
        return head;
    }
    // Enough stored samples for the head, with the resampler's reach beyond it.
    const int taken = std::min(int(stored.size()), int(std::ceil(float(count) * storedRate / fs)) + 256);
    IrResampler resampler;
    resampler.init(taken, 128, 8, storedRate, fs);
    resampler.process(stored.data(), taken, head.data(), int(head.size()));
    return head;
}
} // namespace

const std::vector<float>& AcousticBodyModelerKernel::sourceResponse(int index)
{
    return sources[size_t(index)];
}

const std::vector<float>& AcousticBodyModelerKernel::targetResponse(int index)
{
    return targets[size_t(index)];
}

void AcousticBodyModelerKernel::prepare()
{
    for (auto& processor : processors)
    {
        processor = std::make_unique<ConvolutionProcessor>();
        processor->create();
        processor->setMaxBlockSize(chunk);
    }
    markPrepared();
}

void AcousticBodyModelerKernel::release()
{
    for (auto& processor : processors)
        if (processor) processor->release();
    for (auto& convolver : convolvers)
        convolver.reset();
    markReleased();
}

void AcousticBodyModelerKernel::reset()
{
    if (processors[size_t(active())]) processors[size_t(active())]->reset();
}

// Each pair: the linear convolution of the two heads from 8 + 8 stored samples in, 512 samples long.
void AcousticBodyModelerKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    const int offset = int(hz * 8.0f / storedRate + hz * 8.0f / storedRate + 0.5f);
    const int needed = offset + impulseLength;
    std::array<std::vector<float>, responseCount> sourceHeads, targetHeads;
    for (int i = 0; i < responseCount; ++i)
    {
        sourceHeads[size_t(i)] = headAt(sources[size_t(i)], needed, hz);
        targetHeads[size_t(i)] = headAt(targets[size_t(i)], needed, hz);
    }
    for (int s = 0; s < responseCount; ++s)
        for (int t = 0; t < responseCount; ++t)
        {
            const size_t pair = size_t(s * responseCount + t);
            std::vector<float>& h = impulses[pair];
            h.assign(impulseLength, 0.0f);
            for (int n = 0; n < impulseLength; ++n)
            {
                double sum = 0.0;
                for (int k = 0; k <= offset + n; ++k)
                    sum += double(sourceHeads[size_t(s)][size_t(k)]) *
                           targetHeads[size_t(t)][size_t(offset + n - k)];
                h[size_t(n)] = float(sum);
            }
            convolvers[pair] = std::make_unique<Convolver>(h.data(), impulseLength, true, chunk);
            if (processors[pair])
            {
                processors[pair]->setConvolver(convolvers[pair].get());
                processors[pair]->reset();
            }
        }
}

void AcousticBodyModelerKernel::setSource(float k)
{
    sourceIndex = std::clamp(int(k), 0, responseCount - 1);
    reset();
}

void AcousticBodyModelerKernel::setTarget(float k)
{
    targetIndex = std::clamp(int(k), 0, responseCount - 1);
    reset();
}

void AcousticBodyModelerKernel::process(const float* in, float* out, int n)
{
    ConvolutionProcessor* processor = processors[size_t(active())].get();
    if (in != out && n > 0) std::memcpy(out, in, size_t(n) * sizeof(float));
    if (!processor || !convolvers[size_t(active())]) return;
    float convolved[chunk];
    for (int c = 0; c < n; c += chunk)
    {
        const int m = std::min(chunk, n - c);
        processor->process(out + c, convolved, m);
        for (int i = 0; i < m; ++i)
            out[c + i] = (1.0f - wet) * out[c + i] + wet * convolved[i];
    }
}
