#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/units/QuarterTurnSine.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The voltage-controlled sine oscillator of the feedback effect's phase-locked loop, with a built-in
// divide-by-two output. Each sample it takes a control voltage, advances one phase at
// 6522.482 rad/s per volt plus 0.45000005 rad/s and gives sin(phase) (main) and sin(phase / 2)
// (divided). The phase wraps at 4 pi, a whole number of periods of both outputs, so neither jumps.
class FeedbackOscillator
{
public:
    static constexpr float radiansPerVolt = 6522.482f;
    static constexpr float offset = 0.45000005f;
    static constexpr float divisor = 2.0f; // a power of two: the phase is halved exactly by a product

    void setSampleRate(float fs) { samplePeriod = 1.0f / fs; }
    void reset() { phase = 0.0f; }

    // Advances the phase by one sample at control voltage v and writes both outputs; returns whether the
    // divided output is above 0.
    bool next(float* mainOut, float* dividedOut, float v)
    {
        const float r = advance(v);
        *mainOut = mainAt(phase);
        *dividedOut = dividedAt(r);
        return dividedHigh(r);
    }

    // The step of next without its outputs, for a loop that needs only the divided output's sign: the
    // phase moves on and the divided output's folded argument r (mainAt(phase) and dividedAt(r) are the
    // outputs) is returned.
    float advance(float v)
    {
        move(v);
        return TK::quarterTurnOf(phase * (1.0f / divisor));
    }
    // The phase's step alone.
    void move(float v) { phase = moved(phase, v, samplePeriod, phaseWrap); }
    // The phase p one sample on at control voltage v: for a loop that keeps the phase in a local.
    [[gnu::always_inline]] static float moved(float p, float v, float period, float wrap)
    {
        return wrapped(std::fma(period, std::fma(radiansPerVolt, v, offset), p), wrap);
    }
    float mainAt(float p) const { return amplitude * TK::sineWithinTwoTurns(p); }
    float dividedAt(float r) const { return amplitude * TK::sineWithinQuarterTurn(r); }
    // The divided output's sign comes from its folded argument (the series keeps it), so that a loop that
    // needs only the sign does not wait for the series.
    bool dividedHigh(float r) const { return amplitude > 0.0f ? r > 0.0f : amplitude < 0.0f && r < 0.0f; }
    // The same sign from a phase p within the phase's range, by where the halved phase lies in its turn
    // (the folded argument is positive on (0, pi) and (-2 pi, -pi), negative on (-pi, 0) and (pi, 2 pi)),
    // with no fold: bit for bit dividedHigh of the folded argument, for a loop that needs neither output.
    // The halved phase lies inside (-2 pi, 2 pi): above 0 it must lie below pi, below 0 below -pi. A
    // negative amplitude turns the sign over, as the phase's would (see DividedSign).
    bool dividedHighAt(float p) const { return dividedSign()(p); }

    // dividedHighAt as one comparison of four lanes, for a loop that keeps the test: the halved phase h
    // (its factor 1/2, turned over by a negative amplitude, -p / 2 being p times -1/2 exactly, and 0 without
    // an amplitude, whose h of 0 or NaN is never high) gives the lanes' tests 0 < h (as -h < 0), h < pi,
    // h < -pi and none, whose mask is 3 or more exactly where ((0 < h) & (h < pi)) | (h < -pi).
    struct DividedSign
    {
        TK::Float4 factors;
        [[gnu::always_inline]] bool operator()(float p) const { return mask(p) >= 3; }
        // The same as a bit, 4 where high and 0 where not: the masks that can occur are 0, 1, 2, 3 and 6,
        // and one more carries into bit 2 exactly from 3 and 6.
        [[gnu::always_inline]] int bit(float p) const { return (mask(p) + 1) & 4; }

    private:
        [[gnu::always_inline]] int mask(float p) const
        {
            constexpr float pi = 3.14159265f; // quarterTurnOf's
            const TK::Float4 bounds{0.0f, pi, -pi, -INFINITY};
            const TK::Float4 h = TK::Float4{p, p, p, p} * factors;
            return TK::laneSigns(h < bounds);
        }
    };
    DividedSign dividedSign() const
    {
        const float half = amplitude > 0.0f ? 1.0f / divisor : amplitude < 0.0f ? -1.0f / divisor : 0.0f;
        return {TK::Float4{-half, half, half, half}};
    }

    float phase = 0.0f; // radians, in (-4 pi, 4 pi)
    float samplePeriod = 0.0f;
    float phaseWrap = 12.566371f;
    float amplitude = 1.0f;

private:
    // fmod(x, wrap), exactly: below two wraps one subtraction is exact (Sterbenz), and it is all a sample's
    // step ever needs; beyond that the library's remainder.
    [[gnu::always_inline]] static float wrapped(float x, float wrap)
    {
        const float size = std::fabs(x);
        if (size < wrap) return x;
        if (size < wrap + wrap) return std::copysign(size - wrap, x);
        return std::fmod(x, wrap);
    }
};

} // namespace QN::ZRB::FX::VN3
