#include "dsp/effects/eq/TobrinSelk30EQKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// Every band of the bank run one after the other, as the bank's design gives them.
struct EveryBand
{
    std::array<QN::ZRB::TK::GraphicEQBand, TobrinSelk30EQKernel::bandCount> bands{};

    EveryBand()
    {
        for (int b = 0; b < TobrinSelk30EQKernel::bandCount; ++b)
        {
            bands[size_t(b)].setQ(4.0f);
            bands[size_t(b)].setFrequency(TobrinSelk30EQKernel::frequencies[size_t(b)]);
            bands[size_t(b)].setSampleRate(fs);
        }
    }
    void play(std::vector<float>& x)
    {
        for (auto& band : bands)
            band.section.process(x.data(), x.data(), int(x.size()));
    }
};

std::vector<float> play(TobrinSelk30EQKernel& kernel, const std::vector<float>& x)
{
    std::vector<float> y(x.size());
    const float* in[2] = {x.data(), x.data()};
    float* out[2] = {y.data(), y.data()};
    kernel.process(in, out, int(x.size()));
    return y;
}
} // namespace

// Bands at 0 dB whose state is at rest are skipped; what the bank plays must stay what every band run in
// turn plays, bit for bit, also while a band just set back to 0 dB still rings.
TEST(TobrinSelk30EQKernel, SkippingBandsAtRestChangesNoSample)
{
    using Gains = std::vector<std::pair<int, float>>;
    struct Case
    {
        const char* name;
        Gains before, after; // band gains for the first block, then changes for the next blocks
    };
    for (const Case& c : {Case{"flat", {}, {}}, Case{"two bands", {{3, 6.0f}, {20, -8.0f}}, {}},
                          Case{"a band returns to 0 dB", {{5, 12.0f}, {12, -15.0f}}, {{5, 0.0f}}},
                          Case{"every band moved", {}, {{0, 3.0f}, {15, 15.0f}, {29, -15.0f}}}})
    {
        SCOPED_TRACE(c.name);
        TobrinSelk30EQKernel kernel;
        kernel.setSampleRate(fs);
        kernel.setMaxBlockSize(block);
        kernel.reset();
        EveryBand reference;
        const auto set = [&](const Gains& gains)
        {
            for (const auto& [band, dB] : gains)
            {
                kernel.setGain(band, dB);
                reference.bands[size_t(band)].setGain(dB);
            }
        };
        set(c.before);
        const auto input = EffectTest::sine(220.0f, 0.5f, 4 * block, fs);
        for (int b = 0; b < 4; ++b)
        {
            if (b == 1) set(c.after);
            std::vector<float> x(input.begin() + b * block, input.begin() + (b + 1) * block);
            const auto y = play(kernel, x);
            reference.play(x);
            ASSERT_EQ(y, x) << "block " << b;
        }
    }
}
