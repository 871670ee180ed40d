/*
 * Shapes one block in place through either a clean path or a high-gain path, chosen by the knob
 * state at each call. The clean path puts filters and a tone stack between two table clippers; the
 * high-gain path shapes the block first and runs its linear steps in one pass. Knobs are read
 * through a reference, so after a change the matching update method must redesign what depends on
 * it. Those designs also need a sample rate, and the tone stacks need prepare() before that. The
 * voicing sections are designed and cleared here but handed out through withVoicing to run after
 * the power stage.
 */
#include "dsp/amps/british-crunch/HaldenXenodeV2Preamp.h"

#include "dsp/amps/british-crunch/HaldenXenodeV2ToneStacks.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <tuple>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
// Both the sampling in clipperCurve and the table size in prepare() use this count. The 1000 steps
// put zero input exactly on a grid point in both curves: index 500 for A (step 0.018) and 353 for
// B (step 0.00565).
constexpr int clipperPoints = 1001;
const float cleanInputTrim = TK::dbToGain(-19.58f) * 5.62f;
const float highGainInputTrim = TK::dbToGain(-16.55f) * TK::dbToGain(4.0f);
const float highGainOutputTrim = TK::dbToGain(10.0f) * TK::dbToGain(1.3793087f);
const float pushGain = TK::dbToGain(31.0f);
const float pushTrim = TK::dbToGain(-12.0f);
const float cleanModeDrive = TK::dbToGain(1.5f);
const float leadModeDrive = TK::dbToGain(17.0f);
const float cleanModeMakeUp = TK::dbToGain(-9.0f);
const float vintageModeMakeUp = TK::dbToGain(-7.0f);
const float thirdChannelBoost = TK::dbToGain(3.0f);
constexpr float cleanStackFactor = 5.001f;
constexpr float leadStackFactor = 1.6788f;

enum class Shape
{
    peak,
    lowShelf,
    highShelf,
    lowpass,
};

// gain is a linear factor on the whole section, while dB is the boost or cut of the shape itself.
void design(TK::BiquadSection& s, Shape shape, float gain, float dB, float hz, float width, float fs)
{
    float b[3], a[2];
    switch (shape)
    {
    case Shape::peak:
        TK::designBiquadPeak(b, a, gain, dB, hz, width, fs);
        break;
    case Shape::lowShelf:
        TK::designBiquadLowShelf(b, a, gain, dB, hz, width, fs);
        break;
    case Shape::highShelf:
        TK::designBiquadHighShelf(b, a, gain, dB, hz, width, fs);
        break;
    case Shape::lowpass:
        // A lowpass has no boost or cut, so the dB argument goes unused here.
        TK::designBiquadLowpass(b, a, gain, hz, width, fs);
        break;
    }
    s.setCoefficients(b, a);
}

// (p0 + p1 s) / (q0 + q1 s) by the bilinear rule at fs.
void firstOrder(TK::FirstOrderSection& s, float p0, float p1, float q0, float q1, float fs)
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, p0, p1, q0, q1, fs);
    s.setCoefficients(b, a);
}

// A first-order shelf (s + w lo) / (s + w hi) at the prewarped corner.
void shelf(TK::FirstOrderSection& s, float hz, float lo, float hi, float fs)
{
    // The gain is lo / hi at DC and 1 at high frequencies. The callers pass lo and hi with a
    // product of 1, which centres the shelf on the corner: 0.7499 / 1.3335 = 0.562 is a 5 dB low
    // cut.
    const float w = twoPi * TK::prewarpFrequency(hz, fs);
    firstOrder(s, w * lo, 1.0f, w * hi, 1.0f, fs);
}

// Sections in series, each sample through all of them in one pass.
template <typename Section, size_t N> void run(std::array<Section, N>& sections, float* samples, int n)
{
    std::apply([&](auto&... s) { TK::processInSeries(samples, samples, n, s...); }, sections);
}

template <typename Sections> void clear(Sections& sections)
{
    for (auto& s : sections)
        s.clearState();
}

// A monotone curve through its anchors, sampled over its range.
std::vector<float> clipperCurve(std::span<const CurveAnchor> anchors)
{
    // The anchors must be in ascending order, since the first and last set the range. prepare()
    // repeats those two ends as literals for setTable, so a changed end anchor must be changed
    // there as well.
    const std::vector<double> xs = uniformGrid(anchors.front().x, anchors.back().x, clipperPoints);
    const std::vector<double> ys = monotoneCubic(anchors, xs, 0.0, 0.0);
    return {ys.begin(), ys.end()};
}

const std::vector<float>& clipperACurve()
{
    // The curve is flat beyond 4.5 on either side and limits unevenly, at about -169 and +78, so a
    // symmetric input comes out with an offset.
    static constexpr CurveAnchor anchors[] = {{-9.0, -169.468094}, {-4.5, -169.468094}, {-1.8, -89.411},
                                              {0.0, 0.0},          {1.8, 72.44},        {4.5, 78.2744064},
                                              {9.0, 78.2744064}};
    static const std::vector<float> curve = clipperCurve(anchors);
    return curve;
}

const std::vector<float>& clipperBCurve()
{
    static constexpr CurveAnchor anchors[] = {
        {-1.99445, -212.382004}, {-1.429, -180.38}, {-0.582, -102.93}, {0.0, 0.0},
        {0.266, 45.876},         {0.831, 109.16},   {1.2, 109.246803}, {3.65555, 109.246803}};
    static const std::vector<float> curve = clipperCurve(anchors);
    return curve;
}
} // namespace

// Applied after the power stage, which raises the clean channel by 15 dB, so 8 dB of that remains.
const float HaldenXenodeV2Preamp::cleanVoicingTrim = TK::dbToGain(-7.0f);

// The reference is kept, not a copy, so the knobs must outlive this object; the amp declares them
// ahead of it.
HaldenXenodeV2Preamp::HaldenXenodeV2Preamp(const HaldenXenodeV2Knobs& k) : knobs(k)
{
    for (TK::HalfbandState* s : {&upA, &downA, &upB, &downB})
        TK::halfbandStateInit(*s);
}

void HaldenXenodeV2Preamp::prepare()
{
    // Releasing first lets prepare() run again on an instance that already holds tables.
    clipperA.release();
    clipperB.release();
    clipperA.setTable(clipperACurve().data(), clipperPoints, -9.0f, 9.0f, 0.0f, 0.0f);
    clipperB.setTable(clipperBCurve().data(), clipperPoints, -1.99445f, 3.65555f, 0.0f, 0.0f);
    cleanStack.allocate();
    for (auto& s : leadStacks)
        s.allocate();
    highGain.prepare();
}

void HaldenXenodeV2Preamp::release()
{
    clipperA.release();
    clipperB.release();
    cleanStack.release();
    for (auto& s : leadStacks)
        s.release();
    highGain.release();
}

void HaldenXenodeV2Preamp::reset()
{
    // Every channel's state is cleared, not just the selected one's, so that a later channel
    // switch finds no old signal. Coefficients stay.
    clear(clean);
    presence.clearState();
    pushOff.clearState();
    clear(pushOn);
    highGain.reset();
    clear(modeSections);
    clear(cleanModeSections);
    // The stacks hold no state to clear until prepare() has allocated them, hence the checks.
    if (cleanStack.isReady()) cleanStack.resetState();
    for (auto& s : leadStacks)
        if (s.isReady()) s.resetState();
    clear(post);
    cleanVoicing.clearState();
    presenceVoicing.clearState();
    clear(cleanModeVoicing);
    clear(vintageVoicing);
    clear(modernVoicing);
    for (TK::HalfbandState* s : {&upA, &downA, &upB, &downB})
        TK::halfbandStateInit(*s);
}

void HaldenXenodeV2Preamp::setOversampling(bool on)
{
    if (on == oversampling) return;
    oversampling = on;
    // The high-gain stage keeps its own flag and has to be told, while the clean clippers read
    // this one at each block.
    highGain.setOversampling(on);
}

void HaldenXenodeV2Preamp::setSampleRate(float fs)
{
    // Must be stored first: the designs below read it, and several return early while it is zero.
    // All three tone stacks are redesigned, so an unselected channel is ready when it is chosen.
    sampleRate = fs;
    designFixedSections();
    updateCleanGainNetwork();
    updateGainNetwork();
    updatePresenceAndPush();
    updateVoicing();
    for (int c = 0; c < 3; ++c)
        updateToneStack(c);
}

void HaldenXenodeV2Preamp::designFixedSections()
{
    const float fs = sampleRate;
    const auto pw = [fs](float hz) { return TK::prewarpFrequency(hz, fs); };
    shelf(clean[0], 125.0f, 0.7498942f, 1.3335215f, fs);
    const float lowpassCorner = twoPi * pw(3700.0f);
    firstOrder(clean[1], lowpassCorner, 0.0f, lowpassCorner, 1.0f, fs);
    shelf(clean[3], 2000.0f, 0.6683439f, 1.4962356f, fs);
    shelf(clean[4], 420.0f, 1.0592537f, 0.94406086f, fs);
    // A 20 Hz highpass (125.66 rad/s) that removes the offset left by the uneven clipper B. Its
    // factor also scales the table's output back to unit size: 212.382 x 0.0047085 = 1.
    firstOrder(clean[5], 0.0f, 0.0047084969f, 125.663712f, 1.0f, fs);
    design(pushOff, Shape::lowShelf, 1.0f, 2.3f, 102.0f, 1.0f, fs);
    design(pushOn[0], Shape::lowShelf, 1.0f, -3.6f, 320.0f, 1.0f, fs);
    design(pushOn[1], Shape::peak, 1.0f, 4.4f, 653.0f, 0.41f, fs);
    highGain.setSampleRate(fs);
    design(modeSections[0], Shape::lowShelf, TK::dbToGain(1.0f), -2.7f, 113.0f, 1.0f, fs);
    design(modeSections[1], Shape::peak, 1.0f, -3.4f, 564.0f, 0.7f, fs);
    design(modeSections[2], Shape::highShelf, 1.0f, -14.0f, 14700.0f, 1.0f, fs);
    design(cleanModeSections[0], Shape::lowShelf, 1.0f, 7.2f, 124.0f, 0.37f, fs);
    design(cleanModeSections[1], Shape::peak, 1.0f, -3.4f, 564.0f, 0.7f, fs);
    design(cleanModeSections[2], Shape::lowpass, 1.0f, 0.0f, 19500.0f, 0.5f, fs);
    design(post[0], Shape::lowShelf, 1.0f, -3.1f, 210.0f, 1.0f, fs);
    design(post[1], Shape::highShelf, 1.0f, -9.4f, 10000.0f, 2.42f, fs);
    design(cleanVoicing, Shape::peak, 1.0f, 5.5f, pw(5370.0f), 0.7f, fs);
    design(cleanModeVoicing[0], Shape::peak, 1.0f, 3.2f, 132.0f, 0.7f, fs);
    design(cleanModeVoicing[1], Shape::highShelf, 1.0f, 13.3f, pw(13600.0f), 0.62f, fs);
    design(vintageVoicing[0], Shape::peak, 1.0f, 1.9f, 250.0f, 0.56f, fs);
    design(vintageVoicing[1], Shape::highShelf, 1.0f, 5.9f, pw(10400.0f), 0.6f, fs);
    design(modernVoicing[0], Shape::peak, 1.0f, 1.9f, 250.0f, 0.56f, fs);
    design(modernVoicing[1], Shape::peak, 1.0f, 3.5f, pw(1720.0f), 0.2f, fs);
    // The -2.7 dB applies to the whole band, so the shelf ends at +7.7 dB above its corner and
    // -2.7 dB below.
    design(modernVoicing[2], Shape::highShelf, TK::dbToGain(-2.7f), 10.4f, 13600.0f, 0.62f, fs);
    design(modernVoicing[3], Shape::peak, 1.0f, 2.8f, 91.0f, 0.7f, fs);
}

void HaldenXenodeV2Preamp::updateCleanGainNetwork()
{
    if (sampleRate <= 0.0f) return;
    // The exponent is log2(10), so a knob at 0.5 gives 0.1. The clamp keeps spread above zero; at
    // exactly 0 or 1 both s terms below would vanish. For x = 0.1 the gain runs from 0.1 at DC to
    // 1.2 / 3.9 = 0.31 at high frequencies.
    const float x = std::clamp(std::pow(knobs.gain[0], 3.321928f), 0.001f, 0.999f);
    const float spread = x * (1.0f - x);
    firstOrder(clean[2], x, 1.2e-4f * spread, 1.0f, 3.9e-4f * spread, sampleRate);
}

void HaldenXenodeV2Preamp::updateGainNetwork()
{
    // Channels "2" and "3" share one stage, so this must run again after a channel change as well
    // as after a gain change.
    highGain.setGain(knobs.gain[size_t(knobs.channel == 1 ? 1 : 2)]);
}

void HaldenXenodeV2Preamp::updatePresenceAndPush()
{
    if (sampleRate <= 0.0f) return;
    const float level = knobs.presence[0];
    // With Push on, the network is fixed at 0.5 and the knob acts through the two shelves below
    // instead.
    const float p = knobs.push ? 0.5f : 0.65f * level;
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 1e6f, 499.99997f * p, 0.0f, 1220000.0f, 494.99997f + 609.99996f * p,
                            0.0275f * p, sampleRate);
    presence.setCoefficients(b, a);
    // At zero with Push off, the s squared term is gone and the network falls to first order, 1e6
    // / (1.22e6 + 495 s).
    if (level <= 0.0001f) presence.clearState();
    // Turning presence up relaxes both Push shelves: +3.7 and -18 dB at 0 become +1.3 and -6.3 dB
    // at 1.
    const float k = 1.0f - 0.65f * level;
    design(pushOn[2], Shape::lowShelf, 1.0f, 3.7f * k, 149.0f, 0.2f, sampleRate);
    design(pushOn[3], Shape::highShelf, 1.0f, -18.0f * k, 1250.0f, 0.25f, sampleRate);
}

void HaldenXenodeV2Preamp::updateVoicing()
{
    if (sampleRate <= 0.0f) return;
    const float fs = sampleRate;
    const auto pw = [fs](float hz) { return TK::prewarpFrequency(hz, fs); };
    const float p = knobs.presence[size_t(knobs.channel == 1 ? 1 : 2)];
    design(presenceVoicing, Shape::peak, 1.0f, 8.5f * p, pw(4130.0f), 0.2f, fs);
    if (!knobs.highGain()) return;
    // Only the selected mode's knob-dependent sections are designed, so a change of mode or
    // channel needs this method again. Vintage has none beyond the shared presence peak. In modern
    // at p = 0.5 the peak is +4.25 dB, the low shelf -3.7 dB and the high shelf -2.6 dB.
    const int mode = knobs.highGainMode();
    if (mode == HaldenXenodeV2Knobs::clean)
    {
        design(cleanModeVoicing[2], Shape::lowShelf, 1.0f, -7.3f * p, 57.0f, 0.38f, fs);
        design(cleanModeVoicing[3], Shape::highShelf, 1.0f, -1.5f * p, pw(3240.0f), 0.4f, fs);
    }
    else if (mode == HaldenXenodeV2Knobs::modern)
    {
        design(modernVoicing[4], Shape::lowShelf, 1.0f, -7.4f * p, 47.0f, 0.57f, fs);
        design(modernVoicing[5], Shape::highShelf, 1.0f, -5.2f * p, pw(5720.0f), 0.4f, fs);
    }
}

void HaldenXenodeV2Preamp::updateToneStack(int channel)
{
    // One check stands for all three stacks, because prepare() and release() handle them together.
    if (sampleRate <= 0.0f || !cleanStack.isReady()) return;
    const auto c = size_t(channel);
    if (channel == 0)
        discretizeInto(cleanStack, haldenXenodeV2CleanToneStack(knobs.bass[c], knobs.mid[c], knobs.treble[c]),
                       sampleRate);
    else
        discretizeInto(leadStacks[c - 1],
                       haldenXenodeV2LeadToneStack(knobs.bass[c], knobs.mid[c], knobs.treble[c]), sampleRate);
}

void HaldenXenodeV2Preamp::clipOversampled(float* samples, int n, const TK::TransferCurveTable& curve,
                                           TK::HalfbandState& up, TK::HalfbandState& down)
{
    const auto lookup = [&curve](float x) { return curve.lookup(x); };
    if (oversampling)
        TK::halfbandOversample4x(up, down, samples, n, lookup);
    else
        for (int i = 0; i < n; ++i)
            samples[i] = lookup(samples[i]);
}

void HaldenXenodeV2Preamp::processClean(float* samples, int n)
{
    // Push skips this trim of about 0.59, so clipper A is driven harder.
    if (!knobs.push) applyBlockGain(samples, n, cleanInputTrim);
    clean[0].process(samples, samples, n);
    clipOversampled(samples, n, clipperA, upA, downA);
    clean[1].process(samples, samples, n);
    cleanStack.process(samples, samples, n);
    applyBlockGain(samples, n, cleanStackFactor);
    presence.process(samples, samples, n);
    if (knobs.push) applyBlockGain(samples, n, pushGain);
    // The gain knob's network, clean[2], sits after Push's 31 dB and ahead of clipper B, so both
    // decide how hard that clipper is driven. Moving either past the clipper would change the
    // distortion, not just the level.
    TK::processInSeries(samples, samples, n, clean[2], clean[3], clean[4]);
    clipOversampled(samples, n, clipperB, upB, downB);
    clean[5].process(samples, samples, n);
    if (knobs.push)
    {
        run(pushOn, samples, n);
        applyBlockGain(samples, n, pushTrim);
    }
    else
        pushOff.process(samples, samples, n);
}

void HaldenXenodeV2Preamp::processHighGain(float* samples, int n, float afterStage, float afterPost)
{
    const int mode = knobs.highGainMode();
    const bool cleanMode = mode == HaldenXenodeV2Knobs::clean;
    // The trim is -12.55 dB, so the stage sees -11.05 dB in clean mode and +4.45 dB in the other
    // two.
    applyBlockGain(samples, n, highGainInputTrim * (cleanMode ? cleanModeDrive : leadModeDrive));
    // The nonlinear stage takes the whole block first; what follows is linear and can share one
    // pass.
    highGain.shape(samples, n);
    const float makeUp = cleanMode                              ? cleanModeMakeUp
                         : mode == HaldenXenodeV2Knobs::vintage ? vintageModeMakeUp
                                                                : 1.0f;
    auto& stack = leadStacks[size_t(knobs.channel - 1)];
    // The pass works on a stepper taken from the stack, which keep() must write back at the end,
    // or the next block would start from an outdated state.
    LeadStackStep stackStep{stack.stepper()};
    TK::GainStep stackGain{leadStackFactor},
        output{makeUp * highGainOutputTrim * (knobs.channel == 2 ? thirdChannelBoost : 1.0f)},
        master{afterStage}, last{afterPost};
    const auto pass = [&](auto&... modeSteps)
    {
        withPostSections(
            [&](auto&... postSteps)
            {
                TK::processInSeries(samples, samples, n, stackStep, stackGain, modeSteps..., output, master,
                                    postSteps..., last);
            });
    };
    // Both arrays need the same type and size: the conditional then yields a reference to the
    // chosen one, and its sections keep their state between blocks.
    std::apply(pass, cleanMode ? cleanModeSections : modeSections);
    stack.keep(stackStep.stepper);
}

void HaldenXenodeV2Preamp::processChannel(float* samples, int n, float afterStage, float afterPost)
{
    if (knobs.highGain())
    {
        processHighGain(samples, n, afterStage, afterPost);
        return;
    }
    // Same order as the high-gain pass: master, post sections, last gain.
    processClean(samples, n);
    applyBlockGain(samples, n, afterStage);
    run(post, samples, n);
    applyBlockGain(samples, n, afterPost);
}

} // namespace QN::ZRB::FX::VN3
