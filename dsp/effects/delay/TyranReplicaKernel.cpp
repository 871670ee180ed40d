/*
 * Runs the input through a treble cut into a delay line, then shapes the echo with a treble boost,
 * three circuit filters and a clipper between a bass boost and its inverse. The result is mixed
 * with the dry signal and kept as feedbackSample, which the next sample subtracts from the line's
 * input. Each delay update starts a countdown during which process() outputs only the dry part.
 * setSampleRate() allocates the line before it sets the delay, because updateDelay() returns early
 * on an unprepared line.
 */
#include "dsp/effects/delay/TyranReplicaKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/units/NoteDuration.h"
#include "dsp/effects/delay/WholeSamples.h"

using namespace QN::ZRB::TK;

namespace
{
const float repeatScale = dbToGain(1.0f);
const float levelScale = dbToGain(10.0f);
// 0.9, so the dry gain falls from level at echoMix 0 to a tenth of it at echoMix 1.
const float dryReduction = 1.0f - dbToGain(-20.0f);
const float circuitGain = dbToGain(-9.0f);
const float echoGain = dbToGain(-9.0f);
constexpr float shortestSeconds = 0.062f;
constexpr float longestSeconds = 1.092f;
constexpr float shelfSlope = 0.7f;
constexpr float trebleShelfDb = 2.4f;
constexpr float trebleShelfHz = 2000.0f;

// The negative side of the clipper, bending towards -0.8515; from entry 25 on the curve is the identity.
constexpr int clipPoints = 99;
// Entry 25 stands for an input of about -0.49; the last bent entry, 24, gives -0.50988 for
// -0.5102, so the two parts join almost without a step.
constexpr int bentPoints = 25;
constexpr float bentSide[bentPoints] = {
    -0.85149f, -0.85087f, -0.8475f,  -0.84105f, -0.83222f, -0.82163f, -0.8097f,  -0.79675f, -0.78295f,
    -0.76854f, -0.75353f, -0.73804f, -0.72211f, -0.70582f, -0.68922f, -0.67232f, -0.65512f, -0.63769f,
    -0.61998f, -0.60212f, -0.58404f, -0.56576f, -0.54732f, -0.52868f, -0.50988f};

// The circuit filters as analogue prototypes (n0 + n1 s + n2 s²) / (d0 + d1 s + s²).
struct Prototype
{
    // The s² term of the denominator is fixed at 1, the value designCircuit() passes after d1. At
    // DC a filter's gain is n0 / d0.
    double n0, n1, n2, d0, d1;
};
using CircuitSet = std::array<Prototype, 3>;
constexpr CircuitSet brownCircuit = {{{8935.104, 40.480816, 1.0, 103507.26, 593.0494},
                                      {75802790.0, 2233.9106, 0.03893153, 36289250.0, 11260.639},
                                      {-2.7589844e9, 10369.239, -0.03893153, 2.0381158e9, 99865.336}}};
constexpr CircuitSet plainCircuit = {{{9236.139, 43.231857, 1.0, 105487.33, 587.25793},
                                      {38101140.0, 15932.0205, 0.3279167, 30076992.0, 13860.06},
                                      {-7.620365e11, -3314869.0, -0.08197918, 3.347301e11, 1958443.4}}};
} // namespace

void TyranReplicaKernel::prepare()
{
    delayLine.allocate(1);
    float curve[clipPoints];
    // Entry i stands for the input -1 + i / 49, so entry 49 is 0 and entry 98 is 1.
    for (int i = 0; i < clipPoints; ++i)
        curve[i] = i < bentPoints ? bentSide[i] : -1.0f + float(i) * 2.0f / float(clipPoints - 1);
    clipCurve.release();
    clipCurve.setTable(curve, clipPoints, -1.0f, 1.0f, 0.0f, 1.0f);
    markPrepared();
}

void TyranReplicaKernel::release()
{
    delayLine.release();
    clipCurve.release();
    markReleased();
}

void TyranReplicaKernel::reset()
{
    delayLine.clear();
    feedbackSample = 0.0f;
    for (BiquadSectionD& section : circuitFilters)
        section.clearState();
    for (BiquadSection* section : {&bassBoost, &bassCut, &inputShelf, &echoShelf})
        section->clearState();
    // The line has just been cleared, so there is nothing stale left to mute.
    muteCountdown = 0;
}

void TyranReplicaKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    delayLine.release();
    // The same product as the upper bound in updateDelay(), so the longest delay matches the
    // allocated length: 48157 samples at 44.1 kHz.
    delayLine.allocate(int(unsigned(fs * longestSeconds)));
    updateDelay();
    designShelves();
    designCircuit();
}

void TyranReplicaKernel::setLevel(float x)
{
    level = levelScale * x;
}

void TyranReplicaKernel::setRepeat(float x)
{
    repeatGain = repeatScale * x;
}

void TyranReplicaKernel::setTime(float ms)
{
    if (time.setTime(ms)) updateDelay();
}

void TyranReplicaKernel::setBpmSync(float on)
{
    if (time.setSync(on != 0.0f)) updateDelay();
}

void TyranReplicaKernel::setTempoSync(int division, int type, float bpm)
{
    if (time.setTempoSync(division, type, bpm)) updateDelay();
}

void TyranReplicaKernel::setBrown(float on)
{
    // Only the coefficients change with the set; the filter states are kept, so a sounding echo
    // carries on through the new filters.
    brown = on != 0.0f;
    designCircuit();
}

// Every update mutes the echo for one delay length, also one that keeps the delay.
void TyranReplicaKernel::updateDelay()
{
    if (!delayLine.prepared) return;
    const float fs = sampleRate;
    // At 44.1 kHz the bounds are 2734 and 48157 samples, so a time of 20 ms (882 samples) becomes
    // 2734.
    const int32_t delay =
        wholeSamples(time.samples(fs), int32_t(shortestSeconds * fs), int32_t(longestSeconds * fs));
    delayLine.setDelay(delay);
    feedbackSample = 0.0f;
    // After this many samples the read point has reached what was written since the change, and
    // that holds no old feedback because feedbackSample is 0 meanwhile.
    muteCountdown = delay;
}

void TyranReplicaKernel::designShelves()
{
    if (sampleRate <= 0.0f) return;
    const float fs = sampleRate;
    // The dry signal is taken after this cut and never passes the matching boost. Feedback joins
    // behind the cut, so each repeat passes the boost again.
    designBiquadHighShelf(inputShelf.b, inputShelf.a, 1.0f, -trebleShelfDb, trebleShelfHz, shelfSlope, fs);
    designBiquadHighShelf(echoShelf.b, echoShelf.a, 1.0f, trebleShelfDb, trebleShelfHz, shelfSlope, fs);
    // Bass reaches the clipper 6 dB louder and is cut by the same amount afterwards, so low notes
    // bend sooner while signals below the bend keep their balance.
    designBiquadLowShelf(bassBoost.b, bassBoost.a, 1.0f, shelfDb, shelfHz, shelfSlope, fs);
    designBiquadLowShelf(bassCut.b, bassCut.a, 1.0f, -shelfDb, shelfHz, shelfSlope, fs);
}

void TyranReplicaKernel::designCircuit()
{
    if (sampleRate <= 0.0f) return;
    const CircuitSet& set = brown ? brownCircuit : plainCircuit;
    for (size_t k = 0; k < set.size(); ++k)
    {
        const Prototype& p = set[k];
        bilinearSecondOrderD(circuitFilters[k].b, circuitFilters[k].a, p.n0, p.n1, p.n2, p.d0, p.d1, 1.0,
                             sampleRate);
    }
}

void TyranReplicaKernel::process(const float* in, float* out, int n)
{
    // The sections listed after the lambda bind to its parameters by position; swapping two of the
    // same type would still compile.
    onSectionCopies(
        [&](BiquadSection& input, BiquadSection& shelf, BiquadSectionD& c1, BiquadSectionD& c2,
            BiquadSectionD& c3, BiquadSection& boost, BiquadSection& cut)
        {
            const float dryGain = level * (1.0f - dryReduction * echoMix);
            const float wetGain = level * echoGain * echoMix;
            for (int i = 0; i < n; ++i)
            {
                const float h = input.tick(in[i]);
                // The circuit filters invert at DC (about -0.244 in the brown set), so subtracting
                // the feedback there adds it in phase.
                const float r = delayLine.tick(h - repeatGain * feedbackSample);
                const float filtered = circuitGain * float(c3.tick(c2.tick(c1.tick(double(shelf.tick(r))))));
                const float e = cut.tick(clipCurve.lookup(boost.tick(filtered)));
                // The line and all filters have already run for this sample, so their states stay
                // current during the mute; only the echo output and the feedback are held back.
                if (muteCountdown >= 1)
                {
                    --muteCountdown;
                    out[i] = dryGain * h;
                }
                else
                {
                    feedbackSample = e;
                    out[i] = dryGain * h + wetGain * e;
                }
            }
        },
        inputShelf, echoShelf, circuitFilters[0], circuitFilters[1], circuitFilters[2], bassBoost, bassCut);
}
