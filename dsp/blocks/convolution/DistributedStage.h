#pragma once

#include "dsp/blocks/convolution/PartitionStage.h"

namespace QN::ZRB::TK
{

/** A uniformly partitioned stage with a latency of 2P samples that spreads a period's work (one forward
    transform, M partition products, one inverse transform: M + 2 steps) evenly over the samples of the
    next period, so the cost per call stays proportional to its length. */
class DistributedStage : public PartitionStage
{
public:
    void init(int taps, int partition_);
    void process(const float* in, float* out, int n);
    void reset();

private:
    void step(int s);

    int stepCount = 0;
    int stepsDone = 0;
};

} // namespace QN::ZRB::TK
