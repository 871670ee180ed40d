#pragma once

#include "dsp/blocks/filters/Float4.h"

namespace QN::ZRB::TK
{

// One 2:1 stage of the half-band filter (see Halfband.h) held in registers: previous inputs and last
// outputs of both all-pass branches. The two branches are the two lanes of one small vector, each lane
// with the arithmetic of its branch alone, so that both run in one instruction per operation.
struct HalfbandStage
{
    using Lanes = float __attribute__((vector_size(8))); // lane 0: branch 0, lane 1: branch 1

    static constexpr float branch0 = 0.19284254f;
    static constexpr float branch1 = 0.6726351f;
    static constexpr Lanes coefficients = {branch0, branch1};

    Lanes x; // previous inputs
    Lanes y; // last outputs

    explicit HalfbandStage(const float* v) : x{v[0], v[1]}, y{v[2], v[3]} {}

    void store(float* v) const
    {
        v[0] = x[0];
        v[1] = x[1];
        v[2] = y[0];
        v[3] = y[1];
    }

    // Both branches on their own inputs: y = k in + x' - k y', the part without y' first, so that one
    // output waits on the last through one multiply-add.
    Lanes allpass(Lanes in)
    {
        const Lanes out = (coefficients * in + x) - coefficients * y;
        x = in;
        y = out;
        return out;
    }

    // One input in, both outputs at the doubled rate, in order.
    Lanes up(float v) { return allpass(Lanes{v, v}); }
    void up(float v, float* out)
    {
        const Lanes o = up(v);
        out[0] = o[0];
        out[1] = o[1];
    }
    // Two inputs in (lane 0 even, lane 1 odd), one output: branch 1 contributes its output for the
    // previous odd input.
    float down(Lanes pair)
    {
        const float last = y[1];
        return 0.5f * (allpass(pair)[0] + last);
    }
    float down(float even, float odd) { return down(Lanes{even, odd}); }
};

// The same stage on four lanes, (branch 0, branch 1) at step t and at t + 1, for the block filters and
// the look-ahead oversampler. Each call runs the branches once (both pairs the same step) or twice; the
// state is held in both pairs.
struct WideHalfbandStage
{
    static constexpr float k0 = HalfbandStage::branch0, k1 = HalfbandStage::branch1;
    static constexpr Float4 k{k0, k1, k0, k1};

    Float4 x; // previous inputs
    Float4 y; // last outputs

    explicit WideHalfbandStage(const float* v) : x{v[0], v[1], v[0], v[1]}, y{v[2], v[3], v[2], v[3]} {}

    void store(float* v) const
    {
        v[0] = x[0];
        v[1] = x[1];
        v[2] = y[0];
        v[3] = y[1];
    }

    // One step, HalfbandStage::allpass's sums; the input's pairs are the same.
    Float4 once(Float4 in)
    {
        const Float4 out = (k * in + x) - k * y;
        x = in;
        y = out;
        return out;
    }

    // Two steps, the later rewritten on the earlier one's start,
    //   y[t+1] = k u[t+1] + u[t] - k (k u[t] + u[t-1]) + k^2 y[t-1],
    // so that both wait on one multiply-add on the outputs before them: the same filter to float rounding.
    Float4 twice(Float4 in) { return twice(in, __builtin_shufflevector(x, in, 0, 1, 4, 5)); }
    // The same, with each pair's previous inputs given: the last pair before `in`, then its first. The
    // later pair is also worked out in both pairs of lanes (the same sums lane for lane), so that the state
    // is one multiply-add after the last, without a shuffle on the recursion.
    Float4 twice(Float4 in, Float4 before)
    {
        static constexpr Float4 minusKLater{0.0f, 0.0f, -k0, -k1};
        static constexpr Float4 fromLast{-k0, -k1, k0 * k0, k1 * k1};
        static constexpr Float4 laterFromLast{k0 * k0, k1 * k1, k0 * k0, k1 * k1};
        const Float4 g = k * in + before;
        const Float4 inputs = g + minusKLater * __builtin_shufflevector(g, g, 0, 1, 0, 1);
        const Float4 out = inputs + fromLast * y;
        x = __builtin_shufflevector(in, in, 2, 3, 2, 3);
        y = __builtin_shufflevector(inputs, inputs, 2, 3, 2, 3) + laterFromLast * y;
        return out;
    }

    // One input in, both outputs at the doubled rate (lanes 0 and 1; 2 and 3 the same).
    Float4 up(float v) { return once(Float4{v, v, v, v}); }
    // Two inputs (lanes 0 and 1) in, their four outputs at the doubled rate, in order.
    Float4 upTwice(Float4 v) { return twice(__builtin_shufflevector(v, v, 0, 0, 1, 1)); }

    // Four inputs in, their two outputs as one pair (lanes 0 and 1; 2 and 3 the same), the inputs' previous
    // ones given as in twice: a block's samples two before its four, read in one load, take the place of
    // two shuffles.
    Float4 downTwice(Float4 in, Float4 before)
    {
        const Float4 last = y;
        const Float4 out = twice(in, before);
        return 0.5f * (__builtin_shufflevector(out, out, 0, 2, 0, 2) +
                       __builtin_shufflevector(last, out, 1, 5, 1, 5));
    }
};

// The 4:1 decimation of a block: the 4x -> 2x stage two steps at once, each step's previous inputs read from
// the block (from the stage's state at its start), the 2x -> 1x stage in lanes 0 and 1 of four
// (HalfbandStage's sums, on vectors whose constants the multiply-adds read from memory). State as a 4x
// HalfbandState's eight floats.
struct HalfbandDecimator4x
{
    WideHalfbandStage first;
    WideHalfbandStage second;

    explicit HalfbandDecimator4x(const float* v) : first(v), second(v + 4) {}

    void store(float* v) const
    {
        first.store(v);
        second.store(v + 4);
    }

    // Output i of the block whose 4x samples start at in, outputs 0 to i - 1 taken before it.
    [[gnu::always_inline]] float down(const float* in, int i)
    {
        const Float4 v = loadFloat4(in + 4 * i);
        const Float4 before =
            i == 0 ? __builtin_shufflevector(first.x, v, 0, 1, 4, 5) : loadFloat4(in + 4 * i - 2);
        const float last = second.y[1];
        return 0.5f * (second.once(first.downTwice(v, before))[0] + last);
    }
};

} // namespace QN::ZRB::TK
