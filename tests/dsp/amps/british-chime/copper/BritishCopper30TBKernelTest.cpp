#include "dsp/amps/british-chime/copper/BritishCopper30TBKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<BritishCopper30TBKernel> makeAmp(bool oversampling = false)
{
    auto amp = std::make_unique<BritishCopper30TBKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = true});
    return amp;
}
} // namespace

TEST(BritishCopper30TBKernel, Debug)
{
    for (int c = 0; c < 6; ++c)
    {
        auto amp = makeAmp(c >= 3);
        amp->setBrilliantVol(c % 3 == 1 ? 1.0f : 0.0f);
        amp->setNormalVol(c % 3 == 0 ? 1.0f : 0.0f);
        amp->setVibVol(c % 3 == 2 ? 1.0f : 0.0f);
        const auto y = EffectTest::run(*amp, sine(440.0f, 0.1f, 9600, fs), block);
        std::printf("channel %d rms %g\n", c, EffectTest::rms(y, 4800));
    }
}
