#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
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

// The same stage four steps at a time, for a block's decimation: lanes (branch 0, branch 1) at steps t to
// t + 3, as the block's samples lie. A step's output is its inputs' part, g = k u + u', less k times the
// output before it; the four outputs are their inputs' parts run through that recursion by a scan (two
// multiply-adds on the parts a step before, formed again from the inputs read a step earlier, and on the
// sums two steps before) plus the powers of -k times the last output, which is formed apart in every pair
// of lanes, so that four steps wait on the four before through one multiply-add: the same filter to float
// rounding. State as HalfbandStage's.
struct ScannedHalfbandStage
{
    using Float8 = Simd::Float8;
    static constexpr float k0 = HalfbandStage::branch0, k1 = HalfbandStage::branch1;

    Float8 last; // the last outputs, in every pair of lanes

    explicit ScannedHalfbandStage(const float* v) : last{v[2], v[3], v[2], v[3], v[2], v[3], v[2], v[3]} {}

    // The inputs a step and two steps before those of a first run: the state's previous inputs, then the
    // run's first steps (the second's first pair any).
    static Float8 before(const float* v, Float8 u)
    {
        return __builtin_shufflevector(Float8{v[0], v[1]}, u, 0, 1, 8, 9, 10, 11, 12, 13);
    }
    static Float8 twoBefore(const float* v, Float8 u)
    {
        return __builtin_shufflevector(Float8{v[0], v[1]}, u, 0, 1, 0, 1, 8, 9, 10, 11);
    }

    // The state after a run whose inputs were u.
    void store(float* v, Float8 u) const
    {
        v[0] = u[6];
        v[1] = u[7];
        v[2] = last[0];
        v[3] = last[1];
    }

    // Eight inputs in order (even and odd in each pair of lanes) and the inputs a step and two steps before
    // them: the four outputs, branch 0's at each step with branch 1's at the step before.
    [[gnu::always_inline]] Float4 down(Float8 u, Float8 before, Float8 twoBefore)
    {
        const Float8 lastBefore = last;
        const Float8 y = run(u, before, twoBefore);
        const Float8 halves = __builtin_shufflevector(y, lastBefore, 0, 2, 4, 6, 15, 1, 3, 5);
        return 0.5f * (__builtin_shufflevector(halves, halves, 0, 1, 2, 3) +
                       __builtin_shufflevector(halves, halves, 4, 5, 6, 7));
    }

private:
    [[gnu::always_inline]] Float8 run(Float8 u, Float8 before, Float8 twoBefore)
    {
        static constexpr float k0p2 = k0 * k0, k1p2 = k1 * k1, k0p4 = k0p2 * k0p2, k1p4 = k1p2 * k1p2;
        static constexpr Float8 k{k0, k1, k0, k1, k0, k1, k0, k1};
        static constexpr Float8 oneBack{0.0f, 0.0f, -k0, -k1, -k0, -k1, -k0, -k1};
        static constexpr Float8 twoBack{0.0f, 0.0f, 0.0f, 0.0f, k0p2, k1p2, k0p2, k1p2};
        static constexpr Float8 fromLast{-k0, -k1, k0p2, k1p2, -k0p2 * k0, -k1p2 * k1, k0p4, k1p4};
        static constexpr Float8 lastFromLast{k0p4, k1p4, k0p4, k1p4, k0p4, k1p4, k0p4, k1p4};
        Float8 g = k * u + before;
        g += oneBack * (k * before + twoBefore);
        g += twoBack * __builtin_shufflevector(g, g, 0, 1, 2, 3, 0, 1, 2, 3);
        const Float8 out = g + fromLast * last;
        // The last step's outputs again in every pair of lanes, the same sums as out's lanes 6 and 7.
        const Float8 ends = __builtin_shufflevector(g, g, 2, 3, 2, 3, 6, 7, 6, 7);
        last = __builtin_shufflevector(ends, ends, 4, 5, 6, 7, 4, 5, 6, 7) + lastFromLast * last;
        return out;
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
