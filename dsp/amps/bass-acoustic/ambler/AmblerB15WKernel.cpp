#include "dsp/amps/bass-acoustic/ambler/AmblerB15WKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(2.6781654f);
const float powerInputGain = TK::dbToGain(-16.0f); // the frame has taken the inter-stage level off
constexpr float outputScale = 0.027098173f * 0.63f * 2.8f;
constexpr float gainTrim = 0.25f;
constexpr float restGain = 0.453125f;

// The first triode: inverting, flat at both ends (grid current, then cut-off).
constexpr CurveAnchor stage1Points[] = {{-4.499, 122.5}, {-1.4, 122.5}, {-1, 94.65},    {-0.5, 48.9},
                                        {0, 0},          {0.5, -50.53}, {1, -103.2},    {1.91, -194.0},
                                        {6.501, -194.0}};
// The cathode follower: a line of 0.986 from -100 V to 300 V, limited at 357.6 V from about 363 V.
constexpr CurveAnchor stage3Points[] = {{-239.76, -142.5}, {-100, -98.6},  {0, 0},        {100, 98.6},
                                        {200, 197.2},      {300, 295.8},   {363, 357.6},  {480.24, 357.6}};

// The power stage's output on its middle curve, per power setting.
constexpr CurveAnchor sixtyWattPoints[] = {{-4, -36.01}, {-2, -34.53}, {-1, -15.75}, {0, 0},
                                           {1, 16.03},   {2, 35.13},   {4, 36.56}};
constexpr CurveAnchor hundredWattPoints[] = {{-4, -38.6}, {-1, -30.26}, {0, 0}, {1, 30.65}, {4, 38.8}};

// The currents at rest and at the ends of the drive: -0.053 to -0.404 and -0.0044 to -0.050.
constexpr double currentRise1 = 6.72, currentRise2 = 10.52;

constexpr SolvedSupplyStage::TableNumbers powerTable(float lo, float hi, std::span<const CurveAnchor> shape)
{
    return {.points = 1201,
            .driveLo = -4.0f,
            .driveHi = 4.0f,
            .axis1 = {415.0f, 485.0f, 500.0f},
            .axis2 = {410.0f, 495.0f, 548.0f},
            .outputAtLo = lo,
            .outputAtHi = hi,
            .restCurrent1 = -0.053f,
            .restCurrent2 = -0.0044f,
            .middleShape = shape,
            .currentRise = {currentRise1, currentRise2}};
}
constexpr SolvedSupplyStage::TableNumbers sixtyWattTable = powerTable(-36.01f, 36.56f, sixtyWattPoints);

// The supply: two coupled nodes charged through three diodes and 50 ohm from the 494.5 V source, each
// loaded by one tube current (the third state of the shared network stays at rest).
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {
    {0, 0, -60.687229f}, {0, 1, 60.60606f}, {1, 0, 60.60606f}, {1, 1, -60.687229f}};
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -9090.909f}, {1, 2, -9090.909f}};

// The tone stack: source, treble and bass pots, load, R4 to R6, C0 to C3.
constexpr BassTrebleComponents toneStackCircuit{78672.8f, 1e6f,     1e6f,    4.6e6f, 100000.0f, 221000.0f,
                                                22100.0f, 4.7e-10f, 4.7e-9f, 1e-9f,  1e-8f};

void bilinearHighpass(TK::FirstOrderSection& s, float corner, float fs)
{
    TK::bilinearFirstOrder(s.b, s.a, 0.0f, 1.0f, corner, 1.0f, fs);
}
} // namespace

const StoredCurve AmblerB15WKernel::stage1Curve{1001, -4.499f, 6.501f, 0.0f, 0.0f, stage1Points};
const StoredCurve AmblerB15WKernel::stage3Curve{1001, -239.76f, 480.24f, 0.0f, 0.0f, stage3Points};
const SolvedSupplyStage::Numbers AmblerB15WKernel::powerNumbers{
    .table = powerTable(-38.6f, 38.8f, hundredWattPoints),
    .supply = {.a = supplyA,
               .b = supplyB,
               .e = {9090.909f, 0.0f, 0.0f},
               .f = {-1.0f, 0.0f, 0.0f},
               .g = {1.0f, 0.0f, 0.0f},
               .h = -50.126f,
               .supplyVoltage = 494.5f,
               .currentScale1 = -1.0f,
               .currentScale2 = -1.0f},
    .restState = {485.0f, 484.0f, 0.0f},
    .restDraws = {0.11f, 0.009f},
    .restDiodeCurrent = 0.0f,
    .diodeLo = -3.0f,
    .diodeHi = 3.0f,
    .supplyDiodes = 3,
    .secondTable = &sixtyWattTable};

namespace
{
// The second triode's curve on one value or on four lanes (lane for lane the one-value result): the three
// pieces are evaluated and the one the grid voltage falls in is kept.
template <typename T> T secondTriode(T x)
{
    constexpr float rest = 233.30695f;
    const T zero{};
    const T v = x + 1.82569f;
    const T low = v < -5.75f ? zero - 5.75f : v;
    const T high = v > 11.5f ? zero + 11.5f : v;
    const T below = 271.4977f - rest + low * (-20.778f + low * (0.3464166f + low * 0.2496463f));
    const T above = 77.5602f - rest + high * (60.380108f + high * (-11.263884f + high * 0.500792f));
    const T middle = 271.4977f - rest + v * (-20.778f + v * (-0.0628686f + v * -0.0077294f));
    return v < 0.0f ? below : (v > 6.5f ? above : middle);
}
} // namespace

float AmblerB15WKernel::triodeStage2(float x)
{
    return secondTriode(x);
}

AmblerB15WKernel::AmblerB15WKernel() : power(powerNumbers)
{
    for (TK::FirstOrderSection* s : {&coupling1, &coupling2, &toneLowPass, &coupling3, &outputHighPass})
        s->init();
    clearPreampOversampling();
}

void AmblerB15WKernel::buildTables()
{
    gainSmoother.setTime(20.0f);
    gainSmoother.target = gainSmoother.current = restGain;
    loadStoredCurve(stages[0].table, stage1Curve);
    loadStoredCurve(stages[1].table, stage3Curve);
    ultraLow.prepare(amblerB15WUltraLow);
    ultraHigh.prepare();
    mid.prepare();
    toneStack.prepare(toneStackCircuit, 0.0f);
    power.prepare();
    power.loadMiddleCurve(fallback[0], false);
    power.loadMiddleCurve(fallback[1], true);
}

void AmblerB15WKernel::freeTables()
{
    gainSmoother.release();
    for (OversampledStageCurve& s : stages)
        s.table.release();
    for (TK::TransferCurveTable& t : fallback)
        t.release();
    power.release();
    mid.release();
    toneStack.release();
    ultraLow.release();
    ultraHigh.release();
}

void AmblerB15WKernel::designStages()
{
    const float fs = sampleRate();
    gainSmoother.setSampleRate(fs);
    toneStack.setSampleRate(fs);
    ultraLow.setSampleRate(fs);
    ultraHigh.setSampleRate(fs);
    mid.setSampleRate(fs);
    bilinearHighpass(coupling1, 9.990265f, fs); // 1.59 Hz
    float b[2], a[1];
    TK::designOnePoleHighpass(b, a, 1.0f, TK::prewarpFrequency(1.0f, fs), fs);
    coupling2.setCoefficients(b, a);
    TK::designOnePoleLowpass(b, a, 1.0f, TK::prewarpFrequency(12500.0f, fs), fs);
    toneLowPass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 15.9f, fs);
    coupling3.setCoefficients(b, a);
    bilinearHighpass(outputHighPass, 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(12.7f, fs), fs);
    designPowerAmp();
}

// The circuit at the power stage's rate, from its operating point.
void AmblerB15WKernel::designPowerAmp()
{
    power.design(powerAmpRate());
}

void AmblerB15WKernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
    TK::halfbandStateInit(stage2Up);
    TK::halfbandStateInit(stage2Down);
}

// The power circuit restarts from its operating point too, so that a reset plays as a fresh start.
void AmblerB15WKernel::clearState()
{
    gainSmoother.snapToTarget();
    for (TK::FirstOrderSection* s : {&coupling1, &coupling2, &toneLowPass, &coupling3, &outputHighPass})
        s->clearState();
    ultraLow.reset();
    ultraHigh.reset();
    mid.reset();
    toneStack.reset();
    clearPreampOversampling();
    power.clearConverters();
    power.restart();
}

void AmblerB15WKernel::applyGain(float* samples, int n)
{
    for (int i = 0; i < n; ++i)
        samples[i] *= gainTrim * gainSmoother.next();
}

void AmblerB15WKernel::runStage2(float* samples, int n)
{
    if (preampOversampling())
        TK::halfbandOversample4x(stage2Up, stage2Down, samples, n, [](auto v) { return secondTriode(v); });
    else
        for (int i = 0; i < n; ++i)
            samples[i] = secondTriode(samples[i]);
}

void AmblerB15WKernel::processPreamp(const float* in, float* out, int n)
{
    const bool oversampled = preampOversampling();
    applyBlockGain(in, out, n, inputGain);
    stages[0].processFourAtOnce(out, n, oversampled);
    coupling1.process(out, out, n);
    ultraLow.process(out, n);
    applyGain(out, n);
    ultraHigh.process(out, n);
    runStage2(out, n);
    coupling2.process(out, out, n);
    toneLowPass.process(out, out, n);
    toneStack.process(out, n);
    mid.process(out, n);
    stages[1].processFourAtOnce(out, n, oversampled);
    coupling3.process(out, out, n);
}

void AmblerB15WKernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, powerInputGain * master);
    power.process(samples, workBuffer(), n, powerAmpOversampling(),
                  fullPowerAmpModel() ? nullptr : &fallback[sixtyWatt ? 1 : 0], sixtyWatt);
    outputHighPass.process(samples, samples, n);
    applyBlockGain(samples, n, outputScale);
}

} // namespace QN::ZRB::FX::VN3
