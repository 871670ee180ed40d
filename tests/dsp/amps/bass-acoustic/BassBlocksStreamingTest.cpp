// The bass tone blocks and the photocell compressor as a stream: splitting the stream into blocks of any
// length changes no sample, and reset makes a block start over like a fresh one.
#include "dsp/amps/bass-acoustic/NineBandGraphicEq.h"
#include "dsp/amps/bass-acoustic/PhotocellCompressor.h"
#include "dsp/amps/bass-acoustic/SelectableMidEq.h"
#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;

// Type-erased handle on one block, so the tests can drive unrelated block classes through the same
// two calls; process works in place on the buffer.
struct Stream
{
    std::function<void(float*, int)> process;
    std::function<void()> reset;
};

template <typename Block> Stream streamOf(std::shared_ptr<Block> block)
{
    // Both closures hold the same shared_ptr, so the block lives as long as either of them, and a
    // copied Stream still plays and resets the same block.
    return {[block](float* x, int n) { block->process(x, n); }, [block] { block->reset(); }};
}

Stream midEq()
{
    auto eq = std::make_shared<SelectableMidEq>();
    eq->prepare();
    eq->setSampleRate(fs);
    eq->setPosition(3);
    eq->setLevel(0.85f);
    return streamOf(eq);
}

Stream ultraLow()
{
    auto f = std::make_shared<UltraLowSwitchFilter>();
    f->prepare(kvlclUltraLow);
    f->setSampleRate(fs);
    f->setEnabled(true);
    return streamOf(f);
}

Stream ultraLowOff()
{
    // setEnabled is not called here, so the filter runs in the state it has after prepare and
    // setSampleRate.
    auto f = std::make_shared<UltraLowSwitchFilter>();
    f->prepare(amblerSvt4ProUltraLow);
    f->setSampleRate(fs);
    return streamOf(f);
}

Stream ultraHigh()
{
    auto f = std::make_shared<UltraHighSwitchFilter>();
    f->prepare();
    f->setSampleRate(fs);
    f->setEnabled(true);
    return streamOf(f);
}

Stream graphicEq()
{
    auto eq = std::make_shared<NineBandGraphicEq>();
    eq->setComponents(amblerSvt4ProGraphicEq);
    eq->setSampleRate(fs);
    // Gives neighbouring bands different gains: bands 0 to 5 get -0.05, 0.55, 0.95, 0.05, 0.45 and
    // 1.05, and bands 6 to 8 repeat the first three.
    for (int j = 0; j < 9; ++j)
        eq->setBandGain(j, float(j % 3) / 2.0f + 0.1f * float(j % 2) - 0.05f);
    eq->setOutputGainDb(-3.0f);
    return streamOf(eq);
}

Stream compressor()
{
    auto c = std::make_shared<PhotocellCompressor>();
    c->prepare();
    c->setSampleRate(fs);
    c->setSmoothingFrequency(500.0f);
    c->setAmount(0.7f);
    c->setDetectorScale(0.4f);
    c->setMakeupDb(10.0f);
    return streamOf(c);
}

// Holds factories rather than built Streams, so each run can start from a block with no history.
const struct
{
    const char* name;
    Stream (*make)();
} blocks[] = {{"SelectableMidEq", midEq},
              {"UltraLowSwitchFilter on", ultraLow},
              {"UltraLowSwitchFilter off", ultraLowOff},
              {"UltraHighSwitchFilter", ultraHigh},
              {"NineBandGraphicEq", graphicEq},
              {"PhotocellCompressor", compressor}};

// A plucked low note loud enough to light the compressor's LED, then a quieter one.
std::vector<float> bassLine()
{
    std::vector<float> x(4800);
    for (size_t i = 0; i < x.size(); ++i)
    {
        // Time restarts at sample 2400, so each note lasts 50 ms and its envelope falls only to
        // about 0.67 (e to the -0.4) before the next attack, which is 12 times weaker.
        const double t = double(i % 2400) / fs, level = i < 2400 ? 6.0 : 0.5;
        x[i] = float(level * std::exp(-8.0 * t) *
                     (std::sin(2.0 * std::numbers::pi * 55.0 * t) +
                      0.4 * std::sin(2.0 * std::numbers::pi * 1650.0 * t)));
    }
    return x;
}

// Takes x by value, so the caller's input stays intact for the next run. The sizes are used in
// rotation and must be non-empty and positive, or the loop could not advance.
std::vector<float> inPieces(Stream& s, std::vector<float> x, const std::vector<int>& sizes)
{
    size_t at = 0;
    for (size_t k = 0; at < x.size(); ++k)
    {
        // The last piece is cut to what is left: with {255}, 18 pieces cover 4590 samples and the
        // nineteenth has 210.
        const int n = std::min(sizes[k % sizes.size()], int(x.size() - at));
        s.process(x.data() + at, n);
        at += size_t(n);
    }
    return x;
}
} // namespace

TEST(BassBlocksStreaming, BlockLengthsChangeNoSample)
{
    const std::vector<float> x = bassLine();
    for (const auto& b : blocks)
    {
        Stream whole = b.make();
        const std::vector<float> expected = inPieces(whole, x, {int(x.size())});
        for (const std::vector<int>& sizes :
             std::vector<std::vector<int>>{{1}, {2}, {3}, {5, 1, 7, 2, 64, 3}, {255}})
        {
            // A new block for each split, since state left by the previous run would change the
            // output.
            Stream split = b.make();
            // Compared exactly, without a tolerance: a single differing bit pattern in value fails
            // the split.
            EXPECT_EQ(inPieces(split, x, sizes), expected) << b.name << " first piece " << sizes[0];
        }
    }
}

TEST(BassBlocksStreaming, ResetStartsOverLikeAFreshBlock)
{
    const std::vector<float> x = bassLine();
    for (const auto& b : blocks)
    {
        Stream s = b.make();
        const std::vector<float> first = inPieces(s, x, {256});
        // The setters are not called again, so reset has to clear the signal state yet keep the
        // settings for the second run to match.
        s.reset();
        EXPECT_EQ(inPieces(s, x, {256}), first) << b.name;
    }
}

// Switching either switch off clears its filter: on again, it starts from silence like a fresh one.
TEST(BassBlocksStreaming, SwitchingOffClearsTheSwitchedFilter)
{
    const std::vector<float> x = bassLine();
    // Generic parameters let one check serve both filter classes.
    const auto check = [&x](const char* name, auto& used, auto& fresh)
    {
        used.setEnabled(true);
        fresh.setEnabled(true);
        std::vector<float> y = x, expected = x;
        used.process(y.data(), int(y.size()));
        // No samples are played between off and on, so the clearing cannot depend on a process
        // call made while the switch is off.
        used.setEnabled(false);
        used.setEnabled(true);
        y = x;
        used.process(y.data(), int(y.size()));
        fresh.process(expected.data(), int(expected.size()));
        EXPECT_EQ(y, expected) << name;
    };
    // Element 0 is the used filter and element 1 the fresh one; both get the same setup, so only
    // their history can make them differ.
    UltraLowSwitchFilter low[2];
    UltraHighSwitchFilter high[2];
    for (int k = 0; k < 2; ++k)
    {
        low[k].prepare(amblerB15WUltraLow);
        low[k].setSampleRate(fs);
        high[k].prepare();
        high[k].setSampleRate(fs);
    }
    check("UltraLowSwitchFilter", low[0], low[1]);
    check("UltraHighSwitchFilter", high[0], high[1]);
}
