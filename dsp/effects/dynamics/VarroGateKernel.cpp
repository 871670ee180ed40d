/*
 * Follows the input's peak envelope and lets it pick a high shelf and, in mode 0, a broadband
 * gain, both from tables so that no filter is designed in the audio loop. prepare fills the gain
 * table, which is independent of the sample rate, and setSampleRate fills the three shelf tables,
 * which are not; process relies on both. Envelope, shelf state and switch phase carry over from
 * block to block.
 */
#include "dsp/effects/dynamics/VarroGateKernel.h"

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
// (input dB, output dB) points of the three curves.
constexpr float broadbandPoints[] = {-25, -30, -20, -30, -14, -30, -9, -28, -6, -25, -5,
                                     -22, -4,  -18, -3,  -14, -2,  -9, -1,  -3, 0,   0};
constexpr float fullShelfPoints[] = {-25, 0,  -20, 7,  -14, 6,     -9.5f, 16,   -8, 21, -6, 21,
                                     -5,  20, -4,  18, -3,  13.5f, -2,    8.5f, -1, 2,  0,  0};
constexpr float midHissShelfPoints[] = {-11, -22, -8, -20, -6, -19, -4, -18, -3, -17, -2, -15, -1, -7, 0, 0};

const float fullFloor = dbToGain(-25.0f), midFloor = dbToGain(-11.0f);
// The sums are 16 dB (about 6.31) and 21.5 dB (about 11.9).
const float fullScale = dbToGain(1.0f + 42.0f - 27.0f), midScale = dbToGain(1.0f + 47.5f - 27.0f);

template <size_t N> void setCurve(BreakpointTable& curve, const float (&points)[N])
{
    // N counts floats, two to a point, so the 22 values of broadbandPoints make 11 points.
    curve.setPoints(points, int(N / 2), 0.0f, 0.0f);
}

// The level in dB of table entry i over [floor, 1].
float levelDb(int i, float floor)
{
    // Entries are evenly spaced in gain, not in dB: with the -25 dB floor, entry 166 of 0..332 is
    // gain 0.528, about -5.5 dB, so half the table covers the steep top of the curves.
    return gainToDb(floor + float(i) / float(VarroGateKernel::levelCount - 1) * (1.0f - floor));
}

void fillShelves(VarroGateKernel::ShelfTable& shelves, const BreakpointTable& curve, float floor, float hz,
                 float slope, float fs)
{
    for (int i = 0; i < VarroGateKernel::levelCount; ++i)
    {
        BiquadSection& s = shelves[size_t(i)];
        designBiquadHighShelf(s.b, s.a, 1.0f, curve.lookup(levelDb(i, floor)), hz, slope, fs);
    }
}

// The position 0..1 of a detector level over [floor, 1].
float positionOf(float level, float floor)
{
    // The clamp keeps the shelf index within 0..332 for levels below the floor or above 1.
    return std::clamp((level - floor) / (1.0f - floor), 0.0f, 1.0f);
}
} // namespace

void VarroGateKernel::prepare()
{
    detector.activate();
    detector.setAttack(7.0f);
    detector.setRelease(200.0f);
    BreakpointTable broadband;
    setCurve(broadband, broadbandPoints);
    gainCurve.allocate(levelCount, fullFloor, 1.0f);
    for (int i = 0; i < levelCount; ++i)
        gainCurve.table[size_t(i)] = dbToGain(broadband.lookup(levelDb(i, fullFloor)));
    markPrepared();
}

void VarroGateKernel::release()
{
    detector.deactivate();
    gainCurve.release();
    markReleased();
}

void VarroGateKernel::reset()
{
    detector.envelope = 0.0f;
    shelf.clearState();
    // Phase 0 makes the next sample choose a shelf at once; gatePosition holds its old value until
    // then.
    switchPhase = 0;
}

void VarroGateKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    detector.setSampleRate(fs);
    BreakpointTable fullCurve, midHissCurve;
    setCurve(fullCurve, fullShelfPoints);
    setCurve(midHissCurve, midHissShelfPoints);
    // Mid and Hiss share one curve and one floor and differ only in the shelf frequency.
    fillShelves(midShelves, midHissCurve, midFloor, 1500.0f, 0.4f, fs);
    fillShelves(hissShelves, midHissCurve, midFloor, 3000.0f, 0.4f, fs);
    fillShelves(fullShelves, fullCurve, fullFloor, 1500.0f, 0.5f, fs);
}

void VarroGateKernel::setLevel(float x)
{
    // The exponent bends the knob slightly: x = 0.5 gives 30 - 30 * 0.445, about 16.7 dB.
    levelGain = dbToGain(30.0f - 30.0f * std::pow(x, 1.1681f));
}

void VarroGateKernel::setMode(float m)
{
    if (m == 0.0f || m == 1.0f || m == 2.0f) mode = int32_t(m);
}

template <bool full>
void VarroGateKernel::processMode(const float* in, float* out, int n, const ShelfTable& shelves)
{
    const float attack = detector.attackCoefficient, release = detector.releaseCoefficient;
    const float scale = (full ? fullScale : midScale) * levelGain * detector.outputGain;
    const float floor = full ? fullFloor : midFloor;
    float env = detector.envelope;
    for (int i = 0; i < n; ++i)
    {
        // The envelope is kept unscaled and the sensitivity applied afterwards, so a new level
        // setting acts at once without waiting for the detector.
        env = EnvelopeFollower::follow(env, std::fabs(in[i]), attack, release);
        const float level = scale * env;
        if (switchPhase == 0)
        {
            gatePosition = positionOf(level, floor);
            // The index truncates: position 0.5 picks entry 166, and only position 1 reaches the
            // last entry, 332.
            const BiquadSection& chosen = shelves[size_t(float(levelCount - 1) * gatePosition)];
            shelf.setCoefficients(chosen.b, chosen.a);
        }
        switchPhase = (switchPhase + 1) & 3;
        const float shelved = shelf.tick(in[i]);
        // The broadband gain follows the level at every sample, while the shelf is held for four.
        out[i] = full ? gainCurve.lookup(level) * shelved : shelved;
    }
    detector.envelope = env;
}

void VarroGateKernel::process(const float* in, float* out, int n)
{
    if (mode == 0)
        processMode<true>(in, out, n, fullShelves);
    else
        processMode<false>(in, out, n, mode == 1 ? midShelves : hissShelves);
}
