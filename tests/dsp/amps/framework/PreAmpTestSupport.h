#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// Running a Flexi preamp stage on its own: a flat tone stack, the start-up
// order of the engine, a decaying guitar-like note and a run in blocks of
// varying size.
namespace PreAmpTestSupport
{
using namespace QN::ZRB::FX::VN3;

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

inline FlatToneStack flat;

template <typename Stage> std::unique_ptr<Stage> started(bool oversampling)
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

inline std::vector<float> phrase(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i) / fs) *
                       std::exp(-float(i) / 8000.0f);
    return x;
}

inline std::vector<float> run(FlexiAmpVN3::PreAmp& stage, const std::vector<float>& x, std::vector<int> sizes)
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

// The stage gives the same output whatever the block split (runs of 1, 2 and 3
// samples included), and an audible, finite output.
template <typename Stage> void expectSplitInvariantAndAudible(bool oversampling, const std::vector<float>& x)
{
    const auto a = run(*started<Stage>(oversampling), x, {256});
    const auto b = run(*started<Stage>(oversampling), x, {1, 2, 3, 256, 7, 5});
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-5f * std::max(1.0f, std::fabs(a[i]))) << i;
    float peak = 0.0f;
    for (float v : a)
        peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 1e-3f);
    EXPECT_TRUE(std::isfinite(peak));
}
} // namespace PreAmpTestSupport
