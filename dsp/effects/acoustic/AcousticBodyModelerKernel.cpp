#include "dsp/effects/acoustic/AcousticBodyModelerKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/impulse/IrResampler.h"
#include "dsp/effects/acoustic/SynthesisedBody.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float storedRate = 44100.0f;
constexpr int chunk = 64;

// The pickups: a sharp transient, then bright short-lived resonances and a little low body, each
// resonance a few dB above the transient's flat response.
constexpr BodyMode piezoModes[][3] = {
    {{2400, 0.004f, 0.009f}, {5200, 0.002f, 0.006f}, {180, 0.020f, 0.003f}},
    {{3100, 0.003f, 0.0105f}, {6800, 0.002f, 0.006f}, {220, 0.015f, 0.003f}},
    {{1800, 0.005f, 0.009f}, {4500, 0.003f, 0.0075f}, {150, 0.025f, 0.0036f}},
    {{2700, 0.004f, 0.0075f}, {7500, 0.002f, 0.006f}, {200, 0.020f, 0.0024f}},
    {{2100, 0.006f, 0.009f}, {5800, 0.003f, 0.0045f}, {160, 0.030f, 0.003f}},
};
// The bodies: the air resonance, the top's main modes and higher plate modes, a few dB above the
// transient's flat response within the 512 samples played.
constexpr BodyMode bodyModes[][4] = {
    {{98, 0.120f, 0.00675f},
     {196, 0.080f, 0.00525f},
     {410, 0.040f, 0.003f},
     {1250, 0.012f, 0.0015f}}, // large body
    {{110, 0.100f, 0.006f}, {225, 0.070f, 0.00525f}, {480, 0.030f, 0.003f}, {1600, 0.010f, 0.0018f}},
    {{120, 0.080f, 0.00525f},
     {250, 0.060f, 0.0045f},
     {560, 0.030f, 0.00375f},
     {2100, 0.008f, 0.00225f}}, // small body
    {{105, 0.090f, 0.0045f}, {215, 0.060f, 0.006f}, {350, 0.040f, 0.003f}, {900, 0.015f, 0.00225f}}, // nylon
    {{140, 0.050f, 0.0045f},
     {520, 0.040f, 0.00525f},
     {1100, 0.030f, 0.0045f},
     {2600, 0.020f, 0.003f}}, // metal cone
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

// The level of a response over the guitar's band: the rms of its gain at sixth-octave steps from 80 Hz
// to 5 kHz.
double bandLevel(const std::vector<float>& h, float fs)
{
    double sum = 0.0;
    int count = 0;
    for (double hz = 80.0; hz <= 5000.0; hz *= std::pow(2.0, 1.0 / 6.0), ++count)
    {
        std::complex<double> gain = 0.0;
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * hz / double(fs));
        std::complex<double> turn = 1.0;
        for (const float v : h)
        {
            gain += double(v) * turn;
            turn *= step;
        }
        sum += std::norm(gain);
    }
    return std::sqrt(sum / count);
}

// The source or the target responses, synthesised on first use rather than as the program loads, which
// every process would pay for.
const std::vector<std::vector<float>>& responses(bool target)
{
    static const auto sources = synthesise(false), targets = synthesise(true);
    return target ? targets : sources;
}

// out = (1 − wet)·dry + wet·convolved, eight samples at a time (the compiler leaves a loop of unknown length
// unvectorised), each rounded as the plain expression is. `out` may be `dry`.
void mix(float* out, const float* dry, const float* convolved, float wet, int n)
{
    using Simd::Float8;
    const Float8 dryGain = Simd::splat(1.0f - wet), wetGain = Simd::splat(wet);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Simd::store(out + i, dryGain * Simd::load(dry + i) + wetGain * Simd::load(convolved + i));
    for (; i < n; ++i)
        out[i] = (1.0f - wet) * dry[i] + wet * convolved[i];
}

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
    return responses(false)[size_t(index)];
}

const std::vector<float>& AcousticBodyModelerKernel::targetResponse(int index)
{
    return responses(true)[size_t(index)];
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

// Each pair: the linear convolution of the two heads from 8 + 8 stored samples in, 512 samples long, at
// unit band level (the stored peaks alone would make every pair 8 to 14 dB louder than the dry signal).
void AcousticBodyModelerKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    const int offset = int(hz * 8.0f / storedRate + hz * 8.0f / storedRate + 0.5f);
    const int needed = offset + impulseLength;
    std::array<std::vector<float>, responseCount> sourceHeads, targetHeads;
    for (int i = 0; i < responseCount; ++i)
    {
        sourceHeads[size_t(i)] = headAt(responses(false)[size_t(i)], needed, hz);
        targetHeads[size_t(i)] = headAt(responses(true)[size_t(i)], needed, hz);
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
            const double level = bandLevel(h, hz);
            for (float& v : h)
                v = float(v / level);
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
    if (!processor || !convolvers[size_t(active())])
    {
        if (in != out && n > 0) std::memcpy(out, in, size_t(n) * sizeof(float));
        return;
    }
    // A chunk of `in` is read before the same chunk of `out` is written, so the two may be one buffer.
    float convolved[chunk];
    for (int c = 0; c < n; c += chunk)
    {
        const int m = std::min(chunk, n - c);
        processor->process(in + c, convolved, m);
        mix(out + c, in + c, convolved, wet, m);
    }
}
