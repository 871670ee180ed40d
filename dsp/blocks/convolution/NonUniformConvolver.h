#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/convolution/DistributedStage.h"
#include "dsp/blocks/convolution/GatherFir.h"
#include "dsp/blocks/convolution/ImmediateStage.h"

#include <array>

namespace QN::ZRB::TK
{

/** A self-contained FIR convolver for calls of any length: a direct head, one small uniformly partitioned
    stage and up to eight stages whose partitions grow with their distance from the start, each starting
    late enough in the response to hide its own latency. With latency 0 the output has no delay.

    Life cycle: plan → setMaxBlockSize → setImpulse → reset → process …; a response of another length
    needs release and the same sequence again. All but `process` run while not processing. */
class NonUniformConvolver
{
public:
    static constexpr int maxStages = 8;

    /** Plans for `tapCount` taps. `latency` 0 means none; otherwise (at least 4) the response comes out
        delayed by 2·floor(latency/2) samples and is computed by the growing stages only. */
    void plan(int tapCount, int latency);
    void setMaxBlockSize(int n);
    /** Loads a response of `count` taps into the planned parts; planned taps past `count` are zero. */
    void setImpulse(const float* taps, int count);
    /** n ≤ the maximum block size; `in` and `out` may be the same buffer. */
    void process(const float* in, float* out, int n);
    void reset();
    void release();

    bool isReady() const { return ready; }
    int getHeadLength() const { return hasHead ? headTaps : 0; }
    const ImmediateStage* getFirstStage() const { return hasFirstStage ? &firstStage : nullptr; }
    int getStageCount() const { return stageCount; }
    const DistributedStage& getStage(int i) const { return stages[static_cast<std::size_t>(i)]; }

private:
    void planStages(int remaining, int offset);

    bool ready = false;
    int tapCount = 0;
    int latency = 0;
    int maxBlock = 0;
    bool hasHead = false;
    int headTaps = 0;
    GatherFir head;
    bool hasFirstStage = false;
    ImmediateStage firstStage;
    std::array<DistributedStage, maxStages> stages;
    int stageCount = 0;
    AlignedBuffer accumulator;
    AlignedBuffer scratch;
};

} // namespace QN::ZRB::TK
