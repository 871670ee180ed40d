/*
 * Checks the impulse response built for each microphone against a model computed here from the
 * test pack's deltas. The model blends near and far, on-axis and off-axis pieces, adds an early
 * copy of the near ones and applies the proximity EQ. Tests then layer the later stages on top as
 * shifts, gains or added samples: microphone, amp link, distance delay and tweeter. The rest cover
 * pieces the pack lacks, rejected selections and shorter lengths.
 */
#include "dsp/engine/cab/CabImpulseBuilder.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "tests/dsp/engine/cab/CabTestPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

constexpr float earlyNear = 0.177827941f; // −15 dB
constexpr float earlyFar = 0.079432823f;  // −22 dB

// The proximity boost by its definition: full at 0.12, none at the cone and far away.
float proximityDb(float p)
{
    // `c` is the distance from 0.12, scaled to 0..1 separately on each side. Both 0.06 and 0.56
    // give 0.5, hence 3.6 * 0.5^1.58, about 1.2 dB.
    const float c = p > 0.12f ? (p - 0.12f) / 0.88f : (0.12f - p) / 0.12f;
    return 3.6f * std::pow(1.0f - c, 1.58f);
}

// Microphone k's response on the test cabinet before the microphone's own response: the four position
// deltas blended, the early near copy, then the proximity EQ.
std::vector<float> expectedStage(float p, float a, int n, float fs = 48000.0f)
{
    std::vector<float> x(std::size_t(n), 0.0f);
    const auto put = [&](int at, float gain)
    {
        // Deltas past the end are dropped, as the late one at 1000 is when `n` is 512.
        if (at < n) x[std::size_t(at)] += gain;
    };
    // The early share falls linearly with distance: at 0.5 it is about 0.129.
    const float early = earlyNear + p * (earlyFar - earlyNear);
    // The delay is in samples whatever the rate: 2 at position 0.12, 20 at position 1.
    const int delay = int(std::floor(p * 20.0f));
    // The main weights add up to 1 - `early` and the early copies to `early`, so the sum is 1
    // apart from the extra late delta.
    put(cabtest::nearOnAt, (1 - early) * (1 - p) * (1 - a));
    put(cabtest::nearOffAt, (1 - early) * (1 - p) * a);
    put(cabtest::farOnAt, (1 - early) * p * (1 - a));
    put(cabtest::farOnLateAt, (1 - early) * p * (1 - a) * cabtest::farOnLateGain);
    put(cabtest::farOffAt, (1 - early) * p * a);
    put(cabtest::nearOnAt + delay, early * (1 - a));
    put(cabtest::nearOffAt + delay, early * a);
    BiquadSection eq;
    float b[3], d[2];
    // At positions 0 and 1 the boost is 0 dB and the filter passes the signal unchanged.
    designBiquadPeak(b, d, 1.0f, proximityDb(p), 3800.0f, 0.51f, fs);
    eq.setCoefficients(b, d);
    eq.process(x.data(), x.data(), n);
    return x;
}

// Stands for convolution with a single delta; `by` must not be negative, and samples pushed past
// the end are lost.
std::vector<float> shifted(const std::vector<float>& x, int by, float gain = 1.0f)
{
    std::vector<float> y(x.size(), 0.0f);
    for (std::size_t i = std::size_t(by); i < x.size(); ++i)
        y[i] = gain * x[i - std::size_t(by)];
    return y;
}

// The expected vector sets how many samples are compared. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void expectNear(const std::vector<float>& expected, const float* actual, const char* what)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(expected[i], actual[i], 2e-5f) << what << " at sample " << i;
}

class CabImpulseBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cabtest::registerCabTestPack();
        builder.setSampleRate(length, 48000.0f);
        builder.setCabinet(0);
        // Model 5 is a delta at 0, so the output is the position stage itself until a test picks
        // another microphone.
        builder.setMic1Model(5);
        builder.setMic2Model(5);
    }

    void build()
    {
        float* const out[2] = {out1.data(), out2.data()};
        builder.build(out, length);
    }

    int length = 2048;
    CabImpulseBuilder builder{std::make_unique<CabIRTable>()};
    // Filled with -1 so that samples the builder does not write stand out.
    std::vector<float> out1 = std::vector<float>(2048, -1.0f);
    std::vector<float> out2 = std::vector<float>(2048, -1.0f);
};

TEST_F(CabImpulseBuilderTest, BlendsNearFarAndOnOffAxisPiecesByPositionAndAxis)
{
    struct Case
    {
        float position, axis;
    };
    for (const Case c :
         {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{0.5f, 0.25f}, Case{0.12f, 0.6f}})
    {
        SCOPED_TRACE(::testing::Message() << "position " << c.position << ", axis " << c.axis);
        builder.setMic1Distance(c.position);
        builder.setMic1Axis(c.axis);
        // Equal distances keep the farther-microphone delay at zero.
        builder.setMic2Distance(c.position);
        build();
        expectNear(expectedStage(c.position, c.axis, length), out1.data(), "mic 1");
    }
}

TEST(MicPositionStageTest, ProximityBoostPeaksAtTheReferencePosition)
{
    MicPositionStage stage;
    // The same constants as in `proximityDb` and the peak filter of `expectedStage`; they have to
    // change together.
    stage.setEq(3800.0f, 0.51f, 3.6f, 0.12f, 1.58f);
    stage.setSampleRate(48000.0f);
    for (float p : {0.0f, 0.06f, 0.12f, 0.56f, 1.0f})
    {
        stage.setPosition(p);
        EXPECT_NEAR(stage.proximityGainDb(), proximityDb(p), 1e-5f) << p;
    }
    stage.setPosition(0.12f);
    EXPECT_FLOAT_EQ(stage.proximityGainDb(), 3.6f);
}

TEST_F(CabImpulseBuilderTest, ConvolvesWithTheMicrophoneAndWithAmpLinkTheImpedance)
{
    builder.setMic1Model(2); // 0.5 at sample 1
    build();
    const auto stage = expectedStage(0.0f, 0.0f, length);
    expectNear(shifted(stage, 1, 0.5f), out1.data(), "microphone");
    builder.setAmpLink(true);
    build();
    // The impedance is one more delta, so it adds to the shift and leaves the gain at 0.5.
    expectNear(shifted(stage, 1 + cabtest::impedanceAt, 0.5f), out1.data(), "amp link");
}

TEST_F(CabImpulseBuilderTest, DelaysTheFartherMicrophoneByItsExtraPath)
{
    builder.setSampleRate(length, 44100.0f);
    builder.setMic1Distance(1.0f);
    builder.setMic2Distance(1.0f);
    build();
    EXPECT_EQ(builder.micDelay(0), 0);
    EXPECT_EQ(builder.micDelay(1), 0);
    // A copy, since the next build overwrites `out2`. Microphone 2 keeps its settings, so the
    // delay is the only difference between the two.
    const std::vector<float> atEqualDistances = out2;

    builder.setMic1Distance(0.0f);
    build();
    EXPECT_EQ(builder.micDelay(0), 0);
    // 0.2 / 340 * 44100 is 25.94, cut to 25 whole samples.
    EXPECT_EQ(builder.micDelay(1), 25); // ⌊0.2 / 340 · 44100⌋
    expectNear(shifted(atEqualDistances, 25), out2.data(), "late microphone");
}

TEST_F(CabImpulseBuilderTest, AddsTheTweeterOnlyOnTweeterCabinetsAtTheHighLevel)
{
    const auto stage = expectedStage(0.0f, 0.0f, length);
    struct Case
    {
        int cabinet;
        float highLevel;
        int tweeterAt; // −1: none added
    };
    // The last two cases add nothing for different reasons: a tweeter cabinet at level 0, and a
    // cabinet without a tweeter at full level.
    for (const Case c : {Case{11, 0.5f, cabtest::tweeter11At}, Case{60, 0.585f, cabtest::tweeter60At},
                         Case{60, 0.0f, -1}, Case{0, 1.0f, -1}})
    {
        SCOPED_TRACE(::testing::Message() << "cabinet " << c.cabinet << ", high level " << c.highLevel);
        builder.setCabinet(c.cabinet);
        builder.setHighLevel(c.highLevel);
        build();
        auto expected = stage;
        if (c.tweeterAt >= 0) expected[std::size_t(c.tweeterAt)] += c.highLevel;
        expectNear(expected, out1.data(), "tweeter");
        // Having a tweeter depends on the cabinet alone, so cabinet 60 reports one even at level
        // 0.
        EXPECT_EQ(builder.selectedHasTweeter(), c.cabinet != 0);
    }
}

TEST_F(CabImpulseBuilderTest, MissingPiecesActAsUnitImpulses)
{
    builder.setCabinet(3); // nothing of it in the pack
    builder.setMic1Model(7);
    build();
    std::vector<float> unit(std::size_t(length), 0.0f);
    // At position 0 the early copy has no delay, so it lands on the main delta and the two weights
    // add up to 1.
    unit[0] = 1.0f;
    expectNear(unit, out1.data(), "unit pieces");
}

TEST_F(CabImpulseBuilderTest, SelectionsOutsideTheTablesKeepTheCurrentOnes)
{
    // None of these four indices is accepted, so the selections from `SetUp` must remain.
    builder.setCabinet(68);
    builder.setCabinet(-1);
    builder.setMic1Model(24);
    builder.setMic2Model(-1);
    EXPECT_EQ(builder.cabinet(), 0);
    EXPECT_EQ(builder.micModel(0), 5);
    EXPECT_EQ(builder.micModel(1), 5);
}

TEST_F(CabImpulseBuilderTest, LengthCutsThePieces)
{
    builder.setMic1Distance(1.0f);
    builder.setMic2Distance(1.0f);
    build();
    EXPECT_NEAR(out1[cabtest::farOnLateAt], expectedStage(1.0f, 0.0f, length)[cabtest::farOnLateAt], 1e-6f);
    EXPECT_GT(out1[cabtest::farOnLateAt], 0.1f);

    // Changes the fixture's length as well, because `build` passes it to the builder.
    length = 512;
    builder.setSampleRate(length, 48000.0f);
    EXPECT_EQ(builder.table().length(), 512);
    // The buffer stays at 2048 samples, so index 512 exists and shows whether the builder wrote
    // beyond its length.
    out1.assign(2048, -1.0f);
    build();
    expectNear(expectedStage(1.0f, 0.0f, 512), out1.data(), "512 samples");
    EXPECT_EQ(out1[512], -1.0f); // nothing written past the length
}

} // namespace
