/*
 * Gathers input into fixed segments and, as each one fills, writes it to a ring either unchanged
 * or lengthened by replaying its tail; reads drain that ring separately. configure sizes the
 * buffers and ends in reset, so it must run before any write. A surplus from one segment lowers
 * what the next one owes, which keeps the average yield near the requested factor.
 */
#include "dsp/effects/acoustic/SolaTimeStretcher.h"

#include <algorithm>
#include <cmath>

void SolaTimeStretcher::configure(float sampleRate, float segmentRate, int maxBlock, float factor)
{
    segment = int32_t(sampleRate / segmentRate + 0.5f);
    crossfadeLength = segment / 4;
    outputRing.allocate(std::max(maxBlock + 6 * segment, 12 * segment));
    input.assign(size_t(segment), 0.0f);
    assembly.assign(size_t(6 * segment), 0.0f);
    crossfade.assign(size_t(crossfadeLength), 0.0f);
    window.resize(size_t(crossfadeLength));
    for (int k = 0; k < crossfadeLength; ++k)
        window[size_t(k)] = 0.5f + 0.5f * std::cos(3.1415927f * float(k) / float(crossfadeLength));
    outputPerSegment = int32_t(float(segment) * factor + 0.5f);
    // Without lengthening, carry stays 0 and every segment is copied as is, so no lead is written.
    // A segment of 1000 at factor 1.5 yields 1500 and gets a lead of 2250.
    preRoll = outputPerSegment == segment ? 0 : int32_t(std::ceil(1.5f * float(outputPerSegment)));
    reset();
}

void SolaTimeStretcher::reset()
{
    carry = 0;
    gathered = 0;
    outputRing.reset();
    std::fill(assembly.begin(), assembly.end(), 0.0f);
    outputRing.write(assembly.data(), std::min(preRoll, int32_t(assembly.size())));
}

void SolaTimeStretcher::write(const float* in, int m)
{
    for (int i = 0; i < m; ++i)
    {
        input[size_t(gathered)] = in[i];
        if (++gathered == segment)
        {
            stretchSegment();
            gathered = 0;
        }
    }
}

void SolaTimeStretcher::read(float* out, int n)
{
    const int available = std::min(n, outputRing.size());
    outputRing.read(out, available);
    std::fill(out + std::max(available, 0), out + std::max(n, 0), 0.0f);
}

void SolaTimeStretcher::stretchSegment()
{
    const float* s = input.data();
    const int32_t S = segment, N = crossfadeLength;
    const int32_t owed = outputPerSegment - carry;
    if (owed <= S)
    {
        outputRing.write(s, std::min(S, outputRing.freeSpace()));
        carry += S - outputPerSegment;
        return;
    }
    // With S = 100 and 150 owed, pieces is 2 and baseLag 50; a best of 10 gives 160 samples and
    // carries 10, so the next segment owes 140. This piece count keeps baseLag at most S / 2, so
    // the search stays inside the segment, and at least N once there are middle pieces, so lag - N
    // is not negative.
    const int32_t pieces = (2 * owed - 1) / S, baseLag = (owed - S) / (pieces - 1), c = S - N;
    // The lag at which the tail best matches the signal before it.
    int32_t best = 0;
    float bestCorrelation = -1e30f;
    for (int32_t i = 0; i < N; ++i)
    {
        float r = 0.0f;
        for (int32_t k = 0; k < N; ++k)
            r += s[c + k] * s[c - baseLag + k - i];
        if (r > bestCorrelation) bestCorrelation = r, best = i;
    }
    const int32_t lag = baseLag + best;
    // The fade ends just before s[S - lag], where each replay picks up.
    for (int32_t k = 0; k < N; ++k)
        crossfade[size_t(k)] = s[c + k] * window[size_t(k)] + (1.0f - window[size_t(k)]) * s[c - lag + k];
    float* a = assembly.data();
    int32_t t = 0;
    const auto append = [&](const float* from, int32_t count)
    {
        std::copy(from, from + count, a + t);
        t += count;
    };
    append(s, c);
    append(crossfade.data(), N);
    for (int32_t piece = 1; piece < pieces - 1; ++piece)
    {
        append(s + S - lag, lag - N);
        append(crossfade.data(), N);
    }
    // The last replay runs to the segment's true end, so the next segment follows on without a
    // join.
    append(s + S - lag, lag);
    carry = t - owed;
    outputRing.write(a, std::min(t, outputRing.freeSpace()));
}
