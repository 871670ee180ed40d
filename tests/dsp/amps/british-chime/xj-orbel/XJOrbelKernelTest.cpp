#include "dsp/amps/british-chime/xj-orbel/XJOrbelKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<XJOrbelKernel> makeHead(bool oversampling = true)
{
    auto head = std::make_unique<XJOrbelKernel>();
    head->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling});
    return head;
}

double levelDb(const std::vector<float>& y)
{
    return 20.0 * std::log10(EffectTest::rms(y, y.size() / 2) + 1e-30);
}

enum class Curve
{
    full,
    flat,
    output
};

const TK::TransferCurveTable& curveOf(const XJOrbelKernel& head, Curve c)
{
    return c == Curve::full   ? head.fullBatteryCurve()
           : c == Curve::flat ? head.flatBatteryCurve()
                              : head.outputStageCurve();
}
} // namespace

// Every value the curves are known by, to the digits it is known to.
TEST(XJOrbelKernel, CurvesPassTheirKnownValues)
{
    const auto head = makeHead();
    struct Point
    {
        Curve curve;
        float x, y, tolerance;
    };
    const Point points[] = {
        {Curve::full, -0.5f, -7.8961f, 5e-4f},        {Curve::full, 0.0f, -5.7893f, 5e-4f},
        {Curve::full, 0.5f, -1.1041f, 5e-4f},         {Curve::flat, -0.5f, -5.5803f, 5e-4f},
        {Curve::flat, 0.0f, -4.4825f, 5e-4f},         {Curve::flat, 0.5f, -1.3317f, 5e-4f},
        {Curve::output, -2.291773f, -0.3366f, 5e-4f}, {Curve::output, -1.0f, -0.2485f, 5e-4f},
        {Curve::output, -0.8f, -2.315f, 5e-3f},       {Curve::output, -0.7f, -7.441f, 5e-3f},
        {Curve::output, -0.6f, -8.991f, 5e-3f},       {Curve::output, -0.5f, -9.0f, 0.05f},
        {Curve::output, 0.3f, -9.0f, 0.05f},          {Curve::output, 1.197112f, -9.0f, 0.05f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(curveOf(*head, p.curve).lookup(p.x), p.y, p.tolerance) << int(p.curve) << " at " << p.x;
}

// Both preamp curves stay negative, with a flat minimum near -0.3 and a maximum towards 0.5 of about the
// stated values (the minimum to 0.03: the curve leaves -0.5 along its end slope and levels out by -0.3); the
// output stage sits between -0.25 and -0.34 below -0.9.
TEST(XJOrbelKernel, CurvesHaveTheirShape)
{
    const auto head = makeHead();
    struct Extremes
    {
        Curve curve;
        float lowest, highest;
    };
    for (const Extremes& e : {Extremes{Curve::full, -7.90f, -1.09f}, Extremes{Curve::flat, -5.58f, -1.33f}})
    {
        float lo = 0.0f, hi = -100.0f, xLo = 0.0f;
        for (float x = -0.5f; x <= 0.5f; x += 0.001f)
        {
            const float y = curveOf(*head, e.curve).lookup(x);
            if (y < lo) lo = y, xLo = x;
            hi = std::max(hi, y);
        }
        EXPECT_NEAR(lo, e.lowest, 0.03f);
        EXPECT_NEAR(hi, e.highest, 0.01f);
        EXPECT_NEAR(xLo, -0.3f, 0.1f);
        EXPECT_LT(hi, 0.0f);
    }
    for (float x = -2.29f; x < -0.9f; x += 0.01f)
    {
        const float y = head->outputStageCurve().lookup(x);
        EXPECT_LE(y, -0.24f) << x;
        EXPECT_GE(y, -0.35f) << x;
    }
}

// Outside their ranges the curves continue along their stated end slopes.
TEST(XJOrbelKernel, CurvesContinueAlongTheirEndSlopes)
{
    const auto head = makeHead();
    struct End
    {
        Curve curve;
        float edge, step, slope;
    };
    const End ends[] = {
        {Curve::full, -0.5f, -1.0f, -0.31196317f},       {Curve::full, 0.5f, 1.0f, -0.05459836f},
        {Curve::flat, -0.5f, -1.0f, -0.17851697f},       {Curve::flat, 0.5f, 1.0f, -0.4902951f},
        {Curve::output, -2.291773f, -1.0f, 0.09488847f}, {Curve::output, 1.197112f, 1.0f, -0.003243306f}};
    for (const End& e : ends)
    {
        const TK::TransferCurveTable& c = curveOf(*head, e.curve);
        EXPECT_NEAR(c.lookup(e.edge + e.step) - c.lookup(e.edge), e.slope * e.step, 1e-4f) << e.edge;
    }
}

// A flat battery lowers the supply (bias and level to 66.6 %): the head plays at least the 3.5 dB of the
// level factor quieter than at a full battery, and every level in between lies between the two.
TEST(XJOrbelKernel, FlatBatteryPlaysQuieter)
{
    const std::vector<float> x = EffectTest::sine(220.0f, 0.5f, int(fs), fs);
    std::vector<double> levels;
    for (float battery : {0.0f, 0.5f, 1.0f})
    {
        const auto head = makeHead();
        head->setBattery(battery);
        levels.push_back(levelDb(EffectTest::run(*head, x, block)));
    }
    EXPECT_LE(levels[0], levels[2] - 3.5);
    EXPECT_GT(levels[1], levels[0]);
    EXPECT_LT(levels[1], levels[2]);
}

// Oversampling runs the same curves at four times the rate: the level stays (within 1 dB) and the
// aliases of a high note drop.
TEST(XJOrbelKernel, OversamplingKeepsTheLevelAndCutsAliases)
{
    const float hz = 3100.0f;
    const std::vector<float> x = EffectTest::sine(hz, 0.5f, int(fs), fs);
    const auto base = makeHead(false), over = makeHead(true);
    const std::vector<float> yBase = EffectTest::run(*base, x, block),
                             yOver = EffectTest::run(*over, x, block);
    EXPECT_NEAR(levelDb(yOver), levelDb(yBase), 1.0);
    // The ninth harmonic (27.9 kHz) folds to 20.1 kHz, which is no harmonic of the note.
    const double aliasBase = EffectTest::amplitudeAt(yBase, 20100.0f, fs, yBase.size() / 2);
    const double aliasOver = EffectTest::amplitudeAt(yOver, 20100.0f, fs, yOver.size() / 2);
    EXPECT_LT(aliasOver, aliasBase);
}

// Silence in settles to silence out: the splitter and the output network start at their rest.
TEST(XJOrbelKernel, SilenceSettlesToSilence)
{
    const auto head = makeHead();
    const std::vector<float> y = EffectTest::run(*head, std::vector<float>(size_t(fs), 0.0f), block);
    EXPECT_LT(levelDb(y), -80.0);
}

// At a full battery the networks start where the head's design puts them for a silent input (its rest
// states, to the millivolt), and a battery change moves them by the change of that operating point.
TEST(XJOrbelKernel, StartsAtItsOperatingPoint)
{
    const auto head = makeHead();
    head->reset();
    const std::array<double, 4> designed{4.993705570695829, 4.993713526417617, 2.542019367217941,
                                         2.542019367218002};
    for (size_t k = 0; k < designed.size(); ++k)
        EXPECT_NEAR(head->networkStates()[k], designed[k], 1e-3) << k;
    head->setBattery(0.0f);
    EXPECT_LT(head->networkStates()[0], designed[0] - 0.1);
    const std::vector<float> y = EffectTest::run(*head, std::vector<float>(size_t(fs / 10), 0.0f), block);
    EXPECT_LT(
        *std::max_element(y.begin(), y.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }),
        1e-4f);
}
