#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpPreamp.h"

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/NodalCircuit.h"
#include "dsp/blocks/units/NonFinite.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int curvePoints = 1001;
constexpr float curveLow = -5.0f, curveHigh = 5.0f;
constexpr float firstStageBelow = -0.00762939453125f, firstStageAbove = -4.6173095703125f;
constexpr float secondStageBelow = 2.294158935546875f, secondStageAbove = -5.39703369140625f;

// A triode's plate signal against its grid signal (volts), through the known points and the curve's
// maximum, completed by the monotone cubic (the end slopes continue the table beyond its range: the
// steep one below the second stage's range would overshoot its maximum if the cubic took it).
template <size_t N> std::array<float, curvePoints> triodeCurve(const CurveAnchor (&anchors)[N])
{
    return toFloatTable<curvePoints>(monotoneCubic(anchors, uniformGrid(curveLow, curveHigh, curvePoints)));
}

} // namespace

// The first stage of either channel: inverting, flat from its maximum near -4.94 V.
const std::array<float, 1001>& corvaneFirstStageCurve()
{
    static const auto values = []
    {
        constexpr CurveAnchor anchors[] = {{-5.0, 86.5205}, {-4.94, 86.5213}, {-3.0, 85.8352},
                                           {-2.0, 78.8792}, {-1.0, 50.6144},  {-0.5, 27.5571},
                                           {0.0, 0.0},      {0.5, -31.0391},  {1.0, -64.6482},
                                           {2.0, -133.088}, {3.0, -172.637},  {5.0, -201.120}};
        return triodeCurve(anchors);
    }();
    return values;
}

// The second stage from its grid-to-cathode voltage: inverting, with its maximum near -2.71 V.
const std::array<float, 1001>& corvaneSecondStageCurve()
{
    static const auto values = []
    {
        constexpr CurveAnchor anchors[] = {{-5.0, 34.4409}, {-3.0, 35.585},  {-2.71, 35.5913},
                                           {-2.0, 35.4686}, {-1.0, 31.4359}, {-0.5, 20.9677},
                                           {0.0, 0.0},      {0.5, -30.8446}, {1.0, -74.072},
                                           {2.0, -170.352}, {3.0, -198.333}, {5.0, -202.929}};
        return triodeCurve(anchors);
    }();
    return values;
}

namespace
{
// A pot of value r at fraction p: its two parts, neither below 1 ohm.
constexpr double potPart(double r, double p)
{
    return 1.0 + r * p;
}

// The volume network's elements. The pots, the mixing resistors and the plates' source resistance are
// those its nodal determinant requires; the capacitors, the grid leak and the stopper are fitted to the
// network's gains at 100 Hz to 10 kHz with both pots at 0.5 and at their defaults.
constexpr double volumePot = 1e6, mixing = 270534.35, plate = 67396.19;
constexpr double normalCoupling = 2.296821e-8, brightCoupling = 2.668310e-8, brightCap = 9.926104e-11;
constexpr double mixingCap = 4.754368e-11, gridLeak = 172716.2, stopper = 8762.837, gridCap = 9.552682e-11;

TK::NodalSystem<5, 2, 0, 0> volumeSystem(double a, double d)
{
    // Nodes: 1 Normal plate source, 2 Normal plate, 3 Normal pot top, 4 Normal wiper, 5-8 the same for
    // Bright, 9 mixing node, 10 grid (the output).
    const std::array<TK::NetworkResistor, 10> resistors{{{1, 2, plate},
                                                         {3, 4, potPart(volumePot, 1.0 - a)},
                                                         {4, 0, potPart(volumePot, a)},
                                                         {4, 9, mixing},
                                                         {5, 6, plate},
                                                         {7, 8, potPart(volumePot, 1.0 - d)},
                                                         {8, 0, potPart(volumePot, d)},
                                                         {8, 9, mixing},
                                                         {9, 0, gridLeak},
                                                         {9, 10, stopper}}};
    TK::NodalCircuit<5, 2, 0, 0> circuit{.resistors = resistors,
                                         .capacitors = {{{2, 3, normalCoupling},
                                                         {6, 7, brightCoupling},
                                                         {9, 0, mixingCap},
                                                         {10, 0, gridCap},
                                                         {7, 8, brightCap}}},
                                         .sourceNodes = {1, 5},
                                         .currents = {},
                                         .ports = {},
                                         .outputNode = 10};
    TK::NodalSystem<5, 2, 0, 0> system;
    TK::writeNodalCircuit<10>(system, circuit);
    return system;
}

// The tone network's elements. The follower's output resistance against the Treble pot and the Bass
// pot's wiper resistor against the Bass pot are the ratios its nodal determinant requires. Every
// impedance is ten times the circuit's (1 M pots, 250 pF treble capacitor): the same response, but the
// Treble pot's end resistance at 0 leaks -51 dB rather than -31 dB past the capacitors.
constexpr double treblePot = 1e7, follower = 3707.0, bassPot = 1e7, bassWiper = 1.1e6, load = 1e7;
constexpr double trebleCap = 25e-12, bassNodeCap = 100e-12, bassCap = 2.2e-9, coupling = 2.2e-9;

TK::NodalSystem<4, 1, 0, 0> toneSystem(double c, double g)
{
    // Nodes: 1 the plate signal, 2 the follower's output (the Treble pot's top), 3 the Treble wiper, 4
    // the bass node (the Treble pot's lower end), 5 the Bass wiper, 6 the Bass pot's far end, 7 the
    // power stage's input (the output).
    const std::array<TK::NetworkResistor, 7> resistors{{{1, 2, follower},
                                                        {2, 3, potPart(treblePot, 1.0 - g)},
                                                        {3, 4, potPart(treblePot, g)},
                                                        {4, 5, potPart(bassPot, c)},
                                                        {5, 6, potPart(bassPot, 1.0 - c)},
                                                        {5, 0, bassWiper},
                                                        {7, 0, load}}};
    TK::NodalCircuit<4, 1, 0, 0> circuit{
        .resistors = resistors,
        .capacitors = {{{2, 3, trebleCap}, {4, 0, bassNodeCap}, {6, 0, bassCap}, {3, 7, coupling}}},
        .sourceNodes = {1},
        .currents = {},
        .ports = {},
        .outputNode = 7};
    TK::NodalSystem<4, 1, 0, 0> system;
    TK::writeNodalCircuit<7>(system, circuit);
    return system;
}

template <int N, int Inputs> ContinuousSystem<N> fromInput(TK::NodalSystem<N, Inputs, 0, 0>& s, int input)
{
    ContinuousSystem<N> out;
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            out.a[size_t(r)][size_t(c)] = s.a(r, c);
        out.b[size_t(r)] = s.b(r, input);
        out.c[size_t(r)] = s.Co[size_t(r)];
    }
    out.d = s.Do[size_t(input)];
    return out;
}

// The second stage's cathode: a first-order lag of its grid signal that nothing else reads.
constexpr float cathodePole = -58.51015853881836f, cathodeInput = 27.9044132232666f;

float taper(float value, float low)
{
    return std::pow(std::clamp(value, low, 0.9999999f), 3.321928f);
}

} // namespace

ContinuousSystem<5> corvaneVolumeNetwork(double a, double d, int channel)
{
    auto system = volumeSystem(a, d);
    return fromInput(system, channel);
}

ContinuousSystem<4> corvaneToneStack(double c, double g)
{
    auto system = toneSystem(c, g);
    return fromInput(system, 0);
}

Calder57CustomCorvaneAmpPreamp::Calder57CustomCorvaneAmpPreamp()
{
    reset();
}

void Calder57CustomCorvaneAmpPreamp::prepare()
{
    firstStage.release();
    firstStage.setTable(corvaneFirstStageCurve().data(), curvePoints, curveLow, curveHigh, firstStageBelow,
                        firstStageAbove);
    secondStage.setUniformValues(corvaneSecondStageCurve().data(), curvePoints, curveLow, curveHigh,
                                 secondStageBelow, secondStageAbove);
    secondStageCells.allocate(curvePoints, 4 * curvePoints);
    volume.allocate();
    volumeRun.reset();
    tone.allocate();
    toneRun.reset();
    ready = true;
    // Prepared again after a release: the networks come back at the stored rate and pots.
    rebuildVolumeNetwork();
    rebuildToneNetwork();
}

void Calder57CustomCorvaneAmpPreamp::release()
{
    normalInput.init();
    brightInput.init();
    work.init();
    plates.init();
    firstStage.release();
    secondStage.release();
    secondStageCells.release();
    volume.release();
    tone.release();
    ready = false;
}

void Calder57CustomCorvaneAmpPreamp::reset()
{
    firstStageRate.clear();
    toneRate.clear();
    volumeRun.reset();
    toneRun.reset();
}

void Calder57CustomCorvaneAmpPreamp::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    rebuildVolumeNetwork();
    rebuildToneNetwork();
}

void Calder57CustomCorvaneAmpPreamp::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    for (TK::SampleBuffer* buffer : {&normalInput, &brightInput})
    {
        TK::allocateSampleBuffer(*buffer, n);
        std::fill(buffer->data.get(), buffer->data.get() + n, 0.0f);
    }
    TK::allocateSampleBuffer(work, 4 * n);
    std::fill(work.data.get(), work.data.get() + 4 * n, 0.0f);
    TK::allocateSampleBuffer(plates, 8 * n);
}

void Calder57CustomCorvaneAmpPreamp::setOversampling(int code)
{
    if (code == oversampling) return;
    oversampling = code;
    rebuildToneNetwork();
}

void Calder57CustomCorvaneAmpPreamp::setMode(int channel)
{
    const int next = channel == 2 ? 2 : 0;
    if (next == selected) return;
    TK::SampleBuffer& left = selected == 2 ? brightInput : normalInput;
    if (left.data) std::fill(left.data.get(), left.data.get() + left.count, 0.0f);
    selected = next;
}

void Calder57CustomCorvaneAmpPreamp::setNormalVolume(float value)
{
    if (value == normalVolume) return;
    normalVolume = value;
    rebuildVolumeNetwork();
}

void Calder57CustomCorvaneAmpPreamp::setBrightVolume(float value)
{
    const float clamped = std::clamp(value, 1e-7f, 0.9999999f);
    if (clamped == brightVolume) return;
    brightVolume = clamped;
    rebuildVolumeNetwork();
}

void Calder57CustomCorvaneAmpPreamp::setBass(float value)
{
    if (value == bass) return;
    bass = value;
    rebuildToneNetwork();
}

void Calder57CustomCorvaneAmpPreamp::setTreble(float value)
{
    if (value == treble) return;
    treble = value;
    rebuildToneNetwork();
}

void Calder57CustomCorvaneAmpPreamp::rebuildVolumeNetwork()
{
    if (!volume.isReady() || sampleRate <= 0.0f) return;
    auto system = volumeSystem(normalVolume, brightVolume);
    volume.clearSystem();
    for (int r = 0; r < 5; ++r)
    {
        for (int c = 0; c < 5; ++c)
            volume.a(r, c) = system.a(r, c);
        for (int m = 0; m < 2; ++m)
            volume.b(r, m) = system.b(r, m);
        volume.c(r) = system.Co[size_t(r)];
    }
    for (int m = 0; m < 2; ++m)
        volume.d(m) = system.Do[size_t(m)];
    volume.discretize(double(sampleRate));
    volumeRun.design(volume);
}

void Calder57CustomCorvaneAmpPreamp::rebuildToneNetwork()
{
    if (!tone.isReady() || sampleRate <= 0.0f) return;
    auto system = toneSystem(taper(bass, 1e-7f), taper(treble, 0.0f));
    std::fill(tone.A, tone.A + TK::StateSpaceFilter5f::matrixSize, 0.0f);
    tone.a(0, 0) = cathodePole;
    tone.Bu[0] = cathodeInput;
    tone.Bi[0] = 0.0f;
    tone.Cp[0] = -1.0f; // the port sees the grid minus the cathode
    tone.Du[0] = 1.0f;
    tone.E[0] = 0.0f;
    toneRow[0] = 0.0f;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            tone.a(r + 1, c + 1) = float(system.a(r, c));
        tone.Bu[r + 1] = 0.0f;
        tone.Bi[r + 1] = float(system.b(r, 0));
        tone.Cp[r + 1] = 0.0f;
        toneRow[size_t(r + 1)] = float(system.Co[size_t(r)]);
    }
    portToOutput = float(system.Do[0]);
    const float factor = oversampling == 2 ? 4.0f : (oversampling == 1 ? 2.0f : 1.0f);
    tone.discretize(sampleRate * factor);
    secondStage.applySeriesResistance(tone.R[0]);
    secondStageCells.index(secondStage);
    toneRun.design(tone, portToOutput, toneRow);
}

void Calder57CustomCorvaneAmpPreamp::process(const float* in, float* out, int n)
{
    if (!ready || !work.data || n < 1 || n > maxBlockSize)
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    float* channelInput = (selected == 2 ? brightInput : normalInput).data.get();
    std::copy(in, in + n, channelInput);
    runFirstStage(channelInput, n);
    volumeRun.process(normalInput.data.get(), brightInput.data.get(), out, work.data.get(), n);
    runToneNetwork(out, n);
    if (!volumeRun.isFinite() || !toneRun.isFinite() || !TK::allFinite(out, n))
    {
        // An infinite input sample left the numbers: back to rest, the block silent.
        reset();
        std::fill(out, out + n, 0.0f);
    }
}

void Calder57CustomCorvaneAmpPreamp::runFirstStage(float* samples, int n)
{
    firstStageRate.process(firstStage, samples, n, oversampling, work.data.get());
}

void Calder57CustomCorvaneAmpPreamp::runToneNetwork(float* samples, int n)
{
    // The port reads the cathode's state alone, which nothing else drives: it runs ahead.
    toneRate.process(samples, work.data.get(), n, oversampling,
                     [this](float* block, int count)
                     { toneRun.process(block, count, plates.data.get(), secondStageCells); });
}

} // namespace QN::ZRB::FX::VN3
