#include "dsp/amps/bass-acoustic/SelectableMidEq.h"

#include "tests/dsp/blocks/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr double knob[] = {0.0, 0.1, 0.3, 0.5, 0.6, 0.8, 1.0};
constexpr double gainDb[] = {-22, -6, -1.5, 0, 1, 3.5, 11};
// By selector: centre, lower and upper band edge at the knob points above.
struct Row
{
    double centre[7], lower[7], upper[7];
};
constexpr Row rows[] = {
    {{250, 253, 255, 255, 260, 255, 250},
     {98, 30, 16, 16, 16, 15, 95},
     {635, 2075, 3585, 3585, 3885, 2790, 655}},
    {{530, 538, 542, 542, 550, 540, 530},
     {325, 128, 75, 75, 70, 105, 317},
     {870, 2170, 3640, 3640, 3945, 2710, 880}},
    {{920, 930, 920, 920, 945, 940, 920},
     {525, 200, 115, 115, 110, 155, 510},
     {1620, 4280, 7235, 7235, 7985, 5410, 1645}},
    {{1605, 1650, 1650, 1650, 1655, 1652, 1605},
     {1120, 540, 345, 345, 330, 450, 1120},
     {2280, 4685, 7235, 7235, 7985, 5740, 2310}},
    {{2780, 2805, 2940, 2930, 2910, 2950, 2790},
     {1580, 560, 2590, 2590, 2600, 2450, 1590},
     {4850, 13350, 21800, 21000, 21500, 15900, 4880}},
};

void configure(SelectableMidEq& eq, int selector, float level, float fs)
{
    eq.prepare();
    eq.setSampleRate(fs);
    eq.setPosition(selector);
    eq.setLevel(level);
}

double gainAt(const SelectableMidEq& eq, double hz, float fs)
{
    return toDb(sectionMagnitudeAt(eq.section(), hz, fs));
}
} // namespace

// At every selector and knob point the selected centre moves by the curve's gain, and the response is
// down to half that gain (in dB) where a peak of Q = centre / (upper - lower) puts it: at f1, f2 with
// f2 - f1 = upper - lower and f1 f2 = centre².
TEST(SelectableMidEq, EachPositionMovesItsCentreByTheKnobsGain)
{
    for (const float fs : {44100.0f, 96000.0f})
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < 7; ++i)
            {
                SelectableMidEq eq;
                configure(eq, s, float(knob[i]), fs);
                const Row& r = rows[s];
                EXPECT_NEAR(gainAt(eq, r.centre[i], fs), gainDb[i], 0.05) << fs << " " << s << " " << knob[i];
                const double width = r.upper[i] - r.lower[i];
                const double f1 = 0.5 * (std::sqrt(width * width + 4.0 * r.centre[i] * r.centre[i]) - width);
                if (fs < 96000.0f || f1 + width > 5000.0) continue; // the bilinear map narrows higher bands
                for (const double edge : {f1, f1 + width})
                    EXPECT_NEAR(gainAt(eq, edge, fs), 0.5 * gainDb[i], 0.25)
                        << s << " " << knob[i] << " " << edge;
            }
}

// Between the knob points the curves interpolate: halfway from 0.1 to 0.3 gives the mean gain at the
// mean centre.
TEST(SelectableMidEq, KnobsBetweenPointsInterpolate)
{
    const float fs = 48000.0f;
    for (int s = 0; s < 5; ++s)
    {
        SelectableMidEq eq;
        configure(eq, s, 0.2f, fs);
        EXPECT_NEAR(gainAt(eq, 0.5 * (rows[s].centre[1] + rows[s].centre[2]), fs), -3.75, 0.05) << s;
    }
}

TEST(SelectableMidEq, HalfTurnIsFlatAndSettingsWaitForTheRate)
{
    std::vector<float> x(64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.3f * float(i));
    for (int s = 0; s < 5; ++s)
    {
        SelectableMidEq eq;
        configure(eq, s, 0.5f, 48000.0f);
        std::vector<float> y = x;
        eq.process(y.data(), int(y.size()));
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(y[i], x[i], 1e-6f) << s;
    }

    SelectableMidEq eq;
    eq.prepare();
    eq.setPosition(2);
    eq.setLevel(1.0f);
    const QN::ZRB::TK::BiquadSection passThrough;
    EXPECT_EQ(eq.section().b[1], passThrough.b[1]);
    EXPECT_EQ(eq.section().a[0], passThrough.a[0]);
    eq.setSampleRate(48000.0f);
    EXPECT_NEAR(gainAt(eq, 920.0, 48000.0f), 11.0, 0.05);
}
