/*
 * Changes the length of a stereo stream while keeping its pitch. Input gathers into fixed
 * segments; each is lengthened by repeating a period near its end or shortened by skipping a
 * stretch, with crossfades at the splices. A caller asks inputFramesFor how many frames a block
 * needs, then hands them to process, which runs the segments that fill up and draws the block from
 * the output rings. What a segment emits beyond its share is carried into the next, so the errors
 * don't add up.
 */
#include "tools/songplayer/TimeStretchKernel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{

void TimeStretchKernel::setSampleRate(float rate)
{
    sampleRate = rate;
    configure();
}

void TimeStretchKernel::setSegmentRate(float segmentsPerSecond)
{
    segmentRate = segmentsPerSecond;
    configure();
}

void TimeStretchKernel::setBlockSize(int frames)
{
    maxBlockSize = std::max(frames, 0);
    configure();
}

void TimeStretchKernel::configure()
{
    // Nothing is allocated until both rates are positive. After that, each setter rebuilds the
    // buffers and drops queued audio.
    if (!(sampleRate > 0.0f) || !(segmentRate > 0.0f)) return;
    segment = std::max(4, int(sampleRate / segmentRate + 0.5f));
    crossfade = segment / 4;
    inputLeft.allocate(segment);
    inputRight.allocate(segment);
    const int outputCapacity = std::max(maxBlockSize + 6 * segment, 12 * segment);
    outputLeft.allocate(outputCapacity);
    outputRight.allocate(outputCapacity);
    workLeft.assign(size_t(6 * segment), 0.0f);
    workRight.assign(size_t(6 * segment), 0.0f);
    guide.assign(size_t(segment), 0.0f);
    fade.resize(size_t(crossfade));
    for (int i = 0; i < crossfade; ++i)
        fade[size_t(i)] = float(0.5 + 0.5 * std::cos(std::numbers::pi * i / crossfade));
    crossLeft.assign(size_t(crossfade), 0.0f);
    crossRight.assign(size_t(crossfade), 0.0f);
    setStretchFactor(effective);
    reset();
}

float TimeStretchKernel::setStretchFactor(float factor)
{
    factor = std::isfinite(factor) ? std::clamp(factor, 0.5f, 2.0f) : 1.0f;
    if (segment == 0) return effective = factor;
    // The factor is rounded to whole samples per segment: 1470 samples at 1.1111 give a target of
    // 1633 and an effective factor of about 1.1109.
    target = int(float(segment) * factor + 0.5f);
    effective = float(target) / float(segment);
    // Output arrives a segment at a time but is drawn in blocks; this reserve, 2450 samples for a
    // target of 1633, bridges the gaps.
    prefill = effective == 1.0f ? 0 : int(std::ceil(1.5 * target));
    // Bring the output to the prefill: silence added, or the oldest surplus dropped.
    static constexpr float silence[256] = {};
    for (RingBuffer* ring : {&outputLeft, &outputRight})
    {
        if (ring->size() > prefill) ring->skip(ring->size() - prefill);
        while (ring->size() < prefill)
            ring->write(silence, std::min(256, prefill - ring->size()));
    }
    return effective;
}

void TimeStretchKernel::reset()
{
    for (RingBuffer* ring : {&inputLeft, &inputRight, &outputLeft, &outputRight})
        ring->reset();
    segmentCarry = 0;
    inputCarry = 0.0f;
    // Emptying the rings also removed the prefill, so it is put back here.
    setStretchFactor(effective);
}

int TimeStretchKernel::inputFramesFor(int n)
{
    const float exact = float(n) / effective;
    // The carry keeps rounding from drifting: at factor 1.5, blocks of 256 take 171, 170 and 171
    // frames, together exactly 768 / 1.5 = 512. process relies on the counts stored here, so call
    // this before each one.
    const int r = std::max(0, int(exact - inputCarry + 0.5f));
    inputCarry += float(r) - exact;
    inputFrames = r;
    outputFrames = n;
    return r;
}

void TimeStretchKernel::process(LAF::StereoBufferPair in, LAF::StereoBufferPair out)
{
    for (int done = 0; done < inputFrames;)
    {
        const int take = std::min(inputFrames - done, inputLeft.freeSpace());
        inputLeft.write(in.left + done, take);
        inputRight.write(in.right + done, take);
        done += take;
        if (inputLeft.size() == segment) runSegment();
    }
    const int ready = std::min(outputFrames, outputLeft.size());
    outputLeft.read(out.left, ready);
    outputRight.read(out.right, ready);
    std::fill(out.left + ready, out.left + outputFrames, 0.0f);
    std::fill(out.right + ready, out.right + outputFrames, 0.0f);
}

void TimeStretchKernel::runSegment()
{
    inputLeft.read(workLeft.data(), segment);
    inputRight.read(workRight.data(), segment);
    // A positive carry means the last segment came out too long, so this one is asked for less.
    const int wanted = target - segmentCarry;
    if (effective > 1.0f)
        lengthenSegment(wanted);
    else
        shortenSegment(wanted);
}

int TimeStretchKernel::bestLag(int from, int offset, int span, int lags) const
{
    const int stride = 1 << strideExponent;
    float best = -1e30f;
    int bestL = 0;
    for (int l = 0; l < lags; ++l)
    {
        float c = 0.0f;
        for (int j = 0; j < span; j += stride)
            c += guide[size_t(from + j)] * guide[size_t(from - offset - l + j)];
        if (c > best)
        {
            best = c;
            bestL = l;
        }
    }
    return bestL;
}

void TimeStretchKernel::emit(const float* left, const float* right, int n)
{
    // One count serves both channels, so they stay aligned even when a full ring cuts the write
    // short.
    n = std::min(n, outputLeft.freeSpace());
    outputLeft.write(left, n);
    outputRight.write(right, n);
}

void TimeStretchKernel::emitUnchanged()
{
    emit(workLeft.data(), workRight.data(), segment);
    segmentCarry += segment - target;
}

// X[i] = w[i] x[a + i] + (1 - w[i]) x[b + i].
void TimeStretchKernel::crossfadeInto(int a, int b)
{
    for (int i = 0; i < crossfade; ++i)
    {
        const float w = fade[size_t(i)];
        crossLeft[size_t(i)] = w * workLeft[size_t(a + i)] + (1.0f - w) * workLeft[size_t(b + i)];
        crossRight[size_t(i)] = w * workRight[size_t(a + i)] + (1.0f - w) * workRight[size_t(b + i)];
    }
}

// Repeats one period of the segment's end (q - 1) times, spliced through the crossfade.
void TimeStretchKernel::lengthenSegment(int wanted)
{
    const int n = segment, l = crossfade;
    if (wanted <= n) return emitUnchanged();
    // The search runs on the sum of both channels, so they are spliced at the same place.
    for (int i = 0; i < n; ++i)
        guide[size_t(i)] = workLeft[size_t(i)] + workRight[size_t(i)];
    // wanted > n gives at least 2 sections, so the division below is never by zero. For n = 1470
    // and wanted = 2205 there are 2 sections and a step of 735; a lag of 100 makes the period 835,
    // the length 2305 and the carry 100.
    const int sections = (2 * wanted - 1) / n;
    const int step = (wanted - n) / (sections - 1);
    // The period never reaches before the segment's start.
    const int lags = std::clamp(n - l - step + 1, 1, l);
    const int period = step + bestLag(n - l, step, l, lags);
    crossfadeInto(n - l, n - l - period);
    const float* x[] = {workLeft.data(), workRight.data()};
    const float* cross[] = {crossLeft.data(), crossRight.data()};
    int length = 0;
    auto put = [&](const float* const* from, int at, int count) {
        emit(from[0] + at, from[1] + at, count);
        length += count;
    };
    // The crossfade starts at n - l, where this piece stops, and ends at n - period, where the
    // next begins, so the joins are continuous.
    put(x, 0, n - l);
    put(cross, 0, l);
    // Runs only from 3 sections up, where step is at least a quarter segment, so period - l can't
    // be negative.
    for (int s = 0; s < sections - 2; ++s)
    {
        put(x, n - period, period - l);
        put(cross, 0, l);
    }
    put(x, n - period, period);
    segmentCarry = length - wanted;
}

// Skips a stretch of about N - M samples, from a splice point the correlation chooses.
void TimeStretchKernel::shortenSegment(int wanted)
{
    const int n = segment, l = crossfade;
    if (wanted >= n) return emitUnchanged();
    if (wanted <= l)
    {
        crossfadeInto(0, n - l);
        emit(crossLeft.data(), crossRight.data(), l);
        segmentCarry = l - wanted;
        return;
    }
    const int drop = n - wanted;
    // The span stays within drop, so the jump remains positive, and within wanted - l, so the
    // search stays inside the segment.
    const int span = std::min({drop, l, wanted - l});
    for (int i = 0; i < drop + span; ++i)
        guide[size_t(i)] = workLeft[size_t(i)] + workRight[size_t(i)];
    // For n = 1470 and wanted = 735, drop is 735; a lag of 100 makes the jump 635, which emits 835
    // samples and carries 100.
    const int jump = span > 0 ? drop - bestLag(0, -drop, span, span) : drop;
    crossfadeInto(0, jump);
    emit(crossLeft.data(), crossRight.data(), l);
    emit(workLeft.data() + jump + l, workRight.data() + jump + l, n - jump - l);
    segmentCarry = n - jump - wanted;
}

} // namespace QN::ZRB::TK
