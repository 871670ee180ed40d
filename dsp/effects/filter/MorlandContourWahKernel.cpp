/*
 * Runs each block through fixed and pedal-driven filter sections, or hands it on dry once auto off
 * has taken hold. The setters store a value and redesign the sections it affects, so process()
 * only filters. With auto off on, checkRest() decides before a block whether it plays, play()
 * filters it, and crossFade() then blends it with the dry input when the wah has just left or come
 * back. These steps share restCounter, engaged and fadeInPending, so their order matters.
 */
#include "dsp/effects/filter/MorlandContourWahKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace QN::ZRB::TK;

void MorlandContourWahKernel::reset()
{
    inputSection.clearState();
    wahSection.clearState();
    voicingSection.clearState();
    contourFilter.clearState();
    outputSection.clearState();
    restCounter = 0;
}

void MorlandContourWahKernel::setSampleRate(float hz)
{
    if (hz == sampleRate) return;
    setSampleRateValue(hz);
    designSection(inputSection, designPoleZeroFirstOrder, 0.0f, 228.87672f, 0.022109106f, hz);
    designSection(voicingSection, designPoleZeroSecondOrder, 177.96494f, 3693.126f, 163.32477f, 3416.1138f,
                  0.8488986f, hz);
    designSection(outputSection, designOnePoleHighpass, 1.0f, 6.78f, hz);
    designWah();
    designContour();
    // The delay is kept in seconds and counted in samples, so a new rate has to convert it again.
    setDelayTime(delayTime);
}

void MorlandContourWahKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    // A negative count is taken as 0, since the cast to size_t would turn it into a huge size.
    dry.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
}

void MorlandContourWahKernel::setPedal(float x)
{
    if (storeIfChanged(pedal, x)) designWah();
}

void MorlandContourWahKernel::setContour(float x)
{
    // Designed even while the contour stage is off, so setContourOn() has nothing to redesign.
    if (storeIfChanged(contour, x)) designContour();
}

void MorlandContourWahKernel::setDelayTime(float seconds)
{
    delayTime = seconds;
    // Rounded to the nearest sample: 0.5 s at 48000 Hz gives 24000.
    delaySamples = int32_t(std::lround(double(seconds) * double(sampleRate)));
}

void MorlandContourWahKernel::setAutoOff(float on)
{
    autoOff = on != 0.0f;
    // A pedal already at heel counts as fully rested: with a delay of 100 samples, a first block
    // of 64 brings the counter to 164, and as engaged is false the block is dry at once, with no
    // fade.
    restCounter = autoOff && pedal == 0.0f ? delaySamples : 0;
    engaged = false;
    fadeInPending = true;
}

double MorlandContourWahKernel::pedalResistance(float position)
{
    // The taper is steep: pedal 0 gives 401000 ohms, 0.5 gives about 41000 and 1 gives 1000. The
    // pedal must not exceed 1, where pow() of a negative base with a fractional exponent is NaN.
    return 1000.0 + 400000.0 * std::pow(1.0 - double(position), 3.321928);
}

void MorlandContourWahKernel::designWah()
{
    // Without a rate there is nothing to discretise against; the stored pedal is used when
    // setSampleRate() calls this again.
    if (sampleRate <= 0.0f) return;
    const double r = pedalResistance(pedal), k = -4.546402008e-9;
    double b[3], a[2];
    bilinearSecondOrderD(b, a, k * (2936.650152 * r + 235948872.7), k * (r + 79743.09327),
                         k * (1.661612523e-5 * r + 1.131906461), 1.121419621e-5 * r + 1.0,
                         7.39169293e-10 * r + 2.70725014e-5, 2.913182046e-12 * r + 4.989874255e-9,
                         sampleRate);
    wahSection.setCoefficients(b, a);
}

void MorlandContourWahKernel::designContour()
{
    if (sampleRate <= 0.0f) return;
    // Each term is constant or linear in y, so contour 1 (y = 0) leaves the constants alone and
    // contour 0 adds every slope in full.
    const double y = 1.0 - double(contour), k = -4.7820432e-18;
    bilinearFifthOrderD(contourFilter, 0.0, -0.0022089999997791003, k * (1.016260163e11 * y + 42682926830.0),
                        k * (8943089.431 * y + 406134.5159), k * (50.0 * y + 1.0), 0.0, 1.0,
                        2.2e-4 * y + 9.5015e-4, 3.21805e-7 * y + 5.280339e-8,
                        1.175031198e-10 * y + 2.671871396e-12, 5.094056836e-15 * y + 1.018811367e-16,
                        2.63012376e-20 * y + 5.26024752e-22, sampleRate);
}

bool MorlandContourWahKernel::checkRest(int n)
{
    if (pedal != 0.0f)
    {
        engaged = true;
        restCounter = 0;
    }
    else
        restCounter += n;
    // A block that outlasts the delay while engaged is still set still plays, so that crossFade()
    // has wet signal to fade from. That fade clears engaged, and the next block at heel is dry.
    return !(restCounter > delaySamples && !engaged);
}

void MorlandContourWahKernel::play(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * inputGain;
    if (contourOn)
    {
        processInSeries(out, out, n, inputSection, wahSection, voicingSection, contourFilter);
        // The limits are unequal, so clipping can shift the signal's mean; the high-pass that
        // follows removes the constant part.
        for (int i = 0; i < n; ++i)
            out[i] = std::clamp(out[i], clipLow, clipHigh) * contourLevel;
        outputSection.process(out, out, n);
    }
    else
        processInSeries(out, out, n, inputSection, wahSection, voicingSection, outputSection);
    for (int i = 0; i < n; ++i)
        out[i] *= outputGain;
}

void MorlandContourWahKernel::crossFade(const float* dryIn, float* out, int n)
{
    // A block shorter than the fade completes it within its own length, and the floor of 1 keeps
    // the divisor from being zero.
    const int m = std::max(1, std::min(n, fadeLength));
    if (pedal == 0.0f && restCounter > delaySamples && engaged)
    {
        engaged = false;
        for (int i = 0; i < n; ++i)
        {
            // For m = 25, t runs from 0 to 0.96, and the dry signal takes over whole at sample 25.
            const float t = float(i) / float(m);
            out[i] = i < m ? (1.0f - t) * out[i] + t * dryIn[i] : dryIn[i];
        }
    }
    else if (pedal != 0.0f && fadeInPending)
    {
        fadeInPending = false;
        for (int i = 0; i < m && i < n; ++i)
        {
            const float t = float(i) / float(m);
            out[i] = (1.0f - t) * dryIn[i] + t * out[i];
        }
    }
}

void MorlandContourWahKernel::process(const float* in, float* out, int n)
{
    if (!autoOff)
    {
        play(in, out, n);
        return;
    }
    if (!checkRest(n))
    {
        if (in != out) std::memcpy(out, in, size_t(std::max(n, 0)) * sizeof(float));
        // The next block played with the pedal off heel must fade in from this dry signal.
        fadeInPending = true;
        return;
    }
    // An in-place block keeps its dry input for the fades (the protocol keeps n within the block size).
    const float* dryIn = in;
    if (in == out && n <= int(dry.size()))
    {
        std::memcpy(dry.data(), in, size_t(std::max(n, 0)) * sizeof(float));
        dryIn = dry.data();
    }
    // play() overwrites out, so for an in-place block the dry copy has to be taken before it.
    play(in, out, n);
    crossFade(dryIn, out, n);
}
