/*
 * Models the channel as linear filters around three static curves, with an optional distortion
 * circuit, a spring reverb and a chorus. The owner calls the preamp first, feeds its result to the
 * reverb, the chorus and the power stage, and mixes the stored wet block in last. Setters store a
 * knob value and redesign only the stage that depends on it. Block size and sample rate may arrive
 * before the tables exist, and preparing then applies the stored values.
 */
#include "dsp/amps/american/jc/JcAmpChannel.h"

#include "dsp/amps/american/jc/JcAmpCurves.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/InputLimit.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float fiveHz = 31.415928f; // rad/s
constexpr double fiveHzD = 31.415928;
const float distortionInputTrim = TK::dbToGain(-5.9009e-6f);
const float distortionOutputTrim = TK::dbToGain(-1.1379336f);
const float reverbGain = TK::dbToGain(2.0f);

// The input held within the engine's limit and trimmed, as one step of a series.
struct InputStep
{
    float trim;
    float tick(float x) const { return TK::limitedInput(x) * trim; }
};
// w/(s + w) with the corner prewarped.
void designPrewarpedLowpass(TK::FirstOrderSection& section, float corner, float fs)
{
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(corner, fs);
    TK::designSection(section, TK::bilinearFirstOrder, w, 0.0f, w, 1.0f, fs);
}
} // namespace

JcAmpChannel::JcAmpChannel(const Numbers& numbers)
    : numbers(numbers), inputTrim(TK::dbToGain(numbers.inputTrimDb))
{
    // The halfband histories get a defined start here because reset() returns early until the
    // channel is prepared.
    clearCurveStates();
}

// Can run again after release(), since the knob values, sample rate and block size stay stored.
void JcAmpChannel::prepare()
{
    buildJcCurve(curves[preampCurve], jcPreampCurve);
    buildJcCurve(curves[secondCurve], jcSecondStageCurve);
    buildJcCurve(curves[powerCurve], jcPowerCurve);
    toneStack.allocate();
    distortionCircuit.prepare(numbers.diodePoints, numbers.diodeRange);
    reverb.init(springReverbName);
    chorus.prepare(false);
    // Knob changes made before this point were only stored, because updateChorus() returns while
    // the chorus is not ready.
    updateChorus();
    // Must be set before the two calls below, which otherwise store their argument and return.
    ready = true;
    // Prepared again after a release: buffers and designs come back at the stored size and rate.
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

// Frees tables and buffers but keeps the settings. With ready false, later rate and size changes
// are only remembered.
void JcAmpChannel::release()
{
    for (auto& curve : curves)
        curve.release();
    toneStack.release();
    distortionCircuit.release();
    reverbBuffer.init();
    reverb.release();
    chorus.release();
    ready = false;
}

// Redesigns the stages whose coefficients depend on the rate. It does not clear filter histories;
// that is left to reset().
void JcAmpChannel::setSampleRate(float fs)
{
    sampleRate = fs;
    if (!ready) return;
    designFilters();
    computeToneStack();
    distortionCircuit.design(distortion, fs);
    computeVolumeNetwork();
    reverb.setSampleRate(fs);
    chorus.setSampleRate(fs);
}

void JcAmpChannel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    if (!ready) return;
    // The wet signal needs its own buffer because it is made before the power stage and added
    // after it, so n in runReverb() must not exceed this size.
    TK::allocateSampleBuffer(reverbBuffer, n);
    reverb.setMaxBlockSize(n);
    chorus.setMaxBlockSize(n);
}

void JcAmpChannel::designFilters()
{
    const float fs = sampleRate;
    // The four numbers are the constant and s terms of the numerator, then of the denominator.
    // This one is s / (s + 31.4), a highpass at 31.4 / 2π = 5 Hz.
    TK::designSection(inputHighpass, TK::bilinearFirstOrder, 0.0f, 1.0f, fiveHz, 1.0f, fs);
    designPrewarpedLowpass(preampLowpass, 10500.0f, fs);
    TK::designSection(distortionHighpass, TK::bilinearFirstOrder, 0.0f, 1.0f, fiveHz, 1.0f, fs);
    // Two coincident poles at 3 Hz.
    TK::designSection(couplingHighpass, TK::bilinearSecondOrderD, 0.0, 0.0, 1.0, 355.30576, 37.699112, 1.0,
                      fs);
    TK::designSection(stage2Highpass, TK::bilinearFirstOrderD, 0.0, 1.0, fiveHzD, 1.0, fs);
    // A 5 Hz notch of depth 0.2065.
    TK::designSection(notchSection, TK::bilinearSecondOrderD, 1.0, 0.011955417, 0.0010132118, 1.0,
                      0.057884827, 0.0010132118, fs);
    // The same 5 Hz highpass with a gain of 17.78, or 25 dB, which sets how hard the power curve
    // is driven.
    TK::designSection(powerInputHighpass, TK::bilinearFirstOrderD, 0.0, 17.782794, fiveHzD, 1.0, fs);
    TK::designSection(powerHighpass, TK::bilinearFirstOrderD, 0.0, 1.0, fiveHzD, 1.0, fs);
    designPrewarpedLowpass(outputLowpass, 16000.0f, fs);
}

// Fills a five-state continuous model of the tone network, with entries that are polynomials in
// the knob positions, then discretises it. A knob change therefore recomputes the whole system.
void JcAmpChannel::computeToneStack()
{
    // Knob setters may come before preparation or a sample rate. Their values are kept and used
    // when setSampleRate() calls this again.
    if (!toneStack.isReady() || sampleRate <= 0.0f) return;
    // Bass is tapered, treble and mid are linear: a bass knob at 0.5 gives b = 0.5^3.3219 = 0.1.
    const double t = treble, m = mid, b = std::pow(double(bass), 3.3219281), t2 = t * t;
    // Common denominator of rows 0, 3 and 4 and of the output, while rows 1 and 2 use q2. Both
    // stay positive for knobs in 0..1; with all three at 0 they are 6.229 and 0.394, so the
    // divisions hold at the end stops.
    const double q1 = -0.2675630364 * m * t2 + 0.1605378219 * m * t - 2.6789795 * t2 + 0.9777558615 * m +
                      2.680319155 * t + 6.229061715;
    const double q2 = -4.230543064 * b * m * t2 + 2.538325838 * b * m * t - 42.35838513 * b * t2 -
                      0.01692217226 * m * t2 + 15.45967759 * b * m + 42.37956692 * b * t +
                      0.01015330335 * m * t - 0.1694335405 * t2 + 98.49011353 * b + 0.06183871036 * m +
                      0.1695182677 * t + 0.3939604541;
    TK::StateSpaceFilter5d& tone = toneStack;
    tone.clearSystem();
    tone.a(0, 0) =
        (-0.2073052501 * m * t - 0.5648032963 * m - 2.075647379 * t - 4.823804509) * 34417.91417 / q1;
    tone.a(0, 1) = (0.3160640788 * m + 3.16391538) * 52474.6302 / q1;
    tone.a(0, 2) = (0.02320786887 * t - 43.08883361) * 3848.27619 / q1;
    tone.a(0, 3) = (-0.4996873639 * m * t - 0.1998749455 * m - 5.003128318 * t) * 14278.95685 / q1;
    tone.a(0, 4) =
        (-0.3279834596 * m * t - 0.1311933838 * m - 3.279834596 * t - 7.6223356) * 21754.18942 / q1;
    tone.a(1, 0) =
        (4.997411878 * b * m + 50.02589462 * b + 0.01998964751 * m + 0.2001035785) * 95.9901772 / q2;
    tone.a(1, 1) = (0.2245132932 * b * m * t + 0.2245132932 * m * t2 - 0.7463945976 * b * m +
                    2.247943206 * b * t - 0.1338099228 * m * t + 2.247943206 * t2 - 7.473287327 * b -
                    0.8234247218 * m - 2.240075543 * t - 5.256725592) *
                   919.1792227 / q2;
    tone.a(1, 2) = (-0.2238615043 * m * t2 - 2.241417159 * b * t + 0.1343169026 * m * t - 2.241417159 * t2 +
                    7.445079366 * b + 0.8180573107 * m + 2.233572337 * t + 5.241438642) *
                   921.8554792 / q2;
    tone.a(1, 3) =
        (4.995624735 * b * m * t - 4.995624735 * b * m + 50.01877851 * b * t + 0.01998249894 * m * t -
         50.04379097 * b - 0.01998249894 * m + 0.200075114 * t - 0.2001751639) *
        41.30973908 / q2;
    tone.a(1, 4) = (3.279834596 * b * m * t - 3.279834596 * b * m + 0.01311933838 * m * t + 76.223356 * b -
                    0.01311933838 * m + 0.304893424) *
                   62.9202322 / q2;
    tone.a(2, 0) =
        (0.3669486263 * b * t - 681.2942796 * b + 0.001467794505 * t - 2.725177119) * 12.28173252 / q2;
    tone.a(2, 1) = (-0.2238615043 * m * t2 - 2.241417159 * b * t + 0.1343169026 * m * t - 2.241417159 * t2 +
                    7.445079366 * b + 0.8180573106 * m + 2.233572337 * t + 5.241438641) *
                   1608.343602 / q2;
    tone.a(2, 2) =
        (3.376698019 * b * t2 + 0.1350679208 * m * t2 - 2.026018811 * b * t - 0.08104075245 * m * t +
         1.36587667 * t2 - 12.33947082 * b - 0.4935788328 * m - 1.361150221 * t - 3.193837126) *
        2665.667882 / q2;
    tone.a(2, 3) =
        (-15.7975525 * b * t + 15.82523622 * b - 0.06319020999 * t + 0.06330094489) * 227.9126582 / q2;
    tone.a(2, 4) = (8.765726673 * b * t2 - 8.765726673 * b * t + 0.03506290669 * t2 - 28.5201683 * b -
                    0.03506290669 * t - 0.1140806732) *
                   1026.857874 / q2;
    tone.a(3, 0) = (-0.4996873639 * m * t - 0.1998749455 * m - 5.003128317 * t) * 26.12004301 / q1;
    tone.a(3, 1) = (0.31595105 * m * t - 0.31595105 * m + 3.163465317 * t - 3.165047244) * 41.30973908 / q1;
    tone.a(3, 2) = (-0.999124947 * t + 1.000875819) * 130.632865 / q1;
    tone.a(3, 3) = (-0.3738383238 * m - 2.674953145) * 48.87834244 / q1;
    tone.a(3, 4) = (-0.3741657387 * m - 2.672612419 * t) * 48.8355713 / q1;
    tone.a(4, 0) =
        (-0.3279834596 * m * t - 0.1311933838 * m - 3.279834596 * t - 7.6223356) * 378.9405519 / q1;
    tone.a(4, 1) = (0.2074349534 * m * t - 0.2074349534 * m + 4.820788317) * 599.157621 / q1;
    tone.a(4, 2) = (0.5543932326 * t2 - 0.5543932326 * t - 1.803773822) * 5604.606346 / q1;
    tone.a(4, 3) = (-0.3741657387 * m - 2.672612419 * t) * 465.0365025 / q1;
    tone.a(4, 4) = (0.2477906369 * m * t2 - 0.1486743821 * m * t + 2.77525513 * t2 - 0.9219794016 * m -
                    2.894194634 * t - 6.726108329) *
                   10559.68138 / q1;
    // The first four input terms are the negated fifth column of a, so b(0) = -a(0, 4). Change the
    // two together; b(4) has its own polynomial.
    tone.b(0) = (0.3279834596 * m * t + 0.1311933838 * m + 3.279834596 * t + 7.6223356) * 21754.18942 / q1;
    tone.b(1) = (-3.279834596 * b * m * t + 3.279834596 * b * m - 0.01311933838 * m * t - 76.223356 * b +
                 0.01311933838 * m - 0.304893424) *
                62.9202322 / q2;
    tone.b(2) = (-8.765726673 * b * t2 + 8.765726673 * b * t - 0.03506290669 * t2 + 28.5201683 * b +
                 0.03506290669 * t + 0.1140806732) *
                1026.857874 / q2;
    tone.b(3) = (0.3741657387 * m + 2.672612419 * t) * 48.8355713 / q1;
    tone.b(4) = (-2.342738997 * t2 + 0.1311933838 * m + 3.279834596 * t + 7.6223356) * 1326.291932 / q1;
    // The output row is row 3 of the system scaled by about 0.0476, for example 1.242 / 26.12, and
    // d() is b(3) scaled alike. The output thus follows the rate of change of state 3 and settles
    // to about zero on a constant input.
    tone.c(0) = (-0.4996873639 * m * t - 0.1998749455 * m - 5.003128317 * t) * 1.242269246 / q1;
    tone.c(1) = (0.31595105 * m * t - 0.31595105 * m + 3.163465317 * t - 3.165047244) * 1.964691191 / q1;
    tone.c(2) = (-0.999124947 * t + 1.000875819) * 6.212899061 / q1;
    tone.c(3) = (-0.3738383238 * m - 2.674953145) * 2.324653967 / q1;
    tone.c(4) = (-0.3741657387 * m - 2.672612419 * t) * 2.322619771 / q1;
    tone.d() = (0.3741657387 * m + 2.672612419 * t) * 2.322619771 / q1;
    // Last, because it converts the continuous a, b, c and d set above for the current rate.
    tone.discretize(sampleRate);
}

// Volume pot with its bright path as one first-order section. Bright only swaps the series value
// r, which appears in the s terms alone, so the switch leaves the gain at DC unchanged.
void JcAmpChannel::computeVolumeNetwork()
{
    if (sampleRate <= 0.0f) return;
    const double v = volume, r = bright ? 1.0 : 1e6;
    // At v = 0.5 the DC gain n0 / d0 is 225734 / 564267 = 0.40 in both switch positions. The
    // high-frequency gain n1 / d1 is about 0.50 with r = 1e6 and 0.999 with r = 1. At v = 0 both
    // numerator terms vanish and the channel is silent, while d0 stays positive over 0..1.
    const double n0 = 451468.0 * v;
    const double n1 = 158.0138 * v - 158.0138 * v * v + 1.580138e-4 * v * r;
    const double d0 = 451917.4 + 449400.0 * v - 449400.0 * v * v;
    const double d1 =
        158.1711 * v - 158.1711 * v * v + 1.5729e-4 * v * r - 1.5729e-4 * r * v * v + 1.581711e-4 * r;
    TK::designSection(volumeNetwork, TK::bilinearFirstOrder, float(n0), float(n1), float(d0), float(d1),
                      sampleRate);
}

// Clears signal history only; designs and knob values stay as they are.
void JcAmpChannel::reset()
{
    if (!ready) return;
    for (TK::FirstOrderSection* s :
         {&inputHighpass, &preampLowpass, &distortionHighpass, &volumeNetwork, &outputLowpass})
        s->clearState();
    for (TK::FirstOrderSectionD* s : {&stage2Highpass, &powerInputHighpass, &powerHighpass})
        s->clearState();
    couplingHighpass.clearState();
    notchSection.clearState();
    toneStack.resetState();
    distortionCircuit.reset();
    clearCurveStates();
    reverb.clear();
    chorus.reset();
}

// Each curve has its own pair of up and down filters, whose histories carry from one block to the
// next and must not be shared between curves.
void JcAmpChannel::clearCurveStates()
{
    for (int k = 0; k < curveCount; ++k)
    {
        TK::halfbandStateInit(up[k]);
        TK::halfbandStateInit(down[k]);
    }
}

void JcAmpChannel::setTreble(float x)
{
    // An unchanged value returns early, which spares the full redesign when a host repeats its
    // parameters.
    if (x == treble) return;
    treble = x;
    computeToneStack();
}

void JcAmpChannel::setMid(float x)
{
    if (x == mid) return;
    mid = x;
    computeToneStack();
}

void JcAmpChannel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    computeToneStack();
}

void JcAmpChannel::setDistortionDrive(float x)
{
    if (x == distortion) return;
    distortion = x;
    distortionCircuit.design(x, sampleRate);
}

void JcAmpChannel::setVolume(float x)
{
    if (x == volume) return;
    volume = x;
    computeVolumeNetwork();
}

void JcAmpChannel::setBright(float on)
{
    // Any nonzero value counts as on, and comparing as booleans avoids a redesign when 0.5 follows
    // 1.
    if ((on != 0.0f) == bright) return;
    bright = on != 0.0f;
    computeVolumeNetwork();
}

void JcAmpChannel::setReverb(float x)
{
    // The 2 dB lift makes a full knob a gain of about 1.26. At 0 the level is 0 and runReverb()
    // skips the spring entirely.
    reverbLevel = reverbGain * x;
}

void JcAmpChannel::setSpeed(float x)
{
    if (x == speed) return;
    speed = x;
    updateChorus();
}

void JcAmpChannel::setDepth(float x)
{
    if (x == depth) return;
    depth = x;
    updateChorus();
}

void JcAmpChannel::setVibratoChorusMode(float k)
{
    // The value is truncated, so 1.9 selects mode 1.
    if (int(k) == mode) return;
    mode = int(k);
    updateChorus();
}

void JcAmpChannel::setOversampling(bool on)
{
    if (on == curveOversampling) return;
    curveOversampling = on;
    // The histories stem from the last time oversampling ran, so stale samples would otherwise
    // sound when it is switched back on.
    clearCurveStates();
}

void JcAmpChannel::updateChorus()
{
    if (!chorus.isReady()) return;
    if (numbers.chorusBoost) chorus.setChorusBoost(true);
    // The chorus always runs at its lowest speed; Speed and Depth set the vibrato.
    chorus.setChorusSpeed(0.0f);
    chorus.setVibratoSpeed(speed);
    chorus.setVibratoDepth(depth);
    // Mode 0 leaves the chorus as it was, since runChorus() then bypasses it. Mode 2 passes true
    // and mode 1 false.
    if (mode != 0) chorus.setChorusMode(mode == 2);
}

// Applies one curve in place, either directly at the sample rate or at four times the rate between
// that curve's halfband filters.
void JcAmpChannel::runCurve(Curve which, float* samples, int n)
{
    const TK::TransferCurveTable& curve = curves[which];
    if (!curveOversampling)
    {
        curve.process(samples, samples, n);
        return;
    }
    TK::halfbandOversample4x(up[which], down[which], samples, n, [&curve](auto x) { return curve.lookup(x); });
}

// The linear stages between two curves run sample by sample in one pass, so that their recursions
// overlap.
void JcAmpChannel::processPreamp(const float* in, float* out, int n)
{
    InputStep input{inputTrim};
    TK::processInSeries(in, out, n, input, inputHighpass);
    runCurve(preampCurve, out, n);
    // The stepper carries the tone stack through whichever branch runs, and keep() below hands it
    // back so that the next block continues from it.
    auto tone = toneStack.stepper();
    if (distortionOn)
    {
        TK::GainStep into{distortionInputTrim}, outOf{distortionOutputTrim};
        TK::processInSeries(out, out, n, preampLowpass, tone, into, distortionHighpass);
        // The distortion circuit works on a whole block, which splits the linear pass in two here.
        // While distortion is off, neither it nor its highpass advances.
        distortionCircuit.process(out, n);
        TK::processInSeries(out, out, n, outOf, couplingHighpass, volumeNetwork);
    }
    else
        TK::processInSeries(out, out, n, preampLowpass, tone, couplingHighpass, volumeNetwork);
    toneStack.keep(tone);
    runCurve(secondCurve, out, n);
    TK::processInSeries(out, out, n, stage2Highpass, notchSection);
}

// Input and output may be the same buffer, as the first filter writes out and the later steps work
// in place.
void JcAmpChannel::processPowerStage(const float* in, float* out, int n)
{
    powerInputHighpass.process(in, out, n);
    runCurve(powerCurve, out, n);
    TK::processInSeries(out, out, n, powerHighpass, outputLowpass);
}

// Leaves the wet signal in reverbBuffer for addReverb() and does not touch the input. On false the
// buffer still holds an earlier block, so the caller must not add it.
bool JcAmpChannel::runReverb(const float* in, int n)
{
    if (reverbLevel <= 0.0f || !reverb.isReady()) return false;
    float* wet = reverbBuffer.data.get();
    reverb.process(in, wet, n);
    applyBlockGain(wet, n, reverbLevel);
    return true;
}

// Only reads the wet block, so it can be added to several outputs after one runReverb().
void JcAmpChannel::addReverb(float* out, int n) const
{
    const float* wet = reverbBuffer.data.get();
    for (int i = 0; i < n; ++i)
        out[i] += wet[i];
}

// On false nothing is written to out, and the caller has to fill it.
bool JcAmpChannel::runChorus(const float* in, float* out, int n)
{
    if (mode == 0) return false;
    chorus.process(in, out, n);
    return true;
}

} // namespace QN::ZRB::FX::VN3
