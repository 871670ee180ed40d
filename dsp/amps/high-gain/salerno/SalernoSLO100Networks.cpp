/*
 * Turns knob and switch positions into the coefficients of low-order analog filters, written as
 * polynomials in the knob value. The functions keep no state and stop in the s domain, so a caller
 * still has to discretize what they return. Presence uses the bell for its lower range and a shelf
 * above it, joined where both are flat.
 */
#include "dsp/amps/high-gain/salerno/SalernoSLO100Networks.h"

#include <cmath>

namespace QN::ZRB::FX::VN3::SalernoSLO100Networks
{

AnalogSection<2> gainFilter(float g, bool crunch, bool bright)
{
    // num0, num1 per unit of g; den0; den1 and den2 as c + c1 g + c2 g^2.
    struct Row
    {
        float num0, num1, den0, den1, den1g, den1g2, den2g, den2g2;
    };
    static constexpr Row rows[2][2] = {
        {{1.95f, 0.91693074f, 55.85f, 26.25624f, 8.3775e-4f, -7.7925e-4f, 3.9384363e-4f, -3.6634176e-4f},
         {3900.0f, 0.8615118f, 111700.0f, 13.482463f, 1.6755f, -1.5585f, 2.0223694e-4f, -1.8853888e-4f}},
        {{25.0f, 11.755523f, 51.513248f, 24.217413f, 7.726987e-4f, -3.7519875e-4f, 3.632612e-4f,
          -1.7642626e-4f},
         {50000.0f, 11.045024f, 103026.5f, 12.371111f, 1.5453975f, -0.7503975f, 1.8556666e-4f,
          -1.656853e-4f}},
    };
    const Row& r = rows[crunch ? 1 : 0][bright ? 1 : 0];
    // Bright leaves the gain at DC alone: 1.95/55.85 and 3900/111700 both give 0.0349 g.
    return {{r.num0 * g, r.num1 * g, 0.0f},
            {r.den0, r.den1 + r.den1g * g + r.den1g2 * g * g, r.den2g * g + r.den2g2 * g * g}};
}

AnalogSection<3> driveFilter(float k)
{
    // spread is 0 at k = 0 and at k = 1, so the cubic term vanishes at both ends and the section
    // drops in order.
    const float k2 = k * k, spread = k - k2;
    return {{2e6f * k, 3820.0f * k - 1000.0f * k2, 0.94f * spread, 0.0f},
            {3.88e6f, 2062.36f + 2134.0f * k - 1100.0f * k2, 0.08836f + 1.12518f * k - 1.081f * k2,
             4.418e-5f * spread}};
}

AnalogSection<2> bell(float above, float below, float bandwidth, float w)
{
    // At s = jw the constant and square terms cancel, which leaves above/below; far from w the
    // gain returns to 1.
    return {{1.0f, above / (bandwidth * w), 1.0f / (w * w)}, {1.0f, below / (bandwidth * w), 1.0f / (w * w)}};
}

AnalogSection<2> presence(float p, float peakW, float shelfW)
{
    constexpr float knee = 0.6363636f; // 7 of 11
    if (p <= knee)
    {
        const float q = p * p * p * p;
        // At p = 0 c is 0.501, a 12 dB cut; at the knee q is 0.164, so c is 1 and the bell is
        // flat.
        const float c = std::pow(10.0f, -12.0f * (1.0f - q / 0.16399151f) / 40.0f), width = 1.22f - 1.02f * q;
        return bell(c, 1.0f / c, width, peakW);
    }
    // c starts from 1 at the knee, so the response does not jump there; at p = 1 e is 2.37 and the
    // treble gain e * e is 5.62.
    const float c = std::pow(10.0f, (p - knee) / 0.36363637f * 15.0f / 80.0f), e = c * c,
                w2 = shelfW * shelfW;
    return {{e, c * e / (0.29f * shelfW), e * e / w2}, {e, c / (0.29f * shelfW), 1.0f / w2}};
}

} // namespace QN::ZRB::FX::VN3::SalernoSLO100Networks
