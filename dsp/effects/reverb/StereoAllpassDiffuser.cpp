/*
 * Audio is cut into pieces that fit the work buffers; each piece is high-passed into a buffer, run
 * in place through that channel's chain, then added to the dry input. The three process routines
 * differ only in how they fill the buffers and which chains they run. Stage lengths and filter
 * coefficients depend on the sample rate, and the buffers on the block size, so both must be set
 * before audio runs. Delay contents and filter states carry over from piece to piece until reset.
 */
#include "dsp/effects/reverb/StereoAllpassDiffuser.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/units/InPieces.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
// Stage lengths in seconds, [stage][left, right].
constexpr float stageSeconds[StereoAllpassDiffuser::stageCount][2] = {
    {0.1006349f, 0.0906349f},
    {0.0693197f, 0.0593197f},
    {0.0482312f, 0.0382312f},
    {0.0375737f, 0.0475737f},
};
constexpr float longestStage = stageSeconds[0][0];
const float sixtyDecibelsDown = dbToGain(-60.0f);
} // namespace

// A restart after release finds its work buffers again when the block size is already known.
void StereoAllpassDiffuser::prepare()
{
    sizeStages();
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
    markPrepared();
}

void StereoAllpassDiffuser::release()
{
    for (auto& stage : stages)
        for (AllpassDelay& channel : stage)
            channel.free();
    for (SampleBuffer& buffer : workBuffers)
        buffer.init();
    markReleased();
}

void StereoAllpassDiffuser::reset()
{
    for (auto& stage : stages)
        for (AllpassDelay& channel : stage)
            channel.clear();
    for (int c = 0; c < 2; ++c)
    {
        // Only the states are cleared; coefficients, gains and stage lengths stay, so audio can go
        // on without a new setup.
        inputHighpass[c].clearState();
        outputLowpass[c].clearState();
    }
}

void StereoAllpassDiffuser::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    sizeStages();
    float b[3], a[2];
    designBiquadHighpass(b, a, 1.0f, 150.0f, 0.7f, fs);
    for (BiquadSection& section : inputHighpass)
        section.setCoefficients(b, a);
    designLowpasses();
}

void StereoAllpassDiffuser::setMaxBlockSize(int n)
{
    EffectKernel::setMaxBlockSize(n);
    for (SampleBuffer& buffer : workBuffers)
        allocateSampleBuffer(buffer, n);
}

void StereoAllpassDiffuser::sizeStages()
{
    for (int k = 0; k < stageCount; ++k)
        for (int c = 0; c < 2; ++c)
            stages[k][c].size(sampleRate, stageSeconds[k][c]);
}

void StereoAllpassDiffuser::designLowpasses()
{
    // A tone set before the rate is known is only stored; setSampleRate designs the filters from
    // it later.
    if (sampleRate <= 0.0f) return;
    float b[3], a[2];
    designBiquadLowpass(b, a, 1.0f, 2000.0f + 18000.0f * tone, 0.7f, sampleRate);
    for (BiquadSection& section : outputLowpass)
        section.setCoefficients(b, a);
}

void StereoAllpassDiffuser::setMix(float x)
{
    wetGain = std::sqrt(x);
    // x must lie in 0..1, since outside it one of the two roots is NaN. At x = 0.25 the wet gain
    // is 0.5 and the dry gain about 0.866.
    dryGain = std::sqrt(1.0f - x);
}

void StereoAllpassDiffuser::setTone(float x)
{
    if (!storeIfChanged(tone, x * x * x)) return;
    designLowpasses();
}

void StereoAllpassDiffuser::setDecayTime(float seconds)
{
    // With seconds = 1.006349 the exponent is 0.1 and the gain 0.001^0.1, about 0.5. Zero or
    // negative times give gain 0 and so avoid the division.
    allpassGain = seconds > 0.0f ? std::pow(sixtyDecibelsDown, longestStage / seconds) : 0.0f;
}

int StereoAllpassDiffuser::pieceSize() const
{
    return int(std::min(workBuffers[0].count, workBuffers[1].count));
}

void StereoAllpassDiffuser::runChain(int c, int n)
{
    float* work = workBuffers[c].data.get();
    for (auto& stage : stages)
        stage[c].process(work, n, allpassGain);
    // Scaled ahead of the low-pass, so a jump in the wet gain goes through the filter as well.
    for (int i = 0; i < n; ++i)
        work[i] *= wetGain;
    outputLowpass[c].process(work, work, n);
}

void StereoAllpassDiffuser::mixDry(const float* in, int c, float* out, int n) const
{
    const float* work = workBuffers[c].data.get();
    for (int i = 0; i < n; ++i)
        out[i] = dryGain * in[i] + work[i];
}

void StereoAllpassDiffuser::process(const float* const* in, float* const* out, int n)
{
    inPieces(n, pieceSize(),
             [&](int pos, int m)
             {
                 // Both chains finish before any output is written, as the second input may share
                 // memory with the second output. out[0] must still not be in[1], whose dry signal
                 // is read after out[0] is written.
                 for (int c = 0; c < 2; ++c)
                 {
                     inputHighpass[c].process(in[c] + pos, workBuffers[c].data.get(), m);
                     runChain(c, m);
                 }
                 for (int c = 0; c < 2; ++c)
                     mixDry(in[c] + pos, c, out[c] + pos, m);
             });
}

void StereoAllpassDiffuser::processMonoToStereo(const float* in, float* const* out, int n)
{
    inPieces(n, pieceSize(),
             [&](int pos, int m)
             {
                 inputHighpass[0].process(in + pos, workBuffers[0].data.get(), m);
                 // Copied before runChain(0), which overwrites buffer 0 in place; the right chain
                 // needs the signal as it was after the high-pass.
                 std::copy_n(workBuffers[0].data.get(), m, workBuffers[1].data.get());
                 runChain(0, m);
                 runChain(1, m);
                 mixDry(in + pos, 1, out[1] + pos, m);
                 mixDry(in + pos, 0, out[0] + pos, m);
             });
}

void StereoAllpassDiffuser::processLeft(const float* in, float* out, int n)
{
    inPieces(n, pieceSize(),
             [&](int pos, int m)
             {
                 // Channel 1's stages and filters are not advanced here, so they keep their old
                 // contents until a stereo routine or reset touches them.
                 inputHighpass[0].process(in + pos, workBuffers[0].data.get(), m);
                 runChain(0, m);
                 mixDry(in + pos, 0, out + pos, m);
             });
}
