#pragma once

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

    void setSampleRate(float fs) { samplePeriod = 1.0f / fs; }
    void reset() { phase = 0.0f; }

    // Advances the phase by one sample at control voltage v and writes both outputs; returns whether the
    // divided output is above 0.
    bool next(float* mainOut, float* dividedOut, float v);

    float phase = 0.0f; // radians, in (-4 pi, 4 pi)
    float samplePeriod = 0.0f;
    float phaseWrap = 12.566371f;
    float divisor = 2.0f;
    float amplitude = 1.0f;
};

} // namespace QN::ZRB::FX::VN3
