#include "dsp/amps/framework/AmpKernelFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
// A kernel that writes down every slot the frame calls and plays a stateful chain: the preamp a one-pole
// smoother times 2, the power amp a running offset, so that the pieces of a block must follow each other.
template <const AmpContract& row> class RecordingKernel : public AmpKernelFrame<RecordingKernel<row>>
{
public:
    static constexpr AmpContract contract = row;
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities = contract.capabilities();
    using Frame = AmpKernelFrame<RecordingKernel<row>>;

    std::vector<std::string> calls;
    const float* preampOut = nullptr;
    float* powerIn = nullptr;
    float* powerOut = nullptr;
    bool oversamplingSeen[2] = {};

    void buildTables() { calls.push_back("tables"); }
    void freeTables() { calls.push_back("free"); }
    void designStages() { calls.push_back("design " + std::to_string(int(this->powerAmpRate()))); }
    void designPowerAmp() { calls.push_back("power " + std::to_string(int(this->powerAmpRate()))); }
    void allocateStages(int n) { calls.push_back("allocate " + std::to_string(n)); }
    void clearPreampOversampling() { calls.push_back("clear preamp 4x"); }
    void clearPowerAmpOversampling() { calls.push_back("clear power 2x"); }
    void applyOversampling()
    {
        oversamplingSeen[0] = this->preampOversampling();
        oversamplingSeen[1] = this->powerAmpOversampling();
        calls.push_back("own oversampling");
    }
    void applyFullPowerAmpModel() { calls.push_back(this->fullPowerAmpModel() ? "full" : "table"); }
    void clearState()
    {
        calls.push_back("clear");
        smoothed = offset = 0.0f;
    }
    void processPreamp(const float* in, float* out, int n)
    {
        preampOut = out;
        for (int i = 0; i < n; ++i)
            out[i] = 2.0f * (smoothed += 0.5f * (in[i] - smoothed));
    }
    void processPowerAmp(float* samples, int n) { processPowerAmp(samples, samples, n); }
    void processPowerAmp(float* in, float* out, int n)
    {
        powerIn = in;
        powerOut = out;
        for (int i = 0; i < n; ++i)
            out[i] = in[i] + (offset += 0.25f);
    }
    void processWhole(const float* in, float* out, int n)
    {
        processPreamp(in, out, n);
        processPowerAmp(out, n);
    }

private:
    float smoothed = 0.0f, offset = 0.0f;
};

constexpr AmpContract usual{.fullPowerAmpModel = true, .workBlocks = 4, .scratchBuffers = 1};
constexpr AmpContract preampOnly{.oversampling = OversamplingRoute::preampOnly};
constexpr AmpContract ownOversampling{.oversampling = OversamplingRoute::kernelSetter};
constexpr AmpContract onChange{.preampClearsOnlyWhenSwitchedOn = true};
constexpr AmpContract deaf{.oversampling = OversamplingRoute::none};
constexpr AmpContract throughBuffer{.halves = AmpHalves::throughBuffer};
constexpr AmpContract whole{.halves = AmpHalves::whole};
constexpr AmpContract scaled{.interStageGainDb = -20.0f};
using Usual = RecordingKernel<usual>;

const AmpSpec spec{.sampleRate = 48000.0f, .maximumBlockSize = 64, .oversampling = true, .fullQuality = false};

template <typename K>
concept TakesOversampling = requires(K& k) { k.setOversampling(true); };
template <typename K>
concept TakesQuality = requires(K& k) { k.setFullCircuitModel(true); };

std::vector<float> ramp(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = float(i % 7) - 3.0f;
    return x;
}

template <typename K> std::vector<float> play(K& k, const std::vector<float>& x, int piece)
{
    std::vector<float> y(x.size());
    for (size_t at = 0; at < x.size(); at += size_t(piece))
        k.process(x.data() + at, y.data() + at, int(std::min(x.size() - at, size_t(piece))));
    return y;
}
} // namespace

// The model's calls come in the creation order; one prepare(spec) makes them all, each once.
TEST(AmpKernelFrame, PreparesInTheCreationOrder)
{
    Usual k;
    k.prepare(spec);
    const std::vector<std::string> order = {"table",           "tables",         "design 48000",
                                            "allocate 64",     "clear preamp 4x", "power 96000",
                                            "clear power 2x",  "clear"};
    EXPECT_EQ(k.calls, order);
    EXPECT_TRUE(k.isPrepared());
    EXPECT_FALSE(k.fullPowerAmpModel());
    EXPECT_TRUE(k.preampOversampling() && k.powerAmpOversampling());
    EXPECT_EQ(k.maximumBlockSize(), 64);
}

// Each route of the oversampling setting: both flags, the preamp's alone, the kernel's own reading, none.
TEST(AmpKernelFrame, OversamplingFollowsTheKernelsRoute)
{
    Usual both;
    both.prepare(spec);
    both.calls.clear();
    both.setOversampling(false);
    EXPECT_EQ(both.calls, std::vector<std::string>{"power 48000"}) << "switching off clears nothing";

    RecordingKernel<onChange> changes;
    changes.prepare(spec);
    changes.calls.clear();
    changes.setOversampling(true);
    EXPECT_EQ(changes.calls, (std::vector<std::string>{"power 96000", "clear power 2x"}))
        << "on again leaves the preamp's states";

    RecordingKernel<preampOnly> preamp;
    preamp.prepare(spec);
    EXPECT_TRUE(preamp.preampOversampling());
    EXPECT_FALSE(preamp.powerAmpOversampling());

    RecordingKernel<ownOversampling> own;
    own.prepare(spec);
    EXPECT_TRUE(own.oversamplingSeen[0] && own.oversamplingSeen[1]);

    using Deaf = RecordingKernel<deaf>;
    static_assert(!TakesOversampling<Deaf> && !TakesQuality<Deaf>);
    static_assert(TakesOversampling<Usual> && TakesQuality<Usual>);
    static_assert(Deaf::capabilities == QN::ZRB::TK::KernelCapabilities{});
    static_assert(Usual::capabilities.oversampling && Usual::capabilities.fullCircuitModel);
}

// Before it is prepared with a rate and a block a kernel plays silence; a release and a new prepare give
// back its buffers and designs, and the same output.
TEST(AmpKernelFrame, PlaysOnlyWhenPreparedAndAgainAfterARelease)
{
    Usual k;
    const auto x = ramp(100);
    EXPECT_EQ(play(k, x, 100), std::vector<float>(100, 0.0f));
    k.prepare(spec);
    const auto first = play(k, x, 64);
    k.release();
    EXPECT_EQ(play(k, x, 64), std::vector<float>(100, 0.0f));
    k.calls.clear();
    k.prepare();
    EXPECT_EQ(k.calls, (std::vector<std::string>{"tables", "allocate 64", "design 96000"}));
    k.reset();
    EXPECT_EQ(play(k, x, 64), first);
}

// Blocks of one, two or three frames, odd pieces and blocks longer than the largest one give the samples
// of one long run, in every way of running the halves; the halves meet in the output or in the frame's
// buffer, and the inter-stage level cancels.
TEST(AmpKernelFrame, AnySplitOfABlockGivesTheSameSamples)
{
    const auto x = ramp(300);
    const auto check = [&](auto& k, const char* what)
    {
        k.prepare(spec);
        const auto whole = play(k, x, 300);
        for (const int piece : {1, 2, 3, 17, 64})
        {
            k.reset();
            EXPECT_EQ(play(k, x, piece), whole) << what << ", pieces of " << piece;
        }
        return whole;
    };
    Usual inPlace;
    const auto reference = check(inPlace, "in place");
    EXPECT_EQ(inPlace.powerIn, inPlace.preampOut);
    EXPECT_EQ(inPlace.powerIn, inPlace.powerOut);

    RecordingKernel<throughBuffer> through;
    EXPECT_EQ(check(through, "through a buffer"), reference);
    EXPECT_EQ(through.powerIn, through.preampOut);
    EXPECT_NE(through.powerIn, through.powerOut);

    RecordingKernel<whole> one;
    EXPECT_EQ(check(one, "whole"), reference);

    RecordingKernel<scaled> level;
    const auto y = check(level, "with an inter-stage level");
    for (size_t i = 0; i < y.size(); ++i)
        EXPECT_NEAR(y[i], reference[i], 1e-5f * std::fabs(reference[i]) + 1e-6f) << i;
}

TEST(BlockGain, EqualsAPerSampleLoopAtEveryLength)
{
    for (int n = 0; n <= 9; ++n)
    {
        auto x = ramp(n), expected = x;
        for (float& v : expected)
            v *= 0.3f;
        applyBlockGain(x.data(), n, 0.3f);
        EXPECT_EQ(x, expected) << n;
    }
}
