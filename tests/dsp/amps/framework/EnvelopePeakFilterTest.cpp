#include "dsp/amps/framework/EnvelopePeakFilter.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

void prepareDefaults(EnvelopePeakFilter& f)
{
    f.prepare();
    f.setSampleRate(fs);
}

// y = |x| x exactly: an instant follower at unity gain, no peak, no mix of the dry signal.
void prepareInstant(EnvelopePeakFilter& f)
{
    f.setAttackMs(0.0f);
    f.setReleaseMs(0.0f);
    f.prepare();
    f.setDetectorGainDb(0.0f);
    f.setDryLevel(0.0f);
    f.setSaturationInputGainDb(0.0f);
    f.setSaturationOutputGainDb(0.0f);
    f.setSampleRate(fs);
    f.setGainDb(0.0f);
}

float run(EnvelopePeakFilter& f, float x, int n)
{
    std::vector<float> buffer(size_t(n), x);
    f.process(buffer.data(), buffer.data(), n);
    return buffer.back();
}

void expectPeakDesign(const EnvelopePeakFilter& f, float dB, float hz, float q)
{
    float b[3], a[2];
    QN::ZRB::TK::designBiquadPeak(b, a, 1.0f, dB, hz, q, fs);
    const auto& s = f.peakSection();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(s.b[k], b[k], 1e-5f) << hz << " " << q;
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(s.a[k], a[k], 1e-5f) << hz << " " << q;
}
} // namespace

TEST(EnvelopePeakFilter, EnvelopeMovesThePeakCentre)
{
    EnvelopePeakFilter f;
    prepareDefaults(f);
    run(f, 0.5f, 48000);
    const float m = 0.5f * QN::ZRB::TK::dbToGain(6.0f);
    EXPECT_NEAR(f.modulation(), m, 1e-3f);
    expectPeakDesign(f, 7.5f, 1000.0f * (1.0f + 0.75f * f.modulation()), 1.0f);

    // Silence: the envelope decays (500 ms release) and nothing comes out.
    EXPECT_LT(std::abs(run(f, 0.0f, 96000)), 1e-6f);
    EXPECT_LT(f.modulation(), 1e-3f);
    f.reset();
    EXPECT_EQ(run(f, 0.0f, 64), 0.0f);
    EXPECT_EQ(f.modulation(), 0.0f);
}

TEST(EnvelopePeakFilter, DesignStaysInsideItsBounds)
{
    EnvelopePeakFilter f;
    prepareDefaults(f);
    f.setFrequencyModulation(0.0f);
    f.setQ(0.0f);
    expectPeakDesign(f, 7.5f, 1000.0f, 0.001f);
    f.setFrequency(17000.0f);
    f.setFrequencyModulation(10.0f);
    run(f, 0.9f, 4800);
    expectPeakDesign(f, 7.5f, 18000.0f, 0.001f);
    f.setFrequency(1000.0f);
    f.setFrequencyModulation(0.0f);
    f.setGainModulation(1.0f);
    run(f, 0.5f, 4800);
    expectPeakDesign(f, 7.5f * (1.0f + f.modulation()), 1000.0f, 0.001f);
}

TEST(EnvelopePeakFilter, ZeroPeakGainBypassesTheSection)
{
    EnvelopePeakFilter f;
    prepareDefaults(f);
    f.setSaturation(0.0f);
    run(f, 0.3f, 4800); // leaves state in the peak section
    f.setGainDb(0.0f);
    std::vector<float> x(256);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.3f * std::sin(0.05f * float(i));
    std::vector<float> out(x.size());
    f.process(x.data(), out.data(), int(x.size()));
    EXPECT_NEAR(out.back(), x.back() * 0.5f + f.modulation() * x.back(), 1e-6f);
    EXPECT_GT(f.modulation(), 0.0f);
}

TEST(EnvelopePeakFilter, SaturationBendsOneSide)
{
    struct Case
    {
        float saturation, x, expected;
    };
    // y = |x| x; knee from 0.05 to 1.95 at level 1: at y = 1 the knee gives 0.7625.
    const Case cases[] = {
        {0.05f, 0.2f, 0.04f},        {0.05f, 1.0f, 0.7625f}, {0.05f, std::sqrt(1.95f), 1.0f},
        {0.05f, 2.0f, 1.0f},         {0.05f, -1.0f, -1.0f},  {-0.05f, 1.0f, 2.0f - 0.7625f},
        {-0.05f, 2.0f, 8.0f - 1.0f}, {-0.05f, -1.0f, -1.0f}, {0.0f, 2.0f, 4.0f},
    };
    for (const Case& c : cases)
    {
        EnvelopePeakFilter f;
        prepareInstant(f);
        f.setSaturation(c.saturation);
        EXPECT_NEAR(run(f, c.x, 4), c.expected, 1e-4f) << c.saturation << " " << c.x;
    }
}

// With a step the peak keeps its design while the modulation moves by less, and is designed at the
// modulation of the moment once it moves by more; with no step it follows every change.
TEST(EnvelopePeakFilter, AModulationStepHoldsTheDesignUntilTheEnvelopeMovesByMore)
{
    EnvelopePeakFilter f;
    prepareDefaults(f);
    f.setModulationStep(0.05f);
    run(f, 0.5f, 48000);
    const QN::ZRB::TK::BiquadSection held = f.peakSection();
    const float settled = f.modulation();
    run(f, 0.5f, 480);
    ASSERT_LT(std::abs(f.modulation() - settled), 0.05f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(f.peakSection().b[k], held.b[k]);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(f.peakSection().a[k], held.a[k]);

    run(f, 0.9f, 4800); // a louder note: the modulation rises well past the step
    ASSERT_GT(f.modulation() - settled, 0.05f);
    f.setModulationStep(0.0f);
    run(f, 0.9f, 1);
    expectPeakDesign(f, 7.5f, 1000.0f * (1.0f + 0.75f * f.modulation()), 1.0f);
}
