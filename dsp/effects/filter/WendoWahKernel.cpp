#include "dsp/effects/filter/WendoWahKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BiquadWavefront.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/effects/filter/InductorWah.h"
#include "dsp/effects/filter/PedalSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
// The two tables from the wah's circuit: the plain voicing's stage regenerates the tank more as the
// frequency rises; the voice switch's core loss is offset by a series loss below zero (the stage's
// regeneration at low frequencies).
constexpr InductorWah plainCircuit{.heel = {417.58, 9.186, -6.803},
                                   .toe = {2020.3, 2.652, 20.69},
                                   .taper = 6.816164707,
                                   .feedbackRise = 7.051879479,
                                   .potLoad = 118.244749,
                                   .feedbackDamping = 0.0,
                                   .gainWithQ = -0.1692467218,
                                   .regeneration = -0.1852855624,
                                   .midTravelGainDb = -0.7205904729};
constexpr InductorWah voiceCircuit{.heel = {301.39, 23.537, -13.442},
                                   .toe = {1500.0, 4.0, 14.568},
                                   .taper = 7.129056798,
                                   .feedbackRise = 9.253058242,
                                   .potLoad = 149.5149772,
                                   .feedbackDamping = 0.0,
                                   .gainWithQ = -0.3285691861,
                                   .coreLoss = 0.1643490901,
                                   .midTravelGainDb = -3.644579262};
const WahResonanceTable plainTable = plainCircuit.table();
const WahResonanceTable voiceTable = voiceCircuit.table();

const float outputGain = dbToGain(-36.0f);
constexpr float pedalShelfFrequency = 12769.0f;
constexpr float pedalShelfDepth = -14.003f;
constexpr float pedalShelfSlope = 1.465f;
} // namespace

void WendoWahKernel::reset()
{
    for (BiquadSection* s :
         {&wahFilter, &pedalShelf, &rumbleFilter, &bassShelf, &trebleShelf, &driveShelf, &driveLowShelf})
        s->clearState();
    inputFilter.clearState();
}

void WendoWahKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    buildTable();
    float b[2], a[1];
    bilinearFirstOrder(b, a, 0.0f, 1.0f, 1457.699f, 1.0f, hz);
    inputFilter.setCoefficients(b, a);
    designSection(rumbleFilter, designBiquadHighpass, 1.0f, 20.0f, 0.4f, hz);
    pickWah(pedal);
    designPedalShelf(previousPedal); // a still pedal's shelf; a moving pedal's is designed as it sweeps
    voicingShelves(pedal);
    driveShelves();
}

void WendoWahKernel::setVoice(float on)
{
    voice = on != 0.0f;
    buildTable();
}

void WendoWahKernel::setDrive(float x)
{
    drive = x;
    driveGainDb = gainToDb(1.0f + 2.1622777f * std::pow(x, 1.5f));
    driveShelves();
    buildTable();
}

void WendoWahKernel::setInductor(float on)
{
    inductor = on != 0.0f;
    buildTable();
}

void WendoWahKernel::setMode(float on)
{
    mode = on != 0.0f ? 1 : 0;
    for (BiquadSection* s : {&bassShelf, &trebleShelf, &driveShelf, &driveLowShelf})
        s->clearState();
    buildTable();
    voicingShelves(pedal);
}

WahResonance WendoWahKernel::playedResonance(int row) const
{
    const WahResonance& r = (voice && driven() ? voiceTable : plainTable)[size_t(row)];
    const double shift =
        inductor ? inductorShiftLow + double(row) / 127.0 * (inductorShiftHigh - inductorShiftLow) : 0.0;
    // Q at drive 0.5 and below, falling to 65 % of it at drive 1.
    const double q = driven() && drive >= 0.5f ? 0.65 * r.q + 2.0 * (r.q - 0.65 * r.q) * (1.0 - drive) : r.q;
    return {r.hz - shift, q, r.gainDb};
}

void WendoWahKernel::buildTable()
{
    if (sampleRate <= 0.0f) return;
    for (int i = 0; i < wahPositions; ++i)
    {
        const WahResonance r = playedResonance(i);
        const double w = 2.0 * std::numbers::pi * r.hz, c = dbToGainD(r.gainDb);
        CoefficientSet& set = wahTable[size_t(i)];
        bilinearSecondOrderD(set.b, set.a, c * 180511550.0, c * 65903.4, c, w * w, w / r.q, 1.0, sampleRate);
    }
}

void WendoWahKernel::pickWah(float position)
{
    const CoefficientSet& set = wahTable[size_t(int(127.0f * std::clamp(position, 0.0f, 1.0f)))];
    wahFilter.setCoefficientValues(set.b[0], set.b[1], set.b[2], set.a[0], set.a[1]);
}

void WendoWahKernel::designPedalShelf(float position)
{
    const float p = std::clamp(position, 0.0f, 1.0f);
    designSection(pedalShelf, designBiquadHighShelf, 1.0f, p * pedalShelfDepth / 2.0f, pedalShelfFrequency,
                  pedalShelfSlope / 2.0f, sampleRate);
}

void WendoWahKernel::designTrebleShelf(float position)
{
    designSection(trebleShelf, designBiquadHighShelf, 1.0f, (1.0f - position) * -4.1f, 14070.0f, 0.78f,
                  sampleRate);
}

void WendoWahKernel::voicingShelves(float position)
{
    designTrebleShelf(position);
    designSection(bassShelf, designBiquadLowShelf, 1.0f, 10.3f, 43.0f, 0.51f, sampleRate);
}

void WendoWahKernel::driveShelves()
{
    if (!driven() || sampleRate <= 0.0f) return;
    const float t = std::clamp(drive - 0.5f, 0.0f, 0.5f);
    designSection(driveShelf, designBiquadHighShelf, 1.0f, 13.6f * t, 1390.0f, 0.37f, sampleRate);
    designSection(driveLowShelf, designBiquadLowShelf, 1.0f, -7.0f * t, 612.0f, 1.0f, sampleRate);
}

int WendoWahKernel::modeShelves(BiquadSection** into)
{
    BiquadSection** at = into;
    if (!driven() || !voice) *at++ = &pedalShelf;
    if (driven())
    {
        *at++ = &bassShelf;
        *at++ = &trebleShelf;
    }
    *at++ = &driveShelf;
    *at++ = &driveLowShelf;
    return int(at - into);
}

// Two wavefronts of four lanes in series, so that the sections' recursions overlap: the second takes the
// first's last lane in the same step. Lanes past the sections hand their input on unchanged, so a sample
// leaves the last lane six steps after it entered.
VANTOR_UNFUSED_SIMD_KERNEL void WendoWahKernel::runBiquads(float* samples, int n,
                                                           BiquadSection* const* sections, int count)
{
    const int frontCount = std::min(count, 4), backCount = count - frontCount;
    BiquadWavefront front(sections, frontCount), back(sections + 4, backCount);
    constexpr int lag = 6;
    const Lanes4 frontLag{0, 1, 2, 3}, backLag{3, 4, 5, 6};
    const auto step = [&](int t, auto filling) __attribute__((always_inline))
    {
        const float x = t < n ? samples[t] : 0.0f;
        front.stepAt<decltype(filling)>(x, t, n, frontLag);
        back.stepAt<decltype(filling)>(front.y[3], t, n, backLag);
        if (t >= lag) samples[t - lag] = back.y[3] * outputGain;
    };
    BiquadWavefront::runBlock(n, lag, step);
    front.store(sections, frontCount);
    back.store(sections + 4, backCount);
}

// A still pedal runs the input gain and filter in one pass, then the wah, the rumble filter, the shelves
// of the mode and the output level as wavefronts; a sweep picks the wah per sample first.
void WendoWahKernel::process(const float* in, float* out, int n)
{
    GainStep input{driven() ? dbToGain(driveGainDb) : 1.0f};
    BiquadSection* chain[8];
    const bool swept = pedal != previousPedal;
    if (!swept)
    {
        pickWah(pedal);
        processInSeries(in, out, n, input, inputFilter);
        chain[0] = &wahFilter;
        chain[1] = &rumbleFilter;
        runBiquads(out, n, chain, 2 + modeShelves(chain + 2));
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * input.g;
    for (int i = 0; i < n; ++i)
    {
        pickWah(sweptPedal(previousPedal, pedal, i, n));
        processInSeries(out + i, out + i, 1, inputFilter, wahFilter, rumbleFilter);
    }
    // The pedal shelf plays this block where the sweep ended; the treble shelf comes to rest where the
    // pedal did.
    if (n > 0) designPedalShelf(sweptPedal(previousPedal, pedal, n - 1, n));
    previousPedal = pedal;
    designTrebleShelf(pedal);
    runBiquads(out, n, chain, modeShelves(chain));
    designPedalShelf(pedal); // the shelf the still pedal plays from the next block on
}
