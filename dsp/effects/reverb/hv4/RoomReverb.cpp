/*
 * Turns a stereo input into a reverb built on two cross-coupled circular lines. A block first
 * reads the lines' difference into crossLeft and crossRight, then runChannel sends each side
 * through its diffusers and damping into its own line, and at the end the late taps and the dry
 * signal are mixed in. The loop delay is the distance from readPosition to a write position, so
 * reset places the positions together and they all advance by the same n. updateParameters derives
 * decay, corner and size, and updateCoefficients turns them into filter values.
 */
#include "dsp/effects/reverb/hv4/RoomReverb.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/effects/reverb/hv4/ReverbControls.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::HV4::Effects
{
namespace
{
// The rows follow the index order of ReverbControls with the LED after them, and the descriptor's
// 6 is their count. The defaults go through the curves below: Time 0.6875 gives about 2.72 s and
// Color 0.78125 about 10152 Hz.
constexpr EffectParameterEntry entries[] = {
    {0, "Time", 0.6875f, "s", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {1, "Color", 0.78125f, "Hz", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {2, "Density", 0.1640625f, "", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {3, "Size", 0.0f, "", 1, 0, choiceParameter, reverbSizeNames, libraryRampStep, 0},
    {4, "Dry/Wet", 0.265625f, "", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {5, "Time LED", 0.0f, "", 1, 0, displayOnlyParameter, nullptr, 0.0f, 1},
};

// A diffuser's length at 48 kHz and its coefficient a + b·density before the decay of its own delay.
struct DiffuserRow
{
    int32_t length;
    float a, b;
};
constexpr DiffuserRow leftRows[] = {
    {1226, 0.16f, 0.35f}, {1578, 0.16f, 0.37f}, {2347, 0.36f, 0.2f}, {2604, 0.46f, 0.1f}};
// The first length matches the left chain and the other three differ, so the echoes of the two
// channels do not coincide.
constexpr DiffuserRow rightRows[] = {
    {1226, 0.16f, 0.35f}, {1754, 0.16f, 0.37f}, {2090, 0.36f, 0.2f}, {2907, 0.46f, 0.1f}};
// How much of each diffuser's output joins the early sound.
constexpr float earlyTaps[] = {-0.15f, -0.353f, 0.618f, -0.671f};
constexpr int32_t lateTapStart = 1200;

// Exponential in v: 0.6 s at 0, 1.8 s at 0.5 and 5.4 s at 1.
float decayFor(float v)
{
    return 0.6f * std::pow(3.0f, 2.0f * v);
}
// Spans three octaves, from 2000 Hz at 0 to 16000 Hz at 1.
float cornerHzFor(float v)
{
    return 2000.0f * std::pow(2.0f, 3.0f * v);
}

void setLengths(std::array<ReverbDiffuser, 4>& chain, const DiffuserRow (&rows)[4], float rate)
{
    // Lengths keep their time in seconds and are cut to whole samples: 1226 becomes 1126 at 44.1
    // kHz and 2452 at 96 kHz.
    for (size_t k = 0; k < chain.size(); ++k)
        chain[k].setLength(int32_t(rate * float(rows[k].length) / 48000.0f));
}

void setCoefficients(std::array<ReverbDiffuser, 4>& chain, const DiffuserRow (&rows)[4], float density,
                     float decayOfOwnDelay)
{
    for (size_t k = 0; k < chain.size(); ++k)
    {
        // tau is taken from the 48 kHz length, so g does not depend on the sample rate. With 1226
        // samples, density 0 and a decay of 2 s, tau is about 0.0255 s and g about 0.16 · 0.916 =
        // 0.146.
        const float tau = float(rows[k].length) / 48000.0f;
        chain[k].g = (rows[k].a + rows[k].b * density) * std::pow(0.001f, tau / decayOfOwnDelay);
    }
}
} // namespace

const EffectDescriptor RoomReverb::descriptor{1221, "Reverb Delay", "RVB DLY", 6, entries};

RoomReverb::RoomReverb() : AutomatedEffect(descriptor)
{
    for (auto* b : {&crossLeft, &crossRight, &chainScratch})
        TK::allocateSampleBuffer(*b, subBlockSize);
    lineLeft.allocate();
    lineRight.allocate();
    updateParameters();
}

void RoomReverb::setSampleRate(float rate)
{
    AutomatedEffect::setSampleRate(rate);
    setLengths(diffusersLeft, leftRows, rate);
    setLengths(diffusersRight, rightRows, rate);
    // The LED period, the damping and the write positions depend on the rate too, so all
    // parameters are marked to have them derived again.
    markAllParametersChanged();
}

void RoomReverb::setMaxBlockSize(int frames)
{
    AutomatedEffect::setMaxBlockSize(frames);
    for (auto* b : {&crossLeft, &crossRight, &chainScratch})
        TK::allocateSampleBuffer(*b, subBlockSize);
}

void RoomReverb::reset()
{
    for (auto* chain : {&diffusersLeft, &diffusersRight})
        for (auto& d : *chain)
            d.clear();
    dampingLeft.clearState();
    dampingRight.clearState();
    lineLeft.clear();
    lineRight.clear();
    // With reads starting at 0, the write positions are the loop delays: at 48 kHz the left one is
    // 15726 samples for a scale of 2 and 3931 for 0.5. The late tap starts 1200 samples ahead of
    // the cross-feed read, so it meets a sound that much earlier.
    const float k = sizeScale * sampleRate;
    writeLeft = int32_t(7863.0f * k / 48000.0f);
    writeRight = int32_t(7641.0f * k / 48000.0f);
    readPosition = 0;
    tapPosition = lateTapStart;
    ledCount = 0;
    prepared = 1;
}

std::optional<float> RoomReverb::shownValue(int index, float v) const
{
    if (index == timeLed) return ledValue; // v is not used
    return shownReverbControl(index, v, decayFor(v), cornerHzFor(v));
}

void RoomReverb::updateParameters()
{
    if (changed(time))
    {
        decaySeconds = decayFor(value(time));
        // At least 1, because processBlock divides by the period.
        ledPeriodSamples = std::max(int32_t(sampleRate * decaySeconds), int32_t(1));
    }
    if (changed(color)) cornerRadians = cornerHzFor(value(color)) * 6.2831855f;
    if (changed(density)) densityValue = value(density);
    if (changed(size))
    {
        // Any choice above zero counts as 1, so the scale is either 0.5 or 2. The write positions
        // derive from it, which is why a new size resets the lines and cuts the tail.
        const float x = value(size) > 0.0f ? 1.0f : value(size);
        sizeScale = std::pow(2.0f, 2.0f * x - 1.0f);
        if (prepared) reset();
    }
    if (changed(dryWet)) mix = value(dryWet);
    // Runs after the values above are stored, since the coefficients combine all three.
    if (changed(time) || changed(color) || changed(density)) updateCoefficients();
}

void RoomReverb::updateCoefficients()
{
    // g is the gain that makes a 0.3 s delay fall by 60 dB in the decay time, about 0.355 for 2 s.
    // Because k contains the corner, the low-pass gain at DC is (1 - 0.3 · density) · 0.2 · g
    // whatever the colour.
    const float g = std::pow(0.001f, 0.3f / decaySeconds);
    const float k = (1.0f - 0.3f * densityValue) * 0.2f * g * cornerRadians;
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, k, 0.0f, cornerRadians, 1.0f, sampleRate);
    dampingLeft.setCoefficients(b, a);
    dampingRight.setCoefficients(b, a);
    setCoefficients(diffusersLeft, leftRows, densityValue, 0.8f * decaySeconds);
    setCoefficients(diffusersRight, rightRows, densityValue, 0.8f * decaySeconds);
}

void RoomReverb::processBlock(const float* inL, const float* inR, float* outL, float* outR, int n)
{
    if (!diffusersLeft[0].data()) return passThrough(inL, inR, outL, outR, n);
    float* x1 = crossLeft.data.get();
    float* x2 = crossRight.data.get();
    const float* left = lineLeft.data();
    const float* right = lineRight.data();
    for (int i = 0; i < n; ++i)
    {
        const uint32_t r = (uint32_t(readPosition) + uint32_t(i)) & TankLine::mask;
        // The two channels get the same difference with opposite signs: 0.3 in the right line and
        // 0.1 in the left add 0.2 to the left input and take 0.2 from the right.
        const float c = right[r] - left[r];
        x1[i] = inL[i] + c;
        x2[i] = inR[i] - c;
    }
    readPosition = int32_t((uint32_t(readPosition) + uint32_t(n)) & TankLine::mask);

    runChannel(diffusersLeft, dampingLeft, lineLeft, writeLeft, x1, outL, n);
    runChannel(diffusersRight, dampingRight, lineRight, writeRight, x2, outR, n);

    for (int i = 0; i < n; ++i)
    {
        const uint32_t t = (uint32_t(tapPosition) + uint32_t(i)) & TankLine::mask;
        outL[i] += 0.1f * left[t];
        outR[i] += -0.1f * right[t];
    }
    tapPosition = int32_t((uint32_t(tapPosition) + uint32_t(n)) & TankLine::mask);

    // The dry input is read here, after the outputs have been written.
    const float wetGain = 0.6f * mix, dryGain = 1.0f - mix;
    for (int i = 0; i < n; ++i)
    {
        outL[i] = wetGain * outL[i] + dryGain * inL[i];
        outR[i] = wetGain * outR[i] + dryGain * inR[i];
    }

    // The remainder also brings the count back into range when a shorter decay has shrunk the
    // period. The cosine gives 1 at the start of a period and 0 halfway through.
    ledCount = (ledCount + n) % ledPeriodSamples;
    ledValue = 0.5f + 0.5f * std::cos(6.2831855f * float(ledCount) / float(ledPeriodSamples));
}

void RoomReverb::runChannel(std::array<ReverbDiffuser, 4>& chain, TK::FirstOrderSection& damping,
                            TankLine& line, int32_t& write, float* x, float* out, int n)
{
    float* scratch = chainScratch.data.get();
    for (int i = 0; i < n; ++i)
        out[i] = 0.0f;
    for (size_t k = 0; k < chain.size(); ++k)
    {
        // The chain alternates between x and the scratch buffer, ending in x.
        const float* from = k % 2 == 0 ? x : scratch;
        float* to = k % 2 == 0 ? scratch : x;
        chain[k].process(from, to, n);
        for (int i = 0; i < n; ++i)
            out[i] += earlyTaps[k] * to[i];
    }
    // The damped block is written in two pieces when it crosses the end of the line: with write at
    // 32760 and n at 32, 8 samples go to the end and 24 to the start. The filter state carries
    // over, so the split is not heard.
    const int first = std::min(n, TankLine::length - write);
    damping.process(x, line.data() + write, first);
    damping.process(x + first, line.data(), n - first);
    write = (write + n) & int32_t(TankLine::mask);
}

} // namespace QN::ZRB::FX::HV4::Effects
