#pragma once

#include <array>
#include <atomic>

// A biquad whose coefficient changes glide: new coefficients, set from any thread, become the target of a
// linear crossfade of the coefficients over 512 samples, taken up once no crossfade runs.
class RampedBiquad
{
public:
    // b0, b1, b2, a1, a2 (a0 = 1).
    using Coefficients = std::array<float, 5>;
    static constexpr int rampLength = 512;

    RampedBiquad();
    // Hands new coefficients to the processing thread.
    void setTarget(const Coefficients& coefficients);
    // Processing thread: takes the last coefficients given as they are, stops any crossfade and sets the
    // state to the steady state of the constant input x.
    void reset(float x);
    // Processing thread; in place allowed.
    void process(const float* in, float* out, int n);

private:
    Coefficients takePending() const;

    std::array<std::atomic<float>, 5> pending;
    std::atomic<bool> hasPending{false};
    Coefficients current{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Coefficients target = current;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    float v = 0.0f, w = 0.0f;
};
