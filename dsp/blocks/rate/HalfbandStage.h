#pragma once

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

    // Both branches on their own inputs: y = (in - y') k + x'.
    Lanes allpass(Lanes in)
    {
        const Lanes out = (in - y) * coefficients + x;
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

} // namespace QN::ZRB::TK
