#include "dsp/amps/framework/SineKneeCurve.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

class FlatToneStack final : public FlexiAmpVN3::ToneEq
{
public:
    void prepare() override {}
    void release() override {}
    void process(float*, int) override {}
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void reset() override {}
    void setBass(float) override {}
    void setMid(float) override {}
    void setTreble(float) override {}
    void setPresence(float) override {}
};

FlatToneStack flat;

template <typename Stage>
std::unique_ptr<Stage> started(bool oversampling)
{
    auto stage = std::make_unique<Stage>();
    stage->attachToneStack(&flat);
    stage->prepare();
    stage->setMaxBlockSize(512);
    stage->setSampleRate(fs);
    stage->setOversampling(oversampling);
    stage->reset();
    return stage;
}

std::vector<float> phrase(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i) / fs) *
                       std::exp(-float(i) / 8000.0f);
    return x;
}

std::vector<float> run(FlexiAmpVN3::PreAmp& stage, const std::vector<float>& x, std::vector<int> sizes)
{
    std::vector<float> y(x.size());
    size_t pos = 0, which = 0;
    while (pos < x.size())
    {
        const int n = int(std::min<size_t>(size_t(sizes[which++ % sizes.size()]), x.size() - pos));
        stage.process(x.data() + pos, y.data() + pos, n);
        pos += size_t(n);
    }
    return y;
}
} // namespace

TEST(SineKneeCurve, KneesLimitsAndSymmetry)
{
    const SineKneeCurve jcm800{0.96f, 0.24f, 0.96f, 0.24f};
    const SineKneeCurve ac30{1.1f, 0.2f, 1.0f, 0.2f};
    const SineKneeCurve varden{0.0f, 1.0f, 0.5f, 1.1f};
    struct Case
    {
        const SineKneeCurve& curve;
        float x, y;
    };
    const Case cases[] = {
        {jcm800, 0.96f, 0.96f}, {jcm800, 1.33699119f, 1.2f}, {jcm800, 5.0f, 1.2f},      {jcm800, -2.0f, -1.2f},
        {ac30, 1.0f, 1.0f},     {ac30, 2.0f, 1.3f},          {ac30, -2.0f, -1.2f},      {varden, 0.3f, std::sin(0.3f)},
        {varden, -0.5f, -0.5f}, {varden, -3.0f, -1.6f},      {varden, 2.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(c.x), c.y, 1e-6f) << c.x;
    EXPECT_LT(ac30(-1.05f), -1.0f);
    EXPECT_GT(ac30(-1.05f), -1.05f);
    for (float x = -3.0f; x <= 3.0f; x += 0.01f)
        ASSERT_FLOAT_EQ(jcm800(-x), -jcm800(x));
}

TEST(StaticClipperPreAmps, PiecewiseCubicCurveOfTheTripleXenode)
{
    using HaldenTripleXenode::PreAmp;
    EXPECT_EQ(PreAmp::curve(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(PreAmp::curve(1.0f), 106.153f * 0.00625f);
    EXPECT_FLOAT_EQ(PreAmp::curve(-1.0f), -154.213f * 0.00625f);
    // Continuous across its pieces.
    for (float v : {5.0f, 10.0f, 100.0f, -7.0f, -10.0f, -100.0f})
        EXPECT_NEAR(PreAmp::curve((v - 1e-3f) / 5011.0f), PreAmp::curve((v + 1e-3f) / 5011.0f), 0.02f) << v;
}

TEST(StaticClipperPreAmps, AnyBlockSplitGivesTheSameOutput)
{
    const auto x = phrase(3000);
    for (bool os : {false, true})
    {
        const auto check = [&](auto whole, auto pieces) {
            const auto a = run(*whole, x, {256});
            const auto b = run(*pieces, x, {1, 2, 3, 256, 7, 5});
            for (size_t i = 0; i < x.size(); ++i)
                ASSERT_NEAR(a[i], b[i], 1e-5f) << i;
            float peak = 0.0f;
            for (float v : a)
                peak = std::max(peak, std::fabs(v));
            EXPECT_GT(peak, 1e-3f);
            EXPECT_TRUE(std::isfinite(peak));
        };
        check(started<MarlowJCM800::PreAmp>(os), started<MarlowJCM800::PreAmp>(os));
        check(started<CordaAC30::PreAmp>(os), started<CordaAC30::PreAmp>(os));
        check(started<CalderVardenReverb65::PreAmp>(os), started<CalderVardenReverb65::PreAmp>(os));
        check(started<HaldenTripleXenode::PreAmp>(os), started<HaldenTripleXenode::PreAmp>(os));
    }
}

TEST(StaticClipperPreAmps, GainBehaviour)
{
    const auto x = phrase(2048);
    auto jcm = started<MarlowJCM800::PreAmp>(false);
    jcm->setGain(0.0f);
    for (float v : run(*jcm, x, {256}))
        ASSERT_EQ(v, 0.0f); // the gain network is silent at zero

    // The vintage clean preamp takes a new gain only at the next sample-rate set.
    auto a = started<CalderVardenReverb65::PreAmp>(false);
    auto b = started<CalderVardenReverb65::PreAmp>(false);
    b->setGain(0.9f);
    EXPECT_EQ(run(*a, x, {256}), run(*b, x, {256}));
    a->reset();
    b->reset();
    b->setSampleRate(fs);
    EXPECT_NE(run(*a, x, {256}), run(*b, x, {256}));
}

TEST(StaticClipperPreAmps, SwitchingOversamplingOnStartsTheInterpolatorFromSilence)
{
    const auto x = phrase(1024);
    auto used = started<MarlowJCM800::PreAmp>(true);
    run(*used, x, {256});
    used->setOversampling(false);
    used->reset();
    used->setOversampling(true);
    auto fresh = started<MarlowJCM800::PreAmp>(true);
    EXPECT_EQ(run(*used, x, {256}), run(*fresh, x, {256}));
}
