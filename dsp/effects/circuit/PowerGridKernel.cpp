#include "dsp/effects/circuit/PowerGridKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/units/SilenceUntilStill.h"
#include "dsp/effects/circuit/PowerGridToneNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int tablePoints = 1501;
constexpr float tableLow = -1.0f, tableHigh = 2.0f; // volts
constexpr float restingLevel = 3.8210404f;
constexpr float rail = 4.5f;
constexpr float settleSeconds = 0.1f; // far longer than a network takes to come to rest

// The amplifying element's input current (amperes) against its port voltage: about 1.9e-6 S around
// 0 V, rising for positive voltages.
constexpr CurveAnchor inputCurrent[] = {{-1.0, -1.965205e-6}, {-0.5, -1.025626e-6}, {0.0, 2.348139e-9},
                                        {0.5, 9.7428824e-7},  {1.0, 2.4098631e-6},  {2.0, 5.2442269e-6}};
// A stage's output voltage against its port voltage: cut off below about -0.6 V, 3.83 V at 0 V,
// saturating near 8.99 V.
constexpr CurveAnchor stageTransfer[] = {
    {-1.0, 1.907412e-7}, {-0.6, 2.451923e-5}, {-0.4, 0.018477051}, {-0.2, 1.6849281}, {0.0, 3.83424},
    {0.2, 5.9969702},    {0.4, 8.1635036},    {0.6, 8.9542589},    {1.0, 8.977809},   {2.0, 8.9862766}};

std::array<float, tablePoints> tableThrough(std::span<const CurveAnchor> anchors)
{
    return toFloatTable<tablePoints>(monotoneCubic(anchors, uniformGrid(tableLow, tableHigh, tablePoints)));
}

// The continuous members of a stage, as written before each discretisation.
template <int N> struct StageNetwork
{
    std::array<std::array<float, N>, N> A;
    std::array<float, N> Bu, Bi, Cp;
    float E;
};

template <int N>
void build(PowerGridKernel::Stage<N>& stage, TK::UniformPortCurve& curve, const StageNetwork<N>& network,
           float rate, const TK::TransferCurveTable& transfer)
{
    auto& f = stage.circuit;
    if (!f.isReady() || !(rate > 0.0f)) return;
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            f.a(r, c) = network.A[size_t(r)][size_t(c)];
        f.Bu[r] = network.Bu[size_t(r)];
        f.Bi[r] = network.Bi[size_t(r)];
        f.Cp[r] = network.Cp[size_t(r)];
    }
    f.Du[0] = 0.0f;
    f.E[0] = network.E;
    if (stage.discretize(rate)) curve.sample(stage.table, f.R[0], &transfer);
}

constexpr StageNetwork<2> firstStage{{{{-499999.97f, 0.0f}, {0.0f, 0.0f}}},
                                     {454545.44f, 0.0f},
                                     {-4.5454546e9f, 2.5641027e8f},
                                     {1.0f, -1.0f},
                                     0.0f};
constexpr StageNetwork<2> oddStage{{{{-18518.518f, 0.0f}, {0.0f, 0.0f}}},
                                   {18518.518f, 0.0f},
                                   {-3.7037037e8f, 2.5641027e8f},
                                   {1.0f, -1.0f},
                                   0.0f};

// The port's self term of the stages with the Gain pot g: 1e5 g^2 - 1e5 g.
float gainPortTerm(float g)
{
    return std::fma(g * g, 1e5f, g * -1e5f);
}

StageNetwork<3> secondStage(float g)
{
    return {{{{-22222.22f, 3703.7036f, 0.0f}, {1000.0f, -1000.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}},
            {18518.518f, 0.0f, 0.0f},
            {-3.7037037e8f * g, 1e8f * g, 2.5641027e8f},
            {g, -g, -1.0f},
            gainPortTerm(g)};
}

StageNetwork<3> fourthStage(float g)
{
    return {{{{-5000.0f, -5000.0f, 0.0f}, {-22727.273f, -27272.729f, 0.0f}, {0.0f, 0.0f, 0.0f}}},
            {5000.0f, 22727.273f, 0.0f},
            {0.0f, -4.5454547e8f * g, 2.5641027e8f},
            {0.0f, g, -1.0f},
            gainPortTerm(g)};
}

// The operating point every network rests at with no input: state, previous input, port value.
template <int N>
void rest(PowerGridKernel::Stage<N>& stage, std::initializer_list<float> x, float uPrev, float p)
{
    auto& f = stage.circuit;
    if (!f.isReady()) return;
    f.resetState();
    int k = 0;
    for (float v : x)
        f.x[k++] = v;
    f.uPrev[0] = uPrev;
    f.p[0] = p;
}

// A stage's step and its transfer curve with the path from its input to its output as short as it can
// be: the open port voltage's terms that do not depend on the input are summed first, then the input's
// weight (Du + Cp Bud) joins them and one read gives the port value and the curve at the port voltage.
template <int N, typename Stepper>
[[gnu::always_inline]] inline float fusedStep(Stepper& st, const TK::UniformPortCurve& curve,
                                              float inputWeight, float s)
{
    std::array<float, N> z;
    const float sPrev = st.uPrev[0], pPrev = st.p[0];
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k)
        z[size_t(k)] = st.Bud[size_t(k)] * sPrev + st.Bid[size_t(k)] * pPrev;
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j)
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k)
            z[size_t(k)] +=
                st.Ad[size_t(k * TK::SinglePortStateSpaceFilter<N>::rowStride + j)] * st.x[size_t(j)];
    float rest = 0.0f;
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k)
        rest += st.Cp[size_t(k)] * z[size_t(k)];
    const float open = inputWeight * s + rest;
    const TK::UniformPortCurve::Read read = curve.read(open);
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k)
        st.x[size_t(k)] = z[size_t(k)] + st.Bud[size_t(k)] * s + st.Bid[size_t(k)] * read.port;
    st.uPrev[0] = s;
    st.p[0] = read.port;
    st.v[0] = open + st.R[0] * read.port;
    return read.output;
}

// The input's weight in the open port voltage of a stage: Du + Cp Bud.
template <int N, typename Stepper> float inputWeight(const Stepper& st)
{
    float w = st.Du[0];
    for (int k = 0; k < N; ++k)
        w += st.Cp[size_t(k)] * st.Bud[size_t(k)];
    return w;
}
} // namespace

float PowerGridKernel::tonePot(float knob)
{
    const float a = std::exp((1.0f - 2.0f * knob) * 5.394137f);
    return (1.0f / (a + 1.0f) - 0.004522593f) / 0.99095476f;
}

void PowerGridKernel::prepare()
{
    const auto current = tableThrough(inputCurrent);
    stage1.circuit.allocate();
    stage2.circuit.allocate();
    stage3.circuit.allocate();
    stage4.circuit.allocate();
    stage5.circuit.allocate();
    for (TK::BreakpointTable* table :
         {&stage1.table, &stage2.table, &stage3.table, &stage4.table, &stage5.table})
        table->setUniformValues(current.data(), tablePoints, tableLow, tableHigh, 1.868e-6f, 2.828e-6f);
    for (TK::UniformPortCurve& curve : stageCurves)
        curve.allocate(tablePoints); // sheared little, the tables need no more samples than their points
    const auto transfer = tableThrough(stageTransfer);
    transferCurve.setTable(transfer.data(), tablePoints, tableLow, tableHigh, 2.25e-9f, 0.0033f);
    toneNetwork.circuit.allocate();
    // An amplifier of open-loop gain 1e5 whose output stops at the rails.
    const float amplifier[] = {-rail, 0.0f, rail};
    toneNetwork.table.setUniformValues(amplifier, 3, -rail * 1e-5f, rail * 1e-5f, 0.0f, 0.0f);
    toneCurve.allocate(3); // sheared, the three points stay evenly spaced
    markPrepared();
}

void PowerGridKernel::release()
{
    transferCurve.release();
    stage1.release();
    stage2.release();
    stage3.release();
    stage4.release();
    stage5.release();
    toneNetwork.release();
    for (TK::UniformPortCurve& curve : stageCurves)
        curve.release();
    toneCurve.release();
    markReleased();
}

// The operating point the networks rest at with the default settings.
void PowerGridKernel::loadOperatingPoint()
{
    rest(stage1, {-1.8167287e-10f, 0.0012442009f}, 0.0f, 1.9984014e-14f);
    rest(stage2, {3.8208089f, 3.8207986f, 0.0012457721f}, 3.8208101f, -1.9650948e-14f);
    rest(stage3, {3.8208075f, 3.8220303f}, 3.8208098f, 4.0282111e-11f);
    rest(stage4, {3.821038f, 2.1457909e-06f, 0.0012445445f}, 3.8210404f, -1.9984014e-14f);
    rest(stage5, {3.8208075f, 3.8220303f}, 3.8208098f, 4.0282111e-11f);
    rest(toneNetwork,
         {-6.6736761e-06f, -6.6753464e-06f, -6.6754524e-06f, 2.4033397e-10f, -3.6925324e-14f, 8.1185059e-16f,
          -6.9388939e-16f},
         -6.6757202e-06f, -6.6757202e-06f);
}

// The gain stages and then the tone network come to rest from the operating point within a few
// milliseconds whatever the settings; the coupling band-pass then holds the stages' offset from the
// resting level and the high-pass the tone network's output.
void PowerGridKernel::reset()
{
    loadOperatingPoint();
    couplingBandPass.clearState();
    outputHighpass.clearState();
    if (!prepared || !(sampleRate > 0.0f)) return;
    const int limit = int(settleSeconds * sampleRate);
    const float stagesOutput = TK::silenceUntilStill([this](float* x, int n) { runStages(x, n); }, limit);
    couplingBandPass.settle(stagesOutput - restingLevel);
    outputHighpass.settle(TK::silenceUntilStill([this](float* x, int n) { runToneNetwork(x, n); }, limit));
}

void PowerGridKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    build(stage1, stageCurves[0], firstStage, fs, transferCurve);
    computeGainStages();
    build(stage3, stageCurves[2], oddStage, fs, transferCurve);
    build(stage5, stageCurves[4], oddStage, fs, transferCurve);
    computeToneNetwork();
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 0.0f, 3.8753982f, 0.0f, 1000.0f, 5.3546f, 4.0608e-4f, fs);
    couplingBandPass.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, 94.24778f, 1.0f, fs);
    outputHighpass.setCoefficients(b, a);
}

void PowerGridKernel::computeGainStages()
{
    const float g = std::pow(gain, 2.7369657f);
    build(stage2, stageCurves[1], secondStage(g), sampleRate, transferCurve);
    build(stage4, stageCurves[3], fourthStage(g), sampleRate, transferCurve);
}

void PowerGridKernel::computeToneNetwork()
{
    auto& f = toneNetwork.circuit;
    if (!f.isReady() || !(sampleRate > 0.0f)) return;
    TK::writeContinuous(f, powerGridToneNetwork(tonePot(bass), tonePot(mid), tonePot(treble)));
    if (toneNetwork.discretize(sampleRate)) toneCurve.sample(toneNetwork.table, f.R[0]);
}

void PowerGridKernel::setVolume(float knob)
{
    volumeGain = std::pow(knob, 3.321928f);
}

void PowerGridKernel::setGain(float knob)
{
    if (knob == gain) return;
    gain = knob;
    computeGainStages();
}

void PowerGridKernel::setBass(float knob)
{
    if (knob == bass) return;
    bass = knob;
    computeToneNetwork();
}

void PowerGridKernel::setMid(float knob)
{
    if (knob == mid) return;
    mid = knob;
    computeToneNetwork();
}

void PowerGridKernel::setTreble(float knob)
{
    if (knob == treble) return;
    treble = knob;
    computeToneNetwork();
}

void PowerGridKernel::process(const float* in, float* out, int n)
{
    if (n <= 0 || !prepared) return;
    std::copy(in, in + n, out);
    runStages(out, n);
    for (int i = 0; i < n; ++i)
        out[i] -= restingLevel;
    couplingBandPass.process(out, out, n);
    runToneNetwork(out, n);
    outputHighpass.process(out, out, n);
    for (int i = 0; i < n; ++i)
        out[i] *= volumeGain;
}

void PowerGridKernel::runToneNetwork(float* out, int n)
{
    if (solving == CircuitSolving::reference)
    {
        for (int i = 0; i < n; ++i)
            out[i] = toneNetwork.step(out[i]);
        return;
    }
    auto tone = toneNetwork.circuit.stepper();
    for (int i = 0; i < n; ++i)
        out[i] = tone.step({out[i]}, toneCurve);
    toneNetwork.circuit.keep(tone);
}

// The stages sample by sample in one loop, so that the steps of one sample overlap those of the next
// instead of each stage's chain of samples running alone.
void PowerGridKernel::runStages(float* out, int n)
{
    if (solving == CircuitSolving::reference)
    {
        runReferenceStages(out, n);
        return;
    }
    auto s1 = stage1.circuit.stepper();
    auto s2 = stage2.circuit.stepper();
    auto s3 = stage3.circuit.stepper();
    auto s4 = stage4.circuit.stepper();
    auto s5 = stage5.circuit.stepper();
    const auto& c = stageCurves;
    const float w1 = inputWeight<2>(s1), w2 = inputWeight<3>(s2), w3 = inputWeight<2>(s3),
                w4 = inputWeight<3>(s4), w5 = inputWeight<2>(s5);
    for (int i = 0; i < n; ++i)
    {
        float v = fusedStep<2>(s1, c[0], w1, out[i]);
        v = fusedStep<3>(s2, c[1], w2, v);
        v = fusedStep<2>(s3, c[2], w3, v);
        v = fusedStep<3>(s4, c[3], w4, v);
        out[i] = fusedStep<2>(s5, c[4], w5, v);
    }
    stage1.circuit.keep(s1);
    stage2.circuit.keep(s2);
    stage3.circuit.keep(s3);
    stage4.circuit.keep(s4);
    stage5.circuit.keep(s5);
}

void PowerGridKernel::runReferenceStages(float* out, int n)
{
    const auto stageThenCurve = [this, out, n](auto& stage)
    {
        for (int i = 0; i < n; ++i)
        {
            stage.step(out[i]);
            out[i] = transferCurve.lookup(stage.circuit.v[0]);
        }
    };
    stageThenCurve(stage1);
    stageThenCurve(stage2);
    stageThenCurve(stage3);
    stageThenCurve(stage4);
    stageThenCurve(stage5);
}

} // namespace QN::ZRB::FX::VN3
