/*
 * Audio passes through the four curves in `stages` in index order: processPreamp plays 0 to 2 with
 * the linear filters between them, and processPowerAmp plays 3. buildTables has to fill the curves
 * before a block is played, and designStages sets the filters for the current sample rate. The
 * knob setters write a factor or pass the value to the block that owns it. clearState wipes signal
 * memory and leaves the knob factors and curves alone.
 */
#include "dsp/amps/bass-acoustic/kvl/KVLCLKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The input trim (just under 6 dB), and the power stage's drive: its input level times 30.
const float inputGain = TK::dbToGain(5.9999943f);
// About 4.28 in all, so with master at 1 an input of 1 reaches the power curve at 4.28, well
// inside its range of -30 to 30.
const float powerDrive = TK::dbToGain(-16.91954f) * 30.0f;
const float outputLevel = 0.01369863f * TK::dbToGain(-9.5367e-6f);

// The first triode: inverting, flat at both ends (grid current, then cut-off).
constexpr CurveAnchor stage1Points[] = {{-4.3935, 123.0}, {-2.17, 123.0}, {-2, 117.3},     {-1, 62.35},
                                        {-0.5, 31.65},    {0, 0},         {0.5, -32.29},   {1, -65.03},
                                        {2, -132.4},      {2.86, -185.2}, {5.7065, -185.2}};
// The second triode: inverting, nearly linear.
constexpr CurveAnchor stage2Points[] = {{-6.0755, 118.6}, {-4, 82.25}, {-2, 41.87}, {0, 0},
                                        {2, -42.69},      {4, -86.26}, {6, -131.3}, {8.4245, -184.2}};
// The cathode follower: its range lies below every ordinary level, which takes the upper slope 0.98.
constexpr CurveAnchor stage3Points[] = {{-126.754, -124.0}, {-125.754, -123.24}};
// The push-pull stage as it is played (the stored curve times 6 dB): slightly expanding, resting below 0.
constexpr CurveAnchor powerPoints[] = {
    {-30, -127.6}, {-20, -82.10}, {-10, -37.85}, {-5, -19.47}, {-1, -5.71}, {0, KVLCLKernel::powerRest},
    {1, 2.58},     {5, 17.32},    {10, 35.11},   {20, 79.07},  {30, 127.59}};

// The tone stack's circuit: source, treble and bass pots, load, R4 to R6, C0 to C3.
constexpr BassTrebleComponents toneStackCircuit{78648.1f, 1e6f,     1e6f,    779809.0f, 100000.0f, 220000.0f,
                                                22000.0f, 4.7e-10f, 4.7e-9f, 1e-9f,     1e-8f};
} // namespace

// After the point count come the range, whose ends match the first and last anchors, then the
// slopes used below and above it.
const StoredCurve KVLCLKernel::stage1Curve{1001, -4.3935f, 5.7065f, 0.0f, 0.07f, stage1Points};
const StoredCurve KVLCLKernel::stage2Curve{1001, -6.0755f, 8.4245f, 0.0f, 0.88f, stage2Points};
const StoredCurve KVLCLKernel::stage3Curve{1001, -126.754f, -125.754f, 0.5f, 0.98f, stage3Points};
const StoredCurve KVLCLKernel::powerStageCurve{1201, -30.0f, 30.0f, 0.0f, 0.0f, powerPoints};

KVLCLKernel::KVLCLKernel()
{
    for (TK::FirstOrderSection* s : {&coupling1, &coupling2, &outputHighPass})
        s->init();
    lowCut.init();
    mid.setLevel(0.5f);
    mid.setPosition(2);
    toneStack.setTreble(0.57f);
    toneStack.setBass(0.507f);
}

void KVLCLKernel::buildTables()
{
    const StoredCurve* curves[] = {&stage1Curve, &stage2Curve, &stage3Curve, &powerStageCurve};
    for (size_t i = 0; i < stages.size(); ++i)
    {
        TK::TransferCurveTable& table = stages[i].table;
        loadStoredCurve(table, *curves[i]);
        // The resting value has to be read before the loop below rewrites the entries it is looked
        // up from. For the power curve it is about -1.592, so an input of 1 that gave 2.58 now
        // gives about 4.17, and 0 gives 0.
        rests[i] = table.lookup(0.0f);
        for (int k = 0; k < table.count; ++k)
            table.table[size_t(k)] -= rests[i];
    }
    ultraLow.prepare(kvlclUltraLow);
    ultraHigh.prepare();
    mid.prepare();
    toneStack.prepare(toneStackCircuit, 0.0f);
}

void KVLCLKernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    toneStack.release();
    mid.release();
    ultraLow.release();
    ultraHigh.release();
}

void KVLCLKernel::designStages()
{
    const float fs = sampleRate();
    toneStack.setSampleRate(fs);
    ultraLow.setSampleRate(fs);
    ultraHigh.setSampleRate(fs);
    mid.setSampleRate(fs);
    float b[3], a[2];
    TK::designOnePoleHighpass(b, a, 1.0f, 1.59f, fs);
    coupling1.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 1.0f, fs);
    coupling2.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, TK::prewarpFrequency(25.0f, fs), fs);
    outputHighPass.setCoefficients(b, a);
    TK::designBiquadHighpass(b, a, 1.0f, 27.0f, 3.0f, fs);
    lowCut.setCoefficients(b, a);
}

void KVLCLKernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

void KVLCLKernel::clearState()
{
    for (TK::FirstOrderSection* s : {&coupling1, &coupling2, &outputHighPass})
        s->clearState();
    lowCut.clearState();
    ultraLow.reset();
    ultraHigh.reset();
    mid.reset();
    toneStack.reset();
    clearPreampOversampling();
}

void KVLCLKernel::setGain(float x)
{
    // The exponent is log2(10), so half travel gives a tenth: 0.5 becomes 0.1, while 0 and 1 stay
    // as they are.
    gain = std::pow(x, 3.321928f);
}

void KVLCLKernel::setBass(float x)
{
    toneStack.setBass(std::clamp(x, 0.001f, 1.0f));
}

void KVLCLKernel::setTreble(float x)
{
    toneStack.setTreble(x);
}

void KVLCLKernel::processPreamp(const float* in, float* out, int n)
{
    // Read once per block, so that the three preamp curves run in the same mode throughout it.
    const bool oversampled = preampOversampling();
    applyBlockGain(in, out, n, inputGain);
    stages[0].process(out, n, oversampled);
    coupling1.process(out, out, n);
    ultraLow.process(out, n);
    applyBlockGain(out, n, gain);
    ultraHigh.process(out, n);
    stages[1].process(out, n, oversampled);
    coupling2.process(out, out, n);
    toneStack.process(out, n);
    mid.process(out, n);
    stages[2].process(out, n, oversampled);
    lowCut.process(out, out, n);
}

void KVLCLKernel::processPowerAmp(float* samples, int n)
{
    // Master acts ahead of the curve, so it sets how far the stage is driven into its bends and
    // not just the loudness. At 0 the curve sees 0 and, its resting value removed, returns 0.
    applyBlockGain(samples, n, powerDrive * master);
    stages[3].process(samples, n, powerAmpOversampling());
    outputHighPass.process(samples, samples, n);
    applyBlockGain(samples, n, outputLevel);
}

} // namespace QN::ZRB::FX::VN3
