#include "dsp/amps/british-crunch/brit9000/Brit9000Kernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<Brit9000Kernel> makeAmp(bool oversampling = true, bool full = true)
{
    auto amp = std::make_unique<Brit9000Kernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = full});
    return amp;
}

std::vector<float> sine(float hz, float level, int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = level * float(std::sin(2.0 * std::numbers::pi * hz * i / fs));
    return x;
}

using EffectTest::rms;
} // namespace

TEST(Brit9000Kernel, Debug)
{
    auto amp = makeAmp();
    const auto silent = EffectTest::run(*amp, std::vector<float>(4800, 0.0f), block);
    double peak = 0;
    for (float v : silent) peak = std::max(peak, double(std::fabs(v)));
    std::printf("silence peak %g\n", peak);
    std::printf("triode rest vgk %g ig %g ip %g vp %g\n", amp->restPoint().gridCathode, amp->restPoint().gridCurrent, amp->restPoint().plateCurrent, amp->restPoint().plateVoltage);
    const auto y = EffectTest::run(*amp, sine(220.0f, 0.3f, 48000), block);
    std::printf("rms %g\n", rms(y, 24000));
    std::printf("supply x %g %g %g\n", amp->powerStage().state(0), amp->powerStage().state(1), amp->powerStage().state(2));
}

