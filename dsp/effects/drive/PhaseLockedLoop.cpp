#include "dsp/effects/drive/PhaseLockedLoop.h"

#include "dsp/blocks/convolution/SimdKernel.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float pole = 8.791982f; // rad/s
}

// The bilinear form of 1/11 + (10/11) pole / (s + pole).
void PhaseLockedLoop::setSampleRate(float fs)
{
    sampleRate = fs;
    const float k = -pole / (fs + fs);
    const float g = 1.0f / (1.0f - k);
    a = (k + 1.0f) * g;
    b = ((g + g) * pole) / (fs + fs);
    c = g * 0.90909094f;
    d = (c * pole) / (fs + fs) + 0.09090909f;
    oscillator.setSampleRate(fs);
    hold.holdLength = uint64_t(fs * 0.314f);
}

void PhaseLockedLoop::reset()
{
    feedbackHigh = false;
    control = 0.0f;
    state = 0.0f;
    oscillator.reset();
}

void PhaseLockedLoop::process(const Inputs& in, const Outputs& out, int32_t count)
{
    track(in, out, count);
    shape(out, count);
}

// The loop waits only on the divided output's sign: each sample's phase and folded argument are kept in
// the outputs and the two sines worked out after the loop, in a pass of their own (not inlined, so that
// its series round as written).
VANTOR_LATENCY_BOUND void PhaseLockedLoop::track(const Inputs& in, const Outputs& out, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        step(in.reference[i], in.modulation[i], in.hold[i], out.main[i], out.sub[i]);
}

void PhaseLockedLoop::shape(const Outputs& out, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        out.main[i] = oscillator.mainAt(out.main[i]);
        out.sub[i] = oscillator.dividedAt(out.sub[i]);
    }
}

} // namespace QN::ZRB::FX::VN3
