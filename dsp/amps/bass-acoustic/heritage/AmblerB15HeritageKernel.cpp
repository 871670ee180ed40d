#include "dsp/amps/bass-acoustic/heritage/AmblerB15HeritageKernel.h"

#include "dsp/amps/bass-acoustic/heritage/B15HeritagePowerAmps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(-6.0f);
const float outputGain = TK::dbToGain(-29.0f);
constexpr float channelInputGain = 0.9466273f; // the input jack's divider into either channel
constexpr float trebleReach = 0.95f;           // Treble at 10 stops short of the pot's end
constexpr double sourceResistance = 142220.0;  // the first triode's plate circuit feeding the tone stack
// The push-pull circuit reads its load without the output transformer's magnetising inductance, so an
// asymmetric drive leaves a small DC; a first-order high-pass well below the low B takes it off (-0.1 dB
// at 31 Hz).
constexpr float outputHighPassHz = 5.0f;

// A 1 Mohm pot with a cubic taper at v (0..1): its two legs, the wiper-to-start first, each with the 1 ohm
// that keeps it finite at the ends.
struct PotLegs
{
    double toWiper, fromWiper;
};
PotLegs megohmCubicPot(float v)
{
    const double p = double(v) * double(v) * double(v);
    return {1.0 + 1e6 * p, 1.0 + 1e6 * (1.0 - p)};
}

// The triodes: inverting plate swings around the rest, held at cut-off below their second points and
// bending into saturation at the top; the gain at the rest pinned.
constexpr CurveAnchor stageAPoints[] = {{-5, 197.809},     {-4.76, 197.809},  {-3, 136.72129},
                                        {-1, 46.864159},   {-0.5, 23.530890}, {0, -0.00045325},
                                        {0.5, -23.676460}, {1, -47.438808},   {2, -94.838127},
                                        {4, -166.53880},   {6, -174.64810},   {10, -176.45110}};
constexpr CurveAnchor stageBPoints[] = {
    {-5, 124.178},   {-4.76, 124.178}, {-3, 84.294647}, {-1, 28.722601},  {0, -0.00015137}, {1, -29.072889},
    {2, -58.394150}, {5, -147.08890},  {8, -228.86040}, {10, -242.82030}, {13, -245.14060}, {15, -245.52210}};
constexpr size_t stageARest = 5, stageBRest = 4;
constexpr double stageAGain = -47.2, stageBGain = -28.9;

const TubePowerAmpDesign& powerAmpDesign(bool fixedBias)
{
    return fixedBias ? b15HeritageFixedBiasPowerAmp : b15HeritageCathodeBiasPowerAmp;
}

// The circuit's output at its rest, y = F x + G u' + H i: where the output high-pass starts, so that
// silence is silent from the first sample.
double restOutput(const TubePowerAmpDesign& d)
{
    const TubePowerAmpRest& rest = d.rest;
    const std::array<double, 5> currents{0.0, 0.0, 0.0, rest.plateCurrents[0], rest.plateCurrents[1]};
    double y = 0.0;
    for (const CircuitEntry& e : d.circuit.g)
        y += e.value * rest.state[size_t(e.col)];
    for (const CircuitEntry& e : d.circuit.h)
        y += e.value * rest.previousInputs[size_t(e.col)];
    for (const CircuitEntry& e : d.circuit.l)
        y += e.value * currents[size_t(e.col)];
    return y;
}

void designFirstOrder(TK::FirstOrderSection& section, double p0, double p1, double q0, double q1, float fs)
{
    float b[2], a[2];
    TK::bilinearFirstOrder(b, a, float(p0), float(p1), float(q0), float(q1), fs);
    section.setCoefficients(b, a);
}

void designHighShelf(TK::BiquadSection& section, float dB, float hz, float slope, float fs)
{
    float b[3], a[3];
    TK::designBiquadHighShelf(b, a, 1.0f, dB, hz, slope, fs);
    section.setCoefficients(b, a);
}

// A triode curve over a run of samples, eight at a time in the wide-vector clone (lane for lane the
// one-value reads). The samples share no memory with the table, so its fields stay in registers over the
// run.
VANTOR_SIMD_KERNEL void readCurve(const TK::TransferCurveTable& table, float* __restrict s, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        TK::Simd::store(s + i, table.lookup(TK::Simd::load(s + i)));
    for (; i + 4 <= count; i += 4)
        TK::storeFloat4(s + i, table.lookup(TK::loadFloat4(s + i)));
    for (; i < count; ++i)
        s[i] = table.lookup(s[i]);
}
} // namespace

const StoredCurve AmblerB15HeritageKernel::stageACurve{1501, -5.0f, 10.0f, 0.0f, 0.0f, stageAPoints};
const StoredCurve AmblerB15HeritageKernel::stageBCurve{2001, -5.0f, 15.0f, 0.0f, 0.0f, stageBPoints};

AmblerB15HeritageKernel::AmblerB15HeritageKernel()
{
    for (TK::BiquadSection* s : {&shelf6k, &shelf12k})
        s->init();
    outputNetwork1.init();
    outputNetwork2.init();
    outputHighPass.init();
    power.select(powerAmpDesign(fixedBias));
}

void AmblerB15HeritageKernel::setChannelSelect(float on)
{
    const int selected = on != 0.0f ? 2 : 0;
    if (selected != channel) quietHeld = false;
    channel = selected;
}

// The new arrangement plays from its own rest at once; the preamp is not touched.
void AmblerB15HeritageKernel::setBiasMode(float on)
{
    fixedBias = on != 0.0f;
    power.select(powerAmpDesign(fixedBias));
    power.setOperatingPoint();
}

void AmblerB15HeritageKernel::setBass(ChannelTone& tone, float x)
{
    tone.bass = x;
    designToneStack(tone);
}

void AmblerB15HeritageKernel::setTreble(ChannelTone& tone, float x)
{
    tone.treble = trebleReach * x;
    designToneStack(tone);
}

void AmblerB15HeritageKernel::setVolume1(float x)
{
    volume1 = x;
    designOutputNetworks();
}

void AmblerB15HeritageKernel::setVolume2(float x)
{
    volume2 = x;
    designVolume2Network();
}

// The passive treble/bass network of five capacitors fed from the source resistance, solved by nodal
// analysis with the capacitor voltages as states; the pot legs enter as the conductances below.
void AmblerB15HeritageKernel::designToneStack(ChannelTone& tone)
{
    quietHeld = false;
    if (!designable()) return;
    const double rs = sourceResistance;
    const auto [rt2, rt1] = megohmCubicPot(tone.treble); // rt2 = 1 + 1e6 t^3
    const auto [rb1, rb2] = megohmCubicPot(tone.bass);   // rb1 = 1 + 1e6 b^3 across C1, rb2 across C4
    constexpr double cap[5] = {22e-9, 10e-9, 470e-12, 4.7e-9, 1e-9};
    constexpr double k = 9.7284e15;
    const double delta = 292000.0 * rs * rt1 * rt2 + 7.018e10 * rt1 * rt2 + 9.928e10 * rs * rt2 +
                         4.098e10 * rs * rt1 + k * (rs + rt1 + rt2);
    std::array<std::array<double, 5>, 5> g{};
    g[0] = {292000.0 * rt1 * rt2 + 4.098e10 * rt1 + 9.928e10 * rt2 + k,
            270000.0 * rt1 * rt2 + 3.24e10 * rt1 + 9.18e10 * rt2, 6.424e10 * rt2 + k, 5.94e9 * rt1 + k,
            292000.0 * rt1 * rt2 + 4.098e10 * rt1 + 3.504e10 * rt2};
    g[1][1] = rs * rt1 * rt2 + 490000.0 * rt1 * rt2 + 340000.0 * rs * rt2 + 390000.0 * rs * rt1 +
              1.182e11 * (rs + rt1 + rt2);
    g[1][2] = 5.94e10 * rt2 - 3.24e10 * rs;
    g[1][3] = -(270000.0 * rs * rt1 + 9.18e10 * rs + 5.94e10 * rt1);
    g[1][4] = 270000.0 * rt1 * rt2 + 3.24e10 * (rs + rt1 + rt2);
    g[2][2] = 292000.0 * rs * rt2 + 4.098e10 * rs + 7.018e10 * rt2 + k;
    g[2][3] = 3.504e10 * rs + k;
    g[2][4] = -(292000.0 * rs * rt2 + 4.098e10 * rs + 5.94e9 * rt2);
    g[3][3] = 292000.0 * rs * rt1 + 9.928e10 * rs + 7.018e10 * rt1 + k;
    g[3][4] = 5.94e9 * rt1 - 3.504e10 * rs;
    g[4][4] = 292000.0 * rt1 * rt2 + 292000.0 * rs * rt2 + 4.098e10 * (rs + rt1 + rt2);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < i; ++j)
            g[size_t(i)][size_t(j)] = g[size_t(j)][size_t(i)];

    ContinuousSystem<5> system;
    for (size_t i = 0; i < 5; ++i)
    {
        for (size_t j = 0; j < 5; ++j)
            system.a[i][j] = -g[i][j] / (cap[i] * delta);
        system.b[i] = g[0][i] / (cap[i] * delta);
    }
    system.a[1][1] = -(1.0 / rb1 + g[1][1] / delta) / cap[1];
    system.a[4][4] = -(1.0 / rb2 + g[4][4] / delta) / cap[4];
    const double c[5] = {-(k * rt2 + 5.94e9 * rt1 * rt2),
                         270000.0 * rs * rt1 * rt2 + 9.18e10 * rs * rt2 + 5.94e10 * rt1 * rt2,
                         -(k * rt2 + 3.504e10 * rs * rt2), 4.098e10 * rs * rt1 + k * (rs + rt1),
                         3.504e10 * rs * rt2 - 5.94e9 * rt1 * rt2};
    for (size_t j = 0; j < 5; ++j)
        system.c[j] = c[j] / delta;
    system.d = (k * rt2 + 5.94e9 * rt1 * rt2) / delta;
    tone.stack.design(system, sampleRate());
}

// The second Volume's network, at the rate of the 4x group it runs in.
void AmblerB15HeritageKernel::designVolume2Network()
{
    quietHeld = false;
    if (!designable()) return;
    const auto [ra, rb] = megohmCubicPot(volume2);
    const float fs = preampOversampling() ? 4.0f * sampleRate() : sampleRate();
    float b[3], a[3];
    TK::bilinearSecondOrder(b, a, 0.0f, float(2.2e-8 * ra), float(5.94e-18 * ra * rb), 1.0f,
                            float(2.2e-8 * ra + 2.2e-8 * rb + 2.7e-10 * rb + 0.004230974),
                            float(1.1423629e-12 * rb + 5.94e-18 * ra * rb), fs);
    volume2Network.setCoefficients(b, a);
}

// Both channels' output networks hang on the first Volume: channel 1 through its wiper, channel 2 through
// the divider beside it.
void AmblerB15HeritageKernel::designOutputNetworks()
{
    if (!designable()) return;
    const auto [ra, rb] = megohmCubicPot(volume1);
    const double shared = 2.2e-8 * ra * rb + 0.004230974 * ra;
    const double q0 = ra + 940000.0, q1 = shared + 0.02068 * (ra + rb) + 3977.1154;
    designFirstOrder(outputNetwork1, 0.0, 0.01034 * ra, q0, q1, sampleRate());
    designFirstOrder(outputNetwork2, ra + 470000.0, shared + 0.01034 * (ra + rb) + 1988.5577, q0, q1,
                     sampleRate());
}

void AmblerB15HeritageKernel::buildTables()
{
    loadStoredCurve(stageA, stageACurve, stageARest, stageAGain);
    loadStoredCurve(stageB, stageBCurve, stageBRest, stageBGain);
    for (ChannelTone& t : tone)
        t.stack.allocateCompact();
    power.prepare(powerAmpDesign(fixedBias));
}

void AmblerB15HeritageKernel::freeTables()
{
    stageA.release();
    stageB.release();
    for (ChannelTone& t : tone)
        t.stack.releaseCompact();
    channel1Buffer.init();
    channel2Buffer.init();
    power.release();
}

// A new rate designs every stage and restarts from rest.
void AmblerB15HeritageKernel::designStages()
{
    for (ChannelTone& t : tone)
        designToneStack(t);
    designVolume2Network();
    designOutputNetworks();
    designHighShelf(shelf6k, -9.0f, 6000.0f, 0.35f, sampleRate());
    designHighShelf(shelf12k, -6.0f, 12000.0f, 0.7f, sampleRate());
    float b[3], a[2];
    TK::designOnePoleHighpass(b, a, 1.0f, outputHighPassHz, sampleRate());
    outputHighPass.setCoefficients(b, a);
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
    clearState();
}

void AmblerB15HeritageKernel::applyOversampling()
{
    designVolume2Network();
    power.setOversampling(powerAmpOversampling());
}

void AmblerB15HeritageKernel::allocateStages(int n)
{
    TK::allocateSampleBuffer(channel1Buffer, n);
    TK::allocateSampleBuffer(channel2Buffer, n);
}

void AmblerB15HeritageKernel::clearState()
{
    quietHeld = false;
    for (ChannelTone& t : tone)
        t.stack.resetState();
    volume2Network.clearState();
    for (TK::BiquadSection* s : {&shelf6k, &shelf12k})
        s->clearState();
    outputNetwork1.clearState();
    outputNetwork2.clearState();
    outputHighPass.settle(float(restOutput(powerAmpDesign(fixedBias))));
    firstStages.clear();
    channel1StageB.clear();
    power.reset();
}

// Channel 1's triode A and channel 2's group, at 4x while oversampling with both channels converted in
// the same loops; a channel held quiet is left out.
void AmblerB15HeritageKernel::runFirstStages(float* first, float* second, int n, bool runsFirst,
                                             bool runsSecond)
{
    const auto group = [this](float* s, int count)
    {
        readCurve(stageB, s, count);
        volume2Network.process(s, s, count);
        readCurve(stageA, s, count);
    };
    if (!preampOversampling())
    {
        if (runsFirst) readCurve(stageA, first, n);
        if (runsSecond) group(second, n);
        return;
    }
    float* fastFirst = workBuffer();
    float* fastSecond = fastFirst + 4 * n;
    if (runsFirst && runsSecond)
    {
        firstStages.raise(first, second, fastFirst, fastSecond, n);
        readCurve(stageA, fastFirst, 4 * n);
        group(fastSecond, 4 * n);
        firstStages.lower(fastFirst, fastSecond, first, second, n);
    }
    else if (runsFirst)
    {
        firstStages.raiseOne(0, first, fastFirst, n);
        readCurve(stageA, fastFirst, 4 * n);
        firstStages.lowerOne(0, fastFirst, first, n);
    }
    else
    {
        firstStages.raiseOne(1, second, fastSecond, n);
        group(fastSecond, 4 * n);
        firstStages.lowerOne(1, fastSecond, second, n);
    }
}

// The quiet channel is held once its block's peak has fallen under settledShare of the fed channel's.
void AmblerB15HeritageKernel::holdIfSettled(const float* quiet, const float* fed, int n)
{
    float quietPeak = 0.0f, fedPeak = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        quietPeak = std::max(quietPeak, std::fabs(quiet[i]));
        fedPeak = std::max(fedPeak, std::fabs(fed[i]));
    }
    if (quietPeak <= settledShare * fedPeak)
    {
        quietHeld = true;
        heldValue = quiet[n - 1];
    }
}

// Both channels' first stages, their tone stacks, channel 1's second triode, then the output
// networks, their sum and the shelves sample by sample, so that the recursions run side by side.
void AmblerB15HeritageKernel::processPreamp(const float* in, float* out, int n)
{
    float* first = channel1Buffer.data.get();
    float* second = channel2Buffer.data.get();
    applyBlockGain(in, out, n, inputGain);
    float* fed = channel == 0 ? first : second;
    float* silent = channel == 0 ? second : first;
    applyBlockGain(out, fed, n, channelInputGain);
    std::fill(silent, silent + n, quietHeld ? heldValue : 0.0f);
    const bool runsFirst = !quietHeld || channel == 0, runsSecond = !quietHeld || channel != 0;
    runFirstStages(first, second, n, runsFirst, runsSecond);
    if (runsFirst) tone[0].stack.process(first, first, n);
    if (runsSecond) tone[1].stack.process(second, second, n);
    if (runsFirst)
        channel1StageB.process(first, workBuffer(), n, preampCode(),
                               [this](float* s, int count) { readCurve(stageB, s, count); });
    if (!quietHeld && holdsQuietChannel) holdIfSettled(silent, fed, n);
    TK::onSectionCopies(
        [&](TK::FirstOrderSection& network1, TK::FirstOrderSection& network2, TK::BiquadSection& low,
            TK::BiquadSection& high)
        {
            for (int i = 0; i < n; ++i)
                out[i] = high.tick(low.tick(network1.tick(first[i]) + network2.tick(second[i])));
        },
        outputNetwork1, outputNetwork2, shelf6k, shelf12k);
}

void AmblerB15HeritageKernel::processPowerAmp(float* samples, int n)
{
    power.process(samples, n, workBuffer());
    outputHighPass.process(samples, samples, n);
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
