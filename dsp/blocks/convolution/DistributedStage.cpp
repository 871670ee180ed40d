#include "dsp/blocks/convolution/DistributedStage.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void DistributedStage::init(int taps, int partition_)
{
    PartitionStage::init(taps, partition_, 1);
    stepCount = partitionCount + 2;
    stepsDone = 0;
}

void DistributedStage::reset()
{
    PartitionStage::reset();
    stepsDone = 0;
}

void DistributedStage::step(int s)
{
    if (s == 0)
        fft->forward(inputSlot((slotPosition + slotCount - 1) % slotCount));
    else if (s <= partitionCount)
        accumulate(s - 1, s, slotPosition + 1);
    else
        fft->inverse(work.data());
}

void DistributedStage::process(const float* in, float* out, int n)
{
    for (int done = 0; done < n;)
    {
        const int count = std::min(n - done, partition - sampleIndex);
        // Steps due up to the last sample of this run, in integers: at the period's last sample all
        // M + 2 steps are due. The steps never touch the slot being filled, so they may run first.
        const int target = (sampleIndex + count - 1) * stepCount / (partition - 1);
        for (; stepsDone < target; ++stepsDone)
            step(stepsDone);
        exchange(in + done, out + done, count);
        done += count;
        if (sampleIndex == partition)
        {
            sampleIndex = 0;
            stepsDone = 0;
            takeResult();
            slotPosition = (slotPosition + 1) % slotCount;
        }
    }
}

} // namespace QN::ZRB::TK
