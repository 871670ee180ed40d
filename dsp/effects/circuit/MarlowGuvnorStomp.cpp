/*
 * Runs a block through three linear filter sections, then a gain, a clamp and the diode network,
 * the last three at one or four times the sample rate. Each network design is identified by a tag
 * of four pot values and a rate. prepareKnob designs ahead for the tag it expects, and useNetwork
 * later asks for the tag of the settings in force, so both must compute pot values alike. The
 * setters need storage from prepare and a positive sample rate before a network is designed.
 */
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
// An odd count puts a point exactly at 0 V; the spacing is 3.5 V / 4000 = 0.875 mV.
constexpr int diodePoints = 4001;
constexpr float diodeRange = 1.75f; // volts either side
constexpr float clampLow = -4.2f, clampHigh = 4.8f;
constexpr int factor = 4;
constexpr int gridBuckets = 8192; // the diode table's grid: +-3.5 V of open-circuit voltage
// Zero-based index of the seventh state, the volume wiper's capacitor voltage.
constexpr int outputState = 6;

// The antiparallel pair of identical diodes: current against voltage.
void buildDiodeTable(TK::BreakpointTable& table)
{
    table.allocateUniform(diodePoints, -diodeRange, diodeRange);
    for (int i = 0; i < diodePoints; ++i)
    {
        // The difference makes the curve odd: swapping the sign of w swaps the sign of the
        // current, and 0 V gives exactly zero. The slopes are updated only after every y is in
        // place, since they depend on neighbouring points.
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
    // With n = 19, two passes cover samples 0 to 15 and the loop below takes 16 to 18.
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

// Falls as the knob rises: 0.5 gives about 0.842 and 1 gives 0. Knobs under 0.01 are held at the
// value for 0.01. The knob must not exceed 1, where the base would turn negative and the power
// NaN.
float Stomp::bassLaw(float knob)
{
    return std::pow(knob < 0.01f ? 0.99f : 1.0f - knob, 0.2481079f);
}

// Rises slowly at first: a knob at 0.5 gives about 0.135. The floor of 0.01 keeps the result just
// above zero.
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
    networks.forget();
    networks.each(
        [](CoefficientSet& set)
        {
            set.circuit.allocate();
            set.allocateChained(gridBuckets);
            buildDiodeTable(set.table);
        });
    // The main thread's copy starts from the pots in force, so preparing one knob later keeps the
    // other three right. The rate stays 0 here, as prepareKnob fills it in its own copy.
    preparedPots = {bass, middle, treble, volume};
    prepared = true;
}

void Stomp::release()
{
    networks.each([](CoefficientSet& set) { set.release(); });
    networks.forget();
    oversampleBuffer.reset();
    prepared = false;
}

void Stomp::reset()
{
    if (active().circuit.isReady()) networks.current().resetState();
    inputHighpass.clearState();
    gainStage1.clearState();
    gainStage2.clearState();
    TK::halfbandStateInit(upsamplerState);
    TK::halfbandStateInit(downsamplerState);
}

void Stomp::setSampleRate(float fs)
{
    sampleRate = fs;
    useNetwork(fs * float(oversampling ? factor : 1));
    designInputFilters();
}

void Stomp::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    // Sized for four times the rate even with oversampling off, so applyUpdate can switch it on
    // without allocating. 512 frames take 2048 floats; a negative count is treated as 0.
    oversampleBuffer = std::make_unique<float[]>(size_t(std::max(frames, 0)) * factor);
}

void Stomp::setBass(float knob)
{
    bass = bassLaw(knob);
    // Follows the requested switch, not the one in force, so applyUpdate's own call asks for the
    // same rate.
    useNetwork(sampleRate * float(oversamplingRequested ? factor : 1));
}

void Stomp::setMiddle(float knob)
{
    middle = middleLaw(knob);
    useNetwork(sampleRate * float(oversamplingRequested ? factor : 1));
}

void Stomp::setTreble(float knob)
{
    treble = trebleLaw(knob);
    useNetwork(sampleRate * float(oversamplingRequested ? factor : 1));
}

void Stomp::setVolume(float knob)
{
    volume = knob;
    useNetwork(sampleRate * float(oversamplingRequested ? factor : 1));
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
    writeChannel(0, [&] { oversamplingRequested = on != 0; });
}

void Stomp::prepareKnob(void (Stomp::*set)(float), float x)
{
    // The setter's address tells which pot moves. Setters that do not affect the network, such as
    // setGain, leave here with nothing designed.
    if (set == &Stomp::setBass)
        preparedPots.bass = bassLaw(x);
    else if (set == &Stomp::setMiddle)
        preparedPots.middle = middleLaw(x);
    else if (set == &Stomp::setTreble)
        preparedPots.treble = trebleLaw(x);
    else if (set == &Stomp::setVolume)
        preparedPots.volume = x;
    else
        return;
    NetworkTag tag = preparedPots;
    // Zero until useNetwork has first run with a ready circuit, and then nothing is prepared.
    // Relaxed order is enough because the rate is a lone value that guards no other data.
    tag.rate = publishedRate.load(std::memory_order_relaxed);
    if (!prepared || !(tag.rate > 0.0f)) return;
    networks.prepare(tag, [&tag](CoefficientSet& s) { designNetwork(s, tag); });
}

void Stomp::designNetwork(CoefficientSet& set, const NetworkTag& tag)
{
    TK::writeContinuous(set.circuit, marlowGuvnorNetwork(tag.bass, tag.middle, tag.treble, tag.volume));
    set.discretizeChained(tag.rate);
}

// The network in use made the one for the pots at `rate`: taken as prepared or designed in place, the
// running state (and the lookup's cell) going on and the next run starting from the state alone, as
// when a network designed apart takes over.
void Stomp::useNetwork(float rate)
{
    CoefficientSet& inUse = networks.current();
    if (!inUse.circuit.isReady() || !(rate > 0.0f)) return;
    const NetworkTag tag{bass, middle, treble, volume, rate};
    // Read before use() is called, since the current set may be a different one afterwards.
    const int32_t cell = inUse.cell;
    CoefficientSet& next = networks.use(
        tag, [&tag](CoefficientSet& set) { designNetwork(set, tag); },
        [](CoefficientSet& to, const CoefficientSet& from)
        {
            // When the design was made in place the state is already there; otherwise the filter
            // state, previous input and port values are carried across so the sound continues.
            if (&to != &from)
            {
                std::copy(from.circuit.x, from.circuit.x + TK::StateSpaceFilter7f::rowStride, to.circuit.x);
                to.circuit.uPrev[0] = from.circuit.uPrev[0];
                to.circuit.v[0] = from.circuit.v[0];
                to.circuit.p[0] = from.circuit.p[0];
            }
            to.startRunOver();
        });
    next.cell = cell;
    publishedRate.store(rate, std::memory_order_relaxed);
}

// The DC blocker and the two sections of the gain stage, always at the pedal's own rate.
void Stomp::designInputFilters()
{
    // Written as a negated comparison so that NaN returns as well as zero and negative rates.
    if (!(sampleRate > 0.0f)) return;
    const double g = gain;
    float b[3], a[2];
    // Coefficients go from the constant term upwards: 2s / (2s + 25), which blocks DC and has its
    // corner at 12.5 rad/s, about 2 Hz.
    TK::bilinearFirstOrder(b, a, 0.0f, 2.0f, 25.0f, 2.0f, sampleRate);
    inputHighpass.setCoefficients(b, a);
    // Unity at DC and at high frequencies with a peak between them, about 44.5 times at g = 1. At
    // g = 0 numerator and denominator are equal and the section passes the signal unchanged.
    TK::bilinearSecondOrder(b, a, 2.5e9f, float(5.5e5 + 2.5025e7 * g), float(5.5 * g), 2.5e9f,
                            float(5.5e5 + 2.5e4 * g), float(5.5 * g), sampleRate);
    gainStage1.setCoefficients(b, a);
    // An inverting band-pass whose peak gain goes from about -6.1 at g = 0 to -55.8 at g = 1. The
    // denominator's terms are all negative for g in 0..1, which keeps the poles stable; near g =
    // 1.1 the last one changes sign.
    TK::bilinearSecondOrder(b, a, 0.0f, 9.35e8f, 0.0f, -2e10f, float(1.375e8 * g - 1.54242e8),
                            float(20570.0 * g - 22627.0), sampleRate);
    gainStage2.setCoefficients(b, a);
}

void Stomp::process(const float* in, float* out, int32_t n)
{
    // Comes before the current set is fetched, because a pending switch can replace that set.
    applyPendingUpdates();
    if (n <= 0) return;
    CoefficientSet& set = networks.current();
    TK::processInSeries(in, out, n, inputHighpass, gainStage1, gainStage2);
    if (!set.circuit.isReady()) return;
    if (oversampling)
    {
        // The upsampler raises count to the oversampled length, 64 to 256 for example, and the
        // network then runs over that many samples.
        int count = n;
        TK::halfbandUpsample4x(upsamplerState, out, oversampleBuffer.get(), count);
        runNetwork(set, oversampleBuffer.get(), count, inputGain, outputGain);
        TK::halfbandDownsample4x(downsamplerState, oversampleBuffer.get(), out, count);
    }
    else
        runNetwork(set, out, n, inputGain, outputGain);
}

void Stomp::applyUpdate(int32_t)
{
    oversampling = oversamplingRequested;
    useNetwork(sampleRate * float(oversampling ? factor : 1));
    // The converters stand idle while oversampling is off, so whatever signal they last held is
    // cleared before they run again.
    if (oversampling)
    {
        TK::halfbandStateInit(upsamplerState);
        TK::halfbandStateInit(downsamplerState);
    }
}

} // namespace QN::ZRB::FX::VN3::MarlowGuvnor
