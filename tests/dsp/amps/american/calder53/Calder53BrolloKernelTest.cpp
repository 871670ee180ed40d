#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

double db(double gain)
{
    return 20.0 * std::log10(gain);
}

std::unique_ptr<Calder53BrolloKernel> kernel(float rate = fs)
{
    auto k = std::make_unique<Calder53BrolloKernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(rate);
    k->setVolume(2.0f / 11.0f);
    k->setTone(8.7f / 11.0f);
    k->setVersion(0.0f);
    return k;
}

// The level of a tone after a settling half second.
double levelOf(Calder53BrolloKernel& k, float hz, float amplitude)
{
    std::vector<float> x(size_t(fs / 2), 0.0f);
    const auto tone = EffectTest::sine(hz, amplitude, int(fs / 2), fs);
    x.insert(x.end(), tone.begin(), tone.end());
    for (size_t at = 0; at < x.size(); at += block)
        k.process(x.data() + at, x.data() + at, int(std::min<size_t>(block, x.size() - at)));
    return amplitudeAt(x, hz, fs, x.size() * 3 / 4);
}
} // namespace

// The gain curve passes its known points and falls through 0 with a slope near -17.62.
TEST(Calder53BrolloStage, CurvePassesItsKnownPoints)
{
    constexpr double points[][2] = {{-2, 12.958}, {-1.5, 12.621}, {-1, 11.209}, {-0.5, 7.2442},
                                    {0, 0},       {0.5, -10.287}, {1, -23.907}, {1.5, -40.052},
                                    {2, -56.993}, {3, -83.039},   {4, -93.902}, {5, -100.75},
                                    {6, -105.17}, {7, -108.1},    {8, -110.11}};
    const auto& curve = brolloStageCurve();
    for (const auto& p : points)
        EXPECT_NEAR(curve[size_t(std::lround((p[0] + 2.0) * 100.0))], p[1], 1e-3) << p[0];
    const double slope = (curve[201] - curve[199]) / 0.02;
    EXPECT_NEAR(slope, -17.62, 0.05 * 17.62);
}

// Volume acts as 1e-7 below and 0.99 above its range; Tone 0 leaves the Volume-only network (every entry
// that carries the Tone pot is zero); Volume raises the level and Tone the highs.
TEST(Calder53BrolloStage, NetworkFollowsItsControls)
{
    const auto same = [](const ContinuousSystem<4>& x, const ContinuousSystem<4>& y)
    { return x.a == y.a && x.b == y.b; };
    EXPECT_TRUE(same(brolloToneNetwork(0.5f, 0.0f), brolloToneNetwork(0.5f, 1e-7f)));
    EXPECT_TRUE(same(brolloToneNetwork(0.5f, 1.0f), brolloToneNetwork(0.5f, 0.99f)));
    const auto flat = brolloToneNetwork(0.0f, 0.5f);
    EXPECT_EQ(flat.a[0][2], 0.0);
    EXPECT_EQ(flat.a[2][0], 0.0);
    EXPECT_EQ(flat.b[2], 0.0);
    EXPECT_EQ(flat.b[3], 0.0);
    for (double hz : {100.0, 1000.0, 5000.0})
        EXPECT_GT(
            db(magnitude(brolloToneNetwork(0.7f, 0.8f), hz) / magnitude(brolloToneNetwork(0.7f, 0.2f), hz)),
            6.0)
            << hz;
    const double lift5k = db(magnitude(brolloToneNetwork(0.9f, 0.5f), 5000.0) /
                             magnitude(brolloToneNetwork(0.2f, 0.5f), 5000.0));
    const double lift100 =
        db(magnitude(brolloToneNetwork(0.9f, 0.5f), 100.0) / magnitude(brolloToneNetwork(0.2f, 0.5f), 100.0));
    EXPECT_GT(lift5k, lift100 + 3.0);
}

// "New" lifts 314 Hz and 1890 Hz by its EQ against "Worn Out" (which also plays other components); the
// Volume knob raises the level.
TEST(Calder53BrolloKernel, VersionAndVolumeShapeTheSound)
{
    double lift[2];
    const float bands[2] = {1890.0f, 8000.0f};
    for (int b = 0; b < 2; ++b)
    {
        auto fresh = kernel(), worn = kernel();
        worn->setVersion(1.0f);
        lift[b] = db(levelOf(*fresh, bands[b], 0.005f) / levelOf(*worn, bands[b], 0.005f));
    }
    EXPECT_GT(lift[0] - lift[1], 2.0); // the 1890 Hz band against the top, where the EQ does nothing
    auto quiet = kernel(), loud = kernel();
    quiet->setVolume(0.1f);
    loud->setVolume(0.6f);
    EXPECT_GT(db(levelOf(*loud, 440.0f, 0.005f) / levelOf(*quiet, 440.0f, 0.005f)), 6.0);
}
