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

void FeedbackOscillator::next(float* mainOut, float* dividedOut, float v)
{
    const float w = std::fma(radiansPerVolt, v, offset);
    phase = wrapped(std::fma(samplePeriod, w, phase), phaseWrap);
    *mainOut = amplitude * TK::sineWithinTwoTurns(phase);
    *dividedOut = amplitude * TK::sineWithinTwoTurns(phase / divisor);
}

} // namespace QN::ZRB::FX::VN3
