// The master effects: the main mix passed through, the send returns added, the equaliser's bands, the
// compressor and its smoothed gain-reduction reading.
#include "dsp/effects/master/MasterFxProcessor.h"
#include "dsp/blocks/filters/Decibels.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// As the master effects node brings the processor up to play.
std::unique_ptr<MasterFxProcessor> bringUpProcessor()
{
    auto fx = std::make_unique<MasterFxProcessor>();
    fx->prepare();
    fx->setMaxBlockSize(block);
    fx->setSampleRate(fs);
    fx->reset();
    fx->outputStage().setAttack(1.0f);
    for (MasterSendUnit& unit : fx->sends)
        unit.setTempo(120.0f);
    return fx;
}

// Six equal-length inputs (main L, R, send 0 L, R, send 1 L, R) to two outputs in blocks of `frames`.
std::array<std::vector<float>, 2> play(MasterFxProcessor& fx, const std::array<std::vector<float>, 6>& in,
                                       int frames = block)
{
    const size_t total = in[0].size();
    std::array<std::vector<float>, 2> out{std::vector<float>(total), std::vector<float>(total)};
    for (size_t pos = 0; pos < total; pos += size_t(frames))
    {
        const int n = int(std::min(size_t(frames), total - pos));
        const float* inputs[6];
        for (size_t c = 0; c < 6; ++c)
            inputs[c] = in[c].data() + pos;
        float* outputs[2] = {out[0].data() + pos, out[1].data() + pos};
        fx.process(inputs, outputs, n);
    }
    return out;
}

std::array<std::vector<float>, 6>
mainAndSends(const std::vector<float>& main, const std::vector<float>& send0, const std::vector<float>& send1)
{
    return {main, main, send0, send0, send1, send1};
}
} // namespace

// With both sends, the equaliser and the compressor off the output is the main mix, also in place;
// sends that are off add nothing of their buses.
TEST(MasterFxProcessor, WithEverythingOffTheOutputIsTheMainMix)
{
    auto fx = bringUpProcessor();
    const auto main = sine(220.0f, 0.5f, 4000, fs), bus = sine(700.0f, 0.5f, 4000, fs);
    const auto y = play(*fx, mainAndSends(main, bus, bus));
    EXPECT_EQ(y[0], main);
    EXPECT_EQ(y[1], main);
    auto left = main, right = main;
    const float* in[6] = {left.data(), right.data(), bus.data(), bus.data(), bus.data(), bus.data()};
    float* out[2] = {left.data(), right.data()};
    fx->process(in, out, block);
    EXPECT_EQ(left, main);
}

// An enabled send adds its return, which holds the bus itself at "Mix" below 1: a delay at "Mix" 0 adds
// the bus alone, both sends add their own; a longer block than the block size runs whole.
TEST(MasterFxProcessor, EnabledSendsAddTheirReturnsToTheMainMix)
{
    const auto main = sine(220.0f, 0.25f, 4000, fs), bus0 = sine(700.0f, 0.25f, 4000, fs),
               bus1 = sine(1300.0f, 0.25f, 4000, fs);
    const struct
    {
        bool on0;
        bool on1;
        int frames;
    } cases[] = {{false, true, block}, {true, true, block}, {true, true, 1000}};
    for (const auto& c : cases)
    {
        auto fx = bringUpProcessor();
        for (MasterSendUnit& unit : fx->sends)
        {
            unit.setMix(0.0f);
            unit.setEffect(MasterSendUnit::straightDelay);
        }
        fx->sends[0].setEnabled(c.on0);
        fx->sends[1].setEnabled(c.on1);
        const auto y = play(*fx, mainAndSends(main, bus0, bus1), c.frames);
        for (size_t i = 0; i < main.size(); ++i)
            ASSERT_FLOAT_EQ(y[1][i], main[i] + (c.on0 ? bus0[i] : 0.0f) + bus1[i])
                << c.on0 << c.on1 << " in blocks of " << c.frames << " at " << i;
    }
}

// A band raises or cuts a tone at its frequency by its gain on both channels; bands beyond the three
// are not there; off, the equaliser leaves the mix alone.
TEST(MasterFxProcessor, AnEqualiserBandReachesItsGainAtItsFrequency)
{
    const std::vector<float> silence(9600, 0.0f);
    const struct
    {
        int band;
        float hz;
        float dB;
    } cases[] = {{0, 100.0f, 6.0f}, {1, 1000.0f, -9.0f}, {2, 8000.0f, 12.0f}};
    for (const auto& c : cases)
    {
        auto fx = bringUpProcessor();
        fx->setEqEnabled(true);
        ASSERT_NE(fx->eqBands().band(c.band), nullptr);
        fx->eqBands().band(c.band)->setFrequency(c.hz);
        fx->eqBands().band(c.band)->setQ(2.0f);
        fx->eqBands().band(c.band)->setGain(c.dB);
        const auto x = sine(c.hz, 0.1f, 9600, fs);
        const auto y = play(*fx, mainAndSends(x, silence, silence));
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR(decibels(amplitudeAt(y[size_t(channel)], c.hz, fs, 4800) / 0.1), c.dB, 0.1)
                << "band " << c.band << ", channel " << channel;
        fx->setEqEnabled(false);
        EXPECT_EQ(play(*fx, mainAndSends(x, silence, silence))[0], x);
    }
    auto fx = bringUpProcessor();
    EXPECT_EQ(fx->eqBands().band(3), nullptr);
    EXPECT_EQ(fx->eqBands().band(-1), nullptr);
}

// The compressor holds a loud mix at its threshold; the reading follows a deeper reduction at once and
// recovers by 20 dB every 3 s of full-size blocks, twice as fast in half-size blocks. Off and on again
// the compressor restarts at gain 1, and the reading keeps its value.
TEST(MasterFxProcessor, TheGainReductionReadingFallsAtOnceAndRecoversSlowly)
{
    const std::vector<float> loud(24000, 0.5f), silence(size_t(fs), 0.0f), twoSeconds(size_t(2 * fs), 0.0f);
    const struct
    {
        int frames;
        double ratio; // of the distance to no reduction after 2 s
    } cases[] = {{block, std::pow(0.1, 2.0 / 3.0)}, {block / 2, std::pow(0.1, 4.0 / 3.0)}};
    for (const auto& c : cases)
    {
        auto fx = bringUpProcessor();
        fx->setCompressorEnabled(true);
        fx->outputStage().threshold = QN::ZRB::TK::dbToGain(-20.0f);
        fx->outputStage().amount = 1.0f;
        fx->outputStage().setRelease(50.0f);
        const auto y = play(*fx, mainAndSends(loud, silence, silence), c.frames);
        EXPECT_NEAR(peak(y[0], 12000), 0.1, 1e-3);
        const float held = fx->outputStage().currentGain;
        EXPECT_NEAR(held, 0.2f, 1e-3f);
        EXPECT_FLOAT_EQ(fx->gainReductionReading(), held);

        play(*fx, mainAndSends(silence, silence, silence), c.frames);
        ASSERT_EQ(fx->outputStage().currentGain, 1.0f);
        const double distance = 1.0 - fx->gainReductionReading();
        play(*fx, mainAndSends(twoSeconds, twoSeconds, twoSeconds), c.frames);
        EXPECT_NEAR((1.0 - fx->gainReductionReading()) / distance, c.ratio, 0.01 * c.ratio) << c.frames;

        play(*fx, mainAndSends(loud, silence, silence), c.frames);
        const float reading = fx->gainReductionReading();
        fx->setCompressorEnabled(false);
        fx->setCompressorEnabled(true);
        EXPECT_EQ(fx->outputStage().currentGain, 1.0f);
        EXPECT_EQ(fx->gainReductionReading(), reading);
    }
}

// After a reset a mix below the threshold reads no reduction at once (a reading started from 0 would
// show a full reduction for seconds).
TEST(MasterFxProcessor, AfterAResetTheReadingStartsFromNoReduction)
{
    auto fx = bringUpProcessor();
    fx->setCompressorEnabled(true);
    fx->outputStage().threshold = QN::ZRB::TK::dbToGain(-20.0f);
    const std::vector<float> quiet = sine(200.0f, 0.01f, 4800, fs), silence(4800, 0.0f);
    play(*fx, mainAndSends(quiet, silence, silence));
    EXPECT_EQ(fx->gainReductionReading(), 1.0f);
}

// Released and prepared again with the same block size, a reverb send still has its work buffers and
// plays as a fresh processor does.
TEST(MasterFxProcessor, PreparedAgainAfterReleaseItPlaysAsAFreshOne)
{
    const auto bus = burst(400.0f, 0.5f, 2400, 9600, fs);
    const std::vector<float> silence(bus.size(), 0.0f);
    auto playReverb = [&](MasterFxProcessor& fx)
    {
        fx.sends[0].setEnabled(true);
        fx.sends[0].setMix(1.0f);
        return play(fx, mainAndSends(silence, bus, silence));
    };
    auto fresh = bringUpProcessor();
    auto restarted = bringUpProcessor();
    playReverb(*restarted);
    restarted->release();
    restarted->prepare();
    restarted->setMaxBlockSize(block);
    restarted->setSampleRate(fs);
    restarted->reset();
    const auto expected = playReverb(*fresh);
    EXPECT_GT(rms(expected[0]), 1e-3);
    EXPECT_EQ(playReverb(*restarted)[0], expected[0]);
}

// Blocks and every parameter change between them, through all eight send types, allocate and lock
// nothing.
TEST(MasterFxProcessor, PlaysAndTakesItsParametersWithoutAllocatingOrLocking)
{
    auto fx = bringUpProcessor();
    const auto x = sine(300.0f, 0.5f, block, fs);
    const float* in[6] = {x.data(), x.data(), x.data(), x.data(), x.data(), x.data()};
    std::vector<float> left(block), right(block);
    float* out[2] = {left.data(), right.data()};
    RealTimeGuard guard;
    for (int type = 0; type < 8; ++type)
    {
        for (MasterSendUnit& unit : fx->sends)
        {
            unit.setEnabled(true);
            unit.setEffect(type);
            unit.setMix(0.1f * float(type));
            unit.setAdjust(0.125f * float(type));
            unit.setTempo(90.0f + float(type));
        }
        fx->setEqEnabled(type % 2 == 0);
        fx->eqBands().band(type % 3)->setGain(float(type) - 4.0f);
        fx->eqBands().band(type % 3)->setFrequency(200.0f * float(type + 1));
        fx->setCompressorEnabled(type % 3 != 0);
        fx->process(in, out, block);
        fx->sends[type % 2].setEnabled(false);
        fx->process(in, out, block);
    }
    EXPECT_EQ(guard.allocations(), 0);
    EXPECT_EQ(guard.mutexLocks(), 0);
}
