/*
 * Plays one block in place through a gain lift, a first stage curve borrowed from the caller, one
 * of three drive networks, a shelf, the channel's own curve and a tone network. The tables and
 * tone storage have to be allocated before a design, since both knob-dependent designs return
 * early without them. Gain affects just the drive networks and the tone knobs just the tone
 * network, so each can be redesigned alone. Filter, converter and tone network states are cleared
 * by separate calls, which lets a caller keep one while resetting another.
 */
#include "dsp/amps/high-gain/corwin/CorwinTwoStageChannel.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/high-gain/corwin/CorwinStageCurves.h"
#include "dsp/amps/high-gain/corwin/CorwinToneNetworks.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The exponent is log2(10), so half a turn gives 0.5^3.3219281 = 0.1.
constexpr double logTaperD = 3.3219281;
const float inputLift = TK::dbToGain(24.0f);
// The numerator the drive modes' biquads share.
constexpr float n0 = 4115395.75f, n1 = 3417.1501f;
// The first-order sections' poles in rad/s.
constexpr std::array<float, 3> firstPoles{917.9051f, 980.14166f, 1014.7193f};
// Where each mode's tables start among the eleven.
constexpr std::array<size_t, 3> tableStart{0, 5, 8};

void loadGainTable(TK::TransferCurveTable& table, std::span<const CurveAnchor> anchors)
{
    using namespace CorwinStageCurves;
    // The interpolation works in double; the second vector narrows it to the floats that setTable
    // reads.
    const std::vector<double> ys =
        monotoneCubicOfLog(anchors, uniformGrid(gainTableLo, gainTableHi, gainTablePoints));
    const std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), gainTablePoints, gainTableLo, gainTableHi, 0.0f, 0.0f);
}

// num(s) / ((s + p1)(s + p2)), num in ascending powers of s.
void setPolePair(TK::BiquadSection& section, float m0, float m1, float m2, float p1, float p2, float fs)
{
    float b[3], a[2];
    // The denominator is multiplied out in ascending powers: poles 100 and 200 give 20000 + 300 s
    // + s^2.
    TK::bilinearSecondOrder(b, a, m0, m1, m2, p1 * p2, p1 + p2, 1.0f, fs);
    section.setCoefficients(b, a);
}
} // namespace

CorwinTwoStageChannel::CorwinTwoStageChannel()
{
    clearState();
}

void CorwinTwoStageChannel::allocate()
{
    // The unqualified modeTables is the member returning writable tables; the qualified one
    // returns the stored anchors for the same mode and index.
    for (int mode = 0; mode < 3; ++mode)
        for (size_t i = 0; i < modeTables(mode).size(); ++i)
            loadGainTable(modeTables(mode)[i], CorwinStageCurves::modeTables(mode)[i]);
    loadStoredCurve(curve.table, CorwinStageCurves::channel2);
    toneStack.allocate();
}

std::span<const TK::TransferCurveTable> CorwinTwoStageChannel::modeTables(int mode) const
{
    // Mode 1 starts at 5 and has three tables, so it reads 5 to 7; mode 2 follows with 8 to 10.
    return std::span(tables).subspan(tableStart[size_t(mode)], CorwinStageCurves::modeTables(mode).size());
}

std::span<TK::TransferCurveTable> CorwinTwoStageChannel::modeTables(int mode)
{
    return std::span(tables).subspan(tableStart[size_t(mode)], CorwinStageCurves::modeTables(mode).size());
}

void CorwinTwoStageChannel::release()
{
    for (TK::TransferCurveTable& t : tables)
        t.release();
    curve.table.release();
    toneStack.release();
}

void CorwinTwoStageChannel::design(float fs)
{
    float b[2], a[1];
    TK::designPoleZeroFirstOrder(b, a, 10.610332f, 16.048613f, 2.9514356f, fs);
    shelf.setCoefficients(b, a);
    designGainNetwork(fs);
    designToneStack(fs);
}

std::array<float, 5> CorwinTwoStageChannel::modeValues(int mode) const
{
    // Modes 1 and 2 fill three entries and leave the last two at zero.
    std::array<float, 5> values{};
    const std::span<const TK::TransferCurveTable> read = modeTables(mode);
    for (size_t i = 0; i < read.size(); ++i)
        values[i] = read[i].built ? read[i].lookup(gain) : 0.0f;
    return values;
}

// Every mode is designed, whichever plays.
void CorwinTwoStageChannel::designGainNetwork(float fs)
{
    // allocate() fills all the tables in one pass, so the first one stands for the rest.
    if (!tables[0].built) return;
    float b[2], a[1];
    const std::array<float, 5> m0 = modeValues(0), m1 = modeValues(1), m2 = modeValues(2);
    // Mode 0 has its gain on s, a high-pass; modes 1 and 2 have it on the constant term, a
    // low-pass.
    TK::bilinearFirstOrder(b, a, 0.0f, m0[0], firstPoles[0], 1.0f, fs);
    mode0First.setCoefficients(b, a);
    setPolePair(mode0Biquad1, n0, n1, 1.0f, m0[1], m0[2], fs);
    setPolePair(mode0Biquad2, 27777.777f, 1.0f, 0.0f, m0[3], m0[4], fs);
    TK::bilinearFirstOrder(b, a, m1[0], 0.0f, firstPoles[1], 1.0f, fs);
    mode1First.setCoefficients(b, a);
    setPolePair(mode1Biquad, n0, n1, 1.0f, m1[1], m1[2], fs);
    TK::bilinearFirstOrder(b, a, m2[0], 0.0f, firstPoles[2], 1.0f, fs);
    mode2First.setCoefficients(b, a);
    setPolePair(mode2Biquad, n0, n1, 1.0f, m2[1], m2[2], fs);
}

void CorwinTwoStageChannel::designToneStack(float fs)
{
    if (!toneStack.isReady()) return;
    // At 0 or 1 one section of the Bass pot would be zero ohms, an infinite conductance in the
    // nodal solution. The clamp leaves about 1 kilohm of the 1 megohm pot and also changes the
    // stored knob.
    bass = std::clamp(bass, 0.001f, 0.999f);
    // The floor is reached at a quarter turn, 0.25^3.3219281 = 0.01, so lower settings sound the
    // same.
    const double p = std::clamp(std::pow(double(presence), logTaperD), 0.01, 1.0);
    discretizeInto(toneStack, corwinTwoStageToneNetwork({bass, 1.0 - double(mid), treble, p, volume, eqx}),
                   fs);
}

void CorwinTwoStageChannel::clearState()
{
    for (TK::FirstOrderSection* s : {&mode0First, &mode1First, &mode2First, &shelf})
        s->clearState();
    for (TK::BiquadSection* s : {&mode0Biquad1, &mode0Biquad2, &mode1Biquad, &mode2Biquad})
        s->clearState();
}

void CorwinTwoStageChannel::process(const TK::TransferCurveTable& firstStage, float* samples, int n,
                                    bool oversampled)
{
    TK::GainStep lift{inputLift};
    CorwinCurveStep first{&firstStage};
    // Any mode other than 0 and 1 plays mode 2. Only the chosen mode's sections advance.
    if (driveMode == 0)
        TK::processInSeries(samples, samples, n, lift, first, mode0First, mode0Biquad1, mode0Biquad2, shelf);
    else if (driveMode == 1)
        TK::processInSeries(samples, samples, n, lift, first, mode1First, mode1Biquad, shelf);
    else
        TK::processInSeries(samples, samples, n, lift, first, mode2First, mode2Biquad, shelf);
    curve.processFourAtOnce(samples, n, oversampled);
    runToneNetwork(toneStack, samples, n);
}

} // namespace QN::ZRB::FX::VN3
