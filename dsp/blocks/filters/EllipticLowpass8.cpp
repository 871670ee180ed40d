#include "dsp/blocks/filters/EllipticLowpass8.h"

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::TK
{

void designEllipticLowpass8(std::array<BiquadSection, 4>& sections, float fs)
{
    // Zero, pole (both times fs, in rad/s) and quality of each section.
    static constexpr float zero[] = {8.497233f, 3.583492f, 2.2741587f, 2.0255058f};
    static constexpr float pole[] = {0.9883719f, 1.2748481f, 1.4936961f, 1.589152f};
    static constexpr float quality[] = {0.5624f, 1.0941f, 2.6208f, 9.7345f};
    for (int i = 0; i < 4; ++i)
    {
        const float z = zero[i] * fs, p = pole[i] * fs;
        const float ratio = p / z;
        float b[3], a[2];
        // H(s) = (P^2 + (P/Z)^2 s^2) / (P^2 + (P/Q) s + s^2)
        bilinearSecondOrder(b, a, p * p, 0.0f, ratio * ratio, p * p, p / quality[i], 1.0f, fs);
        sections[size_t(i)].setCoefficients(b, a);
    }
}

// Tick t runs lane k (section k) on sample t - k, fed by lane k - 1's output of tick t - 1; the last
// lane's output of tick t is the cascade's output for sample t - 3. In the first and the last three ticks
// the lanes without a sample of this block keep their states; the ticks between run without that test.
void processCascade(std::array<BiquadSection, 4>& sections, const float* in, float* out, int n)
{
    using Lanes = int __attribute__((vector_size(16)));
    const auto lanes = [&](auto value) { return Float4{value(0), value(1), value(2), value(3)}; };
    const Float4 b0 = lanes([&](int k) { return sections[size_t(k)].b[0]; });
    const Float4 b1 = lanes([&](int k) { return sections[size_t(k)].b[1]; });
    const Float4 b2 = lanes([&](int k) { return sections[size_t(k)].b[2]; });
    const Float4 a0 = lanes([&](int k) { return sections[size_t(k)].a[0]; });
    const Float4 a1 = lanes([&](int k) { return sections[size_t(k)].a[1]; });
    Float4 s0 = lanes([&](int k) { return sections[size_t(k)].s[0]; });
    Float4 s1 = lanes([&](int k) { return sections[size_t(k)].s[1]; });
    Float4 y{}, next0, next1;
    // Every lane's output and next states for the input of lane 0. The lanes' inputs are the outputs moved
    // up a lane (one shuffle, then the input into lane 0), and the term that waits on this tick's output
    // comes last in the first state, so that one output reaches the next through a multiply, a subtraction
    // and an addition.
    const auto step = [&](float input) __attribute__((always_inline))
    {
        Float4 x = __builtin_shufflevector(y, y, 0, 0, 1, 2);
        x[0] = input;
        y = b0 * x + s0;
        next0 = b1 * x + s1 - a0 * y;
        next1 = b2 * x - a1 * y;
    };
    const Lanes lane{0, 1, 2, 3};
    const auto edgeTick = [&](int t)
    {
        step(t < n ? in[t] : 0.0f);
        const Lanes active = (lane <= t) & (lane >= t - n + 1);
        const auto keep = [&](Float4 next, Float4 old)
        { return Float4(((Lanes)next & active) | ((Lanes)old & ~active)); };
        s0 = keep(next0, s0);
        s1 = keep(next1, s1);
        if (t >= 3)
            out[t - 3] = y[3];
    };
    int t = 0;
    for (; t < 3 && t < n + 3; ++t)
        edgeTick(t);
    for (; t < n; ++t)
    {
        step(in[t]);
        s0 = next0;
        s1 = next1;
        out[t - 3] = y[3];
    }
    for (; t < n + 3; ++t)
        edgeTick(t);
    for (size_t k = 0; k < 4; ++k)
    {
        sections[k].s[0] = s0[k];
        sections[k].s[1] = s1[k];
    }
}

} // namespace QN::ZRB::TK
