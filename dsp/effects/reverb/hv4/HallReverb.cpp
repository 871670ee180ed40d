/*
 * The summed input is high-passed and diffused, then fed into a loop of four lines: L0 feeds L1
 * through a damping filter, L1 feeds L2 through the feedback gain, L2 feeds L3 through damping and
 * L3 returns to L0. Positions are offsets from a shared clock, so the data stays put while the
 * read and write points move over it. updateParameters turns changed parameters into gains and
 * coefficients, and a new size calls reset, which reloads the positions and drops the tail.
 * setSampleRate must run before the reverb is heard.
 */
#include "dsp/effects/reverb/hv4/HallReverb.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/effects/reverb/hv4/ReverbControls.h"

#include <cmath>

namespace QN::ZRB::FX::HV4::Effects
{
namespace
{
constexpr EffectParameterEntry entries[] = {
    {0, "Time", 0.5f, "s", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {1, "Color", 0.5f, "Hz", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {2, "Density", 0.5f, "", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
    {3, "Size", 0.0f, "", 1, 0, choiceParameter, reverbSizeNames, libraryRampStep, 0},
    {4, "Dry/Wet", 0.265625f, "", 1, 0, continuousParameter, nullptr, libraryRampStep, 0},
};

// The positions at 44.1 kHz, in the order of HallReverb::Position.
constexpr std::array<int32_t, HallReverb::positionCount> mediumPositions{
    3791, 3119, 0, 839,  2873, 2234,        // L0
    4306, 2339, 0, 1417, 3444, 248,  2056,  // L1
    3792, 3295, 0, 1970, 758,  3181,        // L2
    4084, 2753, 0, 139,  2120, 907,  3309}; // L3
// A position's distance below its line's W is its delay: P0 lies 7585 - 6241 = 1344 samples behind
// W0, and R0 the full 7585.
constexpr std::array<int32_t, HallReverb::positionCount> largePositions{
    7585, 6241, 0, 1737, 5745, 4468,        // L0
    8612, 4681, 0, 2831, 6885, 496,  4110,  // L1
    7587, 6590, 0, 3942, 1519, 6365,        // L2
    8169, 5506, 0, 277,  4241, 1817, 6619}; // L3

// Diffuser delays in seconds, D0..D3.
constexpr float diffuserSeconds[] = {0.004765f, 0.00359f, 0.012718f, 0.009295f};

constexpr int32_t samplesBetweenSteps = 1600;
constexpr int32_t stepsPerSwing = 32;

float decayFor(float v)
{
    // Runs from 0.8 s at 0 through about 3.3 s at 0.5 to about 13.9 s at 1.
    return 0.8f * std::pow(3.0f, 2.6f * v);
}
float cornerFor(float v)
{
    // Three octaves, from 2000 Hz at 0 to 16000 Hz at 1.
    return std::pow(2.0f, 3.0f * v) * 2000.0f;
}

// One sample of an all-pass stage: the memory at p takes v = line[p] - g·x, the write position x + g·v.
inline void allpassStage(float* line, uint32_t p, uint32_t w, float x, float g)
{
    const float v = line[p] - g * x;
    // The stage's output stays in the line, where the taps and the read position behind it pick it
    // up later; hence no return value.
    line[p] = v;
    line[w] = x + g * v;
}
} // namespace

// The 5 must match the rows of entries, because the parameter bank loops to that count over a bare
// pointer.
const EffectDescriptor HallReverb::descriptor{1220, "Reverb", "REVERB", 5, entries};

HallReverb::HallReverb() : AutomatedEffect(descriptor)
{
    TK::allocateSampleBuffer(blockBuffer, subBlockSize);
    // All changed flags start set, so this computes every derived value and picks the size;
    // prepared is still 0, so no reset follows.
    updateParameters();
}

void HallReverb::setSampleRate(float rate)
{
    AutomatedEffect::setSampleRate(rate);
    float b[2], a[1];
    TK::designOnePoleHighpass(b, a, 1.0f, 60.0f, rate);
    highpass.setCoefficients(b, a);
    for (auto& line : lines)
        line.allocate();
    for (size_t k = 0; k < diffusers.size(); ++k)
        diffusers[k].setLength(int32_t(rate * diffuserSeconds[k]));
    markAllParametersChanged();
    // Needed on the first call, when prepared is 0 and the update above cannot reset; it loads the
    // positions scaled to the new rate.
    reset();
}

void HallReverb::setMaxBlockSize(int frames)
{
    AutomatedEffect::setMaxBlockSize(frames);
    TK::allocateSampleBuffer(blockBuffer, subBlockSize);
}

void HallReverb::reset()
{
    highpass.clearState();
    for (auto& d : diffusers)
        d.clear();
    for (auto& line : lines)
        line.clear();
    const auto& table = selection == 0 ? largePositions : mediumPositions;
    for (size_t p = 0; p < positions.size(); ++p)
        positions[p] = int32_t(float(table[p]) * sampleRate / 44100.0f);
    clock = 0;
    s1 = s2 = 0.0f;
    direction = 0;
    // Starting half way centres the swing on the table's length: the first all-pass shortens by 16
    // steps, then lengthens by 33 to 17 above it, then shortens by 33 again.
    stepCount = 16;
    sampleCounter = 0;
    prepared = 1;
}

std::optional<float> HallReverb::shownValue(int index, float v) const
{
    return shownReverbControl(index, v, decayFor(v), cornerFor(v));
}

void HallReverb::updateParameters()
{
    if (changed(time)) decaySeconds = decayFor(value(time));
    if (changed(color))
    {
        const float y = (std::cos(cornerFor(value(color)) / sampleRate * 3.1415f) - 1.4142f) / 0.41419995f;
        // The cosine is at most 1, so -y does not fall below 1 and the root stays real. Color 0.5
        // at 44.1 kHz gives B of about 0.54; A = 1 - B keeps unity gain at zero frequency.
        dampingCoefficientB = -y - std::sqrt(y * y - 1.0f);
        dampingCoefficientA = 1.0f - dampingCoefficientB;
    }
    if (changed(density))
    {
        // d spans 0.3 to 0.9, so the largest diffuser gain is 0.675, below 1.
        const float d = 0.3f + 0.6f * value(density);
        diffusers[0].g = diffusers[1].g = 0.75f * d;
        diffusers[2].g = diffusers[3].g = 0.625f * d;
    }
    if (changed(size))
    {
        // The choice index is inverted: 0, the default, selects 1 (Medium). An unchanged selection
        // skips the reset, which would cut the tail.
        const int32_t wanted = int32_t(value(size)) == 0 ? 1 : 0;
        if (wanted != selection)
        {
            selection = wanted;
            if (prepared) reset();
        }
    }
    if (changed(dryWet)) mix = value(dryWet);
    // Uses decaySeconds, so it must follow the first line. At 3 s the exponent is 0.1 and the gain
    // about 0.5, so ten passes lose 60 dB.
    if (changed(time)) feedback = std::pow(0.001f, 0.3f / decaySeconds);
}

void HallReverb::processBlock(const float* inL, const float* inR, float* outL, float* outR, int n)
{
    if (!lines[0].data()) return passThrough(inL, inR, outL, outR, n);
    float* x = blockBuffer.data.get();
    for (int i = 0; i < n; ++i)
        outL[i] = inL[i] + inR[i];
    // outL and x take turns as source and destination, and the result ends in x. outL is thus
    // overwritten before inL is read again for the dry mix, which is why they must not alias.
    highpass.process(outL, x, n);
    diffusers[0].process(x, outL, n);
    diffusers[1].process(outL, x, n);
    diffusers[2].process(x, outL, n);
    diffusers[3].process(outL, x, n);

    float* l0 = lines[0].data();
    float* l1 = lines[1].data();
    float* l2 = lines[2].data();
    float* l3 = lines[3].data();
    const float a = dampingCoefficientA, b = dampingCoefficientB;
    const float wetGain = 0.1f * mix, dryGain = 1.0f - mix;
    for (int i = 0; i < n; ++i, ++clock)
    {
        runFirstStages(x[i], l0, l1, l2, l3);

        s1 = a * l0[at(R0)] + b * s1;
        allpassStage(l1, at(P1), at(W1), s1, -0.5f);
        s2 = a * l2[at(R2)] + b * s2;
        allpassStage(l3, at(P3), at(W3), s2, -0.5f);

        const float wetL =
            l0[at(c0)] + l0[at(c1)] - l1[at(c3)] + l1[at(d1)] - l2[at(d3)] - l3[at(e2)] - l3[at(f0)];
        const float wetR =
            l2[at(e0)] + l2[at(e1)] - l3[at(e3)] + l3[at(f1)] - l0[at(c2)] - l1[at(d0)] - l1[at(d2)];
        outL[i] = wetGain * wetL + dryGain * inL[i];
        outR[i] = wetGain * wetR + dryGain * inR[i];
    }
}

void HallReverb::runFirstStages(float x, float* l0, float* l1, float* l2, float* l3)
{
    // Each half is fed from the end of the other; both reads come before either first stage
    // writes.
    const float j = x + feedback * l3[at(R3)];
    const float f = x + feedback * l1[at(R1)];
    if (sampleCounter < samplesBetweenSteps)
    {
        ++sampleCounter;
        allpassStage(l0, at(P0), at(W0), j, 0.7f);
        allpassStage(l2, at(P2), at(W2), f, 0.7f);
        return;
    }
    sampleCounter = 0;
    stepModulation(j, f, l0, l2);
}

void HallReverb::stepModulation(float j, float f, float* l0, float* l2)
{
    if (stepCount++ >= stepsPerSwing)
    {
        stepCount = 0;
        direction = 1 - direction;
    }
    if (direction == 1)
    {
        // Lengthen: the memory position moves back and is read without being written.
        --positions[P0];
        --positions[P2];
        // The step back cancels the clock's advance, so P0 is on the slot of the previous sample,
        // which already holds its all-pass output. Updating it again would apply the stage twice.
        l0[at(W0)] = j + 0.7f * l0[at(P0)];
        l2[at(W2)] = f + 0.7f * l2[at(P2)];
        return;
    }
    // Shorten: the memory at the old position is written, then the stage runs at the next one.
    l0[at(P0)] -= 0.7f * j;
    l2[at(P2)] -= 0.7f * f;
    // On top of the clock's advance this skips one slot, which is why the old one was updated
    // first; otherwise an unprocessed sample would stay in the line.
    ++positions[P0];
    ++positions[P2];
    allpassStage(l0, at(P0), at(W0), j, 0.7f);
    allpassStage(l2, at(P2), at(W2), f, 0.7f);
}

} // namespace QN::ZRB::FX::HV4::Effects
