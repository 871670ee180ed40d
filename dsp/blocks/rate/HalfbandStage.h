#pragma once

namespace QN::ZRB::TK
{

// One 2:1 stage of the half-band filter (see Halfband.h) held in registers: previous inputs and last
// outputs of both all-pass branches.
struct HalfbandStage
{
    static constexpr float branch0 = 0.19284254f;
    static constexpr float branch1 = 0.6726351f;

    float x0, x1, y0, y1;

    explicit HalfbandStage(const float* v) : x0(v[0]), x1(v[1]), y0(v[2]), y1(v[3]) {}

    void store(float* v) const
    {
        v[0] = x0;
        v[1] = x1;
        v[2] = y0;
        v[3] = y1;
    }

    static float allpass(float x, float& xPrev, float& yPrev, float k)
    {
        const float y = (x - yPrev) * k + xPrev;
        xPrev = x;
        yPrev = y;
        return y;
    }

    // One input in, two outputs at the doubled rate.
    void up(float x, float* out)
    {
        out[0] = allpass(x, x0, y0, branch0);
        out[1] = allpass(x, x1, y1, branch1);
    }

    // Two inputs in, one output: branch 1 contributes its output for the previous odd input.
    float down(float even, float odd)
    {
        const float y = 0.5f * (allpass(even, x0, y0, branch0) + y1);
        allpass(odd, x1, y1, branch1);
        return y;
    }
};

} // namespace QN::ZRB::TK
