/*
 * Designs a digital second-order section from each analog prototype and compares the two responses
 * at several sample rates. The prototype is evaluated at s = jw and the section on the unit
 * circle, so both are read at the same frequency in Hz. Magnitude, stability and phase are checked
 * apart, since a magnitude in dB hides both a flipped sign and a pole outside the circle.
 */
#include "dsp/blocks/filters/MatchedDesign.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr double twoPi = 2.0 * std::numbers::pi;

// (p0 + p1 s + p2 s^2) / (q0 + q1 s + q2 s^2)
struct Prototype
{
    const char* name;
    double p[3], q[3];

    std::complex<double> at(double hz) const
    {
        const std::complex<double> s(0.0, twoPi * hz);
        return (p[0] + s * (p[1] + s * p[2])) / (q[0] + s * (q[1] + s * q[2]));
    }
};

// Corner frequencies in rad/s, as the coefficients of s need them.
constexpr double w1700 = twoPi * 1700.0, w2800 = twoPi * 2800.0, w3000 = twoPi * 3000.0;
constexpr double w20 = twoPi * 20.0, w1600 = twoPi * 1600.0, w20k = twoPi * 20000.0;
constexpr double hp1 = twoPi * 3.3, hp2 = twoPi * 5.6, w100 = twoPi * 100.0;

// At its centre the broad peak's s^2 and constant terms cancel, leaving 5.01187, about 14 dB. The
// first-order high-pass has q2 = 0, so the design also meets a denominator of lower degree.
const Prototype prototypes[] = {
    {"two-pole low-pass", {w1700 * w2800, 0, 0}, {w1700 * w2800, w1700 + w2800, 1}},
    {"resonant low-pass", {w3000 * w3000, 0, 0}, {w3000 * w3000, w3000 / 2.0, 1}},
    {"band-pass", {0, w1600, 0}, {w20 * w1600, w20 + w1600, 1}},
    {"high-pass of a few Hz", {0, 0, 1}, {hp1 * hp2, hp1 + hp2, 1}},
    {"broad peak at 20 kHz", {w20k * w20k, w20k / 0.2 * 5.01187, 1}, {w20k * w20k, w20k / 0.2, 1}},
    {"zero and two poles", {124357024.0, 6597.34473, 0}, {124357024.0, 22619.4688, 1}},
    {"first-order high-pass", {0, 1, 0}, {w100, 1, 0}},
    {"inverting low-pass", {-w3000 * w3000, 0, 0}, {w3000 * w3000, w3000, 1}},
};
} // namespace

// Within half a decibel of the prototype up to 8 kHz at 44.1 kHz and above (the bilinear map is off by
// several decibels there for the low-passes).
TEST(MatchedDesign, FollowsTheAnalogResponseThroughTheAudioBandAtEveryRate)
{
    const double bands[] = {10.0, 100.0, 1000.0, 3000.0, 8000.0};
    for (const auto& proto : prototypes)
        for (float fs : {44100.0f, 48000.0f, 96000.0f})
        {
            double b[3], a[2];
            designMatchedSecondOrderD(b, a, proto.p[0], proto.p[1], proto.p[2], proto.q[0], proto.q[1],
                                      proto.q[2], fs);
            // Together with the next check this is the stability triangle of 1 + a[0] z^-1 + a[1]
            // z^-2.
            EXPECT_LT(std::fabs(a[1]), 1.0) << proto.name << " at " << fs; // poles inside the unit circle
            EXPECT_LT(std::fabs(a[0]), 1.0 + a[1]) << proto.name << " at " << fs;
            for (double hz : bands)
                EXPECT_NEAR(toDb(magnitudeAt(b, a, 2, hz, fs)), toDb(std::abs(proto.at(hz))), 0.5)
                    << proto.name << " at " << fs << ", " << hz << " Hz";
            // The sign survives: the response at DC (or just above) has the prototype's phase.
            const auto digital = [&](double hz)
            {
                // This is z^-1, hence the negative angle and the ascending order of the
                // coefficients.
                const std::complex<double> z = std::polar(1.0, -twoPi * hz / fs);
                return (b[0] + z * (b[1] + z * b[2])) / (1.0 + z * (a[0] + z * a[1]));
            };
            // Dividing leaves only the phase difference, and a lost sign would show as pi. At 0 Hz
            // the high-passes and the band-pass would give 0/0.
            EXPECT_NEAR(std::arg(digital(1.0) / proto.at(1.0)), 0.0, 0.01) << proto.name << " at " << fs;
        }
}

TEST(MatchedDesign, ASilentPrototypeGivesASilentSection)
{
    // Starts at ones, so the zeros below must have been written by the design.
    double b[3] = {1.0, 1.0, 1.0}, a[2];
    designMatchedSecondOrderD(b, a, 0.0, 0.0, 0.0, 1.0, 0.01, 1e-6, 48000.0f);
    EXPECT_EQ(b[0], 0.0);
    EXPECT_EQ(b[1], 0.0);
    EXPECT_EQ(b[2], 0.0);
}
