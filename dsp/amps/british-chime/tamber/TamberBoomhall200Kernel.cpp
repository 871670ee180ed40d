/*
 * Runs a two-channel amplifier block by block and redesigns its filters when a knob or the sample
 * rate changes. processPreamp sends the signal through the chosen chain, whose four curve stages
 * are shared by both channels, then through the common shelves; processPowerAmp adds the spring
 * reverb and drives the push-pull stage. The gain sections are designed from tables, so
 * buildTables has to come before designStages. Setters store their value first, so one that
 * arrives too early for a gain or reverb design is picked up by the next designStages.
 */
#include "dsp/amps/british-chime/tamber/TamberBoomhall200Kernel.h"

#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/amps/framework/CurveStepPass.h"
#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/framework/StageCurveStep.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Linear factors worked out once at start-up; 14.482756 dB, for example, is about 5.30.
const float inputGain = TK::dbToGain(14.482756f);
const float chainBLevel = TK::dbToGain(-14.3f);
const float chainALevel = TK::dbToGain(-16.0f);
const float preampOutputGain = TK::dbToGain(22.758615f);
// Comes to 13.74 x 0.015822785 x 0.11, about 0.0239.
const float powerOutputGain = TK::dbToGain(22.758621f) * 0.015822785f * 0.11f;
const float reverbSend = TK::dbToGain(-20.0f);
const float lowpassGain = TK::dbToGain(-0.01f);

// The tubes: odd in the drive, bending into 63.2 at the ends of +-3, drawing at rest what the rails'
// rest entries carry (g o = w).
const SplitSupplyPowerMember powerMember{
    .tube = {-3.0f, 3.0f, {-63.2169f, -52.9f, 0.0f, 52.9f, 63.2168f}, 0.04506588f / -5.7471266f,
             0.00014874524f / -2.9885058f, {500, 680, 720}, {300, 390, 420}},
    .tablePoints = 2001,
    // A 110 uF reservoir with its 440 kOhm bleeder behind four diodes, and a 100 uF one with its 220 kOhm
    // bleeder behind two.
    .supplies = {{{-0.0206611566f, 0.0f, -9090.90918f, 9090.90918f, -1.0f, 1.0f, 0.0f, -50.168f, 692.95795f,
                   -5.7471266f, 4.0f, 4.0f, 680.0f, 0.04506588f},
                  {-0.0454545468f, 0.0f, -10000.0f, 10000.0f, -1.0f, 1.0f, 0.0f, -50.084f, 388.905f, -2.9885058f,
                   2.0f, 2.0f, 390.0f, 0.00014874524f}}}};

// s^3 to s^0 of (s + a)(s + b)(s + c).
std::array<float, 4> cubicOfRoots(float a, float b, float c)
{
    // Roots at -1, -2 and -3 give {1, 6, 11, 6}. The highest power comes first, the reverse of
    // what the bilinear designers take.
    return {1.0f, a + b + c, a * b + a * c + b * c, a * b * c};
}

// k s (s + z) / ((s + p1)(s + p2)).
void designGainBiquad(TK::BiquadSection& section, float k, float z, float p1, float p2, float fs)
{
    // The terms go in by rising power of s, numerator first. The zero constant term blocks DC, and
    // far above both poles the gain tends to k.
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 0.0f, k * z, k, p1 * p2, p1 + p2, 1.0f, fs);
    section.setCoefficients(b, a);
}

// A chain's input low-pass at 19.5 kHz, 0.01 dB down.
void designInputLowpass(TK::FirstOrderSection& section, float fs)
{
    // The corner is prewarped because the bilinear transform squeezes high frequencies, which
    // would otherwise pull it below 19.5 kHz.
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(19500.0f, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, lowpassGain * w, 0.0f, w, 1.0f, fs);
    section.setCoefficients(b, a);
}
} // namespace

// Keeps the gain knob itself, since every redesign reads the tables at it, but only the two
// results of the volume knob. volumeNetwork is static, so it can be called while the kernel is
// still being constructed.
TamberBoomhall200Kernel::Chain::Chain(float gain, float volume, bool thirdOrderGain)
    : gain(gain), volumeRatio(volumeNetwork(volume).ratio), volumeLoad(volumeNetwork(volume).resistance),
      thirdOrderGain(thirdOrderGain)
{
    inputLowpass.init();
    fixedThird.init();
    gainThird.init();
    for (TK::BiquadSection* s : {&gainFirst, &fixedBiquad, &gainSecond})
        s->init();
}

// Clears gainFirst and gainThird alike, so it need not ask which of the two this chain runs.
void TamberBoomhall200Kernel::Chain::clear()
{
    inputLowpass.clearState();
    fixedThird.clearState();
    gainThird.clearState();
    for (TK::BiquadSection* s : {&gainFirst, &fixedBiquad, &gainSecond})
        s->clearState();
}

TamberBoomhall200Kernel::VolumeNetwork TamberBoomhall200Kernel::volumeNetwork(float x)
{
    // The lower part of a 500 kOhm pot shunted by 490 kOhm; the stack sees the whole network. A knob off
    // its travel stands at its end (the taper of a negative value has no real value).
    x = std::clamp(x, 0.0f, 1.0f);
    const float p = logPot(x);
    // With p = 0.5 the shunted lower part is 250k x 490k / 740k = 165.5k, the ratio 165.5k /
    // 415.5k = 0.398 and the resistance 415.5k. At p = 0 the ratio is 0 and the resistance 500k;
    // at p = 1 the ratio is 1 and the resistance 247.5k. The fixed 490k keeps the divisor above
    // zero at p = 0.
    const float lower = p * 500000.0f * 490000.0f / (p * 500000.0f + 490000.0f);
    const double pd = logPotD(double(x));
    const double lowerD = pd * 500000.0 * 490000.0 / (pd * 500000.0 + 490000.0);
    return {lower / ((1.0f - p) * 500000.0f + lower), (1.0 - pd) * 500000.0 + lowerD};
}

// The knobs' starting values go in through the member constructors. Designs that need the sample
// rate or the gain tables are left to designStages.
TamberBoomhall200Kernel::TamberBoomhall200Kernel()
    : chainB(0.546875f, 0.64f, true), chainA(0.5859375f, 0.55f, false),
      toneB(TamberToneStacks::boomhallShape, 0.0f, 0.0f, 0.5546875f, TamberToneStacks::gangedShape),
      toneA(TamberToneStacks::boomhall, 0.5078125f, 0.46875f, 0.5390625f), power(powerMember)
{
    for (TK::BiquadSection* s : {&inputShelf, &postLowShelf, &postHighShelf})
        s->init();
    for (TK::FirstOrderSection* s : {&postHighpass, &reverbReturn, &outputHighpass})
        s->init();
}

// Fills gain slots 0 to 5 for chain B but 0 to 3 for chain A, and 6 to 8 for both. The slot order
// is the order in which the two gain designs call read(), so the two must change together.
void TamberBoomhall200Kernel::buildTables()
{
    buildTamberStageCurves(stages, stageCurves);
    buildTamberStageCurve(driver, driverCurve);
    for (size_t i = 0; i < 6; ++i)
        buildTamberGainTable(chainB.gainCurves[i], chainBThird[i]);
    for (size_t i = 0; i < 4; ++i)
        buildTamberGainTable(chainA.gainCurves[i], chainAFirst[i]);
    // Both chains get their own copy of the same second-gang data, as each reads it at its own
    // gain knob.
    for (Chain* c : {&chainB, &chainA})
        for (size_t i = 0; i < 3; ++i)
            buildTamberGainTable(c->gainCurves[secondTables + i], secondGang[i]);
    toneB.allocate();
    toneA.allocate();
    power.prepare();
    spring.init(springResponse);
}

void TamberBoomhall200Kernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    driver.release();
    // Goes over all nine slots, including chain A's 4 and 5, which buildTables leaves unfilled, so
    // release() has to accept a table that was not built.
    for (Chain* c : {&chainB, &chainA})
        for (TK::TransferCurveTable& t : c->gainCurves)
            t.release();
    toneB.release();
    toneA.release();
    power.release();
    spring.release();
}

// Redoes what depends on the sample rate from the stored knob values, so no setter has to be
// called again after a rate change.
void TamberBoomhall200Kernel::designStages()
{
    const float fs = sampleRate();
    designFixedSections();
    designChainBGain();
    designChainAGain();
    // The stack's response depends on the resistance it feeds, which is why the chain keeps
    // volumeLoad: it can be passed on again at a new rate.
    toneB.setLoad(chainB.volumeLoad, fs);
    toneA.setLoad(chainA.volumeLoad, fs);
    designPowerAmp();
    designReverbReturn();
    spring.setSampleRate(fs);
}

void TamberBoomhall200Kernel::designFixedSections()
{
    const float fs = sampleRate();
    // Sized for the third-order sections and reused by the smaller ones, so each design must be
    // handed to its section before the next overwrites it.
    float b[4], a[3];
    for (Chain* c : {&chainB, &chainA})
        designInputLowpass(c->inputLowpass, fs);
    // By rising power of s again: the gain at DC is 50.129 / 52.902 = 0.948, and where the s terms
    // dominate about 1.69. Chain A's version below has the same DC gain.
    TK::bilinearThirdOrder(b, a, 50.1289787f, 1.68884516f, 0.00114143454f, -1.48829375e-12f, 52.9024315f, 1.0f,
                           0.000702158723f, 4.66295405e-11f, fs);
    chainB.fixedThird.setCoefficients(b, a);
    TK::bilinearThirdOrder(b, a, 105.221176f, 1.6509198f, 0.00108903681f, -1.41997351e-12f, 111.042671f, 1.0f,
                           0.000669930887f, 4.44890062e-11f, fs);
    chainA.fixedThird.setCoefficients(b, a);
    TK::bilinearSecondOrder(b, a, 39.1878967f, 1.99610305f, 0.00481138425f, 39.9958916f, 1.0f, 0.00242013577f, fs);
    chainB.fixedBiquad.setCoefficients(b, a);
    TK::bilinearSecondOrder(b, a, 41.7483025f, 2.07018995f, 0.00239928463f, 42.6090927f, 1.0f, 0.00120684481f, fs);
    chainA.fixedBiquad.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, -1.5f, 2000.0f, 0.7f, fs);
    inputShelf.setCoefficients(b, a);
    TK::designBiquadLowShelf(b, a, 1.0f, 0.5f, 89.0f, 0.7f, fs);
    postLowShelf.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, -10.5f, 9500.0f, 0.7f, fs);
    postHighShelf.setCoefficients(b, a);
    // A zero at 0 Hz with a pole at 20 Hz makes this a high-pass that blocks DC.
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(20.0f, fs), 1.0f, fs);
    postHighpass.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(10.0f, fs), 1.0f, fs);
    outputHighpass.setCoefficients(b, a);
}

// Chain B's third-order section k s (s + z1)(s + z2) / ((s + p1)(s + p2)(s + p3)), then its second gang.
void TamberBoomhall200Kernel::designChainBGain()
{
    // A knob may be set before there is a rate or a table; the value is then only stored. Testing
    // the first table is enough because buildTables fills them all in one go.
    if (sampleRate() <= 0.0f || !chainB.gainCurves[0].built) return;
    const float fs = sampleRate();
    const Chain& c = chainB;
    const float k = c.read(0), z1 = c.read(1), z2 = c.read(2);
    const auto den = cubicOfRoots(c.read(3), c.read(4), c.read(5));
    float b[4], a[3];
    // The numerator is k s (s + z1)(s + z2) multiplied out, and den is read backwards to give
    // rising powers. At the pot's low end and middle z2 equals p3 (74544 at the middle), so the
    // two cancel and the section acts as a second-order one; at the high end they part.
    TK::bilinearThirdOrder(b, a, 0.0f, k * z1 * z2, k * (z1 + z2), k, den[3], den[2], den[1], den[0], fs);
    chainB.gainThird.setCoefficients(b, a);
    designGainBiquad(chainB.gainSecond, c.read(secondTables), float(gridZero), c.read(secondTables + 1),
                     c.read(secondTables + 2), fs);
}

// Chain A's first biquad k s (s + z) / ((s + p1)(s + p2)), then its second gang.
void TamberBoomhall200Kernel::designChainAGain()
{
    // The same guard as for chain B, on chain A's own tables.
    if (sampleRate() <= 0.0f || !chainA.gainCurves[0].built) return;
    const float fs = sampleRate();
    const Chain& c = chainA;
    designGainBiquad(chainA.gainFirst, c.read(0), c.read(1), c.read(2), c.read(3), fs);
    designGainBiquad(chainA.gainSecond, c.read(secondTables), float(gridZero), c.read(secondTables + 1),
                     c.read(secondTables + 2), fs);
}

// 1210 r s / ((720000 + 250000 r) + (4530.94 + 1573.24 r - 1375 r^2) s) at the Reverb value r.
void TamberBoomhall200Kernel::designReverbReturn()
{
    if (sampleRate() <= 0.0f) return;
    const float r = reverb;
    float b[2], a[1];
    // At r = 0 the numerator vanishes and the return is silent. At r = 1 the gain well above the
    // corner is 1210 / 4729.18 = 0.256, with the corner at 970000 / 4729.18 = 205 rad/s, about 33
    // Hz.
    TK::bilinearFirstOrder(b, a, 0.0f, 1210.0f * r, 720000.0f + 250000.0f * r,
                           4530.93994f + 1573.24304f * r - 1375.0f * r * r, sampleRate());
    reverbReturn.setCoefficients(b, a);
}

void TamberBoomhall200Kernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

// Clears both chains, whichever channel is selected, so nothing from before the reset is heard
// after a later switch.
void TamberBoomhall200Kernel::clearState()
{
    chainB.clear();
    chainA.clear();
    toneB.reset();
    toneA.reset();
    for (TK::BiquadSection* s : {&inputShelf, &postLowShelf, &postHighShelf})
        s->clearState();
    for (TK::FirstOrderSection* s : {&postHighpass, &reverbReturn, &outputHighpass})
        s->clearState();
    power.reset();
    spring.clear();
    clearPreampOversampling();
}

// The unnumbered Gain and Volume setters act on chain B and those ending in 2 on chain A, whereas
// Treble, Middle and Bass belong to chain A's stack.
void TamberBoomhall200Kernel::setGain(float x)
{
    chainB.gain = x;
    designChainBGain();
}

void TamberBoomhall200Kernel::setGain2(float x)
{
    chainA.gain = x;
    designChainAGain();
}

// Changes tone as well as level, because the new resistance loads the stack ahead of the pot.
void TamberBoomhall200Kernel::setVolume(float x)
{
    const VolumeNetwork v = volumeNetwork(x);
    chainB.volumeRatio = v.ratio;
    chainB.volumeLoad = v.resistance;
    toneB.setLoad(v.resistance, sampleRate());
}

void TamberBoomhall200Kernel::setVolume2(float x)
{
    const VolumeNetwork v = volumeNetwork(x);
    chainA.volumeRatio = v.ratio;
    chainA.volumeLoad = v.resistance;
    toneA.setLoad(v.resistance, sampleRate());
}

void TamberBoomhall200Kernel::setReverb(float x)
{
    // An unchanged value skips the redesign. The stored value also decides in processPowerAmp
    // whether the reverb counts as on.
    if (x == reverb) return;
    reverb = x;
    designReverbReturn();
}

// T1, the first gain section, the fixed biquad, T2, the second gang, T3, the stack, Volume and the
// chain's level (chain B's third-order section after T1 where chain A has its biquad). Each stage runs in
// the pass of the sections before it, each sample through the pass before the next (the numbers of one
// block pass after another), so that their recursions overlap.
void TamberBoomhall200Kernel::runChain(Chain& chain, TamberToneStack& tone, float level, float* samples, int n)
{
    // Read once so that all four stages run the whole block at the same setting.
    const bool fast = preampOversampling();
    StageCurveStep t1(stages[0], fast), t2(stages[1], fast), t3(stages[2], fast), t4(stages[3], fast);
    // The curve is named ahead of the sections but comes after them in the signal path:
    // inputLowpass, fixedThird, then t1.
    processIntoCurve(samples, samples, n, t1, chain.inputLowpass, chain.fixedThird);
    if (chain.thirdOrderGain)
        processIntoCurve(samples, samples, n, t2, chain.gainThird, chain.fixedBiquad);
    else
        processIntoCurve(samples, samples, n, t2, chain.gainFirst, chain.fixedBiquad);
    processIntoCurve(samples, samples, n, t3, chain.gainSecond);
    auto toneStep = tone.stepper();
    // Applied ahead of the fourth curve, so Volume sets how hard that stage is driven and not just
    // the loudness. For chain B a ratio of 0.398 gives 0.398 x 0.193 = 0.077.
    TK::GainStep volumeStep{chain.volumeRatio * level};
    processIntoCurve(samples, samples, n, t4, toneStep, volumeStep);
    // toneStep is an object apart from tone, so it is handed back only after the pass that
    // advanced it; the four curve steps are likewise kept once all passes are done.
    tone.keep(toneStep);
    for (const StageCurveStep* t : {&t1, &t2, &t3, &t4})
        t->keep();
}

VANTOR_LATENCY_BOUND void TamberBoomhall200Kernel::processPreamp(const float* in, float* out, int n)
{
    TK::GainStep inputStep{inputGain};
    // Copies from in to out while filtering; everything after this works in place on out.
    TK::processInSeries(in, out, n, inputStep, inputShelf);
    // Only the selected chain runs, and the other's filters hold their state meanwhile. With any
    // other channel number the signal goes straight on to the shared filters below.
    if (channel == 1)
        runChain(chainB, toneB, chainBLevel, out, n);
    else if (channel == 0)
        runChain(chainA, toneA, chainALevel, out, n);
    TK::GainStep outputStep{preampOutputGain};
    // The high-pass comes first, removing the offset that the lopsided curves can leave before the
    // shelves and the output gain.
    TK::processInSeries(out, out, n, postHighpass, postLowShelf, postHighShelf, outputStep);
}

VANTOR_LATENCY_BOUND void TamberBoomhall200Kernel::processPowerAmp(float* samples, int n)
{
    // Added ahead of the power stage, so the reverb is shaped by the tubes together with the
    // direct signal.
    addFilteredReverbSend(spring, reverbReturn, samples, workBuffer(), scratchBuffer(0), n, reverbSend, reverb > 0.0f);
    // Scales the driver's output, not its input, so attenuation eases the drive to the tubes
    // without changing how far the driver bends. At 0 the factor is 0.0059512, at 0.5 half of
    // that, and at 1 the drive is zero.
    const float driveGain = (1.0f - atten) * 0.0059512f;
    power.process(samples, n, powerAmpOversampling(),
                  [this, driveGain](float y) { return driveGain * driver.lookup(0.0188369f * y); });
    TK::GainStep outputStep{powerOutputGain};
    TK::processInSeries(samples, samples, n, outputHighpass, outputStep);
}

} // namespace QN::ZRB::FX::VN3
