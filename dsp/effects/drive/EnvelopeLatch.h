#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/units/HalfWaveFollower.h"

#include <bit>
#include <cstring>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// The feedback effect's comparators, a sample at a time: an upper and a lower half-wave follower of the
// envelope band, and whether the detector band rose above the upper envelope (times its gain) or fell
// below the lower one. The two followers step in two lanes of one vector and the two comparisons are one,
// with the lower lane negated (exactly), so that a sample is a few vector operations in place of two
// followers' and two comparisons' scalar ones; the numbers are those of HalfWaveFollower::follow and of
// the comparisons, bit for bit. The two lanes' targets and levels depend on the samples alone, so that a
// block pass may form them ahead (targetsOf, levelsOf) for stepPairs. Made from the followers; keep stores
// the envelopes back.
class EnvelopeLatch
{
public:
    static constexpr int rose = 1, fell = 2; // step's flags

    EnvelopeLatch(const TK::HalfWaveFollower& upper, const TK::HalfWaveFollower& lower)
        : attack{upper.attackCoefficient, lower.attackCoefficient, 0.0f, 0.0f},
          release{upper.releaseCoefficient, lower.releaseCoefficient, 0.0f, 0.0f},
          gain{upper.outputGain, -lower.outputGain, 0.0f, 0.0f}, envelopes{upper.envelope, lower.envelope,
                                                                           0.0f, 0.0f}
    {
    }

    // The followers' targets of band sample b (one sample, or a vector of them): max(b, 0) for the upper,
    // min(b, 0) for the lower, each b unless 0 lies above it (for the lower, below it: the lane negated).
    template <typename T> static std::pair<T, T> targetsOf(T b)
    {
        const T zero{};
        return {zero > b ? zero : b, zero > -b ? zero : b};
    }
    // What the envelopes times their gains are compared with, y for the upper and -y for the lower.
    template <typename T> static std::pair<T, T> levelsOf(T y) { return {y, -y}; }

    // The followers step on band sample b; returns rose when y lies above the upper envelope times its
    // gain, fell when the lower envelope times its gain lies above y (both may hold).
    int step(float b, float y)
    {
        const auto [upperTarget, lowerTarget] = targetsOf(b);
        const auto [upperLevel, lowerLevel] = levelsOf(y);
        const float targets[2] = {upperTarget, lowerTarget}, levels[2] = {upperLevel, lowerLevel};
        return stepPairs(targets, levels);
    }

    // The same step from the pairs that targetsOf and levelsOf give.
    [[gnu::always_inline]] int stepPairs(const float* targets, const float* levels)
    {
        const TK::Float4 target = pairAt(targets);
        // The attack where the envelope lies below the target, by the difference's sign bit: one blend, no
        // comparison. At equality the difference is +0 and either coefficient gives the target.
        const TK::Float4 toward = envelopes - target;
        const TK::Float4 k = std::bit_cast<TK::Lanes4>(toward) < TK::Lanes4{} ? attack : release;
        envelopes = target + k * toward;
        const TK::Lanes4 crossed = envelopes * gain < pairAt(levels);
        return laneFlags(crossed);
    }

    float upper() const { return envelopes[0]; }
    float lower() const { return envelopes[1]; }

    void keep(TK::HalfWaveFollower& upperFollower, TK::HalfWaveFollower& lowerFollower) const
    {
        upperFollower.envelope = envelopes[0];
        lowerFollower.envelope = envelopes[1];
    }

private:
    // p[0] and p[1] in the two low lanes, the others 0 (one load).
    [[gnu::always_inline]] static TK::Float4 pairAt(const float* p)
    {
        using Double2 = double __attribute__((vector_size(16)));
        double two;
        std::memcpy(&two, p, sizeof two);
        const Double2 wide{two, 0.0};
        TK::Float4 out;
        std::memcpy(&out, &wide, sizeof out);
        return out;
    }

    // Bit 0 from the upper lane's comparison, bit 1 from the lower's (the lanes' sign bits).
    [[gnu::always_inline]] static int laneFlags(TK::Lanes4 v)
    {
        return TK::laneSigns(v) & 3;
    }

    TK::Float4 attack, release, gain;
    TK::Float4 envelopes; // upper, lower
};

} // namespace QN::ZRB::FX::VN3
