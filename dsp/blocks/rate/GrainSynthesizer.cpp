/*
 * Builds the output by overlap-adding grains into a work buffer, which is then resampled to the
 * requested length. Each block first continues the grains left unfinished by earlier blocks, then
 * starts new ones at the hop spacing, and keeps a slot for those that run past its end. The
 * analyzer is borrowed, and without one the work buffer stays silent.
 */
#include "dsp/blocks/rate/GrainSynthesizer.h"

#include "dsp/blocks/rate/GrainAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

GrainSynthesizer::GrainSynthesizer(int blockSize)
    : resampler(blockSize), work(size_t(1.5f * float(blockSize))), slots(slotCount)
{
    reset();
}

void GrainSynthesizer::setBlockSize(int n)
{
    work.assign(size_t(1.5f * float(n)), 0.0f);
    resampler.setMaxLength(n);
}

void GrainSynthesizer::reset()
{
    countdown = 0;
    readIndex = 0;
    writeIndex = -1;
    resampler.reset();
}

// The spacing is kept at 2 samples or more: a smaller one would round to a
// hop of 0 (grains laid forever) or need more work samples than the buffer
// holds.
void GrainSynthesizer::setGrainSpacing(float x)
{
    x = std::max(x, 2.0f);
    // A spacing of 100.4 gives a hop of 100 and a ratio of 1.004.
    hopSize = int(std::round(x));
    resampler.setRatio(x / float(hopSize));
}

void GrainSynthesizer::process(float* out, int n)
{
    const int m = resampler.inputNeeded(n);
    std::fill(work.begin(), work.begin() + m, 0.0f);

    if (analyzer != nullptr)
    {
        // This must run before new grains are laid, or their tails would be added in the same
        // block. The indices only grow between resets and wrap on access.
        for (int i = readIndex; i <= writeIndex; ++i)
        {
            Slot& s = slots[size_t(i % slotCount)];
            if (s.offset >= 0) s.offset = analyzer->addGrain(work.data(), m, -m, s.grain, s.offset);
        }
        while (readIndex <= writeIndex && slots[size_t(readIndex % slotCount)].offset < 0)
            ++readIndex;

        // Counts from the block's end: with countdown 30, m 128 and hop 50, grains start at work
        // samples 30 and 80, and 2 is carried over.
        int c = countdown - m;
        while (c < 0)
        {
            const int g = analyzer->latestCompleteGrain();
            const int r = analyzer->addGrain(work.data(), m, c, g, 0);
            // With all slots taken, the grain sounds in this block only and its tail is dropped.
            if (r != -1 && writeIndex - readIndex + 1 < slotCount)
            {
                ++writeIndex;
                slots[size_t(writeIndex % slotCount)] = {g, r};
            }
            c += hopSize;
        }
        countdown = c;
    }
    resampler.process(out, work.data());
}

} // namespace QN::ZRB::TK
