#include "dsp/amps/high-gain/radley/RadleyRG100Kernel.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/high-gain/radley/RadleyRG100Networks.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/BiquadSeriesSystem.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QN::ZRB::FX::VN3
{
namespace
{
namespace Networks = RadleyRG100Networks;

// The stages at rest on the 24 V supply.
constexpr FetStage::OperatingPoint rest1{
    {1.1034890371219492, 7.447664445758917, 2.163805294880597e-14}, {0.0, 24.0}, 0.0005015859258359312};
constexpr FetStage::OperatingPoint rest2{{2.1637969939577138e-14, -7.447652615171663, 1.1034890876674406},
                                         {9.413003709823897e-10, 24.0},
                                         0.000501586284360213};
constexpr FetDiodeStage::OperatingPoint rest3{8.237271012449739,
                                              {0.0017526080090329015, -2.0301691514740633e-12}};
constexpr double stage2Drive = 0.631, stage2Ceiling = 13.0;
constexpr float pullGain = 8.0f, reverbScale = 0.025f;

using Active = RadleyRG100StageLanes::Active;

// The three stages skewed by two samples each: in a turn t the first stage takes sample t, the second
// t - 2 and the third t - 4, three steps that wait neither on one another nor on the last turn's outputs,
// so that the processor overlaps them. Each stage still sees its samples in order, so the output is that
// of running them one sample at a time. Link carries what passes between the stages: stage 1's filtered
// outputs waiting for stage 2 and stage 2's (held at the ceiling) waiting for stage 3, the oldest first.
constexpr int skew = 2;
template <typename Link> struct SkewedStages
{
    Link link;

    static Active activeAt(int t, int n) { return {t < n, t >= skew && t < n + skew, t >= 2 * skew}; }

    template <typename Turn>
    [[gnu::always_inline]] void at(Turn& turn, float* __restrict samples, int t, Active active)
    {
        const auto y = turn(link.inputs(active[0] ? samples[t] : 0.0f), active);
        if (active[2]) samples[t - 2 * skew] = Link::output(y);
        link.advance(y, active);
    }

    template <typename Turn> [[gnu::always_inline]] void run(Turn& turn, float* __restrict samples, int n)
    {
        int t = 0;
        for (; t < std::min(2 * skew, n + 2 * skew); ++t)
            at(turn, samples, t, activeAt(t, n));
        for (; t < n; ++t)
            at(turn, samples, t, {true, true, true});
        for (; t < n + 2 * skew; ++t)
            at(turn, samples, t, activeAt(t, n));
    }
};

// Between the stages in double, a number a stage, for the reference.
struct ScalarLink
{
    using Values = std::array<double, 3>;
    TK::BiquadSection filter;
    std::array<double, skew> between{}, driven{};

    Values inputs(float sample) const { return {double(sample), between[0], driven[0]}; }
    static float output(const Values& y) { return float(y[2]); }
    void advance(const Values& y, Active active)
    {
        between[0] = between[1];
        driven[0] = driven[1];
        between[1] = active[0] ? stage2Drive * double(filter.tick(float(y[0]))) : 0.0;
        driven[1] = active[1] ? std::min(y[1], stage2Ceiling) : 0.0;
    }
    const TK::BiquadSection& end() const { return filter; }
};

// Between the stages in the lanes of the predicted solving, the stages' outputs moved on by one lane:
// stage 1's filtered in lane 1 and stage 2's held at the ceiling in lane 2, so that a turn's inputs are the
// lanes waiting with the sample in lane 0, and nothing leaves the lanes. The filter runs as the section
// in lanes, on stage 1's output in lane 1 and passing stage 2's in lane 2 as it is (a weight of 1 on the
// input, 0 elsewhere, so that its states there stay 0); its other lanes weigh 0.
struct LaneLink
{
    using Float4 = TK::Float4;
    using Values = Float4;
    TK::FilterSection<2, Float4> filter;
    std::array<Float4, skew> waiting{};
    static constexpr float inf = std::numeric_limits<float>::infinity();
    static constexpr Float4 drive{1.0f, float(stage2Drive), 1.0f, 1.0f},
        ceiling{inf, inf, float(stage2Ceiling), inf};

    static Float4 inLane1(float x, float lane2 = 0.0f) { return Float4{0.0f, x, lane2, 0.0f}; }
    explicit LaneLink(const TK::BiquadSection& f)
        : filter{{inLane1(f.b[0], 1.0f), inLane1(f.b[1]), inLane1(f.b[2])},
                 {inLane1(f.a[0]), inLane1(f.a[1])},
                 {inLane1(f.s[0]), inLane1(f.s[1])}}
    {
    }
    Values inputs(float sample) const
    {
        Float4 u = waiting[0];
        u[0] = sample;
        return u;
    }
    static float output(Values y) { return y[2]; }
    void advance(Values y, Active active)
    {
        // A shift by one lane: lane 3 takes stage 3's output, which its filter lane (weights 0) reads as 0.
        const Float4 moved = __builtin_shufflevector(y, Float4{}, 4, 0, 1, 2);
        const Float4 next = lesser(ceiling, drive * (active[0] ? filter.tick(moved) : moved));
        const TK::Lanes4 on{0, active[0] ? -1 : 0, active[1] ? -1 : 0, 0};
        waiting[0] = waiting[1];
        waiting[1] = choose(on, next, Float4{});
    }
    TK::BiquadSection end(TK::BiquadSection f) const
    {
        for (int k = 0; k < 2; ++k)
            f.s[k] = filter.s[k][1];
        return f;
    }
};

// A turn of the stages by the reference iteration, one stage after another.
struct ReferenceTurn
{
    FetStage& stage1;
    FetStage& stage2;
    FetDiodeStage& stage3;

    std::array<double, 3> operator()(const std::array<double, 3>& u, Active active) const
    {
        return {active[0] ? stage1.stepReference(u[0]) : 0.0, active[1] ? stage2.stepReference(u[1]) : 0.0,
                active[2] ? stage3.stepReference(u[2]) : 0.0};
    }
};

// A turn of the stages by the predicted solving, side by side in lanes, the currents' departures and the
// chord carried by the turn.
template <bool Pair> struct PredictedTurn
{
    RadleyRG100StageLanes& lanes;
    RadleyRG100StageLanes::Carried carried;

    [[gnu::always_inline]] TK::Float4 operator()(TK::Float4 u, Active active)
    {
        return lanes.template step<Pair>(u, active, carried);
    }
};
} // namespace

RadleyRG100Kernel::RadleyRG100Kernel()
{
    stageFilter.init();
}

// The diode curves are built here, once for every kernel, so that Channel and Pull never build one on the
// audio thread.
void RadleyRG100Kernel::buildTables()
{
    diodeCurveA();
    diodeCurveB();
    toneStack.allocate();
    spring.init(springResponse);
}

void RadleyRG100Kernel::freeTables()
{
    toneStack.release();
    spring.release();
}

// Every network at the rate, then the stages' rate from the oversampling flag; a new rate starts from
// the operating points.
void RadleyRG100Kernel::designStages()
{
    designInput();
    designToneStack();
    designPresence();
    antiAlias.design(2.0f * sampleRate());
    spring.setSampleRate(sampleRate());
    applyOversampling();
    clearState();
}

// On, the stages run at the power of two that brings the rate to about 160 kHz (a rate that would need
// more than four keeps the factor it had); off, at the rate. Nothing is cleared.
void RadleyRG100Kernel::applyOversampling()
{
    if (!preampOversampling())
        factorIndex = 0;
    else
    {
        const int factor = 1 << std::max(0, int(std::ceil(std::log2(160000.0 / double(sampleRate())))));
        if (factor <= 4) factorIndex = factor == 4 ? 2 : factor - 1;
    }
    designTransistorStages();
}

// The network's section in chunks, its states taken to its two modes: in float these keep the pole at
// about 14 Hz, which the section's own states would lose to cancellation.
void RadleyRG100Kernel::designInput()
{
    const Networks::InputNetwork s = Networks::inputNetwork(input);
    TK::BiquadSectionD network{};
    TK::bilinearSecondOrderD(network.b, network.a, s.num[0], s.num[1], s.num[2], s.den[0], s.den[1], s.den[2],
                             sampleRate());
    auto system = TK::sectionSeriesSystem(network);
    TK::coupleSectionStates(system);
    inputRun.design(system);
}

// Stages 1 and 2 at the channel's Gain, stage 3 and the filter between the first two, at the stages' rate.
void RadleyRG100Kernel::designTransistorStages()
{
    const double r = stageRate();
    if (r <= 0.0) return;
    giveBackLanes();
    stage1.design(Networks::stage1(channel, gain[channel]), r);
    stage2.design(Networks::stage2(channel, gain[channel]), r);
    stage3.design(r);
    float b[3] = {0.224f, 0.0f, 0.0f}, a[2] = {0.0f, 0.0f};
    if (channel == 1) TK::designBiquadHighShelf(b, a, 1.0f, -4.0f, 800.0f, 0.707f, float(r));
    stageFilter.setCoefficients(b, a);
}

// The pair clips on channel 1 only, Pull choosing curve B; its operating point is loaded again.
void RadleyRG100Kernel::designDiodes()
{
    giveBackLanes();
    stage3.setDiodes(channel == 1 ? (pull ? &diodeCurveB() : &diodeCurveA()) : nullptr);
    stage3.load(rest3);
}

void RadleyRG100Kernel::designToneStack()
{
    if (!toneStack.isReady() || sampleRate() <= 0.0f) return;
    discretizeInto(toneStack, Networks::toneStack(channel, bass, middle, treble, volume[channel]),
                   sampleRate());
    toneRun.design(TK::ChunkedStateSpace<4>::systemOf(toneStack));
}

// A shelf at x = 2000 Presence + 1 ohm and a high-pass at 63.66 Hz.
void RadleyRG100Kernel::designPresence()
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    const float x = 2000.0f * presence + 1.0f;
    float b[2], a[1];
    TK::FirstOrderSection shelf{}, highpass{};
    TK::bilinearFirstOrder(b, a, 1.0f, 1e-7f * x, 1.0f, 1e-7f * x + 1e-4f, fs);
    shelf.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 0.0f, 0.0025f, 1.0f, 0.0025f, fs);
    highpass.setCoefficients(b, a);
    presenceRun.design(TK::sectionSeriesSystem(shelf, highpass));
}

void RadleyRG100Kernel::clearState()
{
    inputRun.reset();
    giveBackLanes();
    stage1.load(rest1);
    stage2.load(rest2);
    designDiodes();
    toneRun.reset();
    for (TK::HalfbandState* h : {&up4, &up2, &downFirst, &downLast})
        TK::halfbandStateInit(*h);
    antiAlias.reset();
    presenceRun.reset();
    stageFilter.clearState();
    spring.clear();
}

void RadleyRG100Kernel::setInput(float x)
{
    input = int(x) == 1 ? 1 : 0;
    if (sampleRate() > 0.0f) designInput();
}

void RadleyRG100Kernel::setChannel(float x)
{
    channel = int(x) == 1 ? 1 : 0;
    designTransistorStages();
    designDiodes();
    designToneStack();
}

void RadleyRG100Kernel::setGain(int ofChannel, float x)
{
    gain[ofChannel] = x;
    designTransistorStages();
}

void RadleyRG100Kernel::setToneKnob(float& knob, float x)
{
    knob = x;
    designToneStack();
}

void RadleyRG100Kernel::setPull(float x)
{
    pull = x != 0.0f;
    designDiodes();
}

void RadleyRG100Kernel::setPresence(float x)
{
    presence = x;
    designPresence();
}

void RadleyRG100Kernel::giveBackLanes()
{
    if (!inLanes) return;
    lanes.giveBack();
    stage1.end();
    stage2.end();
    stage3.end();
    inLanes = false;
}

// The three stages per sample at their rate, the stage filter between the first and the second; in the
// AVX2 and FMA clone too, whose three-operand forms and fused multiply-adds shorten the steps.
VANTOR_LATENCY_BOUND void RadleyRG100Kernel::runStages(float* __restrict samples, int n)
{
    if (solving == CircuitSolving::reference)
    {
        giveBackLanes();
        SkewedStages<ScalarLink> chain{{stageFilter}};
        ReferenceTurn turn{stage1, stage2, stage3};
        chain.run(turn, samples, n);
        stageFilter = chain.link.end();
    }
    else
    {
        SkewedStages<LaneLink> chain{LaneLink(stageFilter)};
        if (!inLanes)
        {
            stage1.begin();
            stage2.begin();
            stage3.begin();
            laneLayout = RadleyRG100StageLanes::layoutOf(stage1, stage2, stage3);
            lanes.take();
            inLanes = true;
        }
        RadleyRG100StageLanes::Carried carried = lanes.carried();
        if (stage3.hasDiodes())
        {
            PredictedTurn<true> turn{lanes, carried};
            chain.run(turn, samples, n);
            carried = turn.carried;
        }
        else
        {
            PredictedTurn<false> turn{lanes, carried};
            chain.run(turn, samples, n);
            carried = turn.carried;
        }
        lanes.end(carried);
        stageFilter = chain.link.end(stageFilter);
    }
}

void RadleyRG100Kernel::runOversampled(float* samples, int n)
{
    if (factorIndex == 0)
    {
        runStages(samples, n);
        return;
    }
    float* fast = workBuffer();
    float* half = fast + 4 * maximumBlockSize();
    int count = n;
    if (factorIndex == 2)
    {
        TK::halfbandUpsample4x(up4, samples, fast, count);
        runStages(fast, count);
        TK::halfbandDownsample2x(downFirst, fast, half, count);
    }
    else
    {
        TK::halfbandUpsample2x(up2, samples, half, count);
        runStages(half, count);
    }
    antiAlias.process(half, half, count);
    TK::halfbandDownsample2x(downLast, half, samples, count);
}

void RadleyRG100Kernel::processPreamp(const float* in, float* out, int n)
{
    inputRun.process(in, out, n);
    runOversampled(out, n);
    if (channel == 1 && pull) applyBlockGain(out, n, pullGain);
    toneRun.process(out, out, n);
    float* wet = scratchBuffer(0);
    // The spring runs in every block, also at Reverb 0, as a tank driven all the time: a raise of the knob
    // brings in the tail of what was played.
    const bool returns = spring.isReady();
    if (returns) spring.process(out, wet, n);
    presenceRun.process(out, out, n);
    if (returns && reverb > 0.0f)
    {
        applyBlockGain(wet, n, reverb * reverbScale);
        TK::addTo(out, wet, n);
    }
}

} // namespace QN::ZRB::FX::VN3
