#include "dsp/effects/circuit/MarlowGuvnorStomp.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/effects/circuit/MarlowGuvnorNetwork.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3::MarlowGuvnor
{
namespace
{
constexpr int diodePoints = 4001;
constexpr float diodeRange = 1.75f; // volts either side
constexpr float clampLow = -4.2f, clampHigh = 4.8f;
constexpr int factor = 4;
constexpr int gridBuckets = 8192; // the diode table's grid: +-3.5 V of open-circuit voltage
constexpr int outputState = 6;

// The antiparallel pair of identical diodes: current against voltage.
void buildDiodeTable(TK::BreakpointTable& table)
{
    table.allocateUniform(diodePoints, -diodeRange, diodeRange);
    for (int i = 0; i < diodePoints; ++i)
    {
        const float w = table.entries[size_t(i)].x0;
        table.entries[size_t(i)].y = TK::diodeCurrent(5, w) - TK::diodeCurrent(5, -w);
    }
    table.updateSlopes();
}

// The clamp, the network and the output gain over a block, in place. The clamp goes eight samples at a
// time, as std::clamp would give each, the rest singly.
VANTOR_LATENCY_BOUND void runNetwork(Stomp::CoefficientSet& set, float* x, int n, float inputGain,
                                     float outputGain)
{
    using TK::Simd::Float8;
    namespace Simd = TK::Simd;
    const Float8 gain = Simd::splat(inputGain), low = Simd::splat(clampLow), high = Simd::splat(clampHigh);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const Float8 v = Simd::load(x + i) * gain;
        const Float8 raised = v < low ? low : v;
        Simd::store(x + i, high < raised ? high : raised);
    }
    for (; i < n; ++i)
        x[i] = std::clamp(inputGain * x[i], clampLow, clampHigh);
    set.processChained(x, x, n, outputState);
    TK::multiplyBy(x, outputGain, n);
}
} // namespace

Stomp::Stomp() = default;
Stomp::~Stomp() = default;

float Stomp::bassLaw(float knob)
{
    return std::pow(knob < 0.01f ? 0.99f : 1.0f - knob, 0.2481079f);
}

float Stomp::middleLaw(float knob)
{
    return std::pow(std::max(knob, 0.01f), 2.8889687f);
}

float Stomp::trebleLaw(float knob)
{
    return knob <= 0.5f ? 0.974f * knob : 0.487f + 0.513f * 2.0f * (knob - 0.5f);
}

void Stomp::prepare()
{
    for (CoefficientSet* set : {&setA, &setB})
    {
        set->circuit.allocate();
        set->allocateChained(gridBuckets);
        buildDiodeTable(set->table);
    }
    prepared = true;
}

void Stomp::release()
{
    for (CoefficientSet* set : {&setA, &setB})
    {
        set->release();
    }
    oversampleBuffer.reset();
    prepared = false;
}

void Stomp::reset()
{
    if (activeSet->circuit.isReady()) activeSet->resetState();
    inputHighpass.clearState();
    gainStage1.clearState();
    gainStage2.clearState();
    TK::halfbandStateInit(upsamplerState);
    TK::halfbandStateInit(downsamplerState);
}

void Stomp::setSampleRate(float fs)
{
    sampleRate = fs;
    computeNetwork(*activeSet, fs * float(oversampling ? factor : 1));
    designInputFilters();
}

void Stomp::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    oversampleBuffer = std::make_unique<float[]>(size_t(std::max(frames, 0)) * factor);
}

void Stomp::setBass(float knob)
{
    bass = bassLaw(knob);
    rebuildPendingCoefficients();
}

void Stomp::setMiddle(float knob)
{
    middle = middleLaw(knob);
    rebuildPendingCoefficients();
}

void Stomp::setTreble(float knob)
{
    treble = trebleLaw(knob);
    rebuildPendingCoefficients();
}

void Stomp::setVolume(float knob)
{
    volume = knob;
    rebuildPendingCoefficients();
}

void Stomp::setGain(float knob)
{
    gain = knob;
    designInputFilters();
}

void Stomp::setInputGainDb(float dB)
{
    inputGain = TK::dbToGain(dB);
}

void Stomp::setOutputGainDb(float dB)
{
    outputGain = TK::dbToGain(dB);
}

void Stomp::setOversampling(int32_t on)
{
    writeChannel(1,
                 [&]
                 {
                     oversamplingRequested = on != 0;
                     rebuildPendingCoefficients();
                 });
}

void Stomp::rebuildPendingCoefficients()
{
    writeChannel(0, [&]
                 { computeNetwork(*pendingSet, sampleRate * float(oversamplingRequested ? factor : 1)); });
}

void Stomp::computeNetwork(CoefficientSet& set, float rate) const
{
    if (!set.circuit.isReady() || !(rate > 0.0f)) return;
    TK::writeContinuous(set.circuit, marlowGuvnorNetwork(bass, middle, treble, volume));
    set.discretizeChained(rate);
}

// The DC blocker and the two sections of the gain stage, always at the pedal's own rate.
void Stomp::designInputFilters()
{
    if (!(sampleRate > 0.0f)) return;
    const double g = gain;
    float b[3], a[2];
    TK::bilinearFirstOrder(b, a, 0.0f, 2.0f, 25.0f, 2.0f, sampleRate);
    inputHighpass.setCoefficients(b, a);
    TK::bilinearSecondOrder(b, a, 2.5e9f, float(5.5e5 + 2.5025e7 * g), float(5.5 * g), 2.5e9f,
                            float(5.5e5 + 2.5e4 * g), float(5.5 * g), sampleRate);
    gainStage1.setCoefficients(b, a);
    TK::bilinearSecondOrder(b, a, 0.0f, 9.35e8f, 0.0f, -2e10f, float(1.375e8 * g - 1.54242e8),
                            float(20570.0 * g - 22627.0), sampleRate);
    gainStage2.setCoefficients(b, a);
}

void Stomp::process(const float* in, float* out, int32_t n)
{
    applyPendingUpdates();
    if (n <= 0) return;
    CoefficientSet& set = *activeSet;
    TK::processInSeries(in, out, n, inputHighpass, gainStage1, gainStage2);
    if (!set.circuit.isReady()) return;
    if (oversampling)
    {
        int count = n;
        TK::halfbandUpsample4x(upsamplerState, out, oversampleBuffer.get(), count);
        runNetwork(set, oversampleBuffer.get(), count, inputGain, outputGain);
        TK::halfbandDownsample4x(downsamplerState, oversampleBuffer.get(), out, count);
    }
    else
        runNetwork(set, out, n, inputGain, outputGain);
}

void Stomp::applyUpdate(int32_t channel)
{
    if (channel == 0)
    {
        TK::StateSpaceFilter7f& from = activeSet->circuit;
        TK::StateSpaceFilter7f& to = pendingSet->circuit;
        if (from.isReady() && to.isReady())
        {
            std::copy(from.x, from.x + TK::StateSpaceFilter7f::rowStride, to.x);
            to.uPrev[0] = from.uPrev[0];
            to.v[0] = from.v[0];
            to.p[0] = from.p[0];
        }
        pendingSet->cell = activeSet->cell;
        std::swap(activeSet, pendingSet);
    }
    else if (channel == 1)
    {
        oversampling = oversamplingRequested;
        if (oversampling)
        {
            TK::halfbandStateInit(upsamplerState);
            TK::halfbandStateInit(downsamplerState);
        }
    }
}

} // namespace QN::ZRB::FX::VN3::MarlowGuvnor
