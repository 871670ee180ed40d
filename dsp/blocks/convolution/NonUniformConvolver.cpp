/*
 * Splits a long FIR into parts that start at successive taps, runs all of them on the same input
 * and sums their outputs. Parts further into the response may answer later, so they use larger
 * partitions. For 8192 taps without latency the plan is a direct head of 32, then 480 taps in
 * partitions of 32, 1536 in partitions of 256 and 6144 in partitions of 1024.
 */
#include "dsp/blocks/convolution/NonUniformConvolver.h"

#include "dsp/blocks/convolution/VectorOps.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

namespace
{

constexpr int longResponse = 262144;

/** Taps of the next stage of partition c when a taps remain at offset b: fourteen partitions while the
    offset is small (b ≤ limit) and they do not cover the rest, else everything. */
int stageTaps(int partitions, int c, int a, int b, int limit)
{
    return partitions * c < a && b <= limit ? partitions * c : a;
}

/** Partitions the stage after a stage of x taps would get (0 when nothing is left). */
int followingPartitions(int x, int a, int b)
{
    const int f = (b + x) / 2;
    if (f == 0) return 0;
    const int e = stageTaps(14, f, a - x, b + x, 1025);
    // The division rounds down, so a rest shorter than one partition counts as 0 too.
    return std::min(14, e / f);
}

} // namespace

void NonUniformConvolver::plan(int tapCount_, int latency_)
{
    tapCount = tapCount_;
    latency = latency_;
    maxBlock = 0;
    hasHead = hasFirstStage = false;
    stageCount = 0;
    int used = 0;
    if (latency == 0)
    {
        const bool isLong = tapCount >= longResponse;
        const int p1 = isLong ? 64 : 32;
        headTaps = std::min(tapCount, p1);
        if (headTaps > 0)
        {
            head.init(headTaps);
            hasHead = true;
        }
        // Fifteen partitions of p1: with the head, 512 or 1024 taps are covered, and the growing
        // stages begin with partitions of 256 or 512.
        const int firstTaps = std::min(tapCount - headTaps, isLong ? 960 : 480);
        if (firstTaps > 0)
        {
            firstStage.init(firstTaps, p1);
            hasFirstStage = true;
        }
        used = headTaps + firstTaps;
        planStages(tapCount - used, used);
    }
    else
        planStages(tapCount, latency);
    ready = true;
}

void NonUniformConvolver::planStages(int remaining, int offset)
{
    int a = remaining;
    int b = offset;
    while (a > 0)
    {
        // A stage delays its output by 2c samples, so half the offset is the largest partition
        // whose result still arrives when the stage's first tap is due.
        const int c = b / 2;
        const int d = stageTaps(14, c, a, b, 1025);
        const int g = stageTaps(6, c, a, b, 2049);
        // The short stage g wins if it gives the next stage more partitions than d would. With a =
        // 7680 and b = 512, d = 3584 leads to 2 partitions of 2048 and g = 1536 to 6 of 1024, so g
        // is taken.
        const int nd = followingPartitions(d, a, b);
        const int ng = followingPartitions(g, a, b);
        // The last slot takes whatever is left, so the stages never run out.
        const int taken = stageCount == maxStages - 1 ? a : (nd < ng && nd != 0 ? g : d);
        stages[static_cast<std::size_t>(stageCount++)].init(taken, c);
        b += taken;
        a -= taken;
    }
}

void NonUniformConvolver::setMaxBlockSize(int n)
{
    // Has to follow plan, which clears maxBlock and settles hasHead; otherwise the head's history
    // would get no room for n samples.
    maxBlock = n;
    if (hasHead) head.setMaxBlockSize(n);
    accumulator.allocate(n);
    scratch.allocate(n);
}

void NonUniformConvolver::setImpulse(const float* taps, int count)
{
    int position = 0;
    const auto load = [&](auto& part, int planned)
    {
        // A short response runs out part by way of the plan: 600 taps in the 8192-tap plan give
        // 32, 480, 88 and 0. Parts left with 0 are still loaded, which replaces their former taps.
        const int given = std::clamp(count - position, 0, planned);
        part.setImpulse(taps + position, given);
        position += given;
    };
    if (hasHead)
    {
        const int given = std::min(headTaps, count);
        head.setTaps(taps, given);
        position = given;
    }
    if (hasFirstStage) load(firstStage, firstStage.getTapCount());
    for (int i = 0; i < stageCount; ++i)
        load(stages[static_cast<std::size_t>(i)], stages[static_cast<std::size_t>(i)].getTapCount());
}

void NonUniformConvolver::process(const float* in, float* out, int n)
{
    float* acc = accumulator.data();
    if (hasHead)
        head.process(in, acc, n);
    else
        std::memset(acc, 0, sizeof(float) * static_cast<std::size_t>(n));
    if (hasFirstStage)
    {
        firstStage.process(in, scratch.data(), n);
        addTo(acc, scratch.data(), n);
    }
    for (int i = 0; i < stageCount; ++i)
    {
        stages[static_cast<std::size_t>(i)].process(in, scratch.data(), n);
        addTo(acc, scratch.data(), n);
    }
    // Written last, since the parts above still read `in`, which may be the same buffer.
    std::memcpy(out, acc, sizeof(float) * static_cast<std::size_t>(n));
}

void NonUniformConvolver::reset()
{
    if (hasHead) head.reset();
    if (hasFirstStage) firstStage.reset();
    for (int i = 0; i < stageCount; ++i)
        stages[static_cast<std::size_t>(i)].reset();
}

void NonUniformConvolver::release()
{
    head.release();
    firstStage.release();
    for (auto& stage : stages)
        stage.release();
    hasHead = hasFirstStage = false;
    stageCount = 0;
    accumulator.free();
    scratch.free();
    ready = false;
}

} // namespace QN::ZRB::TK
