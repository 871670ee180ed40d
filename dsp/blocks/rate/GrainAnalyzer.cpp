/*
 * Slices a stream into overlapping windowed grains that a reader can add into its own buffer.
 * process() puts a block in a ring, then steps a fractional read position through it, sharing
 * samples between the grain fading out and the one fading in; at a boundary it closes one grain
 * and opens another. Positions are relative to the write index: 0 is the next sample to arrive,
 * negative values are past. Grains live in reused slots and are named by a running counter, which
 * latestCompleteGrain() returns and addGrain() expects.
 */
#include "dsp/blocks/rate/GrainAnalyzer.h"

#include "dsp/blocks/rate/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

GrainAnalyzer::GrainAnalyzer(const Config& config) : grains(grainCount), window(windowSize)
{
    for (int i = 0; i < windowSize; ++i)
        window[size_t(i)] =
            float(0.5 + 0.5 * std::cos(2.0 * 3.141592653589793 * (double(i) / double(windowSize) - 0.5)));
    configure(config.blockSize, config.lowestFrequency, config.sampleRate, config.maxRatio);
}

void GrainAnalyzer::configure(int block, float lowestFrequency, float sampleRate, float maximumRatio)
{
    maxRatio = maximumRatio;
    blockSize = block;
    // Room for two periods of the lowest frequency at the highest read ratio: the defaults give 2
    // * 2 * 44100 / 80 = 2205 samples.
    length = int(2.0f * maxRatio * sampleRate / lowestFrequency);
    for (auto& g : grains)
        g.samples.assign(size_t(length), 0.0f);
    ring.assign(size_t(int(std::ceil(maxRatio)) + 2 + blockSize), 0.0f);
    step = 1.0f;
    ratio = 1.0f;
    reset();
}

// Leaves period, ratio and step as they were.
void GrainAnalyzer::reset()
{
    readPos = 0.0f;
    nextBoundary = 0.0f;
    writeIndex = 0;
    grainCounter = 1;
    currentGrain = 0;
    nextGrain = 1;
    std::fill(ring.begin(), ring.end(), 0.0f);
    for (auto& g : grains)
    {
        g.count = 0;
        g.complete = false;
    }
    // A start-up pad: the first grain handed out is one grain of silence.
    grains[1].count = std::min(100, length);
}

void GrainAnalyzer::setPeriod(float p)
{
    // p must be above 0, because the window scale divides by it.
    period = std::min(float(length / 2), p);
    windowScale = 1.0f / (2.0f * period);
}

// A grain holds at most grainLength samples; a read ratio above 1 with a
// period near its limit would make a grain longer, and the excess is dropped.
void GrainAnalyzer::append(Grain& g, float v) const
{
    if (g.count < length) g.samples[size_t(g.count++)] = v;
}

float GrainAnalyzer::windowAt(float u) const
{
    return window[size_t(std::min(windowSize - 1, int(u * float(windowSize))))];
}

float GrainAnalyzer::readInterpolated() const
{
    const int size = int(ring.size());
    const int r = int(readPos);
    const int a = writeIndex + r;
    auto at = [&](int i) { return ring[size_t(i < 0 ? i + size : i)]; };
    // At readPos -2.25, r is -2 and the fraction 0.25, between a and a - 1. Sample a + 1 is then
    // the newest one, so process() must not read beyond -2.
    return catmullRom(at(a + 1), at(a), at(a - 1), at(a - 2), float(r) - readPos);
}

void GrainAnalyzer::process(const float* in, int n)
{
    const int size = int(ring.size());
    for (int i = 0; i < n; ++i)
    {
        ring[size_t(writeIndex)] = in[i];
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
    }
    readPos -= float(n);
    nextBoundary -= float(n);

    while (readPos <= -2.0f)
    {
        const float e = readInterpolated();
        if (readPos >= nextBoundary)
        {
            // The boundary sample is the peak of the incoming grain, so it goes in at full weight.
            append(grains[size_t(nextGrain)], e);
            grains[size_t(currentGrain)].complete = true;
            nextBoundary += period;
            currentGrain = grainCounter % grainCount;
            nextGrain = (grainCounter + 1) % grainCount;
            ++grainCounter;
            Grain& fresh = grains[size_t(nextGrain)];
            fresh.samples[0] = e * windowAt(std::min(1.0f, windowScale));
            fresh.count = 1;
            fresh.complete = false;
            step = 1.0f / ratio;
        }
        else
        {
            // Just after a boundary u is 0.5 and the window 1; both fall to 0 by the next. A
            // shorter period set in between raises windowScale at once, hence the clamp.
            const float u = std::min(1.0f, (nextBoundary - readPos) * windowScale);
            const float v = e * windowAt(u);
            append(grains[size_t(currentGrain)], v);
            append(grains[size_t(nextGrain)], e - v);
        }
        readPos += step;
    }
}

int GrainAnalyzer::latestCompleteGrain()
{
    for (int g = grainCounter; g >= 0 && g > grainCounter - grainCount; --g)
    {
        Grain& grain = grains[size_t(g % grainCount)];
        if (!grain.complete) continue;
        // Grain 1 also collected input after its pad, so its samples are cleared while its count
        // stays.
        if (g == 1) std::fill(grain.samples.begin(), grain.samples.begin() + grain.count, 0.0f);
        return g;
    }
    return -1;
}

int GrainAnalyzer::addGrain(float* buf, int m, int pos, int g, int offset) const
{
    if (g < 0) return -1;
    const Grain& grain = grains[size_t(g % grainCount)];
    // A slot reused since the grain was laid down no longer holds it.
    if (!grain.complete) return -1;
    const int c = grain.count;
    // Stops at buf[m]: with m = 128, pos = -28 and 200 samples, 28 are added and 28 is returned as
    // the next offset.
    const int k = std::min(c - offset, -pos);
    for (int i = 0; i < k; ++i)
        buf[m + pos + i] += grain.samples[size_t(offset + i)];
    const int o = offset + std::max(k, 0);
    return o < c - 1 ? o : -1;
}

} // namespace QN::ZRB::TK
