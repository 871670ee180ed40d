/*
 * Splits a call into runs that end at period boundaries, and does a period's whole spectral work
 * in the call that completes it, so the cost comes in bursts and not evenly per sample.
 */
#include "dsp/blocks/convolution/ImmediateStage.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void ImmediateStage::process(const float* in, float* out, int n)
{
    for (int done = 0; done < n;)
    {
        // With P = 32, sampleIndex 24 and n = 20, the runs are 8 and 12 samples.
        const int count = std::min(n - done, partition - sampleIndex);
        exchange(in + done, out + done, count);
        done += count;
        if (sampleIndex == partition)
        {
            sampleIndex = 0;
            fft->forward(inputSlot(slotPosition));
            slotPosition = (slotPosition + 1) % slotCount;
            accumulate(0, partitionCount, slotPosition);
            fft->inverse(work.data());
            takeResult();
        }
    }
}

} // namespace QN::ZRB::TK
