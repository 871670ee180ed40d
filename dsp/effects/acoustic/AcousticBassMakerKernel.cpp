/*
 * Turns the input into a voice an octave lower by analysing overlapping frames, halving the
 * frequencies found and resynthesising them. process() moves samples through two rings that share
 * one index, and calls processFrame() once per hop after the first full frame. That runs the
 * transform, analyse(), shiftDownAnOctave() and synthesise() in this order, each reading what the
 * one before left in the shared buffers. Phases are remembered from frame to frame, so frames must
 * be handled in sequence.
 */
#include "dsp/effects/acoustic/AcousticBassMakerKernel.h"

#include "dsp/blocks/fft/Windows.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// v brought to about [-pi, pi] by an even number of half turns.
float wrapPhase(float v)
{
    // The quotient is moved away from zero to an even number: 4 gives 1, then 2, and returns 4 - 2
    // pi = -2.28, while 3 gives 0 and stays as it is.
    int32_t q = int32_t(v / pi);
    q = q >= 0 ? q + (q & 1) : q & ~1;
    return v - float(q) * pi;
}
} // namespace

void AcousticBassMakerKernel::prepareFrames(int frameSizeIn, int hopSize)
{
    frameSize = frameSizeIn;
    hop = hopSize;
    binCount = frameSize / 2 + 1;
    for (std::vector<float>* buffer : {&frame, &synthesis})
        buffer->assign(size_t(frameSize + 2), 0.0f);
    for (std::vector<float>* buffer : {&inputRing, &outputRing})
        buffer->assign(size_t(frameSize), 0.0f);
    previousPhase.assign(size_t(binCount), 0.0f);
    phaseSum.assign(size_t(binCount), 0.0f);
    analysis.assign(size_t(binCount), {});
    shifted.assign(size_t(binCount), {});
    fft = std::make_unique<RealFFT>(frameSize);
    window.assign(size_t(frameSize), 1.0f);
    applyHannWindow(window.data(), frameSize, fullWindow);
    overlap = float(frameSize) / float(hop);
    // The phase a sinusoid at the centre of bin 1 gains in one hop, and bin k gains k times as
    // much. With 1024 / 256 = 4 it is a quarter turn.
    expectedAdvance = twoPi / overlap;
    frameCounter = 0;
    ringIndex = 0;
    markPrepared();
}

void AcousticBassMakerKernel::release()
{
    for (std::vector<float>* buffer :
         {&inputRing, &outputRing, &frame, &synthesis, &octaveBuffer, &window, &previousPhase, &phaseSum})
        *buffer = {};
    analysis = {};
    shifted = {};
    fft.reset();
    markReleased();
}

void AcousticBassMakerKernel::reset()
{
    for (std::vector<float>* buffer :
         {&inputRing, &outputRing, &frame, &synthesis, &previousPhase, &phaseSum})
        std::fill(buffer->begin(), buffer->end(), 0.0f);
    // ringIndex may stay where it is, since the rings are circular and now silent. A whole new
    // frame has to arrive before the next transform.
    frameCounter = 0;
}

void AcousticBassMakerKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    octaveBuffer.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
}

void AcousticBassMakerKernel::setLowPowerMode(bool on)
{
    if (on == lowPower) return;
    lowPower = on;
    // The frame and hop sizes change with the mode, so the buffers, window and transform are
    // rebuilt. Before the first prepare() the stored flag is enough.
    if (prepared) prepare();
}

void AcousticBassMakerKernel::process(const float* in, float* out, int n)
{
    if (!fft || n > int(octaveBuffer.size())) return;
    for (int i = 0; i < n; ++i)
    {
        inputRing[size_t(ringIndex)] = in[i];
        // The slot is read before a frame completed by this sample can clear it and add to it.
        octaveBuffer[size_t(i)] = outputRing[size_t(ringIndex)];
        ringIndex = (ringIndex + 1) % frameSize;
        if (++frameCounter == frameSize)
        {
            processFrame();
            // Leaves one hop to go until the next frame: 1024 - 256 = 768, so 256 more samples
            // trigger it.
            frameCounter = frameSize - hop;
        }
    }
    for (int i = 0; i < n; ++i)
        out[i] = direct * in[i] + octave * octaveBuffer[size_t(i)];
}

void AcousticBassMakerKernel::processFrame()
{
    // The index has already moved on, so it points at the oldest sample and the frame is read in
    // time order.
    const int p = ringIndex;
    for (int j = 0; j < frameSize; ++j)
        frame[size_t(j)] = inputRing[size_t((p + j) % frameSize)] * window[size_t(j)];
    fft->forward(frame.data());
    analyse();
    shiftDownAnOctave();
    synthesise();
    fft->inverse(synthesis.data());
    // The hop slots behind p have been played and now become the end of the new frame. They are
    // emptied before the addition, while the other slots keep the overlapping tails of earlier
    // frames.
    for (int j = 1; j <= hop; ++j)
        outputRing[size_t((p - j + frameSize) % frameSize)] = 0.0f;
    for (int j = 0; j < frameSize; ++j)
        outputRing[size_t((p + j) % frameSize)] += synthesis[size_t(j)] * window[size_t(j)];
}

void AcousticBassMakerKernel::analyse()
{
    const int last = binCount - 1;
    for (int k = 0; k <= last; ++k)
    {
        float magnitude = 0.0f, phase = 0.0f;
        // The first and last bins are real and come packed in frame[0] and frame[1], so their
        // phase stays 0.
        if (k == 0)
            magnitude = frame[0];
        else if (k == last)
            magnitude = frame[1];
        else
        {
            const float re = frame[size_t(2 * k)], im = frame[size_t(2 * k + 1)];
            magnitude = std::sqrt(re * re + im * im);
            phase = std::atan2(im, re);
        }
        const float advance = phase - previousPhase[size_t(k)];
        previousPhase[size_t(k)] = phase;
        const float deviation = wrapPhase(advance - float(k) * expectedAdvance);
        // The deviation from the expected advance gives the offset from the bin centre: an eighth
        // of a turn at bin 10 with overlap 4 gives 10 + 4 / 8 = 10.5 bins.
        analysis[size_t(k)] = {magnitude, overlap * deviation / twoPi + float(k)};
    }
}

void AcousticBassMakerKernel::shiftDownAnOctave()
{
    std::fill(shifted.begin(), shifted.end(), Bin{0.0f, 0.0f});
    for (int k = 0; k < binCount; ++k)
    {
        // Bins 2m - 1 and 2m both land on m (3 and 4 on 2), and the louder one wins rather than
        // the two being summed.
        Bin& target = shifted[size_t(int(0.5f * float(k) + 0.5f))];
        if (analysis[size_t(k)].magnitude > target.magnitude)
            target = {analysis[size_t(k)].magnitude, 0.5f * analysis[size_t(k)].frequency};
    }
}

void AcousticBassMakerKernel::synthesise()
{
    const int last = binCount - 1;
    for (int l = 0; l <= last; ++l)
    {
        const Bin& bin = shifted[size_t(l)];
        float& sum = phaseSum[size_t(l)];
        // The terms add up to the bin's true frequency times the advance of one bin, so a partial
        // at 5.25 bins turns 5.25 quarter turns per hop at overlap 4. Wrapping keeps the running
        // sum small enough for float precision.
        sum = wrapPhase(sum + float(l) * expectedAdvance + (bin.frequency - float(l)) * twoPi / overlap);
        if (l == 0)
            synthesis[0] = bin.magnitude;
        else if (l == last)
            synthesis[1] = bin.magnitude;
        else
        {
            synthesis[size_t(2 * l)] = bin.magnitude * std::cos(sum);
            synthesis[size_t(2 * l + 1)] = bin.magnitude * std::sin(sum);
        }
    }
}
