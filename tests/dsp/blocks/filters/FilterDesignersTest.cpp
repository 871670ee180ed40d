/*
 * Checks filter design functions by measuring what their coefficients do. A design fills b and a,
 * directly or inside a section, and a leaves out the leading 1 of the denominator; magnitudeAt and
 * sectionMagnitudeAt turn these into a gain at one frequency. Expected values come from theory,
 * from an expanded bilinear formula or from a double-precision twin of the float design. Buffers
 * are reused from one design to the next, so a check has to stay behind the call whose result it
 * reads.
 */
#include "dsp/blocks/filters/FilterDesigners.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

using namespace QN::ZRB::TK;

TEST(Decibels, Conversions)
{
    EXPECT_FLOAT_EQ(1.0f, dbToGain(0.0f));
    EXPECT_NEAR(1.9953f, dbToGain(6.0f), 1e-4f);
    EXPECT_NEAR(0.1f, dbToGain(-20.0f), 1e-7f);
    EXPECT_NEAR(1.9952623149688795, dbToGainD(6.0), 1e-12);
    EXPECT_FLOAT_EQ(0.0f, gainToDb(1.0f));
    EXPECT_NEAR(20.0f, gainToDb(10.0f), 1e-5f);
    // Silence maps to minus infinity and a negative gain to NaN, as the logarithm gives them;
    // there is no floor, so callers must expect both.
    EXPECT_EQ(-std::numeric_limits<float>::infinity(), gainToDb(0.0f));
    EXPECT_TRUE(std::isnan(gainToDb(-1.0f)));
    EXPECT_FLOAT_EQ(8.0f, powfWrapper(2.0f, 3.0f));
}

TEST(Decibels, PrewarpClampsToItsRange)
{
    EXPECT_NEAR(1001.43f, prewarpFrequency(1000.0f, 48000.0f), 0.01f);
    // The input is held at 0.45 of the rate, here 21600 Hz, because the tangent behind the warping
    // runs to infinity at 24000 Hz. Everything above maps to the same 96467 Hz, and negative input
    // maps to 0.
    EXPECT_EQ(prewarpFrequency(21600.0f, 48000.0f), prewarpFrequency(30000.0f, 48000.0f));
    EXPECT_NEAR(96467.0f, prewarpFrequency(30000.0f, 48000.0f), 1.0f);
    EXPECT_EQ(0.0f, prewarpFrequency(-5.0f, 48000.0f));
    EXPECT_EQ(0.0f, prewarpFrequency(0.0f, 48000.0f));
}

TEST(Decibels, DecayCoefficient)
{
    const float c = decayCoefficient(0.01f, 0.1f, 44100.0f);
    // The coefficient is the per-sample factor that reaches 0.1 after 0.01 s: 441 samples at 44100
    // Hz, so 0.1 to the power 1/441, about 0.99479. A zero time or rate would divide by zero and
    // must give 0 instead.
    EXPECT_NEAR(0.99479f, c, 1e-5f);
    EXPECT_NEAR(0.1f, std::pow(c, 441.0f), 1e-5f);
    EXPECT_EQ(0.0f, decayCoefficient(0.0f, 0.1f, 44100.0f));
    EXPECT_EQ(0.0f, decayCoefficient(0.01f, 0.1f, 0.0f));
}

namespace
{

// Rate for the tests that name none of their own. Nyquist is then 24000 Hz, which the measuring
// frequencies below depend on.
constexpr float fs = 48000.0f;

struct ResponseCase
{
    const char* name;
    // A plain function pointer, so the table's lambdas must not capture; each one fixes its own
    // design arguments and can use fs because that is a constant.
    void (*design)(float* b, float* a);
    double frequency;
    // Includes the pass gain as well as the filter's own: a -6 dB peak with gain 2 is expected at
    // -6 + 6.02, about 0.02 dB.
    double expectedDb;
};

// Analytic values: the cookbook low- and high-pass have |H| = Q at f0, the notch is 0 at f0, the peak
// reaches its gain at f0, shelves reach their gain at DC or Nyquist, Butterworth is -3.01 dB at fc.
const ResponseCase responseCases[] = {
    {"lowpass f0", [](float* b, float* a) { designBiquadLowpass(b, a, 1.0f, 1000.0f, 2.0f, fs); }, 1000.0,
     20.0 * std::log10(2.0)},
    {"lowpass dc", [](float* b, float* a) { designBiquadLowpass(b, a, 0.5f, 1000.0f, 2.0f, fs); }, 0.0,
     20.0 * std::log10(0.5)},
    {"highpass f0", [](float* b, float* a) { designBiquadHighpass(b, a, 1.0f, 2000.0f, 0.5f, fs); }, 2000.0,
     20.0 * std::log10(0.5)},
    {"highpass nyquist", [](float* b, float* a) { designBiquadHighpass(b, a, 1.0f, 2000.0f, 0.5f, fs); },
     24000.0, 0.0},
    {"notch dc", [](float* b, float* a) { designBiquadNotch(b, a, 1.0f, 5000.0f, 1.0f, fs); }, 0.0, 0.0},
    {"peak f0", [](float* b, float* a) { designBiquadPeak(b, a, 1.0f, 9.0f, 3000.0f, 1.4f, fs); }, 3000.0,
     9.0},
    {"peak dc", [](float* b, float* a) { designBiquadPeak(b, a, 1.0f, 9.0f, 3000.0f, 1.4f, fs); }, 0.0, 0.0},
    {"peak bandwidth f0",
     [](float* b, float* a) { designBiquadPeakBandwidth(b, a, 2.0f, -6.0f, 700.0f, 1.0f, fs); }, 700.0,
     -6.0 + 20.0 * std::log10(2.0)},
    {"low shelf dc", [](float* b, float* a) { designBiquadLowShelf(b, a, 1.0f, 8.0f, 300.0f, 1.0f, fs); },
     0.0, 8.0},
    {"low shelf nyquist",
     [](float* b, float* a) { designBiquadLowShelf(b, a, 1.0f, 8.0f, 300.0f, 1.0f, fs); }, 24000.0, 0.0},
    {"low shelf f0", [](float* b, float* a) { designBiquadLowShelf(b, a, 1.0f, 8.0f, 300.0f, 1.0f, fs); },
     300.0, 4.0},
    {"high shelf nyquist",
     [](float* b, float* a) { designBiquadHighShelf(b, a, 1.0f, -10.0f, 4000.0f, 0.7f, fs); }, 24000.0,
     -10.0},
    {"high shelf dc",
     [](float* b, float* a) { designBiquadHighShelf(b, a, 1.0f, -10.0f, 4000.0f, 0.7f, fs); }, 0.0, 0.0},
    {"butterworth fc", [](float* b, float* a) { designButterworthLowpass2(b, a, 1.0f, 1000.0f, fs); }, 1000.0,
     -3.0103},
    {"butterworth dc", [](float* b, float* a) { designButterworthLowpass2(b, a, 3.0f, 1000.0f, fs); }, 0.0,
     20.0 * std::log10(3.0)},
};

} // namespace

TEST(FilterDesigners, SecondOrderResponsesMatchAnalyticValues)
{
    for (const auto& c : responseCases)
    {
        float b[3], a[2];
        c.design(b, a);
        // Entries at Nyquist are read 0.001 Hz below it, where the shelves and the high-pass have
        // reached their end values well within the 0.01 dB tolerance.
        const double f = c.frequency >= 24000.0 ? 23999.999 : c.frequency;
        EXPECT_NEAR(c.expectedDb, toDb(magnitudeAt(b, a, 2, f, fs)), 0.01) << c.name;
    }
}

TEST(FilterDesigners, NotchIsZeroAtItsCentre)
{
    float b[3], a[2];
    designBiquadNotch(b, a, 1.0f, 5000.0f, 1.0f, fs);
    // Compared as a linear magnitude: an ideal notch is minus infinity in dB, which no tolerance
    // can be set around, and rounded coefficients leave a small remainder.
    EXPECT_LT(magnitudeAt(b, a, 2, 5000.0, fs), 1e-3);
}

TEST(FilterDesigners, ZeroDbPeakAndShelvesAreScaledPassThroughs)
{
    float b[3], a[2];
    designBiquadPeak(b, a, 0.5f, 0.0f, 1000.0f, 0.7f, fs);
    // At 0 dB numerator and denominator cancel, leaving b as the gain times 1, a[0] and a[1]. If
    // only b[0] were right, the filter would still colour the signal.
    EXPECT_FLOAT_EQ(0.5f, b[0]);
    EXPECT_FLOAT_EQ(0.5f * a[0], b[1]);
    EXPECT_FLOAT_EQ(0.5f * a[1], b[2]);
    // Both shelf designers share one signature, so a single loop can call either through a
    // pointer.
    for (auto design : {designBiquadLowShelf, designBiquadHighShelf})
    {
        design(b, a, 0.5f, 0.0f, 1000.0f, 1.0f, fs);
        EXPECT_NEAR(0.5f, b[0], 1e-6f);
        EXPECT_NEAR(0.5f * a[0], b[1], 1e-6f);
        EXPECT_NEAR(0.5f * a[1], b[2], 1e-6f);
    }
}

TEST(FilterDesigners, DoubleCookbookAgreesWithFloat)
{
    const float fs2 = 44100.0f;
    float bf[3], af[2];
    double bd[3], ad[2];
    designBiquadPeak(bf, af, 1.2f, 5.0f, 2500.0f, 0.9f, fs2);
    designBiquadPeakD(bd, ad, 1.2f, 5.0f, 2500.0f, 0.9f, fs2);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(bd[k], bf[k], 2e-6) << k;
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(ad[k], af[k], 2e-6) << k;
    designBiquadLowShelf(bf, af, 1.0f, -4.0f, 200.0f, 0.8f, fs2);
    designBiquadLowShelfD(bd, ad, 1.0f, -4.0f, 200.0f, 0.8f, fs2);
    EXPECT_NEAR(bd[1], bf[1], 2e-6);
    EXPECT_NEAR(ad[1], af[1], 2e-6);
    designBiquadHighShelf(bf, af, 1.0f, 7.0f, 9000.0f, 1.0f, fs2);
    designBiquadHighShelfD(bd, ad, 1.0f, 7.0f, 9000.0f, 1.0f, fs2);
    EXPECT_NEAR(bd[2], bf[2], 2e-6);
    EXPECT_NEAR(ad[0], af[0], 2e-6);
}

TEST(FilterDesigners, PolynomialSineCoversEveryQuadrant)
{
    // Frequencies whose angle falls in each quadrant of [0, 2π): the design must match the double one.
    for (float f : {3000.0f, 15000.0f, 27000.0f, 40000.0f})
    {
        float bf[3], af[2];
        double bd[3], ad[2];
        designBiquadPeak(bf, af, 1.0f, 3.0f, f, 1.0f, 96000.0f);
        designBiquadPeakD(bd, ad, 1.0f, 3.0f, f, 1.0f, 96000.0f);
        // In the cookbook peak a[0] carries the cosine of the angle, while b[0] depends on the
        // sine alone, so the two checks cover both functions.
        EXPECT_NEAR(ad[0], af[0], 1e-5) << f;
        EXPECT_NEAR(bd[0], bf[0], 1e-5) << f;
    }
}

TEST(FilterDesigners, FirstOrderDesigns)
{
    float b[2], a[1];
    designOnePoleLowpass(b, a, 1.0f, 1000.0f, fs);
    // Equal b terms put the zero at Nyquist. The next check is unity gain at DC, where z is 1 and
    // the response is (b[0] + b[1]) / (1 + a[0]).
    EXPECT_FLOAT_EQ(b[0], b[1]);
    EXPECT_NEAR(1.0f + a[0], b[0] + b[1], 1e-7f);
    double bd[2], ad[1];
    designOnePoleLowpassD(bd, ad, 1.0f, 1000.0f, fs);
    EXPECT_NEAR(bd[0], b[0], 1e-7);
    // Loaded into a section, the same coefficients; the section's state stays.
    FirstOrderSection section;
    // A non-zero marker: if loading coefficients reset the section, the last check of this group
    // would find 0 instead.
    section.s[0] = 0.25f;
    setOnePoleLowpass(section, 1000.0f, fs);
    EXPECT_EQ(section.b[0], b[0]);
    EXPECT_EQ(section.b[1], b[1]);
    EXPECT_EQ(section.a[0], a[0]);
    EXPECT_EQ(section.s[0], 0.25f);

    designOnePoleHighpass(b, a, 2.0f, 100.0f, fs);
    // Opposite b terms cancel at DC, which is the high-pass's zero; the gain of 2 is then measured
    // next to Nyquist.
    EXPECT_FLOAT_EQ(-b[0], b[1]);
    EXPECT_NEAR(toDb(2.0), toDb(magnitudeAt(b, a, 1, 23999.99, fs)), 1e-3);

    designOnePoleLowShelf(b, a, 1.5f, 6.0f, 500.0f, fs);
    // The shelf gain multiplies the pass gain at DC only: 1.5 times 1.9953, about 2.993, falling
    // to 1.5 towards Nyquist.
    EXPECT_NEAR(1.5 * dbToGain(6.0f), magnitudeAt(b, a, 1, 0.0, fs), 1e-5);
    EXPECT_NEAR(1.5, magnitudeAt(b, a, 1, 23999.999, fs), 1e-4);

    designOnePoleHighShelf(b, a, 1.0f, -9.0f, 2000.0f, fs);
    EXPECT_NEAR(1.0, magnitudeAt(b, a, 1, 0.0, fs), 1e-5);
    EXPECT_NEAR(dbToGain(-9.0f), magnitudeAt(b, a, 1, 23999.999, fs), 1e-4);

    designOnePoleHighShelfMidpoint(b, a, 0.5f, 12.0f, 1000.0f, fs);
    // DC and Nyquist are read straight from the coefficients by setting z to 1 and then to -1,
    // which flips the sign of the odd terms. The 12 dB step is a factor of 3.981, so 0.5 rises to
    // about 1.99.
    EXPECT_NEAR(0.5f, (b[0] + b[1]) / (1.0f + a[0]), 1e-6f);
    EXPECT_NEAR(0.5f * 3.981072f, (b[0] - b[1]) / (1.0f - a[0]), 1e-5f);
}

TEST(FilterDesigners, BilinearMapsMatchTheExpandedFormulas)
{
    const float f = 44100.0f;
    const float K = 2.0f * f;
    // Ascending powers of s, scaled so that no term vanishes once multiplied by powers of K =
    // 88200: the numerator terms come to about 3, 176, 311, 686 and 1210. A wrong weight on one of
    // them therefore shows.
    const float p[] = {3.0f, 2e-3f, 4e-8f, 1e-12f, 2e-17f}, q[] = {5.0f, 3e-3f, 6e-8f, 2e-12f, 1e-17f};
    float b[5], a[4];
    bilinearFourthOrder(b, a, p[0], p[1], p[2], p[3], p[4], q[0], q[1], q[2], q[3], q[4], f);
    const auto k2 = K * K, k3 = k2 * K, k4 = k3 * K;
    const float a0 = q[0] + q[1] * K + q[2] * k2 + q[3] * k3 + q[4] * k4;
    // Replacing s by K(1 - z^-1)/(1 + z^-1) and clearing the fraction turns each s^k into K^k (1 -
    // z^-1)^k (1 + z^-1)^(4-k). Its z^-1 terms are 4, 2, 0, -2 and -4, hence the missing p[2] in
    // the second row. The division by a0 makes the leading denominator term 1.
    const float expB[] = {p[0] + p[1] * K + p[2] * k2 + p[3] * k3 + p[4] * k4,
                          4 * p[0] + 2 * p[1] * K - 2 * p[3] * k3 - 4 * p[4] * k4,
                          6 * p[0] - 2 * p[2] * k2 + 6 * p[4] * k4,
                          4 * p[0] - 2 * p[1] * K + 2 * p[3] * k3 - 4 * p[4] * k4,
                          p[0] - p[1] * K + p[2] * k2 - p[3] * k3 + p[4] * k4};
    // The error allowed is relative to the first coefficient, since the rows subtract large terms
    // and a float result keeps the absolute error of those terms.
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(expB[j] / a0, b[j], 1e-5f * std::abs(expB[0] / a0)) << j;
    EXPECT_NEAR((4 * q[0] + 2 * q[1] * K - 2 * q[3] * k3 - 4 * q[4] * k4) / a0, a[0], 1e-5f);

    float b3[4], a3[3];
    bilinearThirdOrder(b3, a3, 1.0f, 2e-4f, 0.0f, 0.0f, 1.0f, 1e-4f, 0.0f, 0.0f, f);
    // With the upper coefficients zero only the constant and s terms remain: d0 is 1 + 8.82 =
    // 9.82, and b3[1] is (3 + 17.64) / 9.82, about 2.10.
    const float d0 = 1.0f + 1e-4f * K;
    EXPECT_NEAR((3.0f + 2e-4f * K) / d0, b3[1], 1e-6f);
    EXPECT_NEAR((1.0f - 2e-4f * K) / d0, b3[3], 1e-6f);

    float b2[3], a2[2];
    bilinearSecondOrder(b2, a2, 1.0f, 0.0f, 0.0f, 1.0f, 1e-4f, 1e-9f, f);
    double b2d[3], a2d[2];
    bilinearSecondOrderD(b2d, a2d, 1.0, 0.0, 0.0, 1.0, 1e-4, 1e-9, f);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(b2d[j], b2[j], 1e-6);
    EXPECT_NEAR(1.0, magnitudeAt(b2d, a2d, 2, 0.0, f), 1e-12);

    // 1/(1 + s/ωc): unity at DC, a zero at Nyquist.
    float b1[2], a1[1];
    bilinearFirstOrder(b1, a1, 1.0f, 0.0f, 1.0f, 1.0f / 6283.1855f, f);
    EXPECT_FLOAT_EQ(b1[0], b1[1]);
    EXPECT_NEAR(1.0f + a1[0], b1[0] + b1[1], 1e-7f);
    double b1d[2], a1d[1];
    bilinearFirstOrderD(b1d, a1d, 1.0, 0.0, 1.0, 1.0 / 6283.1855, f);
    EXPECT_NEAR(b1d[0], b1[0], 1e-7);
    double b3d[4], a3d[3], b4d[5], a4d[4];
    bilinearThirdOrderD(b3d, a3d, 1.0, 2e-4, 0.0, 0.0, 1.0, 1e-4, 0.0, 0.0, f);
    EXPECT_NEAR(b3d[1], b3[1], 1e-6);
    // The double results are checked against the float b and b3 computed above, which must not be
    // overwritten before this point.
    bilinearFourthOrderD(b4d, a4d, p[0], p[1], p[2], p[3], p[4], q[0], q[1], q[2], q[3], q[4], f);
    EXPECT_NEAR(b4d[2], b[2], 1e-5);
}

TEST(FilterDesigners, FifthOrderBilinear)
{
    const double c = 48000.0;
    const double p[] = {1.0, 2e-4, 3e-8, 4e-12, 5e-16, 6e-20};
    FifthOrderSectionD s;
    s.init();
    // Equal numerator and denominator: pass-through.
    bilinearFifthOrderD(s, p[0], p[1], p[2], p[3], p[4], p[5], p[0], p[1], p[2], p[3], p[4], p[5], c);
    float x[64], y[64];
    for (int i = 0; i < 64; ++i)
        x[i] = float(i % 7) - 3.0f;
    s.process(x, y, 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR(x[i], y[i], 1e-5f);

    // The expanded first two numerator terms over an all-ones denominator of constant term 1.
    bilinearFifthOrderD(s, p[0], p[1], p[2], p[3], p[4], p[5], 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, c);
    const double B0 = p[0] + 2 * c * p[1] + 4 * c * c * p[2] + 8 * std::pow(c, 3) * p[3] +
                      16 * std::pow(c, 4) * p[4] + 32 * std::pow(c, 5) * p[5];
    // The z^-1 weights are 5, 3, 1, -1, -3 and -5 times the powers of 2 in (2c)^k, giving 5, 6, 4,
    // -8, -48 and -160.
    const double B1 = 5 * p[0] + 6 * c * p[1] + 4 * c * c * p[2] - 8 * std::pow(c, 3) * p[3] -
                      48 * std::pow(c, 4) * p[4] - 160 * std::pow(c, 5) * p[5];
    EXPECT_NEAR(B0, s.b[0], 1e-9 * std::abs(B0));
    EXPECT_NEAR(B1, s.b[1], 1e-9 * std::abs(B1));
    // With a constant denominator only (1 + z^-1)^5 is left, whose second binomial coefficient is
    // 5.
    EXPECT_DOUBLE_EQ(5.0, s.a[0]);
}

namespace
{
// The analog prototype of ascending coefficients c at s = jω.
std::complex<double> analogAt(const double (&c)[8], double omega)
{
    std::complex<double> sum = 0.0, power = 1.0;
    for (double v : c)
    {
        sum += v * power;
        // The power runs through 1, jω, -ω² and -jω³, so even coefficients feed the real part and
        // odd ones the imaginary part.
        power *= std::complex<double>(0.0, omega);
    }
    return sum;
}
} // namespace

TEST(FilterDesigners, SeventhOrderSection)
{
    SeventhOrderSectionD s;
    s.init();
    float x[96], y[96];
    for (int i = 0; i < 96; ++i)
        x[i] = float((i * 37) % 11) - 5.0f;
    // No design has been loaded yet: init alone must leave a section that passes samples through
    // unchanged, to the bit.
    s.process(x, y, 96);
    for (int i = 0; i < 96; ++i)
        ASSERT_EQ(x[i], y[i]) << i;

    // Equal numerator and denominator: b = a at every rate.
    const double d[] = {1.0, 4.5e-4, 1.0e-7, 1.5e-11, 1.6e-15, 1.2e-19, 6.0e-24, 1.6e-28};
    for (float rate : {22050.0f, 44100.0f, 96000.0f})
    {
        bilinearSeventhOrderD(s, d, d, rate);
        EXPECT_NEAR(1.0, s.b[0], 1e-12) << rate;
        for (int j = 1; j <= 7; ++j)
            EXPECT_NEAR(s.a[j - 1], s.b[j], 1e-12 * (1.0 + std::abs(s.a[j - 1]))) << rate << " " << j;
    }

    // The digital response at f is the analog one at the warped frequency 2fs·tan(πf/fs).
    const double n[] = {2.0, 3e-4, 0.0, 2e-12, 0.0, 0.0, 1e-24, 0.0};
    const float rate = 48000.0f;
    bilinearSeventhOrderD(s, n, d, rate);
    for (double f : {20.0, 300.0, 2500.0, 9000.0, 18000.0})
    {
        // At 18000 Hz the tangent is that of 67.5 degrees, about 2.414, so the analog prototype is
        // read at roughly 231765 rad/s. Reading it at 2πf instead would miss the bilinear map's
        // compression of high frequencies.
        const double omega = 2.0 * rate * std::tan(std::numbers::pi * f / rate);
        const double expected = std::abs(analogAt(n, omega) / analogAt(d, omega));
        EXPECT_NEAR(expected, sectionMagnitudeAt(s, f, rate), 1e-9 * expected) << f;
    }

    // The z^-1 terms of a lone s^k numerator: 7, 5, 3, 1, -1, -3, -5, -7 times K^k over D0.
    const double one[] = {1.0, 0, 0, 0, 0, 0, 0, 0};
    const double K = 2.0 * rate;
    for (int k = 0; k <= 7; ++k)
    {
        double lone[8] = {};
        lone[k] = 1.0;
        bilinearSeventhOrderD(s, lone, one, rate);
        // The tolerance scales with K^k because b is not small here: K is 96000, so for k = 7 the
        // terms are near 7.5e34. The denominator is the constant 1, which leaves D0 at 1.
        EXPECT_NEAR(double(7 - 2 * k) * std::pow(K, k), s.b[1], 1e-12 * std::pow(K, k)) << k;
        EXPECT_NEAR(k % 2 == 0 ? std::pow(K, k) : -std::pow(K, k), s.b[7], 1e-12 * std::pow(K, k)) << k;
    }
}

TEST(FilterDesigners, PoleZeroDesigns)
{
    // DC gain of gain·∏ωz/∏ωp; at Nyquist the bilinear map gives gain. (Poles far below fs/100 are
    // ill-conditioned in single precision, so the cases stay in the kHz range.)
    float b[5], a[4];
    // Zeros come before poles in the argument list: 2 · 100 / 1000 gives 0.2, while swapped they
    // would give 20.
    designPoleZeroFirstOrder(b, a, 100.0f, 1000.0f, 2.0f, fs);
    EXPECT_NEAR(0.2, magnitudeAt(b, a, 1, 0.0, fs), 1e-5);
    designPoleZeroSecondOrder(b, a, 100.0f, 200.0f, 1000.0f, 400.0f, 1.0f, fs);
    EXPECT_NEAR(0.05, magnitudeAt(b, a, 2, 0.0, fs), 1e-5);
    // Three zeros, then three poles: 4 · (1000 · 1500 · 2000) / (2000 · 3000 · 4000) = 0.5.
    designPoleZeroThirdOrder(b, a, 1000.0f, 1500.0f, 2000.0f, 2000.0f, 3000.0f, 4000.0f, 4.0f, fs);
    EXPECT_NEAR(0.5, magnitudeAt(b, a, 3, 0.0, fs), 1e-4);
    EXPECT_NEAR(4.0, magnitudeAt(b, a, 3, 23999.999, fs), 1e-3);
    designPoleZeroFourthOrder(b, a, 1000.0f, 1000.0f, 1000.0f, 1000.0f, 2000.0f, 2000.0f, 2000.0f, 2000.0f,
                              1.0f, fs);
    EXPECT_NEAR(1.0 / 16.0, magnitudeAt(b, a, 4, 0.0, fs), 1e-3);
}

TEST(FilterDesigners, PrewarpedDesignsLandOnTheirCutOff)
{
    const float fc = 3000.0f;
    // Sized for the fourth order; the lower orders fill only the front, so the order passed to
    // magnitudeAt must match the design just made.
    double b[5], a[4];
    designPrewarpedLowpass1D(b, a, 1.0f, fc, fs);
    // Without prewarping the -3 dB point would slip to about 2962 Hz and the level at 3000 Hz
    // would be near -3.07 dB, outside this tolerance.
    EXPECT_NEAR(-3.0103, toDb(magnitudeAt(b, a, 1, fc, fs)), 1e-3);
    designPrewarpedHighpass1D(b, a, 1.0f, fc, fs);
    EXPECT_NEAR(-3.0103, toDb(magnitudeAt(b, a, 1, fc, fs)), 1e-3);
    designPrewarpedAllpass1D(b, a, 2.0f, fc, fs);
    // An all-pass has its gain at every frequency, so the measuring point need not be the cut-off.
    EXPECT_NEAR(2.0, magnitudeAt(b, a, 1, 500.0, fs), 1e-9);
    designButterworthLowpass2D(b, a, 1.0f, fc, fs);
    EXPECT_NEAR(-3.0103, toDb(magnitudeAt(b, a, 2, fc, fs)), 1e-3);
    designButterworthHighpass2D(b, a, 1.0f, fc, fs);
    EXPECT_NEAR(-3.0103, toDb(magnitudeAt(b, a, 2, fc, fs)), 1e-3);
    EXPECT_NEAR(0.0, toDb(magnitudeAt(b, a, 2, 23999.99, fs)), 1e-3);
    designButterworthAllpass2D(b, a, 1.0f, fc, fs);
    EXPECT_NEAR(1.0, magnitudeAt(b, a, 2, 10000.0, fs), 1e-9);
    designButterworthLowpass4D(b, a, 1.0f, fc, fs);
    // A Butterworth filter is 3.01 dB down at its cut-off whatever its order; the fourth order
    // differs only in how steeply it falls beyond.
    EXPECT_NEAR(-3.0103, toDb(magnitudeAt(b, a, 4, fc, fs)), 1e-3);
    EXPECT_NEAR(0.0, toDb(magnitudeAt(b, a, 4, 0.0, fs)), 1e-9);
    designButterworthHighpass4D(b, a, 0.5f, fc, fs);
    EXPECT_NEAR(-3.0103 + toDb(0.5), toDb(magnitudeAt(b, a, 4, fc, fs)), 1e-3);
    designButterworthAllpass4D(b, a, 1.0f, fc, fs);
    EXPECT_NEAR(1.0, magnitudeAt(b, a, 4, 7000.0, fs), 1e-9);
}
