/*
 * Runs a block through an optional distortion, a wah and, with the distortion on, a fixed
 * equaliser, working in place on the output after the first pass. The costly design work is done
 * ahead: prepare loads the wah curves, and setSampleRate designs the fixed sections and turns the
 * curves into coefficient sets, so it has to follow prepare. process compares the pedal with the
 * last manual position and either glides between the two or plays the block at one position. Both
 * paths run the same sections, whose states carry over from one path to the other.
 */
#include "dsp/effects/circuit/VarroDistWahKernel.h"

#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/units/InPieces.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float twoPi = 6.2831855f;

// The wah curves at pedal positions 1, 1.5, ..., 10.
constexpr int curvePoints = 19;
constexpr float curveFrequency[curvePoints] = {
    314.0f,       319.048431f,  332.929047f,  353.744781f,  379.598602f,  411.851227f,  468.281219f,
    554.835693f,  730.660034f,  917.905762f,  1065.721191f, 1191.331421f, 1277.107544f, 1343.49939f,
    1413.321655f, 1484.991333f, 1556.660889f, 1628.330444f, 1700.0f};
constexpr float curveBandwidth[curvePoints] = {0.8f,      0.8f,      0.8f,      0.8f,      0.8f,
                                               0.829412f, 0.994118f, 1.148894f, 1.271847f, 1.364706f,
                                               1.410935f, 1.453977f, 1.586306f, 1.798822f, 1.886387f,
                                               1.933769f, 1.969531f, 1.992125f, 2.0f};
constexpr float curveGain[curvePoints] = {
    33.0f, 32.809952f, 32.287693f, 31.505051f, 30.533857f, 29.039032f, 26.114477f, 25.0f,      25.0f, 25.0f,
    25.0f, 25.0f,      25.0f,      25.0f,      24.967993f, 24.728395f, 24.291267f, 23.700502f, 23.0f};
constexpr float curveLowpassFrequency[curvePoints] = {
    500.0f,        523.047546f,   590.521606f,   699.919312f,   848.737671f,   1099.08667f,   1769.877075f,
    2813.93042f,   4983.343262f,  7282.836426f,  9181.356445f,  10628.744141f, 11085.027344f, 11324.114258f,
    11817.249023f, 12784.174805f, 14178.208008f, 15937.449219f, 18000.0f};
constexpr float curveLowpassGain[curvePoints] = {-2.0f,     -1.722513f, -1.355057f, -0.916773f, -0.426805f,
                                                 0.123861f, 0.82328f,   1.544235f,  2.415219f,  2.884211f,
                                                 2.884211f, 2.884211f,  2.884211f,  2.884211f,  2.898867f,
                                                 3.008577f, 3.208736f,  3.479243f,  3.8f};

// The values are spread evenly over 1 to 10, so entry i belongs to position 1 + 0.5 i: entry 8 to
// position 5. The count is not taken from the array, and a curve listed with too few values would
// still compile, its end filled with zeros.
void loadCurve(TransferCurveTable& curve, const float* values)
{
    curve.setTable(values, curvePoints, 1.0f, 10.0f, 0.0f, 0.0f);
}

// A second-order band at the prewarped frequency f: (1 + zeroDamping s/w + (s/w)^2) over
// (1 + poleDamping s/w + (s/w)^2).
void designBand(BiquadSection& section, float f, float zeroDamping, float poleDamping, float fs)
{
    const float w = twoPi * prewarpFrequency(f, fs);
    const float inverseSquare = 1.0f / (w * w);
    // At s = jw the constant and square terms cancel, so the gain at f is zeroDamping /
    // poleDamping: about 0.68 for postDip and 1.64 for postPeak. Far from f on either side it
    // returns to 1.
    AnalogPrototype<2>{{1.0f, zeroDamping / w, inverseSquare}, {1.0f, poleDamping / w, inverseSquare}}
        .designInto(section, fs);
}

// The drive and the asymmetric hard clip, as one step of the distortion's chain.
struct DriveClip
{
    float drive;
    float tick(float x) const
    {
        return std::clamp(x * drive, VarroDistWahKernel::clipLow, VarroDistWahKernel::clipHigh);
    }
};

// gain·w/(s + w) with w the prewarped f in rad/s.
void designPrewarpedLowpass(float* b, float* a, float gain, float f, float fs)
{
    const float w = twoPi * prewarpFrequency(f, fs);
    bilinearFirstOrder(b, a, gain * w, 0.0f, w, 1.0f, fs);
}
} // namespace

VarroDistWahKernel::VarroDistWahKernel()
{
    // Until buildWahTables has run, each set passes the signal unchanged, so process can load from
    // the tables at any time.
    for (PeakSet& set : peakCoefficients)
        set = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f}};
    for (LowpassSet& set : lowpassCoefficients)
        set = {{1.0f, 0.0f}, {0.0f}};
}

void VarroDistWahKernel::prepare()
{
    inputGain = dbToGain(0.0f);
    // process applies this squared, so the output is lowered by 15 dB in all.
    outputGain = dbToGain(-7.5f);
    loadCurve(wahCurveFrequency, curveFrequency);
    loadCurve(wahCurveBandwidth, curveBandwidth);
    loadCurve(wahCurveGain, curveGain);
    loadCurve(wahCurveLowpassFrequency, curveLowpassFrequency);
    loadCurve(wahCurveLowpassGain, curveLowpassGain);
    wahEnvelope.activate();
    markPrepared();
}

void VarroDistWahKernel::release()
{
    for (TransferCurveTable* curve : {&wahCurveFrequency, &wahCurveBandwidth, &wahCurveGain,
                                      &wahCurveLowpassFrequency, &wahCurveLowpassGain})
        curve->release();
    wahEnvelope.deactivate();
    markReleased();
}

// Coefficients and currentPedal stay, so a pedal move not yet played still glides after a reset.
void VarroDistWahKernel::reset()
{
    for (FirstOrderSection* section :
         {&preLowpass, &preShelf, &clipHighpass, &clipLowpass, &wahLowpass, &postHighpass, &postLowpass})
        section->clearState();
    for (BiquadSection* section : {&wahPeak, &postDip, &postPeak})
        section->clearState();
    wahEnvelope.envelope = 0.0f;
}

void VarroDistWahKernel::setSampleRate(float hz)
{
    // Stored first because buildWahTables reads the member sampleRate, not hz.
    setSampleRateValue(hz);
    // Coefficients run in ascending powers of s. This lowpass brings 100 dB at low frequencies,
    // while preShelf takes 40 dB off there (82.93805 / 8293.805 = 0.01) and nothing at the top. At
    // full drive a constant input of 0.0036 therefore already reaches the upper clip level.
    AnalogPrototype<1>{{dbToGain(100.0f) * 51522.12f, 0.0f}, {51522.12f, 1.0f}}.designInto(preLowpass, hz);
    AnalogPrototype<1>{{82.93805f, 1.0f}, {8293.805f, 1.0f}}.designInto(preShelf, hz);
    AnalogPrototype<1>{{0.0f, 1.0f}, {94.24778f, 1.0f}}.designInto(clipHighpass, hz);
    AnalogPrototype<1>{{3141.5928f, 0.0f}, {3141.5928f, 1.0f}}.designInto(clipLowpass, hz);
    AnalogPrototype<1>{{0.0f, dbToGain(-14.0f)}, {408.40704f, 1.0f}}.designInto(postHighpass, hz);
    designBand(postDip, 7000.0f, 0.8222427f / 0.7f, 1.2161859f / 0.7f, hz);
    designBand(postPeak, 3200.0f, 1.2808551f / 2.6f, 0.78072846f / 2.6f, hz);
    designSection(postLowpass, designPrewarpedLowpass, 1.0f, 7000.0f, hz);
    buildWahTables();
    wahEnvelope.setSampleRate(hz);
    wahEnvelope.setAttack(10.0f);
    wahEnvelope.setRelease(2000.0f);
}

void VarroDistWahKernel::buildWahTables()
{
    // Without loaded curves there is nothing to design from, and the sets keep their values. One
    // curve stands for all five, since prepare loads and release frees them together.
    if (!wahCurveFrequency.built) return;
    for (int i = 0; i < tablePositions; ++i)
    {
        // Steps of 1/9: the last entry lies at 9.888..., not at 10.
        const float position = 1.0f + float(i) * 0.11111111f;
        PeakSet& peak = peakCoefficients[size_t(i)];
        designBiquadPeakBandwidth(peak.b, peak.a, 1.0f, wahCurveGain.lookup(position),
                                  wahCurveFrequency.lookup(position), wahCurveBandwidth.lookup(position),
                                  sampleRate);
        LowpassSet& lowpass = lowpassCoefficients[size_t(i)];
        designPrewarpedLowpass(lowpass.b, lowpass.a, dbToGain(wahCurveLowpassGain.lookup(position)),
                               wahCurveLowpassFrequency.lookup(position), sampleRate);
    }
}

void VarroDistWahKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    // Sized here so that followEnvelope need not allocate while audio runs; a negative count would
    // otherwise become a huge size_t.
    envelopeBuffer.resize(size_t(std::max(frames, int32_t(0))), 0.0f);
}

void VarroDistWahKernel::setPedal(float position)
{
    pedal = position;
}

void VarroDistWahKernel::setGain(float v)
{
    driveGain = v * v * v * v;
}

void VarroDistWahKernel::setVolume(float v)
{
    // distortionLevel stays the cube of volume; the defaults 0.5 and 0.125 already agree, so
    // skipping an unchanged value is correct from the start.
    if (storeIfChanged(volume, v)) distortionLevel = v * v * v;
}

void VarroDistWahKernel::setAutoSwitch(float on)
{
    autoWah = on != 0.0f;
}

void VarroDistWahKernel::setDistortionOn(float on)
{
    distortionOn = on != 0.0f;
    // The distortion and equaliser sections stand still while switched off, and their old states
    // would sound when they resume. The envelope is cleared too, so auto mode starts again from
    // the pedal's setting.
    if (distortionOn) reset();
}

int VarroDistWahKernel::tableIndex(float position)
{
    // Written as a negation so that NaN ends here too, before the cast to int, which is undefined
    // for it.
    if (!(position > 1.0f)) return 0;
    if (position >= 10.0f) return tablePositions - 1;
    // Truncates to the entry below: 5.5 gives 4.5 / 9 * 80 = 40, and 9.99 still gives 79.
    return int((position - 1.0f) / 9.0f * float(tablePositions - 1));
}

void VarroDistWahKernel::loadWahCoefficients(float position)
{
    const size_t index = size_t(tableIndex(position));
    wahPeak.setCoefficients(peakCoefficients[index].b, peakCoefficients[index].a);
    wahLowpass.setCoefficients(lowpassCoefficients[index].b, lowpassCoefficients[index].a);
}

float VarroDistWahKernel::autoPosition(float envelope) const
{
    // With the pedal at 7, an envelope of 0.275 gives e = 0.5 and position 4. Below 0.05 the
    // pedal's own setting plays, and from 0.5 up position 1.
    const float e = std::clamp((envelope - 0.05f) * 2.2222223f, 0.0f, 1.0f);
    return pedal + (1.0f - pedal) * e;
}

void VarroDistWahKernel::process(const float* in, float* out, int n)
{
    if (n <= 0)
    {
        // An empty block has nothing to glide over, so a manual pedal move counts as done and the
        // next block starts at the new position.
        if (!autoWah) currentPedal = pedal;
        return;
    }
    // The envelope follows the input before the output (which may be the input) is written.
    const float envelopeAtStart = autoWah ? followEnvelope(in, n) : 0.0f;
    GainStep gainIn{inputGain}, gainOut{outputGain * outputGain};
    // The exact comparison ends the glide after one block, because glideWah stores pedal itself in
    // currentPedal. Auto mode leaves currentPedal alone, so the first manual block after it glides
    // from the last manual position if the pedal has moved since.
    if (!autoWah && pedal != currentPedal)
    {
        // This pass also carries the input into out, where the later stages work in place.
        processInSeries(in, out, n, gainIn);
        if (distortionOn) distort(out, n);
        glideWah(out, n);
        processInSeries(out, out, n, gainOut);
        return;
    }
    // Loaded on every block, even with the pedal at rest, so that tables rebuilt for a new sample
    // rate take effect.
    loadWahCoefficients(autoWah ? autoPosition(envelopeAtStart) : pedal);
    runSteady(in, out, n, gainIn, gainOut);
}

// At one wah position: the distortion in one pass, the wah and the equaliser in another.
void VarroDistWahKernel::runSteady(const float* in, float* out, int n, GainStep gainIn, GainStep gainOut)
{
    if (distortionOn)
    {
        DriveClip clip{driveGain};
        GainStep level{distortionLevel};
        // clipHighpass has to come after the clip: a symmetric signal driven hard into the limits
        // -3 and 3.6 gains an offset of up to 0.3, which it removes. distort runs the same chain
        // without the input gain, and the two must match or the tone would change during a glide.
        processInSeries(in, out, n, gainIn, preShelf, preLowpass, clip, clipLowpass, clipHighpass, level);
        processInSeries(out, out, n, wahPeak, wahLowpass, postHighpass, postDip, postPeak, postLowpass,
                        gainOut);
    }
    else
        processInSeries(in, out, n, gainIn, wahPeak, wahLowpass, gainOut);
}

float VarroDistWahKernel::followEnvelope(const float* in, int n)
{
    float first = wahEnvelope.envelope;
    // Blocks longer than the buffer go through in pieces. Only the block's first value is returned
    // and sets the wah for the whole block; the rest of the pass brings the follower's state up to
    // date for the next one.
    inPieces(n, int(envelopeBuffer.size()),
             [&](int pos, int count)
             {
                 wahEnvelope.process(in + pos, envelopeBuffer.data(), count);
                 if (pos == 0) first = envelopeBuffer[0];
             });
    return first;
}

void VarroDistWahKernel::distort(float* out, int n)
{
    DriveClip clip{driveGain};
    GainStep level{distortionLevel};
    processInSeries(out, out, n, preShelf, preLowpass, clip, clipLowpass, clipHighpass, level);
}

void VarroDistWahKernel::glideWah(float* out, int n)
{
    for (int k = 0; k < n; ++k)
    {
        // Going from 2 to 4 over four samples plays 2, 2.5, 3 and 3.5; the target itself is first
        // loaded by the next block.
        loadWahCoefficients(currentPedal + float(k) * (pedal - currentPedal) / float(n));
        out[k] = wahLowpass.tick(wahPeak.tick(out[k]));
    }
    currentPedal = pedal;
    if (distortionOn) processInSeries(out, out, n, postHighpass, postDip, postPeak, postLowpass);
}
