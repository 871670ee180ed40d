/*
 * The preamp half drives two op-amp curves around the middle-cut filter, then the graphic
 * equaliser as two clipped groups of bands, and ends in a fixed voicing filter. The power half
 * adds its own curve, the level control and the output clip. On the way the preamp leaves copies
 * of three signals in the scratch buffers, and followMeter, called at the end of the power half,
 * turns them into one held peak that runtimeValue maps to the three lights. Most setters return
 * early on an unchanged value, so buildTables and designStages derive the starting gains and
 * coefficients from the stored knobs.
 */
#include "dsp/amps/bass-acoustic/trellis/TrellisArdenAH250Kernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The meter: its times, its scale, and the level each tap shows (a diode-offset rectifier).
constexpr float meterAttackMs = 2.6f, meterReleaseMs = 335.0f;
// About 0.9. A silent input settles at a level of 0.55 and so shows as roughly 0.495 on the meter.
const float meterScale = TK::dbToGain(-0.9195399f);

// Positive samples count far more than negative ones: 1 gives 1.18, while -1 gives about 0.517.
// The two lines meet at 0.55 for an input of 0, and the lower one reaches 0 just at -16.42177, so
// the result has no jump and is never negative.
float meterLevel(float t)
{
    if (t > 0.0f) return 0.63f * t + 0.55f;
    return t >= -16.42177f ? 0.033492126f * t + 0.55f : 0.0f;
}

// Inverting op-amp stages, unity near rest, saturating toward the rails.
constexpr CurveAnchor stage1Points[] = {{-36.784077, 12.83}, {-10, 9.427}, {-2, 1.985},  {0, 0},
                                        {2, -2.009},        {10, -10.19}, {20, -11.54}, {36.784077, -11.11}};
constexpr CurveAnchor stage2Points[] = {{-18.760967, 13.82}, {-10, 9.85},  {-1, 0.999},
                                        {0, 0},              {1, -1.001},  {10, -10.05},
                                        {18.760967, -13.21}};
constexpr CurveAnchor powerPoints[] = {{-24.922943, 14.78}, {-10, 9.736},  {-2, 1.993}, {0, 0},
                                       {2, -2.004},        {10, -10.09},  {15, -15.1}, {24.922943, -14.86}};
// Non-inverting, unity near 0, clipping harder on the positive side.
constexpr CurveAnchor outputClipPoints[] = {{-1.0125, -1.0}, {-0.5, -0.8043}, {-0.25, -0.4163}, {0, 0},
                                            {0.25, 0.4158},  {0.5, 0.7174},   {0.765, 0.7245},  {0.7875, 0.7245}};

// The three lights' LED currents over the meter value: A and B peak and fall again (each at half its
// peak at the printed edges), C comes on above 5.65 and stays.
constexpr CurveAnchor lightAPoints[] = {{0, 0},       {0.5, 5e-4},      {0.90, 0.0079}, {1.29, 0.0158},
                                        {2.07, 0.0079}, {3.0, 5e-4},    {15, 0}};
constexpr CurveAnchor lightBPoints[] = {{0, 0},          {1.5, 5e-4},     {2.13, 0.00905}, {3.63, 0.0181},
                                        {5.60, 0.00905}, {7.0, 5e-4},     {15, 0}};
constexpr CurveAnchor lightCPoints[] = {{0, 0}, {5.65, 0}, {6.5, 0.0197}, {15, 0.0197}};
constexpr int meterPoints = 1001;

// The bands at the head's bandwidth scale and gain range: the centre at slider 0.5 and at the ends, the
// bandwidth at 0.5, 0 and 1, and the peak gain at the ends.
struct BandRow
{
    double centre, centreAtEnds, octaves, octavesAt0, octavesAt1, endDb;
};
constexpr BandRow bandRows[TrellisArdenAH250Kernel::bandCount] = {
    {36.4, 35.4, 2.55, 1.54, 1.42, 14.56},   {64.3, 62.7, 2.34, 1.35, 1.23, 14.78},
    {116.8, 113.8, 2.13, 1.16, 1.06, 14.78}, {204.8, 199.7, 2.13, 1.16, 1.06, 14.78},
    {353.8, 344.9, 2.13, 1.16, 1.06, 14.78}, {642.8, 626.5, 1.92, 0.99, 0.90, 14.98},
    {1369, 1335, 1.95, 1.02, 0.92, 14.78},   {2713, 2645, 2.05, 1.10, 1.00, 14.78},
    {5307, 5174, 2.13, 1.16, 1.06, 14.78},   {11680, 11380, 2.13, 1.16, 1.06, 14.78}};

// The peak gain over the slider's distance from the middle, |2 slider - 1|: the law every band shares,
// scaled to its own end value.
constexpr CurveAnchor peakLawPoints[] = {{0, 0}, {0.2, 0.75}, {0.4, 1.72}, {0.6, 3.27}, {0.8, 6.24}, {1.0, 14.78}};
constexpr int peakLawCount = 201;
// Filled during static initialisation, so bandShape must not be called from another source file's
// static initialiser, which may run first.
const std::vector<double> peakLaw = monotoneCubic(peakLawPoints, uniformGrid(0.0, 1.0, peakLawCount));

double peakLawAt(double u)
{
    const double at = std::clamp(u, 0.0, 1.0) * (peakLawCount - 1);
    // Without this cap u = 1 would give i = 200 and the next line would read entry 201, one past
    // the end. With it i is 199, the fraction is 1 and the result is the last entry, 14.78.
    const int i = std::min(int(at), peakLawCount - 2);
    return peakLaw[size_t(i)] + (at - i) * (peakLaw[size_t(i) + 1] - peakLaw[size_t(i)]);
}

void loadCurve(TK::TransferCurveTable& table, std::span<const CurveAnchor> points)
{
    // The anchors are unevenly spaced, so they are first resampled to a step of 0.015 over 0 to
    // 15, the even spacing the table takes.
    const std::vector<double> ys = monotoneCubic(points, uniformGrid(0.0, 15.0, meterPoints));
    const std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), meterPoints, 0.0f, 15.0f, 0.0f, 0.0f);
}

// p is the numerator and q the denominator, both in rising powers of s. The section's coefficients
// are written in place and its signal memory is not cleared.
void bilinearThird(TK::ThirdOrderSectionD& s, const double (&p)[4], const double (&q)[4], float fs)
{
    TK::bilinearThirdOrderD(s.b, s.a, p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3], fs);
}
} // namespace

const StoredCurve TrellisArdenAH250Kernel::stage1Curve{201, -36.784077f, 36.784077f, 6.27e-4f, 0.025916f,
                                                       stage1Points};
const StoredCurve TrellisArdenAH250Kernel::stage2Curve{201, -18.760967f, 18.760967f, 0.001545f, 0.099035f,
                                                       stage2Points};
const StoredCurve TrellisArdenAH250Kernel::powerCurve{201, -24.922943f, 24.922943f, 6.05e-4f, 0.036914f,
                                                      powerPoints};
// Both end slopes are 0, so the output holds at -1.0 and 0.7245 outside the range. This is the
// lopsided ceiling of the whole amp, as only a high-pass follows it.
const StoredCurve TrellisArdenAH250Kernel::outputClipCurve{81, -1.0125f, 0.7875f, 0.0f, 0.0f, outputClipPoints};

TrellisArdenAH250Kernel::BandShape TrellisArdenAH250Kernel::bandShape(int band, float slider)
{
    const BandRow& r = bandRows[size_t(band)];
    const double u = 2.0 * double(slider) - 1.0;
    // The bandwidth through its three known values, the centre falling evenly toward both ends.
    const double s = double(slider);
    // Three parabolas, each 1 at its own slider position (0, 0.5 or 1) and 0 at the other two, so
    // the sum hits the three printed bandwidths exactly. For the 642.8 Hz band at slider 0.7 it is
    // -0.1188 + 1.6128 + 0.252 = 1.746 octaves.
    const double octaves = r.octavesAt0 * (2.0 * s - 1.0) * (s - 1.0) + r.octaves * 4.0 * s * (1.0 - s) +
                           r.octavesAt1 * s * (2.0 * s - 1.0);
    const double centre = r.centre + (r.centreAtEnds - r.centre) * u * u;
    // The shared law ends at 14.78, so dividing by that scales it to the band's own end value; the
    // sign of u turns the lower half of the slider into a cut. Slider 0.7 gives u = 0.4 and 1.72 *
    // 14.98 / 14.78, about 1.74 dB, in the 642.8 Hz band.
    const double peakDb = std::copysign(peakLawAt(std::fabs(u)) * r.endDb / 14.78, u);
    return {centre, octaves, peakDb};
}

float TrellisArdenAH250Kernel::gainFactorOf(float knob)
{
    const float x = knob;
    // Runs from about 0.0039 at 0 through 1.95 at 0.5 to about 56 at 1. The divisor is only 0.034
    // at 1 and crosses zero near 1.016, so the knob must not exceed 1.
    return -0.2650021f * (16.408289f * x * x - 23.607973f * x - 0.028749801f) /
           (1.9465977f - 1.6673926f * x - 0.24510053f * x * x);
}

float TrellisArdenAH250Kernel::eqLevelDb(float knob, bool equaliserIn)
{
    // The knob works in opposite directions for the two modes, with 0 dB at the middle in both. At
    // 0.25 the level is -20 dB with the equaliser in and +0.75 dB with it out.
    const float below = 1.0f - 2.0f * knob, above = 2.0f * knob - 1.0f;
    if (equaliserIn) return knob <= 0.5f ? -40.0f * below : 1.5f * above;
    return knob <= 0.5f ? 1.5f * below : -40.0f * above;
}

TrellisArdenAH250Kernel::TrellisArdenAH250Kernel()
{
    for (TK::FirstOrderSection* s : {&highPassA, &highPassB, &shelfFilter})
        s->init();
    middleCutFilter.init();
    voicingFilter.init();
    for (TK::BiquadSection& b : bands)
        b.init();
}

void TrellisArdenAH250Kernel::buildTables()
{
    const StoredCurve* stored[] = {&stage1Curve, &stage2Curve, &powerCurve, &outputClipCurve};
    for (size_t i = 0; i < curves.size(); ++i)
        loadStoredCurve(curves[i], *stored[i]);
    loadCurve(meterCurves[0], lightAPoints);
    loadCurve(meterCurves[1], lightBPoints);
    loadCurve(meterCurves[2], lightCPoints);
    // setEqLevel and setGraphicEq leave eqGain alone when handed the value already stored, so the
    // gain for the initial knobs has to be worked out here.
    eqGain = TK::dbToGain(eqLevelDb(eqLevelKnob, graphicEq));
}

void TrellisArdenAH250Kernel::freeTables()
{
    for (TK::TransferCurveTable& t : curves)
        t.release();
    for (TK::TransferCurveTable& t : meterCurves)
        t.release();
}

void TrellisArdenAH250Kernel::designStages()
{
    const float fs = sampleRate();
    // Falls away steeply toward DC and levels off at 0.40 (about -7.9 dB) at the top, the ratio of
    // the two cubic terms.
    bilinearThird(voicingFilter, {105.15165, 105153.32, 1673.9045, 0.40146807},
                  {21520652, 339106.5, 2072.3489, 1}, fs);
    for (TK::FirstOrderSection* s : {&highPassA, &highPassB})
        TK::bilinearFirstOrder(s->b, s->a, 0.0f, 1.0f, 94.24778f, 1.0f, fs); // 15 Hz
    // The gain does not depend on the rate; it is set here because setGain skips a knob value
    // equal to the stored one.
    gainFactor = gainFactorOf(gainKnob);
    designMiddleCut();
    designShelf();
    for (int b = 0; b < bandCount; ++b)
        designBand(b);
    attackCoefficient = TK::timeConstantCoefficient(meterAttackMs, fs);
    releaseCoefficient = TK::timeConstantCoefficient(meterReleaseMs, fs);
}

void TrellisArdenAH250Kernel::designMiddleCut()
{
    if (sampleRate() <= 0.0f) return;
    // Both settings are third order with a zero constant in the numerator, so each blocks DC and
    // the switch can swap coefficients in the same section while it runs. At the top end the gains
    // level off at about 7.4 with the cut on and 2.4 with it off.
    if (middleCut)
        bilinearThird(middleCutFilter, {0, 3.4987805, 7.620344e-4, 8.5500255e-7},
                      {30.915150, 1, 0.0016805746, 1.1607776e-7}, sampleRate());
    else
        bilinearThird(middleCutFilter, {0, 1.599777, 0.030521505, 6.5716958e-6},
                      {14.135594, 1, 0.012920566, 2.6935338e-6}, sampleRate());
}

void TrellisArdenAH250Kernel::designShelf()
{
    if (sampleRate() <= 0.0f) return;
    // y runs backwards, from 0.925 at slider 0 to 0.075 at slider 1. At the middle y is 0.5 and
    // both s terms are 0.0221653, so the shelf is flat; at the ends the top moves by about 13 dB
    // down or up. The low end stays at unity throughout.
    const float y = 0.075f + 0.85f * (1.0f - shelfSlider);
    TK::bilinearFirstOrder(shelfFilter.b, shelfFilter.a, 383.4825f, 3.1622777f * (0.009070832f - 0.008246211f * y * y),
                           383.48248f, 0.0026076809f + 0.05215362f * y - 0.02607681f * y * y, sampleRate());
}

// The peaking section with its centre as an analog frequency over the rate (no warping correction).
void TrellisArdenAH250Kernel::designBand(int band)
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    const BandShape shape = bandShape(band, sliders[size_t(band)]);
    const double w = 2.0 * std::numbers::pi * shape.centreHz / fs;
    // The square root of the peak gain, hence 40 and not 20: it multiplies alpha above and divides
    // it below, so the full gain appears as their ratio. At 0 dB it is 1, numerator and
    // denominator become equal and the band passes the signal unchanged.
    const double amplitude = std::pow(10.0, shape.peakDb / 40.0);
    const double sinW = std::sin(w);
    // The factor w / sinW makes up for the bandwidth lost to the bilinear transform near the top.
    // sinW has to be above 0, which needs the centre below half the sample rate; the highest band
    // at 11680 Hz takes a rate over 23360 Hz.
    const double alpha = sinW * std::sinh(0.5 * std::numbers::ln2 * shape.octaves * w / sinW);
    const double l = 1.0 + alpha / amplitude;
    // All terms are divided by l so that the denominator's leading coefficient is 1. The middle
    // term is the same above and below, which is why b1 is passed twice.
    const double b1 = -2.0 * std::cos(w) / l;
    bands[size_t(band)].setCoefficientValues((1.0 + alpha * amplitude) / l, b1, (1.0 - alpha * amplitude) / l, b1,
                                             (1.0 - alpha / amplitude) / l);
}

void TrellisArdenAH250Kernel::clearState()
{
    for (TK::FirstOrderSection* s : {&highPassA, &highPassB, &shelfFilter})
        s->clearState();
    middleCutFilter.clearState();
    voicingFilter.clearState();
    for (TK::BiquadSection& b : bands)
        b.clearState();
    // The meter restarts with the filters; otherwise the envelope would fall slowly from its old
    // level and the lights would show a peak from before the reset.
    envelope = 0.0f;
    peak.store(0.0f, std::memory_order_relaxed);
}

void TrellisArdenAH250Kernel::setGraphicEq(float on)
{
    if ((on != 0.0f) == graphicEq) return;
    graphicEq = on != 0.0f;
    // Switching the equaliser reverses the level knob's direction, so the same knob position needs
    // a new gain.
    eqGain = TK::dbToGain(eqLevelDb(eqLevelKnob, graphicEq));
}

void TrellisArdenAH250Kernel::setMiddleCut(float on)
{
    if ((on != 0.0f) == middleCut) return;
    middleCut = on != 0.0f;
    designMiddleCut();
}

void TrellisArdenAH250Kernel::setGain(float x)
{
    if (x == gainKnob) return;
    gainKnob = x;
    gainFactor = gainFactorOf(x);
}

void TrellisArdenAH250Kernel::setBandSlider(int band, float slider)
{
    if (slider == sliders[size_t(band)]) return;
    sliders[size_t(band)] = slider;
    designBand(band);
}

void TrellisArdenAH250Kernel::setBand15000Hz(float slider)
{
    if (slider == shelfSlider) return;
    shelfSlider = slider;
    designShelf();
}

void TrellisArdenAH250Kernel::setEqLevel(float x)
{
    if (x == eqLevelKnob) return;
    eqLevelKnob = x;
    eqGain = TK::dbToGain(eqLevelDb(x, graphicEq));
}

float TrellisArdenAH250Kernel::runtimeValue(int which) const
{
    // Selector 1 reads light B, 0 reads C, and any other value reads A. Reading A also sets the
    // held peak back to 0, so a caller that wants all three lights for the same stretch of sound
    // has to ask for A last.
    if (which == 1) return meterCurves[1].lookup(heldPeak());
    if (which == 0) return meterCurves[2].lookup(heldPeak());
    return meterCurves[0].lookup(peak.exchange(0.0f, std::memory_order_relaxed));
}

// Bands first, first + 2, ... in series, then the rail clip; the tap keeps the group's output.
void TrellisArdenAH250Kernel::runGroup(float* samples, int n, int first, float* tap)
{
    // With first = 0 these are bands 0, 2, 4, 6 and 8, with the shelf after them; with first = 1
    // they are the odd ones. Neighbouring bands thus sit in different groups, with a rail clip
    // between them.
    for (int b = first; b < bandCount; b += 2)
        bands[size_t(b)].process(samples, samples, n);
    if (first == 0) shelfFilter.process(samples, samples, n);
    for (int i = 0; i < n; ++i)
        samples[i] = std::clamp(samples[i], -groupRail, groupRail);
    std::copy(samples, samples + n, tap);
}

void TrellisArdenAH250Kernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, gainFactor);
    curves[0].process(out, out, n);
    middleCutFilter.process(out, out, n);
    curves[1].process(out, out, n);
    // The first meter tap, taken before the equaliser so that overload in the second stage shows
    // even when the bands cut it back.
    std::copy(out, out + n, scratchBuffer(0));
    if (graphicEq)
    {
        runGroup(out, n, 0, scratchBuffer(1));
        runGroup(out, n, 1, scratchBuffer(2));
    }
    else
    {
        // With the equaliser out the two group taps must be emptied, or the meter would keep
        // reading what an earlier block left in the scratch buffers.
        std::fill(scratchBuffer(1), scratchBuffer(1) + n, 0.0f);
        std::fill(scratchBuffer(2), scratchBuffer(2) + n, 0.0f);
    }
    applyBlockGain(out, n, eqGain);
    voicingFilter.process(out, out, n);
}

void TrellisArdenAH250Kernel::processPowerAmp(float* samples, int n)
{
    curves[2].process(samples, samples, n);
    highPassA.process(samples, samples, n);
    // The level comes before the output clip, so turning it up drives that curve harder and cannot
    // push the signal past its ceiling.
    applyBlockGain(samples, n, level);
    curves[3].process(samples, samples, n);
    highPassB.process(samples, samples, n);
    // Reads the taps processPreamp wrote, so both halves have to run on the same block, preamp
    // first and with the same n.
    followMeter(n);
}

void TrellisArdenAH250Kernel::followMeter(int n)
{
    const float* taps[] = {scratchBuffer(0), scratchBuffer(1), scratchBuffer(2)};
    float env = envelope, held = peak.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        // The loudest of the three taps drives the meter, so an overload at one point is not
        // averaged away by the others.
        const float w = std::max({meterLevel(taps[0][i]), meterLevel(taps[1][i]), meterLevel(taps[2][i])});
        // A coefficient nearer 1 keeps more of the old envelope. The attack one is used while the
        // level is at or above the envelope, the slower release one while it falls.
        env = w + (env - w) * (env <= w ? attackCoefficient : releaseCoefficient);
        // Keeps the highest value across blocks until runtimeValue takes it, so a short peak
        // between two readings of the lights is not missed.
        held = std::max(held, env * meterScale);
    }
    envelope = env;
    peak.store(held, std::memory_order_relaxed);
}

} // namespace QN::ZRB::FX::VN3
