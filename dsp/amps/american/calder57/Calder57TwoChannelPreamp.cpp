#include "dsp/amps/american/calder57/Calder57TwoChannelPreamp.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The second triode's plate voltage against its grid voltage, the tone network's port.
constexpr int portPoints = 1000;
// The grid steps that index the sheared port's cells, fine enough that few steps hold more than one.
constexpr int portGridSteps = 4 * portPoints;
constexpr float portLow = -4.0f, portHigh = 2.0f, portSlopeAbove = -13.3322735f;
constexpr CurveAnchor portAnchors[] = {{-4.0, 280.91},  {-3.0, 281.5},   {-2.979, 281.51}, {-2.0, 278.59},
                                       {-1.0, 261.505}, {-0.5, 243.805}, {0.0, 218.94},    {0.5, 187.6575},
                                       {1.0, 152.83},   {1.5, 120.455},  {2.0, 101.44}};

// The known rows completed by the monotone cubic, flat at the maximum near -2.98 V.
const std::array<float, portPoints>& plateValues()
{
    static const auto values = toFloatTable<portPoints>(
        monotoneCubic(portAnchors, uniformGrid(portLow, portHigh, portPoints), 0.0, portSlopeAbove));
    return values;
}

// The port curve's plate voltage at a grid voltage of 0: at rest both coupling capacitors hold it.
constexpr float restPlate = 218.94f;

// The tone network runs on the plate's swing from its rest: in single precision a state of 219 V moves
// in steps of 15 uV, and the slow poles gather those roundings into a standing offset of hundredths of a
// volt at the output, which the power stage turns into a thump lasting a second after every start.
// The network is linear and its port has no series resistance, so shifting every voltage by the rest
// leaves the output (whose weights of the plate and the two capacitors that hold it sum to zero)
// unchanged.
const std::array<float, portPoints>& plateSwings()
{
    static const auto values = []
    {
        auto swings = plateValues();
        for (float& v : swings)
            v -= restPlate;
        return swings;
    }();
    return values;
}

// The bridged modes' input attenuations.
const float bridgeNear = TK::dbToGain(-0.528f);
const float bridgeFar = TK::dbToGain(-1.092f);

float clampPot(float p)
{
    return std::clamp(p, 0.001f, 0.999f);
}

double evaluate(const VolumePolynomial& p, double i, double m)
{
    return p[0] + p[1] * m + p[2] * i + p[3] * m * m + p[4] * i * m + p[5] * i * m * m + p[6] * i * i +
           p[7] * i * i * m + p[8] * i * i * m * m;
}

} // namespace

Calder57TwoChannelPreamp::Calder57TwoChannelPreamp(const Calder57TwoChannelVariant& variant)
    : variant(variant)
{
    lowpass7k.init();
    lowpass5k.init();
}

void Calder57TwoChannelPreamp::prepare()
{
    const float range = variant.firstStageRange;
    const int points = int(std::lround(200.0f * range)) + 1;
    const auto first = monotoneCubic(variant.firstStage, uniformGrid(-range, range, points), 0.0,
                                     variant.firstStageSlopeAbove);
    const std::vector<float> values(first.begin(), first.end());
    for (TK::TransferCurveTable* curve : {&micCurve, &instCurve})
    {
        curve->release();
        curve->setTable(values.data(), points, -range, range, 0.0f, variant.firstStageSlopeAbove);
    }
    port.setUniformValues(plateSwings().data(), portPoints, portLow, portHigh, 0.0f, portSlopeAbove);
    portCells.allocate(portPoints, portGridSteps);
    volume.allocate();
    volumeRun.reset();
    tone.allocate();
    toneRun.reset();
    ready = true;
    // Prepared again after a release: the networks come back for the stored rate.
    if (sampleRate > 0.0f)
    {
        computeVolumeNetwork();
        computeToneNetwork();
    }
}

void Calder57TwoChannelPreamp::release()
{
    for (TK::SampleBuffer* buffer : {&micFast, &instFast, &toneFast, &plates, &micChannel, &instChannel})
        buffer->init();
    micCurve.release();
    instCurve.release();
    port.release();
    portCells.release();
    volume.release();
    tone.release();
    ready = false;
}

void Calder57TwoChannelPreamp::reset()
{
    lowpass7k.clearState();
    lowpass5k.clearState();
    micStep.clear();
    instStep.clear();
    toneRate.clear();
    if (!ready) return;
    volumeRun.reset();
    toneRun.reset();
}

void Calder57TwoChannelPreamp::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    computeInputFilters();
    computeVolumeNetwork();
    computeToneNetwork();
}

void Calder57TwoChannelPreamp::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    for (TK::SampleBuffer* buffer : {&micFast, &instFast, &toneFast})
        TK::allocateSampleBuffer(*buffer, 4 * n);
    TK::allocateSampleBuffer(plates, 8 * n);
    for (TK::SampleBuffer* buffer : {&micChannel, &instChannel})
        TK::allocateSampleBuffer(*buffer, n);
}

void Calder57TwoChannelPreamp::setOversampling(int code)
{
    oversampling = code;
    computeToneNetwork();
    toneRun.reset();
}

void Calder57TwoChannelPreamp::setMode(int m)
{
    const bool micWasHeard = micHeard(), instWasHeard = instHeard();
    mode = m;
    if (micHeard() && !micWasHeard) micStep.clear();
    if (instHeard() && !instWasHeard) instStep.clear();
}

void Calder57TwoChannelPreamp::setBass(float p)
{
    if (variant.toneSkipsUnchanged && p == bass) return;
    bass = p;
    computeToneNetwork();
}

void Calder57TwoChannelPreamp::setTreble(float p)
{
    if (variant.toneSkipsUnchanged && p == treble) return;
    treble = p;
    computeToneNetwork();
}

void Calder57TwoChannelPreamp::setInstVolume(float p)
{
    if (p == instVolume) return;
    instVolume = p;
    computeVolumeNetwork();
}

void Calder57TwoChannelPreamp::setMicVolume(float p)
{
    if (p == micVolume) return;
    micVolume = p;
    computeVolumeNetwork();
}

void Calder57TwoChannelPreamp::computeInputFilters()
{
    // w / (s + w) by the bilinear rule, unwarped.
    TK::setOnePoleLowpass(lowpass7k, 7000.0f, sampleRate);
    TK::setOnePoleLowpass(lowpass5k, 5000.0f, sampleRate);
}

void Calder57TwoChannelPreamp::writeVolumeNetwork(VolumeNetwork& network,
                                                  const Calder57TwoChannelVariant& variant, float inst,
                                                  float mic)
{
    const double i = clampPot(inst), m = clampPot(mic);
    const double q = evaluate(variant.q, i, m);
    network.clearSystem();
    for (int r = 0; r < 6; ++r)
    {
        for (int c = 0; c < 6; ++c)
            network.a(r, c) =
                evaluate(variant.a[size_t(r)][size_t(c)], i, m) / (r == 3 && c == 3 ? q * (1.0 - i) : q);
        network.b(r, 0) = -network.a(r, 1);
        network.b(r, 1) = -network.a(r, 2);
        network.c(r) = evaluate(variant.c[size_t(r)], i, m) / q;
    }
    network.d(0) = -network.c(1);
    network.d(1) = -network.c(2);
}

void Calder57TwoChannelPreamp::computeVolumeNetwork()
{
    if (!ready || sampleRate <= 0.0f) return;
    writeVolumeNetwork(volume, variant, instVolume, micVolume);
    volume.discretize(double(sampleRate));
    volumeRun.design(volume);
}

void Calder57TwoChannelPreamp::computeToneNetwork()
{
    if (!ready || sampleRate <= 0.0f) return;
    const float c = std::pow(clampPot(treble), 3.321f), d = std::pow(clampPot(bass), 3.321f);
    const float u = c * (1.0f - c), v = d * (1.0f - d);
    const float h = 11.0f + 50.0f * u + 160.0f * v + 500.0f * u * v;
    const float w = variant.toneInputPole;
    const float rows[5][5] = {{-w, 0.0f, 0.0f, 0.0f, 0.0f},
                              {0.0f, -4000.0f * (11.0f + 50.0f * c + 160.0f * v + 500.0f * c * v) / h,
                               -4000.0f * (11.0f + 160.0f * v) / h, 2000000.0f * c * v / h,
                               -200000.0f * c * d / h},
                              {0.0f, -100.0f * (11.0f + 160.0f * v) / h,
                               -(6100.0f + 66000.0f * v - 5000.0f * c - 50000.0f * c * v) / h,
                               -50000.0f * (1.0f - c) * v / h, 5000.0f * (1.0f - c) * d / h},
                              {0.0f, 1515.1515f * c * v / h, -1515.1515f * (1.0f - c) * v / h,
                               -(491.94068f + 3822.1675f * v + 2236.0940f * u + 7209.4250f * u * v) / h,
                               -d * (333.33333f + 1515.1515f * u) / h},
                              {0.0f, -10638.298f * c * d / h, 10638.298f * (1.0f - c) * d / h,
                               -d * (23404.255f + 106382.98f * u) / h,
                               -(2340.4255f + 34042.553f * d + 10638.298f * u + 106382.98f * u * d) / h}};
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 5; ++k)
            tone.a(r, k) = rows[r][k];
    const float input[5] = {w, 0.0f, 0.0f, -0.64474535f, 0.0f};
    const float plate[5] = {
        0.0f, 4000.0f * (11.0f + 50.0f * c + 160.0f * v) / h, (1100.0f + 66000.0f * v - 50000.0f * c * v) / h,
        (491.94068f + 3822.1675f * v + 2236.0940f * u + c * v * (5694.2735f - 7209.4250f * c)) / h,
        d * (23404.255f + 117021.28f * c - 106382.98f * c * c) / h};
    for (int r = 0; r < 5; ++r)
    {
        tone.Bu[r] = input[r];
        tone.Bi[r] = plate[r];
        tone.Cp[r] = r == 0 ? 1.0f : 0.0f;
    }
    tone.Du[0] = 0.0f;
    tone.E[0] = 0.0f;
    toneOutput = {0.0f, -c * (11.0f + 160.0f * v) / h, (1.0f - c) * (11.0f + 160.0f * v) / h,
                  -500.0f * u * v / h, 50.0f * u * d / h};
    portToOutput = c * (11.0f + 660.0f * v - 500.0f * c * v) / h;
    if (tone.discretize(sampleRate * float(1 << oversampling))) port.applySeriesResistance(tone.R[0]);
    portCells.index(port);
    toneRun.design(tone, portToOutput, toneOutput);
}

void Calder57TwoChannelPreamp::process(float* samples, int n)
{
    if (n < 1 || !ready || !micChannel.data) return;
    float* mic = micChannel.data.get();
    float* inst = instChannel.data.get();
    std::copy(samples, samples + n, mic);
    std::copy(samples, samples + n, inst);
    if (mode == 2 || mode == 3)
    {
        const bool swapped = mode == 3;
        const float micGain = swapped ? bridgeFar : bridgeNear, instGain = swapped ? bridgeNear : bridgeFar;
        for (int t = 0; t < n; ++t)
        {
            mic[t] *= micGain;
            inst[t] *= instGain;
        }
        (swapped ? lowpass5k : lowpass7k).process(mic, mic, n);
        (swapped ? lowpass7k : lowpass5k).process(inst, inst, n);
    }
    if (micHeard()) micStep.process(micCurve, mic, n, oversampling, micFast.data.get());
    if (instHeard()) instStep.process(instCurve, inst, n, oversampling, instFast.data.get());
    runVolumeNetwork(samples, n);
    toneRate.process(samples, toneFast.data.get(), n, oversampling,
                     [this](float* block, int count) { runToneNetwork(block, count); });
}

void Calder57TwoChannelPreamp::runVolumeNetwork(float* out, int n)
{
    float* mic = micChannel.data.get();
    float* inst = instChannel.data.get();
    // A channel not heard gives the network no input.
    if (!micHeard()) std::fill(mic, mic + n, 0.0f);
    if (!instHeard()) std::fill(inst, inst + n, 0.0f);
    volumeRun.process(mic, inst, out, inst, n);
}

void Calder57TwoChannelPreamp::runToneNetwork(float* samples, int n)
{
    // The port reads the input pole's state alone, which nothing else drives: it runs ahead.
    toneRun.process(samples, n, plates.data.get(), portCells);
}

float Calder57TwoChannelPreamp::portCurve(float grid)
{
    TK::BreakpointTable table;
    table.setUniformValues(plateValues().data(), portPoints, portLow, portHigh, 0.0f, portSlopeAbove);
    return table.lookup(grid);
}

} // namespace QN::ZRB::FX::VN3
