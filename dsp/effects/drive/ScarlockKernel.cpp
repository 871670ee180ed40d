/*
 * Shapes a guitar signal with one of a table of equaliser voicings, chosen from the pickup
 * combination and pickup type, then with two volume-dependent filters, a peak and a low-pass. Two
 * equalisers share the voicing work: each new voicing is written into one of them, and `process`
 * crossfades to it from the other. `nextIntoB` ties the two sides together: it names the equaliser
 * the next write goes to, so its opposite is the one the fade heads for. The sample rate must be
 * set before the filters have a design, and the block size before a fade can run.
 */
#include "dsp/effects/drive/ScarlockKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
using Band = ScarlockKernel::Band;

constexpr Band off{};
// Fields not named here keep Band's defaults, and `writeVoicing` copies those too, so a peak also
// passes on a default shelf slope and no voicing ever sets a `passQ` of its own.
constexpr Band pk(float dB, float hz, float q)
{
    return {.type = MultiBandEq::peak, .enabled = true, .gainDb = dB, .frequency = hz, .peakQ = q};
}
// The last argument of the two shelves is a slope and not a Q, so swapping `ls` or `hs` for `pk`
// in the table changes what the third number means.
constexpr Band ls(float dB, float hz, float slope)
{
    return {
        .type = MultiBandEq::lowShelf, .enabled = true, .gainDb = dB, .frequency = hz, .shelfSlope = slope};
}
constexpr Band hs(float dB, float hz, float slope)
{
    return {
        .type = MultiBandEq::highShelf, .enabled = true, .gainDb = dB, .frequency = hz, .shelfSlope = slope};
}

// Bands 0 to 5 (peaks with gain dB, frequency Hz and Q; shelves with gain, frequency and slope) and the
// output gain in dB.
constexpr ScarlockKernel::Voicing voicings[ScarlockKernel::voicingCount] = {
    {{off, off, off, off, off, off}, 0}, // 0
    {{pk(2.9f, 122, 0.7f), pk(-2.2f, 426, 0.7f), pk(-3.5f, 12400, 1.85f), pk(-11, 4070, 0.97f),
      pk(3.5f, 7650, 0.58f), off},
     -4.6f}, // 1
    {{pk(-2.3f, 105, 1.41f), pk(-0.3f, 426, 0.7f), pk(-3.5f, 12400, 1.85f), pk(-9.8f, 4070, 1.25f),
      pk(2.9f, 5470, 1.1f), off},
     -4.6f}, // 2
    {{pk(-7.4f, 103, 0.78f), pk(-4.9f, 463, 2.71f), pk(3.7f, 1310, 0.53f), pk(-9.8f, 4290, 1.24f),
      pk(3.6f, 6580, 1.25f), pk(-4, 17260, 1.1f)},
     -4.6f}, // 3
    {{pk(4.7f, 59, 0.26f), pk(4.4f, 503, 0.92f), pk(2.4f, 1100, 1.42f), pk(-5.4f, 3520, 1.53f),
      pk(1.9f, 6260, 1.25f), pk(-5.3f, 10230, 1.21f)},
     -4.6f}, // 4
    {{pk(5.4f, 71, 1), pk(4.6f, 195, 0.7f), off, pk(2.9f, 1330, 0.7f), pk(-4.2f, 4000, 1.55f),
      pk(-5.8f, 12210, 0.87f)},
     -4.6f}, // 5
    {{pk(3.7f, 39, 1), pk(3.5f, 195, 0.7f), off, pk(6.2f, 769, 0.7f), pk(-4.4f, 3570, 1.55f),
      pk(-5.7f, 10740, 1.12f)},
     -4.6f}, // 6
    {{pk(-6.4f, 60, 0.46f), pk(-12.2f, 337, 0.79f), pk(3.7f, 854, 0.99f), pk(5.7f, 1700, 0.7f),
      pk(-1.3f, 8640, 1.55f), pk(-2.4f, 13510, 2.69f)},
     -4.6f}, // 7
    {{pk(-3.9f, 58, 1), pk(-7.1f, 345, 1.16f), pk(3.7f, 765, 0.99f), pk(6.6f, 1590, 0.7f),
      pk(-4.5f, 3270, 1.79f), pk(-4, 11370, 1.41f)},
     -4.6f}, // 8
    {{pk(-11.2f, 59, 0.2f), pk(-8, 418, 1.36f), pk(3.7f, 765, 0.48f), pk(6.2f, 2280, 0.7f),
      pk(-4.7f, 5070, 0.85f), pk(-3.1f, 14380, 1.41f)},
     -4.6f}, // 9
    {{pk(7.6f, 30, 0.43f), pk(8.4f, 220, 0.48f), pk(7.7f, 905, 1.23f), pk(-3.1f, 1590, 2.69f),
      pk(-4.4f, 4150, 2.86f), pk(-4.6f, 8750, 1.6f)},
     -4.6f}, // 10
    {{pk(-15, 100, 0.78f), pk(-5.3f, 100, 0.3f), pk(10.8f, 1180, 0.53f), off, off, pk(-2.6f, 5830, 1.6f)},
     -4.6f}, // 11
    {{pk(3, 179, 0.78f), pk(-4, 398, 0.3f), pk(9.3f, 2210, 0.53f), off, off, pk(-9.1f, 6040, 0.9f)},
     -4.6f}, // 12
    {{pk(2.9f, 35, 0.55f), pk(3, 318, 0.3f), pk(6.8f, 1780, 0.7f), pk(-2.1f, 3510, 2.26f),
      pk(-4.5f, 6200, 0.56f), pk(2.9f, 11820, 2.43f)},
     -4.6f},                                                                                      // 13
    {{off, off, off, off, off, off}, 0},                                                          // 14
    {{off, pk(5.3f, 154, 0.56f), off, off, hs(11.7f, 5420, 1.33f), hs(-6.9f, 10690, 3)}, -11.8f}, // 15
    {{off, pk(1.7f, 154, 0.56f), pk(2.9f, 773, 0.7f), off, hs(9.9f, 4170, 2.13f), hs(-6.6f, 10690, 2.25f)},
     -11.8f}, // 16
    {{off, pk(-2.3f, 113, 1.83f), ls(-7.4f, 603, 2.21f), pk(-4.3f, 3720, 1.43f), pk(10, 7010, 0.95f),
      hs(-4.8f, 14920, 1.38f)},
     -6.5f},                                                                                         // 17
    {{hs(-7.5f, 976, 1.23f), pk(13.9f, 5610, 1.43f), pk(2.6f, 11000, 0.25f), off, off, off}, -4.1f}, // 18
    {{off, off, pk(-2.2f, 606, 1.62f), pk(-4.3f, 1630, 3.11f), pk(4.3f, 5690, 1.57f),
      pk(-3.8f, 14350, 1.62f)},
     -4.5f}, // 19
    {{off, pk(-2.6f, 236, 0.7f), pk(2.1f, 606, 1.62f), pk(-4, 2460, 0.9f), pk(7.8f, 5690, 1.57f),
      pk(-3.7f, 10750, 0.65f)},
     -4.5f}, // 20
    {{pk(-5.7f, 369, 1), pk(11.2f, 1280, 0.7f), pk(13.6f, 4740, 0.96f), pk(8.1f, 8750, 0.96f),
      pk(6.8f, 16940, 0.58f), off},
     -15}, // 21
    {{off, hs(10.5f, 514, 1.31f), pk(0.9f, 1580, 0.9f), pk(-1.6f, 2700, 1.57f), pk(8.6f, 5970, 1.75f), off},
     -14.7f}, // 22
    {{pk(-7.8f, 576, 1), pk(11.2f, 1280, 0.42f), pk(9.2f, 4800, 0.96f), pk(8.1f, 8750, 0.96f),
      hs(12, 16940, 0.54f), pk(-8.3f, 139, 0.93f)},
     -15}, // 23
    {{off, pk(4.3f, 5890, 2.6f), pk(3.3f, 1030, 1.4f), pk(-7.9f, 1670, 0.7f), pk(-4.5f, 9880, 2.66f),
      pk(-3, 17810, 1.85f)},
     -0.9f}, // 24
    {{off, pk(-15, 92, 0.7f), pk(13, 1030, 0.7f), pk(7.7f, 5100, 0.6f), pk(10.1f, 12820, 0.26f), off},
     -15},                                                                                            // 25
    {{off, off, pk(-5.1f, 519, 2.54f), pk(10.3f, 3990, 0.36f), hs(3.3f, 15900, 0.78f), off}, -10.3f}, // 26
    {{off, pk(-3.7f, 243, 1.25f), pk(1, 1590, 1.1f), pk(4.1f, 5530, 2.59f), pk(2.4f, 12720, 3.01f), off},
     -3.8f}, // 27
};

// Worked out once, during static initialisation, so a change of voicing only looks its gain up.
// The index is the row number in `voicings`.
const std::array<float, ScarlockKernel::voicingCount> outputGains = []
{
    std::array<float, ScarlockKernel::voicingCount> gains{};
    for (int32_t v = 0; v < ScarlockKernel::voicingCount; ++v)
        gains[size_t(v)] = dbToGain(voicings[v].outputDb);
    return gains;
}();
} // namespace

// The index is not checked: it must lie from 0 to voicingCount - 1.
const ScarlockKernel::Voicing& ScarlockKernel::voicingAt(int32_t index)
{
    return voicings[index];
}

// Raises the flags only; the work buffers a fade needs come from `setMaxBlockSize`.
void ScarlockKernel::prepare()
{
    eqA.prepared = eqB.prepared = true;
    markPrepared();
}

void ScarlockKernel::release()
{
    eqA.prepared = eqB.prepared = false;
    workA.init();
    workB.init();
    markReleased();
}

void ScarlockKernel::reset()
{
    eqA.clear();
    eqB.clear();
    // Drops a running fade and lands on the equaliser that holds the newest voicing: when the next
    // write goes into B, that is A. A voicing chosen just before a reset is therefore heard at
    // once, without a fade.
    fadeState = nextIntoB ? steadyA : steadyB;
    fadePosition = 0.0f;
    presence.clearState();
    rolloff.clearState();
}

void ScarlockKernel::setSampleRate(float hz)
{
    // The rate comes first because `designVolume`, called last, does nothing while `sampleRate` is
    // 0 or less.
    setSampleRateValue(hz);
    eqA.setSampleRate(hz);
    eqB.setSampleRate(hz);
    writeVoicing(); // into both equalisers, leaving the next target as it was
    writeVoicing();
    designVolume();
}

void ScarlockKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    // Two buffers, since both equalisers run at once during a fade and neither result may
    // overwrite the other.
    allocateSampleBuffer(workA, frames);
    allocateSampleBuffer(workB, frames);
}

void ScarlockKernel::setCombination(int32_t index)
{
    combination = std::clamp(index, 0, combinationCount - 1);
    selectVoicing();
}

void ScarlockKernel::setPickup(float type)
{
    // The clamp comes before the cast, as converting a float outside the integer's range is
    // undefined. The cast drops the fraction, so 1.9 selects 1.
    pickup = int32_t(std::clamp(type, 0.0f, 2.0f));
    selectVoicing();
}

void ScarlockKernel::selectVoicing()
{
    // Type 0 uses the first combinationCount rows of the table and both other types share the rows
    // after them. A row is written even for the type that bypasses the equalisers in `process`.
    voicing = pickup != 0 ? combination + combinationCount : combination;
    writeVoicing();
}

// Writes the current voicing into the idle equaliser. A band keeps its state while it stays on and
// starts from rest when it comes on, so that rewriting the equaliser that is fading out does not click.
void ScarlockKernel::writeVoicing()
{
    MultiBandEq& eq = nextIntoB ? eqB : eqA;
    const Voicing& row = voicings[voicing];
    for (int i = 0; i < MultiBandEq::bandCount; ++i)
    {
        const Band& band = row.bands[i];
        eq.setPeakQ(i, band.peakQ);
        eq.setFrequency(i, band.frequency);
        eq.setGain(i, band.gainDb);
        eq.setType(i, band.type);
        eq.setPassQ(i, band.passQ);
        eq.setShelfSlope(i, band.shelfSlope);
        if (eq.enabled[i] != band.enabled) eq.setEnabled(i, band.enabled);
    }
    eq.setOutputGain(outputGains[size_t(voicing)]);
    // The equaliser just written now counts as the newest. One write between blocks moves the
    // target and so causes a fade; two bring it back to where it was, which is why `setSampleRate`
    // can refresh both without starting one.
    nextIntoB = !nextIntoB;
}

void ScarlockKernel::setVolume(float v)
{
    // v must lie from 0 to 1, or one of the powers has a negative base and gives NaN. At v = 0.5
    // the level is about 0.245 and the tone about 0.375, which `designVolume` turns into a gain of
    // 0.195, a lift of 4.1 dB and a roll-off near 10.2 kHz. At v = 1 the tone is 0, leaving the
    // peak flat and the roll-off at 12.3 kHz.
    volumeLevel = std::pow(v, 2.0263762f);
    volumeTone = std::pow(1.0f - v, 1.4163761f);
    designVolume();
}

// Turning the volume down lowers the level, lifts a broad 4.58 kHz peak by up to 11 dB and pulls the
// roll-off from 12.3 kHz down to 6.6 kHz.
void ScarlockKernel::designVolume()
{
    if (sampleRate <= 0.0f) return; // designed when the rate arrives
    float b[3], a[2];
    designBiquadPeak(b, a, 0.795f * volumeLevel, 11.0f * volumeTone, 4580.0f, 0.32f, sampleRate);
    presence.setCoefficients(b, a);
    designBiquadLowpass(b, a, 1.0f, 12300.0f - 5700.0f * volumeTone, 0.9f, sampleRate);
    rolloff.setCoefficients(b, a);
}

// Starts a fade towards the equaliser that holds the newest voicing, or turns a running fade back.
void ScarlockKernel::updateFade()
{
    // The newest voicing is in the equaliser that will not be written next.
    const bool towardsB = !nextIntoB;
    switch (fadeState)
    {
    case steadyA:
        if (towardsB) startFade(fadingToB);
        break;
    case steadyB:
        if (!towardsB) startFade(fadingToA);
        break;
    // A voicing chosen in mid-fade was written into the equaliser fading out, so the fade has to
    // go back to that one.
    case fadingToB:
        if (!towardsB) turnFade(steadyA, fadingToA);
        break;
    default:
        if (towardsB) turnFade(steadyB, fadingToB);
        break;
    }
}

void ScarlockKernel::startFade(int32_t state)
{
    fadeState = state;
    fadePosition = 0.0f;
}

void ScarlockKernel::turnFade(int32_t steady, int32_t reversed)
{
    // At position 0 the fade has not yet mixed a sample, so the equaliser it started from is still
    // the only one heard and no reverse fade is needed.
    if (fadePosition == 0.0f)
    {
        fadeState = steady;
        return;
    }
    fadeState = reversed;
    // Mirrors the position so that the mix does not jump. Three quarters of the way to B, B weighs
    // 0.75 and A 0.25; turned round, the position is a quarter of the length, which again gives A
    // 0.25.
    fadePosition = fadeLength - fadePosition;
}

void ScarlockKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    const float* source = in;
    // With a modelled source the equalisers and the fade stand still and the volume filters read
    // the input directly. A voicing chosen meanwhile waits for the first block that takes this
    // branch again.
    if (pickup != sourceIsModelled)
    {
        // Decided once a block, before the choice below, so that a fade begins in the same block
        // that first sees the new voicing.
        updateFade();
        if (fadeState == steadyA)
            eqA.process(in, out, n);
        else if (fadeState == steadyB)
            eqB.process(in, out, n);
        else
            crossfade(in, out, n);
        source = out;
    }
    processInSeries(source, out, n, presence, rolloff);
}

// Both equalisers run; the output moves linearly from the one fading out to the one fading in. When
// the fade completes, the rest of the block comes from the new one and the old one is cleared.
void ScarlockKernel::crossfade(const float* in, float* out, int n)
{
    // Both read `in` before `out` is written, so the mixing allows them to be one buffer. n must
    // not exceed the size given to `setMaxBlockSize`.
    eqA.process(in, workA.data.get(), n);
    eqB.process(in, workB.data.get(), n);
    const bool towardsB = fadeState == fadingToB;
    const float* from = towardsB ? workA.data.get() : workB.data.get();
    const float* to = towardsB ? workB.data.get() : workA.data.get();
    int k = 0;
    for (; k < n && fadePosition < fadeLength; ++k)
    {
        // Advanced before use, so the last step reaches the new equaliser in full: a fadeLength of
        // 4 gives weights 0.25, 0.5, 0.75 and 1. The position outlives the call, letting a fade
        // span several blocks.
        fadePosition += 1.0f;
        const float d = fadePosition / fadeLength;
        out[k] = (1.0f - d) * from[k] + d * to[k];
    }
    if (fadePosition < fadeLength) return;
    // k is the first sample after the fade; if the fade ended with the block, k equals n and
    // nothing is copied. Clearing the old equaliser afterwards lets its next fade-in start from
    // rest and not from a stale tail.
    std::copy(to + k, to + n, out + k);
    (towardsB ? eqA : eqB).clear();
    fadeState = towardsB ? steadyB : steadyA;
    fadePosition = 0.0f;
    // The equaliser that has just gone silent takes the next voicing, so the write does not touch
    // the one being heard.
    nextIntoB = !towardsB;
}
