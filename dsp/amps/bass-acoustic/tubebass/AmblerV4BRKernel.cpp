#include "dsp/amps/bass-acoustic/tubebass/AmblerV4BRKernel.h"

#include "dsp/amps/bass-acoustic/AmblerTubePowerAmps.h"
#include "dsp/amps/bass-acoustic/tubebass/TubeBassNetwork.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <utility>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The input level with the unpadded input's divider, and the power amp's output level.
const float inputGain = TK::dbToGain(-6.0f) * 0.99456519f;
const float outputGain = TK::dbToGain(-37.5f);
// The push-pull circuit reads its load without the output transformer's magnetising inductance, so an
// asymmetric drive leaves a small DC; a first-order high-pass well below the low B takes it off (-0.1 dB
// at 31 Hz).
constexpr float outputHighPassHz = 5.0f;

// The three triodes: held at grid cut-off below their first points, saturating towards their right ends.
constexpr CurveAnchor stage1Points[] = {{-5, -3.62514}, {-4.35, -3.62514}, {-3, -2.8041}, {-1, -0.98506},
                                        {0, 0},         {1, 1.0115},       {3, 3.08},     {5, 5.1325},
                                        {10, 6.7231},   {15, 6.7766},      {20, 6.78844}};
constexpr CurveAnchor stage2Points[] = {{-5, -3.80011}, {-4.41, -3.80011}, {-3, -2.8496}, {-1, -0.98835},
                                        {0, 0},         {1, 1.0092},       {3, 3.0691},   {5, 5.1635},
                                        {10, 10.35},    {15, 11.973},      {20, 12.0512}};
constexpr CurveAnchor stage3Points[] = {{-5, -3.85161}, {-4.42, -3.85161}, {-3, -2.8624}, {-1, -0.98936},
                                        {0, 0},         {1, 1.0085},       {3, 3.0639},   {5, 5.1528},
                                        {10, 10.428},   {15, 14.144},      {20, 14.4038}};

// The first stage's linear part (its gain included) with the Ultra Lo switch off and on.
constexpr ContinuousSystem<4> ultraLoOff{{{{-62.9807, 0.0710768, 0.00391635, 0.00743542},
                                           {1579.53, -25.4069, -1.39992, -2.65784},
                                           {1851.76, -29.7856, -62.0966, 0.330339},
                                           {35156.7, -565.498, 3.30339, -621.381}}},
                                         {32.3541, -1563.89, -1833.42, -34808.6},
                                         {28.7207, -0.461975, 0.0368821, 0.00512356},
                                         -28.4364};
constexpr ContinuousSystem<4> ultraLoOn{{{{-69.7417, 0.179828, 0.156131, 0.0777177},
                                          {3996.3, -64.2808, -55.81, -27.7807},
                                          {73822.9, -1187.45, -1318.55, -441.722},
                                          {367470, -5910.79, -4417.22, -7012.82}}},
                                        {39.0482, -3956.74, -73092.1, -363832},
                                        {29.5309, -0.475007, 0.422222, -0.563569},
                                        -29.2386};

// The second triode as a small-signal stage (amplification factor, plate resistance).
constexpr double mu = 100.029, plateResistance = 62128.2;

// The tone stack's nodes (ground 0): the grid input, the triode's plate and cathode, the cathode bypass,
// the stack input, the bass pot's top, wiper and bottom, the treble cap's foot, the treble wiper and
// foot, the output.
enum ToneNode : int
{
    ground,
    grid,
    plate,
    cathode,
    bypass,
    stackIn,
    bassTop,
    bassWiper,
    bassFoot,
    trebleCap,
    trebleWiper,
    trebleFoot,
    output,
    toneNodes = output
};

} // namespace

const StoredCurve AmblerV4BRKernel::stage1Curve{2501, -5.0f, 20.0f, 0.0f, 0.0f, stage1Points};
const StoredCurve AmblerV4BRKernel::stage2Curve{2501, -5.0f, 20.0f, 0.0f, 0.0f, stage2Points};
const StoredCurve AmblerV4BRKernel::stage3Curve{2501, -5.0f, 20.0f, 0.0f, 0.0f, stage3Points};

AmblerV4BRKernel::AmblerV4BRKernel()
{
    outputHighPass.init();
    gain.target = gain.current = 0.15f;
}

void AmblerV4BRKernel::setUltraLo(float on)
{
    ultraLo = on != 0.0f;
    buildUltraLoNetwork();
}

void AmblerV4BRKernel::setUltraHi(float on)
{
    ultraHi = on != 0.0f;
    buildToneStack();
}

void AmblerV4BRKernel::setBass(float x)
{
    bass = std::pow(x, 2.72f);
    buildToneStack();
}

void AmblerV4BRKernel::setTreble(float x)
{
    treble = std::pow(0.92f * x, 2.72f);
    buildToneStack();
}

void AmblerV4BRKernel::setMidrange(float x)
{
    midrange = x;
    buildMidCircuit();
}

void AmblerV4BRKernel::setMidSelect(float position)
{
    midSelect = int(position);
    buildMidCircuit();
}

ContinuousSystem<4> AmblerV4BRKernel::ultraLoSystem() const
{
    return ultraLo ? ultraLoOn : ultraLoOff;
}

ContinuousSystem<6> AmblerV4BRKernel::toneStackSystem() const
{
    const std::array<TK::NetworkResistor, 14> resistors{{
        {plate, ground, 100e3},
        {plate, cathode, plateResistance},
        {cathode, ground, 3002.25},
        {grid, cathode, 2.0015e6},
        {cathode, bypass, 100e3},
        {stackIn, bassTop, 220e3},
        {bassTop, bassWiper, megohmPotLeg(1.0 - double(bass))},
        {bassWiper, bassFoot, megohmPotLeg(double(bass))},
        {bassFoot, ground, 22e3},
        {bassWiper, trebleWiper, 100e3},
        {trebleCap, trebleWiper, megohmPotLeg(1.0 - double(treble))},
        {trebleWiper, trebleFoot, megohmPotLeg(double(treble))},
        {trebleWiper, output, 100e3},
        {output, ground, 470e3},
    }};
    // The triode's current mu (v(grid) - v(cathode)) / r_p from plate to cathode, beside its r_p.
    const TK::NetworkTransconductance triode[] = {{grid, cathode, plate, cathode, mu / plateResistance}};
    const std::array<TK::NetworkCapacitor, 6> capacitors{{
        {plate, stackIn, 100e-9},
        // Ultra Hi's closed switch (0.1 ohm, far below the stage's resistances) joins the bypass capacitor
        // to the cathode.
        {ultraHi ? cathode : bypass, ground, 33e-9},
        {bassWiper, bassFoot, 10e-9},
        {bassTop, bassWiper, 1e-9},
        {trebleFoot, ground, 4.7e-9},
        {stackIn, trebleCap, 470e-12},
    }};
    return tubeBassNetwork<toneNodes>(resistors, capacitors, grid, output, triode);
}

ContinuousSystem<4> AmblerV4BRKernel::midSystem() const
{
    // The selected series resonance (henries, farads); an unknown position plays the first.
    const auto [lm, cm] = midSelect == 1   ? std::pair{0.3, 100e-9}
                          : midSelect == 2 ? std::pair{0.1, 33e-9}
                                           : std::pair{0.8, 680e-9};
    // The Midrange pot's two legs with their 470 ohm end resistors.
    const double e = 470.0 + 50000.0 * (1.0 - double(midrange)), f = 470.0 + 50000.0 * double(midrange);
    const double g = 4.758552912e16 * (e + f) + 2.385744933e20;
    const double lg = lm * g;
    ContinuousSystem<4> s;
    s.a[0] = {-4.758552912e21 / g, 1.953988252e20 / g, 0.0, 1e5 * (4.758552912e16 * f + 3.214593085e20) / g};
    s.a[1] = {1.9381344e23 / g, -1e7 * (2.526388543e11 * (e + f) + 2.062477963e15) / g, 0.0,
              -1e7 * (1.760158575e16 * f - 1.779758252e15 * e + 1.220057573e20) / g};
    s.a[2] = {0.0, 0.0, 0.0, 1.0 / cm};
    s.a[3] = {-(4.758552912e16 * f + 1.986892766e20) / lg,
              -(1.779758252e15 * e - 1.7423e14 * f + 7.642745938e17) / lg, -1.0 / lm,
              -(4.758552912e16 * e * f + 3.22686702e20 * e + 4.111261019e19 * f + 2.755942658e23) / lg};
    s.b = {6.925101796e21 / g, -1e7 * (4.700955e12 * (e + f) + 5.177426424e16) / g, 0.0,
           (3.613432466e16 * f - 3.31166933e16 * e + 1.231180244e20) / lg};
    s.c = {-1.986892766e20 / g, -(1.779758252e15 * (e + f) + 7.642745938e17) / g, 0.0,
           -(3.22686702e20 * e + 1.239974254e20 * f + 2.755942658e23) / g};
    s.d = -(3.31166933e16 * (e + f) - 1.231180244e20) / g;
    return s;
}

void AmblerV4BRKernel::buildUltraLoNetwork()
{
    if (isPrepared() && sampleRate() > 0.0f) ultraLoNetwork.design(ultraLoSystem(), sampleRate());
}

void AmblerV4BRKernel::buildToneStack()
{
    if (isPrepared() && sampleRate() > 0.0f) toneStack.design(toneStackSystem(), sampleRate());
}

void AmblerV4BRKernel::buildMidCircuit()
{
    if (isPrepared() && sampleRate() > 0.0f) midCircuit.design(midSystem(), sampleRate());
}

void AmblerV4BRKernel::buildTables()
{
    const StoredCurve* curves[] = {&stage1Curve, &stage2Curve, &stage3Curve};
    for (size_t i = 0; i < stages.size(); ++i)
        loadStoredCurve(stages[i].table, *curves[i]);
    ultraLoNetwork.allocateCompact();
    toneStack.allocateCompact();
    midCircuit.allocateCompact();
    power.prepare(amblerV4BRPowerAmp);
    gain.setTime(20.0f);
}

void AmblerV4BRKernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    ultraLoNetwork.releaseCompact();
    toneStack.releaseCompact();
    midCircuit.releaseCompact();
    power.release();
    gain.release();
}

// A new rate rebuilds every network and restarts from rest.
void AmblerV4BRKernel::designStages()
{
    buildUltraLoNetwork();
    buildToneStack();
    buildMidCircuit();
    designPowerAmp();
    float b[3], a[2];
    TK::designOnePoleHighpass(b, a, 1.0f, outputHighPassHz, sampleRate());
    outputHighPass.setCoefficients(b, a);
    gain.setSampleRate(sampleRate());
    clearState();
}

void AmblerV4BRKernel::designPowerAmp()
{
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

void AmblerV4BRKernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

void AmblerV4BRKernel::clearState()
{
    ultraLoNetwork.resetState();
    toneStack.resetState();
    midCircuit.resetState();
    clearPreampOversampling();
    power.reset();
    outputHighPass.clearState();
    gain.snapToTarget();
}

void AmblerV4BRKernel::processPreamp(const float* in, float* out, int n)
{
    const bool oversampled = preampOversampling();
    applyBlockGain(in, out, n, inputGain);
    stages[0].processFourAtOnce(out, n, oversampled);
    ultraLoNetwork.process(out, out, n);
    TK::multiplyBySmoothed(out, n, gain);
    stages[1].processFourAtOnce(out, n, oversampled);
    toneStack.process(out, out, n);
    stages[2].processFourAtOnce(out, n, oversampled);
    midCircuit.process(out, out, n);
    applyBlockGain(out, n, master);
}

void AmblerV4BRKernel::processPowerAmp(float* samples, int n)
{
    power.process(samples, n, workBuffer());
    outputHighPass.process(samples, samples, n);
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
