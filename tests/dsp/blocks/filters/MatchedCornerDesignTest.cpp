#include "dsp/blocks/filters/MatchedCornerDesign.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
// p over q in ascending powers of s, up to the fourth order.
struct Prototype
{
    const char* name;
    int order;
    double p[5], q[5];

    double magnitudeAt(double hz) const
    {
        const std::complex<double> s(0.0, 2.0 * std::numbers::pi * hz);
        std::complex<double> num = 0.0, den = 0.0;
        for (int k = order; k >= 0; --k)
        {
            num = num * s + p[k];
            den = den * s + q[k];
        }
        return std::abs(num / den);
    }
};

const Prototype prototypes[] = {
    {"band-pass falling on above 2 kHz",
     3,
     {4.7e15, 4.418e13, 2.209e11, 0.0},
     {2.057e17, 1.13152e15, 3.81436e11, 2.209e7}},
    {"inverting fourth-order slope",
     4,
     {-6.4, -0.010992, -5.9544e-6, -1.02465e-9, 0.0},
     {6.4, 0.0125488, 7.58690417e-6, 1.5257358e-9, 3.3595155e-14}},
    {"pole beyond Nyquist", 2, {2e14, 4.7e8, 0.0}, {2e14, 1.41e9, 2209.0}},
    {"high-pass with a zero at DC", 1, {0.0, 103400.0}, {-1e6, -48551.0}},
};
} // namespace

// Within half a decibel of the prototype from 20 Hz to 8 kHz at every rate, where the plain bilinear
// map of a slope that runs on to Nyquist is off by up to a decibel at 48 kHz.
TEST(MatchedCornerDesign, FollowsTheAnalogResponseThroughTheAudioBandAtEveryRate)
{
    for (const auto& proto : prototypes)
        for (float fs : {44100.0f, 48000.0f, 96000.0f})
        {
            float b[5], a[4];
            designMatchedCorners(b, a, proto.p, proto.q, proto.order, fs);
            for (double hz : {20.0, 100.0, 1000.0, 3000.0, 5000.0, 8000.0})
                EXPECT_NEAR(toDb(magnitudeAt(b, a, proto.order, hz, fs)), toDb(proto.magnitudeAt(hz)), 0.5)
                    << proto.name << " at " << fs << ", " << hz << " Hz";
        }
}
