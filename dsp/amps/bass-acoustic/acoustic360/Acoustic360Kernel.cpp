/*
 * Models a bass head as filters and tabulated transistor curves in series, followed by a clipped
 * power stage. buildTables() loads the curves and allocates the networks, and designStages() fits
 * the filters to the sample rate; both must have run before a block is played. Three of the
 * networks are fourth-order continuous systems with matrices computed from the knobs. A setter
 * stores the new position and rebuilds just the network it affects. processPreamp() writes its
 * result to the output block, while processPowerAmp() works on a block in place.
 */
#include "dsp/amps/bass-acoustic/acoustic360/Acoustic360Kernel.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/StageCurveStep.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The fuzz opens with a gain of +30.724136 dB, which takes this one back almost exactly; change
// one and the fuzz is driven differently.
const float inputGain = TK::dbToGain(-30.724154f);
const float preampOutputGain = TK::dbToGain(-26.172426f);
const float powerGain = TK::dbToGain(15.931035f);
const float powerOutputGain = TK::dbToGain(-3.413789f);
const float outputCeiling = TK::dbToGain(-2.0f);
// The open value is a very large finite resistance, so the same formulas serve both switch
// positions without dividing infinities.
constexpr double brightResistance = 2200.0, brightOpen = 1e9;
constexpr double potTaper = 3.3219281; // a log pot: half travel gives a tenth

// The three transistor stages: inverting, centred on 0, folding back at the positive end (the output
// falls to a minimum and rises again with the slope above).
constexpr CurveAnchor stage1Points[] = {{-1.2, 13.465880}, {-1, 13.0864},       {-0.5, 6.93574}, {-0.2, 2.79383},
                                        {0, 0},            {0.2, -2.80623},     {0.5, -7.02227}, {0.71, -9.587082},
                                        {1, -9.37199},     {1.2, -9.191404}};
constexpr CurveAnchor stage2Points[] = {{-4, 17.503880},  {-3.41, 17.51198},  {-2.5, 13.779471}, {-1, 5.540969},
                                        {-0.5, 2.7719},   {0, 0},             {0.5, -2.7726240}, {0.62, -3.308980},
                                        {1, -3.01219},    {2, -2.0621631}};
constexpr CurveAnchor stage3Points[] = {{-7, 11.843620},  {-5.93, 11.848490}, {-4.5, 9.385395}, {-2, 4.1834798},
                                        {-1, 2.09236},    {0, 0},             {0.5, -1.0462990}, {2, -4.1835518},
                                        {2.36, -4.879694}, {3, -4.3375568}};
// The index of a curve's {0, 0} row and the slope given for it. A row inserted before the zero
// moves the index: stage 1 has four rows below it, the other two have five. The slopes agree with
// the neighbouring rows, as in -2.80623 / 0.2 = -14.03 for stage 1.
struct RestGain
{
    size_t anchor;
    double slope;
};
constexpr std::array<RestGain, 3> restGains{{{4, -14.0}, {5, -5.55}, {5, -2.09}}};

void designHighpass5Hz(TK::FirstOrderSection& s, float fs)
{
    float b[2], a[1];
    // The response is s / (s + 31.415928), with 31.415928 = 2 pi * 5 Hz, so the passband gain is
    // 1.
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, 31.415928f, 1.0f, fs);
    s.setCoefficients(b, a);
}
} // namespace

// Each curve has its number of points, its range and its end slopes. Here 1201 points over
// -1.2..1.2 make a step of 0.002; the next two have steps of 1/150 and 0.01.
const StoredCurve Acoustic360Kernel::stage1Curve{1201, -1.2f, 1.2f, -0.015258076f, 0.91739184f, stage1Points};
const StoredCurve Acoustic360Kernel::stage2Curve{901, -4.0f, 2.0f, 0.013446339f, 0.9639881f, stage2Points};
const StoredCurve Acoustic360Kernel::stage3Curve{1001, -7.0f, 3.0f, 0.004958993f, 0.9487889f, stage3Points};

Acoustic360Kernel::Acoustic360Kernel()
{
    for (TK::FirstOrderSection* s : {&inputHighpass, &toneHighpass, &rangeHighpass, &outputHighpass})
        s->init();
    subsonicFilter.init();
}

void Acoustic360Kernel::buildTables()
{
    // One index ties together the curve, its rest gain and the table it fills, so the three lists
    // must stay in the same order.
    const std::array<const StoredCurve*, 3> curves{&stage1Curve, &stage2Curve, &stage3Curve};
    for (size_t i = 0; i < curves.size(); ++i)
        loadStoredCurve(stageCurves[i].table, *curves[i], restGains[i].anchor, restGains[i].slope);
    // The networks need their storage before a design can be written into them, which is why the
    // design methods ask isPrepared() first.
    for (TK::StateSpaceFilter4d* f : {&volumeNetwork, &toneStack, &rangeNetwork})
        f->allocate();
    fuzz.prepare();
}

void Acoustic360Kernel::freeTables()
{
    for (OversampledStageCurve& s : stageCurves)
        s.table.release();
    for (TK::StateSpaceFilter4d* f : {&volumeNetwork, &toneStack, &rangeNetwork})
        f->release();
    fuzz.release();
}

void Acoustic360Kernel::designStages()
{
    const float fs = sampleRate();
    for (TK::FirstOrderSection* s : {&inputHighpass, &toneHighpass, &rangeHighpass, &outputHighpass})
        designHighpass5Hz(*s, fs);
    // These read the stored knob positions, so settings made before the rate was known take effect
    // here.
    designVolumeNetwork();
    designToneStack();
    designRangeNetwork();
    // A high-pass at 3.69 Hz, Q 0.478, passband gain 0.8574, in double precision: in single precision its
    // poles, a few parts in ten thousand inside the unit circle at high rates, are not held.
    double b[3], a[2];
    TK::bilinearSecondOrderD(b, a, 0.0, 0.0, 0.0015917065, 1.0, 0.090115315, 0.0018564278, fs);
    subsonicFilter.setCoefficients(b, a);
    fuzz.setSampleRate(fs);
}

void Acoustic360Kernel::designVolumeNetwork()
{
    // Without storage or a rate nothing is designed; the setter has already kept the value, and
    // designStages() comes back to it.
    if (isPrepared() && sampleRate() > 0.0f) discretizeInto(volumeNetwork, volumeSystem(), sampleRate());
}

void Acoustic360Kernel::designToneStack()
{
    if (isPrepared() && sampleRate() > 0.0f) discretizeInto(toneStack, toneSystem(), sampleRate());
}

void Acoustic360Kernel::designRangeNetwork()
{
    if (isPrepared() && sampleRate() > 0.0f) discretizeInto(rangeNetwork, rangeSystem(), sampleRate());
}

// The Volume pot v with the Bright capacitor's resistor R across its top (open when Bright is off).
ContinuousSystem<4> Acoustic360Kernel::volumeSystem() const
{
    const double v = volume, v2 = v * v;
    const double r = bright ? brightResistance : brightOpen;
    // Every entry is divided by this polynomial less a constant, so it must not reach zero. It is
    // convex in v, so its largest value lies at an end of the travel: with Bright on, l runs from
    // about -333.7 at v = 0 to -19.1 at v = 1, and with Bright off it is far more negative. It
    // therefore stays below zero for v in 0..1.
    const double common = 318.9648714 * v2 + 0.003135141483 * r * v2 + 0.0874375203 * r * v - 203.6345356 * v -
                          0.09925856592 * r;
    const double l = common - 115.3303357, l2 = common - 115.3303358;
    ContinuousSystem<4> s;
    s.a[0] = {(5.626721578 - 4.956615861 * v - 0.1777233841 * v2) * 1764056.823 / l,
              (1.0 - v) * 635190.6502 / l,
              (5.375707782 - 5.189685766 * v - 0.1860220162 * v2) * 1685360.447 / l,
              (5.560959377 - 5.381134291 * v - 0.1798250863 * v2) * 1743439.443 / l};
    s.a[1] = {(1.0 - v) * 96231.55589 / l,
              (318.9648714 - 318.9648714 * v + 0.009514438911 * r - 0.003135141483 * r * v) * 20.0 / l,
              (1197.073809 - 1197.073809 * v + 0.02310610579 * r + 0.0008353703781 * r * v) * 75.05991512 / l,
              (223.6067977 - 223.6067977 * v + 0.004472135955 * r) * 430.3606011 / l};
    s.a[2] = {(0.4793572285 + 1.606769653 * v - 2.086126881 * v2) * 1502.852732 / l,
              (-20.90064943 + 20.90064943 * v - 0.04826341624 * r + 0.04784540325 * r * v) * 1.310529861 / l,
              (47.9245946 + 153.0001724 * v - 200.924767 * v2 + 0.004976987232 * r) * 15.60355913 / l,
              (107.1875348 + 359.2846168 * v - 466.4721516 * v2 + 0.002143750697 * r + 0.009329443032 * r * v) *
                  6.72096174 / l};
    s.a[3] = {(5.560959378 - 5.381134291 * v - 0.1798250863 * v2) * 17434.39443 / l2,
              (223.6067978 - 223.6067978 * v + 0.004472135955 * r) * 28.40658945 / l2,
              (1202.044803 - 1160.449015 * v - 41.59578735 * v2 + 0.02404089606 * r + 0.000831915747 * r * v) *
                  75.37161052 / l2,
              (3817.223186 - 3667.444521 * v - 149.7786641 * v2 + 0.08444571106 * r - 0.004843703529 * r * v -
               0.000261970535 * r * v2) *
                  25.46283992 / l2};
    // The input enters as the negative of the fourth state's column, so only the difference
    // between that state and the input drives the network. A constant input u is in balance with
    // the states (0, 0, 0, u), where the output is c[3] * u - c[3] * u = 0: DC is blocked at any
    // Volume. This must follow the filling of s.a.
    for (size_t i = 0; i < 4; ++i)
        s.b[i] = -s.a[i][3];
    s.c = {(-0.3872628395 - 2.194962713 * v + 2.582225553 * v2) * 1739.822038 / l,
           (26.44911516 - 26.44911516 * v + 0.03833743048 * r - 0.03780844818 * r * v) * 2.382692066 / l,
           -(719.1642257 + 3665.983492 * v - 4385.147718 * v2 + 0.1023142813 * r - 0.000228042489 * r * v) *
               1.024506633 / l,
           (-86.59460343 - 490.8085835 * v + 577.403187 * v2 - 0.001731892069 * r - 0.01154806374 * r * v) *
               7.780720689 / l};
    // Taken from the finished output row; any other value would let DC through.
    s.d = -s.c[3];
    return s;
}

// Bass moves only the state matrix, Treble only the output row.
ContinuousSystem<4> Acoustic360Kernel::toneSystem() const
{
    // Half travel gives 0.5^3.3219281 = 0.1.
    const double t = std::pow(double(treble), potTaper);
    // Bass is a divisor in the second and fourth rows, so 0 has to be kept out. The lower limit is
    // met at a knob position of 0.125, since 0.125^3.3219281 = 0.001, and the network does not
    // change below that.
    const double b = std::clamp(std::pow(double(bass), potTaper), 0.001, 0.999);
    const double k = 0.7956479039 * b + 1.256837346;
    ContinuousSystem<4> s;
    s.a[0] = {-20.323029, 0.3245264774, -0.3245264774, -1.135842671};
    s.a[1] = {-127.0980211, (-0.9461282889 * b - 1.056939119) * 37.84513156 / b, 35.80634957,
              31.82591616 * k / b};
    s.a[2] = {50839.20845, 14322.53983, -14322.53983, -10128.88939};
    s.a[3] = {946.4746254, 67.71471522 * k / b, -53.87707123, (-1.488520928 * b - 0.67180782) * 126.6826322 / b};
    // As in the volume network, but with the first state: it balances a constant input and DC
    // gives no output. The first column holds no Bass term, so the input column stays fixed as
    // well.
    for (size_t i = 0; i < 4; ++i)
        s.b[i] = -s.a[i][0];
    s.c = {(3.241018618 * t + 0.3085449724) * 0.9803863856, (0.9543807629 * t - 1.047799829) * 0.9379471737,
           (-7.210155862 * t - 0.138693257) * 0.1241524811, (-0.8207646798 * t + 1.218376015) * 0.7712997435};
    s.d = -s.c[0];
    return s;
}

double Acoustic360Kernel::effectTaper(double effect)
{
    // An S-shaped taper, scaled and shifted so that its ends land on 0 and 1: effect 0 gives
    // 1.004969823 / 404.4 - 0.002484911657 = 0, 0.5 gives 0.5, and 0.25 gives only about 0.045.
    // The clamp takes off what rounding leaves outside the range.
    return std::clamp(1.004969823 / (1.0 + std::exp(6.0 - 12.0 * effect)) - 0.002484911657, 0.0, 1.0);
}

// The Range capacitor selects the band the Effect amount lifts.
ContinuousSystem<4> Acoustic360Kernel::rangeSystem() const
{
    const double a = effectTaper(effect), a2 = a * a;
    // The common divisor. It is concave in a and is 1.519 at a = 0 and 1.462 at a = 1, so it stays
    // positive between them.
    const double c = 1.518899842 + 0.6583712581 * a - 0.7152486956 * a2;
    ContinuousSystem<4> s;
    s.a[0] = {(-0.6911554223 * a - 1.446852571) * 3.04370416 / c, -4.207462322 / c, 0.0,
              (-3.273384312 * a - 0.3054942239) * 64265.98387 / c};
    s.a[1] = {-4.402408893 / c, (0.5760210827 * a - 1.736047568) * 3.652075761 / c, 0.0,
              (-1.041929057 * a + 0.9597582424) * 201901.715 / c};
    // The one place where Range enters: the third state is the capacitor's voltage, the fourth
    // state's current integrated over the selected capacitance. In a steady state that current
    // must therefore be zero.
    s.a[2] = {0.0, 0.0, 0.0, 1.0 / rangeCapacitance[size_t(range)]};
    s.a[3] = {(39.01110401 * a + 0.02563372726) * 0.02444598664 / c,
              (0.9931679013 * a - 1.006879097) * 0.9602252814 / c, -0.6666666667,
              (3.250050882 * a2 - 2.991602923 * a - 0.3076874905) * 14671.53842 / c};
    s.b = {(-0.397692128 * a - 2.514507906) * 5.255173561 / c, (0.4997810909 * a - 2.00087602) * 8.842755119 / c,
           0.0, (1.205522841 * a - 0.8295155979) * 2.447834395 / c};
    s.c = {(-8.399865057 * a + 0.1190495315) * 0.007895559261 / c,
           (-0.9863453676 * a + 1.013843662) * 0.06771625422 / c, 0.0,
           (0.08331091789 * a - 12.00322869) * 564.1293212 / c};
    s.d = (0.7023834076 * a2 - 0.7429184261 * a - 1.423723837) * 2.139301976 / c;
    return s;
}

void Acoustic360Kernel::setVolume(float x)
{
    // An unchanged value returns at once, so repeating a setting costs no new matrices and no
    // discretisation.
    if (x == volume) return;
    volume = x;
    designVolumeNetwork();
}

void Acoustic360Kernel::setBright(float on)
{
    // Any value other than 0 counts as on, and both sides are compared as switches, so going from
    // 1 to 0.5 redesigns nothing.
    if ((on != 0.0f) == bright) return;
    bright = on != 0.0f;
    designVolumeNetwork();
}

void Acoustic360Kernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

void Acoustic360Kernel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    designToneStack();
}

void Acoustic360Kernel::setRange(float x)
{
    // Positions count from 1 and fractions are dropped: 2.9 becomes index 1. Values below 1 select
    // the first capacitor and values past the end the last, so the index always fits the array.
    const int position = std::clamp(int(std::trunc(x)) - 1, 0, int(rangeCapacitance.size()) - 1);
    if (position == range) return;
    range = position;
    designRangeNetwork();
}

void Acoustic360Kernel::setEffect(float x)
{
    if (x == effect) return;
    effect = x;
    designRangeNetwork();
}

// Clears the stage curves and the fuzz's curves only. The networks, the high-passes and the charge
// in the fuzz's junction carry on, unlike in clearState().
void Acoustic360Kernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stageCurves)
        s.clear();
    fuzz.clearOversampling();
}

// Everything restarts from silence, the oversampled stages too, so that a reset plays as a new kernel.
void Acoustic360Kernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputHighpass, &toneHighpass, &rangeHighpass, &outputHighpass})
        s->clearState();
    for (TK::StateSpaceFilter4d* f : {&volumeNetwork, &toneStack, &rangeNetwork})
        f->resetState();
    subsonicFilter.clearState();
    clip.clear();
    for (OversampledStageCurve& s : stageCurves)
        s.clear();
    fuzz.reset();
}

// The sections between the stages run in passes of a few, each sample through the pass's sections before
// the next (the numbers of one block pass after another), so that their recursions overlap.
void Acoustic360Kernel::processPreamp(const float* in, float* out, int n)
{
    // Read once, so that the fuzz and all three stages run in the same mode for the whole block.
    const bool oversampled = preampOversampling();
    applyBlockGain(in, out, n, inputGain);
    inputHighpass.process(out, out, n);
    const float* toVolume = out;
    if (fuzzOn)
    {
        // The fuzz needs separate input and output blocks, so it writes to the work buffer and the
        // volume network brings the signal back to out. With the fuzz off, that network runs in
        // place.
        fuzz.process(out, workBuffer(), n, oversampled);
        toVolume = workBuffer();
    }
    volumeNetwork.process(toVolume, out, n);
    StageCurveStep stage1(stageCurves[0], oversampled), stage2(stageCurves[1], oversampled);
    // No filter stands between these two stages, so stage 1 can drive stage 2 far past its table:
    // an input of -0.5 leaves stage 1 as 6.94, while stage 2's table ends at 2.
    TK::processInSeries(out, out, n, stage1, stage2);
    auto toneStep = toneStack.stepper();
    auto rangeStep = rangeNetwork.stepper();
    TK::processInSeries(out, out, n, toneStep, toneHighpass, rangeStep);
    stageCurves[2].processFourAtOnce(out, n, oversampled);
    TK::GainStep gain{preampOutputGain};
    TK::processInSeries(out, out, n, rangeHighpass, subsonicFilter, gain);
    // The steppers carry the running state of the block; without these calls the next block would
    // resume from the state before this one and click at the join.
    toneStack.keep(toneStep);
    rangeNetwork.keep(rangeStep);
    stage1.keep();
    stage2.keep();
}

// The clip of the preamp's lopsided wave leaves a DC that follows the note: the output high-pass takes it
// out.
void Acoustic360Kernel::processPowerAmp(float* samples, int n)
{
    // The gain is about 6.26, so a sample of 0.127 arrives at the ceiling of 0.794. The trim after
    // the clip brings that level down to about 0.536. Moving gain across the clip would change how
    // early it distorts, even with the same total.
    applyBlockGain(samples, n, powerGain);
    clip.process(samples, n, outputCeiling, powerAmpOversampling());
    applyBlockGain(samples, n, powerOutputGain);
    outputHighpass.process(samples, samples, n);
}

} // namespace QN::ZRB::FX::VN3
