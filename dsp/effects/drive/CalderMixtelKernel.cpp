/*
 * Shapes each block in two passes: the first puts the driven, asymmetrically clipped signal in out
 * and its rectified image in work, the second filters work and mixes it into out. The setters turn
 * knob positions into the weights and coefficients that these passes read. Before the first block
 * the curves must be built by prepare, work sized by setMaxBlockSize and the filters designed by
 * setSampleRate. Only the filter states carry signal from one block to the next.
 */
#include "dsp/effects/drive/CalderMixtelKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BiquadWavefront.h"
#include "dsp/blocks/filters/FilterDesigners.h"

using namespace QN::ZRB::TK;

namespace
{
// About 7.67, so an input of 0.131 either way already reaches the ends of the first curve.
const float inputGain = dbToGain(17.7f);
const float dryLevel = dbToGain(-11.0f);
const float fuzzLevel = dbToGain(40.0f);

// The first stage over [-1, 1] in steps of 1/30: exactly -1 from -0.8 down, soft towards 0.971 above.
constexpr float firstValues[] = {-1,
                                 -1,
                                 -1,
                                 -1,
                                 -1,
                                 -1,
                                 -1,
                                 -0.999964595,
                                 -0.999774873,
                                 -0.999472618,
                                 -0.979733288,
                                 -0.936961412,
                                 -0.891435385,
                                 -0.844562829,
                                 -0.796771288,
                                 -0.748327613,
                                 -0.699403286,
                                 -0.650108397,
                                 -0.600525677,
                                 -0.550719917,
                                 -0.500745118,
                                 -0.450647205,
                                 -0.400467485,
                                 -0.350243688,
                                 -0.300009906,
                                 -0.249798998,
                                 -0.199642599,
                                 -0.149572402,
                                 -0.0996197835,
                                 -0.0498142913,
                                 0,
                                 0.0494489409,
                                 0.0984869674,
                                 0.147229105,
                                 0.195627004,
                                 0.243629605,
                                 0.291180611,
                                 0.338216692,
                                 0.384666085,
                                 0.430446893,
                                 0.475465387,
                                 0.51961422,
                                 0.562770009,
                                 0.604788482,
                                 0.645503581,
                                 0.684726119,
                                 0.72223711,
                                 0.757797778,
                                 0.791130424,
                                 0.821950674,
                                 0.849735379,
                                 0.873639882,
                                 0.894911826,
                                 0.913415074,
                                 0.928518176,
                                 0.941461325,
                                 0.951551974,
                                 0.959108472,
                                 0.964645982,
                                 0.968571007,
                                 0.971464813};

// The rectifying stage over [-1, 1] in steps of 2/31, even.
constexpr float secondValues[] = {1,           0.999998271,   0.999979079,   0.99975121,
                                  0.997246385, 0.977287114,   0.915375471,   0.822815478,
                                  0.715919077, 0.601833105,   0.483575404,   0.362717092,
                                  0.240042701, 0.114378899,   0.00190568797, 0,
                                  0,           0.00190568797, 0.114378899,   0.240042701,
                                  0.362717092, 0.483575404,   0.601833105,   0.715919077,
                                  0.822815478, 0.915375471,   0.977287114,   0.997246385,
                                  0.99975121,  0.999979079,   0.999998271,   1};
} // namespace

CalderMixtelKernel::CalderMixtelKernel() : dryWeight(dryLevel) {}

void CalderMixtelKernel::prepare()
{
    firstCurve.release();
    firstCurve.setTable(firstValues, int(std::size(firstValues)), -1.0f, 1.0f, 0.0f, 0.0f);
    secondCurve.release();
    secondCurve.setTable(secondValues, int(std::size(secondValues)), -1.0f, 1.0f, 0.0f, 0.0f);
    // Each read is built from a curve whose table must already be set. The zero slopes passed
    // above give the flat ends that reading without range branches relies on.
    firstRead.build(firstCurve);
    secondRead.build(secondCurve);
    markPrepared();
}

void CalderMixtelKernel::release()
{
    firstCurve.release();
    secondCurve.release();
    firstRead.release();
    secondRead.release();
    markReleased();
}

// The curves have no memory, and work needs no clearing because process overwrites the samples it
// uses before filtering them.
void CalderMixtelKernel::reset()
{
    toneFilter.clearState();
    highpass.clearState();
    midCut.clearState();
    lowpass.clearState();
}

void CalderMixtelKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    designOnePoleLowpass(lowpass.b, lowpass.a, 1.0f, 250.0f, hz);
    designBiquadPeak(midCut.b, midCut.a, 1.0f, -10.0f, 800.0f, 0.5f, hz);
    designBiquadHighpass(highpass.b, highpass.a, 1.0f, 85.0f, 0.4f, hz);
    // Comes after the rate is stored, which it reads. setTone and setToneBoost return early on
    // equal values, so they would not rebuild the filter for a new rate.
    designTone();
}

void CalderMixtelKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    work.resize(size_t(frames), 0.0f);
}

void CalderMixtelKernel::setVolume(float x)
{
    // Scales the rectified path alone: at 0 the dry part still sounds.
    volume = 0.366f * x;
}

void CalderMixtelKernel::setSustain(float x)
{
    // Runs from 0.4 to 1.2. At 1.2 the second curve is driven past its ends and stays at 1 for dry
    // values beyond about 0.83 either way.
    sustain = 0.4f + 0.8000001f * x;
}

void CalderMixtelKernel::setBlend(float x)
{
    // The square brings the fuzz in slowly: at x = 0.5 it is 0.25, giving 0.775 of dryLevel and a
    // quarter of fuzzLevel, negated. At x = 1 a tenth of dryLevel remains.
    const float square = x * x;
    dryWeight = (1.0f - 0.9f * square) * dryLevel;
    fuzzWeight = -square * fuzzLevel;
}

void CalderMixtelKernel::setTone(float x)
{
    if (x == tone) return;
    tone = x;
    designTone();
}

void CalderMixtelKernel::setToneBoost(float on)
{
    const bool boost = on != 0.0f;
    if (boost == toneBoost) return;
    toneBoost = boost;
    designTone();
}

// The tone network's analog response in the tone position a, mapped by the bilinear transform.
void CalderMixtelKernel::designTone()
{
    // The s^0 terms set the gain at DC, the s^2 terms the gain at half the sample rate. With the
    // boost, moving a from 0 to 1 lowers DC from 0.27 to 0.17 and raises the top from 0.10 to
    // 1.00; without it DC stays near 0.25 and the top goes from 0.19 to 0.27.
    const float a = tone, a2 = a * a;
    if (toneBoost)
        bilinearSecondOrder(toneFilter.b, toneFilter.a, 2.3312883f, 0.00043005275f,
                            5.192945e-7f * a + 8.100994e-8f, 5.0f * a + 8.511289f,
                            -4.125e-4f * a2 + 1.340265e-4f * a + 0.009340381f,
                            -1.11375e-6f * a2 + 9.40005e-7f * a + 7.740494e-7f, sampleRate);
    else
        bilinearSecondOrder(toneFilter.b, toneFilter.a, 3.642638f * a + 25.921013f,
                            -3.0051763e-4f * a2 + 0.0097642f * a + 0.04519732f,
                            -8.113976e-7f * a2 + 2.2102472e-6f * a + 4.116447e-6f,
                            18.330137f * a + 102.82476f, -0.0015122364f * a2 + 0.049134485f * a + 0.24083403f,
                            -4.083038e-6f * a2 + 3.4460843e-6f * a + 2.1280317e-5f, sampleRate);
}

// The curves are flat outside their range, so they read four samples at a time without range branches;
// the second path's filters then run as one wavefront (the low-pass as a lane whose second order is zero)
// in a pass that also mixes the two paths.
VANTOR_UNFUSED_SIMD_KERNEL void CalderMixtelKernel::process(const float* in, float* out, int n)
{
    float* fuzz = work.data();
    int i = 0;
    // Each group is loaded before out is written, so out may equal in. With n = 10 this loop
    // covers samples 0 to 7 and the next one 8 and 9.
    for (; i + 4 <= n; i += 4)
    {
        const Float4 dry = firstRead(loadFloat4(in + i) * inputGain);
        storeFloat4(out + i, dry);
        storeFloat4(fuzz + i, secondRead(dry * sustain));
    }
    for (; i < n; ++i)
    {
        const float dry = firstRead(in[i] * inputGain);
        out[i] = dry;
        fuzz[i] = secondRead(dry * sustain);
    }
    const float level = volume, weight = fuzzWeight; // multiplied in this order, as the mix always was
    const float dryGain = dryWeight;
    BiquadSection low{{lowpass.b[0], lowpass.b[1], 0.0f}, {lowpass.a[0], 0.0f}, {lowpass.s[0], 0.0f}};
    BiquadSection* const chain[] = {&toneFilter, &highpass, &low, &midCut};
    BiquadWavefront filters(chain, 4);
    constexpr int lag = 3;
    // Lane k works on sample t - k: at t = 5 the tone filter takes sample 5 while midCut finishes
    // sample 2.
    const Lanes4 lanesLag{0, 1, 2, 3};
    const auto step = [&](int t, auto filling)
    {
        const float x = t < n ? fuzz[t] : 0.0f;
        filters.stepAt<decltype(filling)>(x, t, n, lanesLag);
        // out[t - lag] holds the dry sample until this line replaces it with the mix.
        if (t >= lag) out[t - lag] = out[t - lag] * dryGain + filters.y[3] * level * weight;
    };
    BiquadWavefront::runBlock(n, lag, step);
    filters.store(chain, 4);
    // low is a local copy, so its state must go back to lowpass for the next block, and only after
    // store has put the final value into it. The second-order terms are zero, so one state value
    // is enough.
    lowpass.s[0] = low.s[0];
}
