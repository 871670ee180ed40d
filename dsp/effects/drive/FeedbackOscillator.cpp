#include "dsp/effects/drive/FeedbackOscillator.h"

#include "dsp/blocks/units/QuarterTurnSine.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// fmod(x, wrap), exactly: below two wraps one subtraction is exact (Sterbenz), and it is all a sample's
// step ever needs; beyond that the library's remainder.
float wrapped(float x, float wrap)
{
    const float size = std::fabs(x);
    if (size < wrap) return x;
    if (size < wrap + wrap) return std::copysign(size - wrap, x);
    return std::fmod(x, wrap);
}
} // namespace

// The divided output's sign comes from its folded argument (the series keeps it), so that a loop that
// needs only the sign does not wait for the series.
bool FeedbackOscillator::next(float* mainOut, float* dividedOut, float v)
{
    const float w = std::fma(radiansPerVolt, v, offset);
    phase = wrapped(std::fma(samplePeriod, w, phase), phaseWrap);
    *mainOut = amplitude * TK::sineWithinTwoTurns(phase);
    const float r = TK::quarterTurnOf(phase / divisor);
    *dividedOut = amplitude * TK::sineWithinQuarterTurn(r);
    return amplitude > 0.0f ? r > 0.0f : amplitude < 0.0f && r < 0.0f;
}

} // namespace QN::ZRB::FX::VN3
