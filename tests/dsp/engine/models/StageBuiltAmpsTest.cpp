#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/models/CalderDualStelvar.h"
#include "dsp/engine/models/Clean.h"
#include "dsp/engine/models/FlexiAmpModel.h"

#include "tests/dsp/blocks/convolution/TestPacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

struct StageBuiltAmps : ::testing::Test
{
    static void SetUpTestSuite()
    {
        std::vector<float> spring(2000, 0.0f);
        for (size_t i = 40; i < spring.size(); i += 61)
            spring[i] = 0.4f * std::exp(-float(i) / 700.0f);
        const auto dir = testpacks::scratchDir("stage-built-amps");
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / "amps.pak", testpacks::packOf({{Models::FlexiAmpModel::springReverbName,
                                                  testpacks::monoWav(spring, 24000)}})));
    }

    // The rig engine's calling order up to the first block.
    static void bringUp(Models::ModelBase& amp, int index, bool oversampling, bool lowPower)
    {
        amp.setModelIndex(index);
        amp.setLowPower(lowPower);
        amp.create();
        amp.setFullQuality(true);
        amp.prepare();
        amp.setSampleRate(fs);
        amp.setMaxBlockSize(block);
        amp.setOversampling(oversampling);
        amp.reset();
        amp.resetAllParametersToDefault();
        amp.applyQueuedParameters();
    }

    // Three plucked notes.
    static std::vector<float> pluck(int n)
    {
        std::vector<float> x(static_cast<size_t>(n), 0.0f);
        for (int note = 0; note < 3; ++note)
        {
            const float hz = 110.0f * std::pow(2.0f, float(note * 5) / 12.0f);
            for (int i = note * n / 3; i < n; ++i)
            {
                const float t = float(i - note * n / 3) / fs;
                x[size_t(i)] +=
                    0.3f * std::sin(2.0f * std::numbers::pi_v<float> * hz * t) * std::exp(-3.0f * t);
            }
        }
        return x;
    }

    static std::vector<float> render(Models::ModelBase& amp, std::vector<float> x)
    {
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos < x.size(); pos += block)
        {
            const int n = int(std::min<size_t>(block, x.size() - pos));
            amp.applyQueuedParameters();
            amp.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
        }
        return y;
    }

    static float peakOf(const std::vector<float>& y)
    {
        float peak = 0.0f;
        for (float v : y)
        {
            if (!std::isfinite(v)) return INFINITY;
            peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
};

struct Expected
{
    int index;
    const char* typeName;
    int bypassId, cabId;
    float cabLink;
};
} // namespace

TEST_F(StageBuiltAmps, EveryOnePlaysAPhraseFiniteAndBounded)
{
    const Expected amps[] = {{0, "CleanAmp", 10, 11, 0.0f}, {1, "CrunchAmp", 10, 11, 1.0f},
                             {2, "LeadAmp", 10, 11, 0.0f},  {14, "QV Dual", 8, 9, 0.0f},
                             {16, "Metal 150", 6, 7, 1.0f}, {36, "VintageMetalLeadAmp", 7, 8, 0.0f}};
    const auto x = pluck(int(fs));
    for (const auto& e : amps)
        for (bool oversampling : {false, true})
            for (bool lowPower : {false, true})
            {
                auto amp = Models::createAmpModel(e.index);
                ASSERT_TRUE(amp) << e.index;
                bringUp(*amp, e.index, oversampling, lowPower);
                EXPECT_EQ(amp->name(), e.typeName);
                EXPECT_EQ(amp->bypassParameterId(), e.bypassId);
                EXPECT_EQ(amp->cabParameterId(), e.cabId);
                EXPECT_EQ(amp->cabLinkValue(), e.cabLink);
                const float peak = peakOf(render(*amp, x));
                EXPECT_GT(peak, 0.02f) << e.typeName;
                EXPECT_LT(peak, 4.0f) << e.typeName;
                amp->releaseResources();
                amp->destroyKernel();
            }
}

TEST_F(StageBuiltAmps, FixedAssembliesWithoutReverbAndTremoloAreTheStageChain)
{
    using namespace QN::ZRB::FX::VN3;
    const auto x = pluck(int(fs) / 2);
    // Clean: "Depth" 0 by default; "Reverb" down to 0.
    Models::Clean clean;
    bringUp(clean, 0, false, false);
    clean.setParameterNormalized(5, 0.0f);
    const auto y = render(clean, x);

    CalderVardenReverb65::PreAmp pre;
    CalderVardenReverb65::ToneEq tone;
    CalderCorvane50W::PowerAmp power;
    pre.attachToneStack(&tone);
    pre.prepare();
    tone.prepare();
    power.prepare();
    pre.setSampleRate(fs);
    tone.setSampleRate(fs);
    power.setSampleRate(fs);
    pre.setMaxBlockSize(block);
    tone.setMaxBlockSize(block);
    power.setMaxBlockSize(block);
    power.setFullCircuitModel(true);
    power.setVolume(0.5f);
    tone.setBass(0.82f);
    tone.setMid(0.5f);
    tone.setTreble(0.61f);
    tone.setPresence(0.15f);
    std::vector<float> z(x.size());
    for (size_t pos = 0; pos < x.size(); pos += block)
    {
        const int n = int(std::min<size_t>(block, x.size() - pos));
        pre.process(x.data() + pos, z.data() + pos, n);
        power.process(z.data() + pos, n);
    }
    for (float& v : z)
        v *= 1.41f;
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], z[i], 1e-5f) << i;
}

TEST_F(StageBuiltAmps, ReverbToZeroClearsTheSpringAndTheBrightSwitchChangesNothing)
{
    const auto x = pluck(int(fs) / 2);
    Models::CalderDualStelvar amp;
    bringUp(amp, 14, false, true);
    ASSERT_NE(amp.dsp(), nullptr);
    EXPECT_NEAR(amp.dsp()->reverbLevel(), 0.2f * 0.6f / 9.0f, 1e-6f); // display 1.6 on 1..10
    const auto withBrightOff = render(amp, x);
    amp.setParameterNormalized(4, 0.0f);
    amp.applyQueuedParameters();
    EXPECT_EQ(amp.dsp()->reverbLevel(), 0.0f);
    // The reverb was cleared: raising it again after silence brings no old tail.
    render(amp, std::vector<float>(size_t(fs), 0.0f));
    amp.setParameterNormalized(4, 1.0f);
    EXPECT_LT(peakOf(render(amp, std::vector<float>(size_t(fs / 5), 0.0f))), 1e-4f);

    Models::CalderDualStelvar bright;
    bringUp(bright, 14, false, true);
    bright.setParameterNormalized(7, 1.0f);
    EXPECT_EQ(render(bright, x), withBrightOff);
}

TEST_F(StageBuiltAmps, GainKnobOfTheVintageDualIsTheInputTrimInDecibels)
{
    const auto x = pluck(int(fs) / 2);
    Models::CalderDualStelvar low, high;
    bringUp(low, 14, false, true);
    bringUp(high, 14, false, true);
    low.setParameterNormalized(11, 0.0f);  // -3.68 dB
    high.setParameterNormalized(11, 1.0f); // +26.3 dB
    const float quiet = peakOf(render(low, x)), loud = peakOf(render(high, x));
    EXPECT_GT(loud, quiet);
    // The tremolo at full intensity dips the level once per period.
    Models::CalderDualStelvar trem;
    bringUp(trem, 14, false, true);
    trem.setParameterNormalized(6, 1.0f);
    trem.setParameterNormalized(4, 0.0f);
    const auto y = render(trem, std::vector<float>(size_t(fs), 0.2f));
    EXPECT_LT(*std::min_element(y.begin() + 4800, y.end()),
              0.5f * *std::max_element(y.begin() + 4800, y.end()));
}
