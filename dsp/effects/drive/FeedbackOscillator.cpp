#include "dsp/effects/drive/FeedbackOscillator.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

void FeedbackOscillator::next(float* mainOut, float* dividedOut, float v)
{
    const float w = std::fma(radiansPerVolt, v, offset);
    phase = std::fmod(std::fma(samplePeriod, w, phase), phaseWrap);
    *mainOut = amplitude * std::sin(phase);
    *dividedOut = amplitude * std::sin(phase / divisor);
}

} // namespace QN::ZRB::FX::VN3
