#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/units/HalfWaveFollower.h"

namespace QN::ZRB::FX::VN3
{

// The feedback effect's comparators, a sample at a time: an upper and a lower half-wave follower of the
// envelope band, and whether the detector band rose above the upper envelope (times its gain) or fell
// below the lower one. The two followers step in two lanes of one vector and the two comparisons are one,
// with the lower lane negated (exactly), so that a sample is a few vector operations in place of two
// followers' and two comparisons' scalar ones; the numbers are those of HalfWaveFollower::follow and of
// the comparisons, bit for bit. Made from the followers; keep stores the envelopes back.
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

    // The followers step on band sample b; returns rose when y lies above the upper envelope times its
    // gain, fell when the lower envelope times its gain lies above y (both may hold).
    [[gnu::always_inline]] int step(float b, float y)
    {
        const TK::Float4 signs{1.0f, -1.0f, 1.0f, 1.0f};
        const TK::Float4 zero{};
        const TK::Float4 band{b, b, b, b};
        // max(b, 0) in the upper lane, min(b, 0) in the lower: b unless 0 lies above it, in the lower lane
        // below it (the lane negated).
        const TK::Float4 target = zero > band * signs ? zero : band;
        const TK::Float4 k = envelopes <= target ? attack : release;
        envelopes = target + k * (envelopes - target);
        const TK::Lanes4 crossed = envelopes * gain < TK::Float4{y, y, y, y} * signs;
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
    // Bit 0 from the upper lane's comparison, bit 1 from the lower's (the lanes' sign bits).
    [[gnu::always_inline]] static int laneFlags(TK::Lanes4 v)
    {
        return __builtin_ia32_movmskps(TK::Float4(v)) & 3;
    }

    TK::Float4 attack, release, gain;
    TK::Float4 envelopes; // upper, lower
};

} // namespace QN::ZRB::FX::VN3
