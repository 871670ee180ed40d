#include "dsp/amps/high-gain/salerno/SalernoSLO100Networks.h"

#include <algorithm>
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
    return {{r.num0 * g, r.num1 * g, 0.0f},
            {r.den0, r.den1 + r.den1g * g + r.den1g2 * g * g, r.den2g * g + r.den2g2 * g * g}};
}

AnalogSection<3> driveFilter(float k)
{
    const float k2 = k * k, spread = k - k2;
    return {{2e6f * k, 3820.0f * k - 1000.0f * k2, 0.94f * spread, 0.0f},
            {3.88e6f, 2062.36f + 2134.0f * k - 1100.0f * k2, 0.08836f + 1.12518f * k - 1.081f * k2,
             4.418e-5f * spread}};
}

ContinuousSystem<3> toneStack(double b, double middle, double t)
{
    const double m = std::clamp(middle, 0.0, 0.99), t2 = t * t, m2 = m * m;
    const double h = 2.15186939 + 1.467391786 * m + 1.075934695 * t - 1.075934695 * t2 +
                     0.4647122193 * m * t - 0.5723056888 * m * t2;
    const double o = 0.340240425 + 13.609617 * b - 0.1082254118 * m + 0.1701202125 * t - 0.1701202125 * t2 -
                     0.2320150132 * m2 + 9.280600528 * b * m + 6.8048085 * b * t - 6.8048085 * b * t2 -
                     0.09664275901 * m * t + 0.07963073776 * m * t2 - 0.07347745348 * m2 * t +
                     0.09048947473 * m2 * t2 + 2.939098139 * b * m * t - 3.619578989 * b * m * t2;
    const double middleLeg = 1.37113092 + 0.7293249575 * m;
    const double a12 =
        859.6023826 *
        (0.9103662267 + 4.749736835 * b + 0.4210759605 * m + 0.3562302626 * t - 0.3958114029 * t2 -
         1.583245612 * b * t + 0.2105379803 * m * t - 0.2105379803 * m * t2) /
        o;
    ContinuousSystem<3> s;
    s.a[0] = {9444.611949 * (-1.939071943 - 1.128374843 * m - 0.9695359715 * t - 0.5157106231 * m * t) / h,
              13356.69831 * middleLeg / h, -18313.78204 / h};
    s.a[1] = {313.8824103 * middleLeg / h,
              271.8301411 *
                  (-2.878830781 - 15.01998668 * b - 1.531292969 * m - 1.126499001 * t + 0.1997338655 * m2 +
                   1.251665557 * t2 - 7.989354619 * b * m + 5.006662228 * b * t - 0.5992015965 * m * t +
                   0.6657795516 * m * t2 - 0.06657795516 * m2 * t + 2.663118206 * b * m * t) /
                  o,
              a12};
    s.a[2] = {-430.373878 / h, a12,
              3007.146573 *
                  (-0.3805969708 - 6.172363271 * b - 0.1620124993 * t + 0.1733268937 * t2 -
                   1.95474219 * b * t + 2.407317968 * b * t2) /
                  o};
    s.b = {4095.086157 * (4.472135955 + 0.2236067977 * m + 2.236067977 * t + 1.18939786 * m * t) / h,
           221.9483808 * (-1.939071943 + 0.5157106231 * m - 0.5157106231 * m * t) / h,
           1764.335923 * (1.541427909 + 0.6487491201 * t - 0.6487491201 * t2) / h};
    s.c = {0.68048085 * (-0.316227766 * m - 3.16227766 * t - 1.682062585 * m * t) / h,
           1.569412051 * (t - 1.0) * middleLeg / h, 2.15186939 * (1.0 - t) / h};
    s.d = 1.710587143 * (0.7949307477 * m + 1.257971217 * t) / h;
    return s;
}

AnalogSection<2> bell(float above, float below, float bandwidth, float w)
{
    return {{1.0f, above / (bandwidth * w), 1.0f / (w * w)}, {1.0f, below / (bandwidth * w), 1.0f / (w * w)}};
}

AnalogSection<2> presence(float p, float peakW, float shelfW)
{
    constexpr float knee = 0.6363636f; // 7 of 11
    if (p <= knee)
    {
        const float q = p * p * p * p;
        const float c = std::pow(10.0f, -12.0f * (1.0f - q / 0.16399151f) / 40.0f), width = 1.22f - 1.02f * q;
        return bell(c, 1.0f / c, width, peakW);
    }
    const float c = std::pow(10.0f, (p - knee) / 0.36363637f * 15.0f / 80.0f), e = c * c,
                w2 = shelfW * shelfW;
    return {{e, c * e / (0.29f * shelfW), e * e / w2}, {e, c / (0.29f * shelfW), 1.0f / w2}};
}

} // namespace QN::ZRB::FX::VN3::SalernoSLO100Networks
