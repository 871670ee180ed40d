#pragma once

#include "dsp/blocks/convolution/PartitionStage.h"

namespace QN::ZRB::TK
{

/** A uniformly partitioned stage with a latency of P samples: at the end of every period of P input
    samples it transforms the period, multiplies all partitions at once and takes the result. */
class ImmediateStage : public PartitionStage
{
public:
    void init(int taps, int partition_) { PartitionStage::init(taps, partition_, 0); }
    void process(const float* in, float* out, int n);
};

} // namespace QN::ZRB::TK
