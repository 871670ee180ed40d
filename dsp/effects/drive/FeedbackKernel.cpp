#include "dsp/effects/drive/FeedbackKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/units/InPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float lfoRate = 5.4500003f; // Hz
const float lfoDepth = TK::dbToGain(-60.7f);
const float generatorLevel = TK::dbToGain(-39.7701f);
const float sumGain = TK::dbToGain(-9.2f); // the generated tone plus the input, into the drive
const float outputGain = TK::dbToGain(5.5f);
constexpr int lfoTableSize = 105;
constexpr int diodeTableSize = 1001;
constexpr int diodeType = 3;

// One period of a sine over [0, 1]: entries 0, 52 and 104 are 0, entry 26 is 1.
std::array<float, lfoTableSize> lfoWaveform()
{
    std::array<float, lfoTableSize> wave{};
    for (int i = 0; i < lfoTableSize; ++i)
        wave[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / (lfoTableSize - 1)));
    return wave;
}

void firstOrderLowpass(TK::FirstOrderSection& f, float w, float fs)
{
    TK::bilinearFirstOrder(f.b, f.a, w, 0.0f, w, 1.0f, fs);
}

// The distortion's circuit as one step of the chain: its output is a weighted sum of states 1 to 3.
struct ClipperStep
{
    TK::TablePortCircuit<4>::Stepper circuit;
    float w1, w2, w3;
    [[gnu::always_inline]] float tick(float u)
    {
        circuit.step({u});
        const auto& x = circuit.circuit.x;
        return w1 * x[1] + w2 * x[2] + w3 * x[3];
    }
};
} // namespace

void FeedbackKernel::prepare()
{
    upperFollower.activate();
    upperFollower.setPolarity(true);
    lowerFollower.activate();
    lowerFollower.setPolarity(false);
    const auto wave = lfoWaveform();
    lfo.waveform.setTable(wave.data(), lfoTableSize, 0.0f, 1.0f, std::numbers::pi_v<float>,
                          std::numbers::pi_v<float>);
    clipper.circuit.allocate();
    clipper.table.allocateUniform(diodeTableSize, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(clipper.table, diodeType, 0.0f, 0.0f);
    markPrepared();
    if (sampleRate > 0.0f) rebuildClipper();
}

void FeedbackKernel::release()
{
    for (TK::SampleBuffer* buffer : {&dry, &band, &lowerEnvelope, &gate, &modulation, &mainOut, &subOut})
        buffer->init();
    maxBlockSize = 0;
    lfo.waveform.release();
    clipper.release();
    markReleased();
}

void FeedbackKernel::reset()
{
    for (TK::BiquadSection* f : {&inputHighpass, &inputResonance, &envelopeBand, &detectorBand})
        f->clearState();
    for (TK::FirstOrderSection* f : {&inputShelf, &inputLowpass, &switchSmoother, &driveHighpass, &driveBand,
                                     &distStage, &outputLowpass, &outputHighpass})
        f->clearState();
    upperFollower.envelope = 0.0f;
    lowerFollower.envelope = 0.0f;
    pll.reset();
    lfo.resetPhase();
    if (clipper.circuit.isReady()) clipper.resetState();
}

void FeedbackKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    upperFollower.setSampleRate(fs);
    upperFollower.setAttack(4.997643f);
    upperFollower.setRelease(54.975796f);
    lowerFollower.setSampleRate(fs);
    lfo.setPeriod(int32_t(fs / lfoRate));

    TK::bilinearSecondOrder(inputHighpass.b, inputHighpass.a, 0.0f, 0.0f, 1.0f, 1973.921f, 94.24779f, 1.0f,
                            fs);
    TK::bilinearFirstOrder(inputShelf.b, inputShelf.a, 454.08585f, 11.0f, 454.5256f, 1.0f, fs);
    TK::bilinearSecondOrder(inputResonance.b, inputResonance.a, 1.0f, 0.0f, 0.0f, 1.0f, 1.452e-4f,
                            5.27076e-8f, fs);
    firstOrderLowpass(inputLowpass, twoPi * TK::prewarpFrequency(723.8f, fs), fs);
    TK::bilinearSecondOrder(envelopeBand.b, envelopeBand.a, 1.0f, 6.8e-4f, 0.0f, 1.0f, 0.00135089f,
                            1.09989e-8f, fs);
    TK::bilinearSecondOrder(detectorBand.b, detectorBand.a, 1.0f, 0.00101f, 0.0f, 1.0f, 0.00135089f,
                            1.09989e-8f, fs);
    TK::bilinearFirstOrder(driveBand.b, driveBand.a, 0.0f, 0.01f, 1.0f, 0.0068f, fs);
    TK::bilinearFirstOrder(outputHighpass.b, outputHighpass.a, 0.0f, 1.0f, 94.24778f, 1.0f, fs);
    TK::bilinearFirstOrder(driveHighpass.b, driveHighpass.a, 0.0f, 100.0f, twoPi * 900.0f, 1.0f, fs);
    designDistStage();
    firstOrderLowpass(outputLowpass, twoPi * TK::prewarpFrequency(10000.0f, fs), fs);
    designSwitchSmoother();
    rebuildClipper();
    pll.setSampleRate(fs);
}

void FeedbackKernel::setMaxBlockSize(int32_t frames)
{
    if (frames == maxBlockSize) return;
    maxBlockSize = frames;
    for (TK::SampleBuffer* buffer : {&dry, &band, &lowerEnvelope, &gate, &modulation, &mainOut, &subOut})
        TK::allocateSampleBuffer(*buffer, frames);
}

void FeedbackKernel::setTone(float knob)
{
    tone = knob;
    rebuildClipper();
}

void FeedbackKernel::setDist(float knob)
{
    dist = knob;
    designDistStage();
}

void FeedbackKernel::setFeedback(float value)
{
    feedbackOn = value != 0.0f ? 1.0f : 0.0f;
    designSwitchSmoother();
}

// Gain from 1 up to (0.25 d + 0.0057) / 0.0047 above about 34 Hz.
void FeedbackKernel::designDistStage()
{
    if (sampleRate <= 0.0f) return;
    const float d = std::pow(dist, 3.321928f);
    TK::bilinearFirstOrder(distStage.b, distStage.a, 1.0f, 0.25f * d + 0.0057f, 1.0f, 0.0047f, sampleRate);
}

// The generated tone fades in with a 4.7 s time constant and out with 10 ms.
void FeedbackKernel::designSwitchSmoother()
{
    if (sampleRate <= 0.0f) return;
    const float tau = feedbackOn > 0.5f ? 4.7f : 0.01f;
    TK::bilinearFirstOrder(switchSmoother.b, switchSmoother.a, 1.0f, 0.0f, 1.0f, tau, sampleRate);
}

// The distortion's four-state circuit with the diode pair at state 1; Tone moves its elements. When the
// new system cannot be discretised the previous one stays, with its output weights.
void FeedbackKernel::rebuildClipper()
{
    if (!clipper.circuit.isReady() || sampleRate <= 0.0f) return;
    const float a = 1.0f - tone;
    const float a2 = a * a;
    const float c = 1.34607358e17f + 2.2445442e16f * a - 2.4480002e16f * a2;
    const float d = 2.96136178e20f + 4.93799642e19f * a - 5.3855996e19f * a2;
    const float p11 = 2.20284153e17f + 3.36566414e16f * a - 3.83840014e16f * a2;
    const float p12 = 4.2127358e16f + 3.9494397e15f * a - 5.9839997e15f * a2;
    const float p13 = 5.3722237e16f + 7.2617597e15f * a - 7.9199997e15f * a2;
    const float f = 2.816e9f + 2.64e8f * a - 4e8f * a2;
    const float g = 1.97952e13f + 3.3008e12f * a - 3.6e12f * a2;
    const float p30 = 2.44192e13f + 3.3008e12f * a - 3.6e12f * a2;
    const float p32 = 2.6016928e13f + 4.5248e12f * a - 3.6e12f * a2;
    const float rows[4][4] = {
        {-967.118f, -967.118f, 0.0f, 0.0f},
        {-1e8f * c / d, -1e8f * p11 / d, 1e8f * p12 / d, 1e8f * p13 / d},
        {0.0f, 45454544.0f * f / g, -45454544.0f * f / g, -3.090909e16f / g},
        {0.0f, 1e7f * p30 / c, -4.6239997e19f / c, -1e7f * p32 / c},
    };
    const float input[4] = {967.118f, 1e8f * c / d, 0.0f, 0.0f};
    auto& circuit = clipper.circuit;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            circuit.a(i, j) = rows[i][j];
        circuit.Bu[i] = input[i];
        circuit.Bi[i] = i == 1 ? -1e8f : 0.0f;
        circuit.Cp[i] = i == 1 ? 1.0f : 0.0f;
    }
    circuit.Du[0] = 0.0f;
    circuit.E[0] = 0.0f;
    if (!clipper.discretize(sampleRate)) return;
    w1 = 1.36e13f * (1.0f - a) / g;
    w2 = -w1;
    w3 = (1.496e12f + 1.8e13f * a) / g;
    clipper.resetState();
}

// The detector's square wave: the band signal rising above its upper envelope latches -1, falling below
// its lower envelope +1; in between the latch holds, across blocks.
void FeedbackKernel::makeSquareWave(float* x, int n)
{
    for (int i = 0; i < n; ++i)
    {
        if (x[i] > band.data[size_t(i)])
        {
            latchState = 1.0f;
            square = -1.0f;
        }
        else if (lowerEnvelope.data[size_t(i)] > x[i])
        {
            latchState = -1.0f;
            square = 1.0f;
        }
        x[i] = square;
    }
}

void FeedbackKernel::runBlock(const float* in, float* out, int n)
{
    float* const dryIn = dry.data.get();
    float* const bandSignal = band.data.get();
    std::copy(in, in + n, dryIn);

    TK::processInSeries(dryIn, out, n, inputHighpass, inputShelf, inputResonance, inputLowpass);
    envelopeBand.process(out, bandSignal, n);
    lowerFollower.process(bandSignal, lowerEnvelope.data.get(), n);
    upperFollower.process(bandSignal, bandSignal, n);
    detectorBand.process(out, out, n);
    makeSquareWave(out, n);

    float* const gateIn = gate.data.get();
    float* const lfoIn = modulation.data.get();
    std::fill(gateIn, gateIn + n, feedbackOn);
    for (int i = 0; i < n; ++i)
        lfoIn[i] = lfo.next() * lfoDepth;
    pll.process({out, lfoIn, gateIn}, {mainOut.data.get(), subOut.data.get()}, n);

    switchSmoother.process(gateIn, gateIn, n);
    for (int i = 0; i < n; ++i)
    {
        const float mix = mainOut.data[size_t(i)] * overtone + subOut.data[size_t(i)] * (1.0f - overtone);
        out[i] = (mix * generatorLevel * gateIn[i] + dryIn[i]) * sumGain;
    }

    ClipperStep distortion{clipper.stepper(), w1, w2, w3};
    TK::GainStep gainOut{level * outputGain};
    TK::processInSeries(out, out, n, driveHighpass, driveBand, distStage, outputLowpass, distortion,
                        outputHighpass, gainOut);
    clipper.keep(distortion.circuit);
}

bool FeedbackKernel::stateFinite() const
{
    return TK::sectionStatesFinite(inputHighpass, inputShelf, inputResonance, inputLowpass, envelopeBand,
                                   detectorBand, switchSmoother, driveHighpass, driveBand, distStage,
                                   outputLowpass, outputHighpass) &&
           std::isfinite(upperFollower.envelope) && std::isfinite(lowerFollower.envelope) &&
           clipper.stateFinite();
}

// Runs in pieces of at most the announced block size, so that the work blocks always suffice.
void FeedbackKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    if (maxBlockSize <= 0)
    {
        std::fill(out, out + n, 0.0f);
        return;
    }
    inPieces(n, int(maxBlockSize), [&](int pos, int count) { runBlock(in + pos, out + pos, count); });
    if (!stateFinite()) reset();
}

} // namespace QN::ZRB::FX::VN3
