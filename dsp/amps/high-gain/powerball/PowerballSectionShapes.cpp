/*
 * Builds analog filter sections as polynomial coefficients in s and loads them into digital
 * sections. A corner passes through angularOf, a shape function and then loadShape.
 */
#include "dsp/amps/high-gain/powerball/PowerballSectionShapes.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{

double angularOf(float f, float fs, bool warped)
{
    // Without warping the corner lands low: 12 kHz at 48 kHz comes out near 10.2 kHz.
    return 2.0 * std::numbers::pi * double(warped ? TK::prewarpFrequency(f, fs) : f);
}

SectionShape shelfShape(double w, double g, double k)
{
    const double level = std::pow(10.0, k / 20.0);
    // Zero and pole lie symmetrically about w on a log scale, so the gain there is k - g/2 dB.
    // With g = 12 they sit near 0.5 w and 2 w.
    return {{level * w * std::pow(10.0, -g / 40.0), level, 0.0}, {w * std::pow(10.0, g / 40.0), 1.0, 0.0}};
}

SectionShape highpassShape(double w)
{
    return {{0.0, 1.0, 0.0}, {w, 1.0, 0.0}};
}

SectionShape lowpassShape(double w, double k)
{
    return {{std::pow(10.0, k / 20.0) * w, 0.0, 0.0}, {w, 1.0, 0.0}};
}

SectionShape peakShape(double w, double g, double q)
{
    const double a = std::pow(10.0, g / 40.0);
    // At s = jw the constant and squared terms cancel, leaving a * a, which is g dB.
    return {{1.0, a / (q * w), 1.0 / (w * w)}, {1.0, 1.0 / (a * q * w), 1.0 / (w * w)}};
}

void loadShape(TK::FirstOrderSection& section, const SectionShape& shape, float fs)
{
    double b[2], a[1];
    TK::bilinearFirstOrderD(b, a, shape.num[0], shape.num[1], shape.den[0], shape.den[1], fs);
    section.setCoefficientValues(b[0], b[1], a[0]);
}

void loadShape(TK::BiquadSection& section, const SectionShape& shape, float fs)
{
    double b[3], a[2];
    TK::bilinearSecondOrderD(b, a, shape.num[0], shape.num[1], shape.num[2], shape.den[0], shape.den[1],
                             shape.den[2], fs);
    section.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
}

} // namespace QN::ZRB::FX::VN3
