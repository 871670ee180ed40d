/*
 * Times the preamp stages of several amps on their own, without the rest of the amp. Each
 * benchmark function constructs one preamp and passes it to preampHalf with an input trim in
 * decibels and a function that sets its knobs. preampHalf does the common work: it prepares the
 * preamp, makes the tone, runs the timed loop and reports nanoseconds per sample. The two-channel
 * preamps share one more step, twoChannelPreampHalf, since they differ just in variant, trim and
 * dial positions.
 */
#include "dsp/amps/american/Calder57PellinInputStage.h"
#include "dsp/amps/american/calder53/Calder53BrolloStage.h"
#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpPreamp.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelPreamp.h"
#include "dsp/amps/american/calder57/Calder57TwoChannelVariants.h"
#include "dsp/amps/american/calder57/Calder57VardenInputStage.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbPreamp.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/Decibels.h"
#include "testing/CatalogueModels.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;

// A knob's engine value from its position on a dial from 1 to 12 (the '57 and '53 amps).
constexpr float dial12(float position)
{
    // Position 1 gives 0 and 12 gives 1; 5.4 gives 4.4 / 11 = 0.4.
    return (position - 1.0f) / 11.0f;
}

// The preamp half of a circuit amp as its kernel runs it at 48 kHz with oversampling on (its curves at
// 4x): the input trim, then the preamp, in blocks of state.range(0) samples of the amp benchmark's
// 196 Hz tone. set(preamp) puts the knobs at the catalogue's defaults.
template <typename Preamp, typename Set> void preampHalf(benchmark::State& state, Preamp& preamp, float trimDb, Set set)
{
    // The pack is registered before the preamp is prepared, so that its resources can be found by
    // then.
    CatalogueTest::registerBuiltPack();
    const int block = int(state.range(0));
    preamp.prepare();
    preamp.setMaxBlockSize(block);
    preamp.setOversampling(2);
    preamp.setSampleRate(fs);
    set(preamp);
    // The reset follows the knob settings, so the run starts from a cleared state with the knobs
    // already in place.
    preamp.reset();
    const float trim = TK::dbToGain(trimDb);
    // The tone is one second plus one block long, so a block may start at any sample of the second
    // and still be read in one piece. At the last possible start, 47999, a block of 64 ends at
    // 48063, within the 48064 samples held.
    std::vector<float> tone(size_t(fs) + size_t(block));
    std::vector<float> out(static_cast<size_t>(block));
    // The index wraps after one second, which holds exactly 196 periods, so the extra block
    // repeats the beginning and the loop has no seam.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i % size_t(fs)) / fs);
    size_t position = 0;
    for (auto _ : state)
    {
        // The preamp works in place, so the trimmed input is written afresh into out each time;
        // otherwise it would process its own last output. The gain step is therefore part of the
        // time measured.
        applyBlockGain(tone.data() + position, out.data(), block, trim);
        preamp.process(out.data(), block);
        benchmark::DoNotOptimize(out.data());
        // Blocks of 64 divide the second evenly: after 750 of them the position is back at 0.
        position = (position + size_t(block)) % size_t(fs);
    }
    // Samples per nanosecond, inverted: nanoseconds per 48 kHz sample.
    state.counters["ns_per_sample"] = benchmark::Counter(double(state.iterations()) * block * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    preamp.release();
}

// A two-channel preamp in its default Mode (the Instrument channel) at the dial positions given.
void twoChannelPreampHalf(benchmark::State& state, const Calder57TwoChannelVariant& variant, float trimDb,
                          std::array<float, 4> bassTrebleInstMic)
{
    Calder57TwoChannelPreamp preamp(variant);
    preampHalf(state, preamp, trimDb,
               [&bassTrebleInstMic](Calder57TwoChannelPreamp& p)
               {
                   // The array is unpacked by position, so callers must keep the order bass,
                   // treble, instrument volume, microphone volume.
                   const auto [bass, treble, inst, mic] = bassTrebleInstMic;
                   p.setMode(1);
                   p.setBass(dial12(bass));
                   p.setTreble(dial12(treble));
                   p.setInstVolume(dial12(inst));
                   p.setMicVolume(dial12(mic));
               });
}

void rookleyPreampHalf(benchmark::State& state)
{
    // The dials become bass 0.4, treble 0.77 and both volumes 0.09.
    twoChannelPreampHalf(state, rookleyPreamp(), -3.5f, {5.4f, 9.5f, 2.0f, 2.0f});
}

void tessaAmpPreampHalf(benchmark::State& state)
{
    // A trim of 0 dB leaves the tone at its level. The dials become bass 0.59, treble 0.86,
    // instrument 0.14 and microphone 0.32.
    twoChannelPreampHalf(state, tessaAmpPreamp(), 0.0f, {7.5f, 10.5f, 2.5f, 4.5f});
}

void pellinPreampHalf(benchmark::State& state)
{
    Calder57PellinInputStage preamp;
    // No dial position is converted here: the one setting made is a plain index.
    preampHalf(state, preamp, -10.0f, [](Calder57PellinInputStage& p) { p.setInstruments(0); });
}

void ruduriPreampHalf(benchmark::State& state)
{
    Calder57VardenInputStage preamp;
    preampHalf(state, preamp, -6.0f,
               [](Calder57VardenInputStage& p)
               {
                   p.setMode(1);
                   // 10.9 on the dial is 0.9, and the volumes at 2 are 0.09.
                   p.setTone(dial12(10.9f));
                   p.setInstVolume(dial12(2.0f));
                   p.setMicVolume(dial12(2.0f));
               });
}

void corvanePreampHalf(benchmark::State& state)
{
    Calder57CustomCorvaneAmpPreamp preamp;
    preampHalf(state, preamp, 0.0f,
               [](Calder57CustomCorvaneAmpPreamp& p)
               {
                   // Mode is 0 here, unlike the 1 given to the other preamps that have one. Both
                   // volumes are set: 1.2 gives 0.02 and 2 gives 0.09.
                   p.setMode(0);
                   p.setNormalVolume(dial12(1.2f));
                   p.setBrightVolume(dial12(2.0f));
                   p.setBass(dial12(7.9f));
                   p.setTreble(dial12(10.4f));
               });
}

void orielPreampHalf(benchmark::State& state)
{
    Calder65OrielReverbPreamp preamp;
    preampHalf(state, preamp, 3.0f,
               [](Calder65OrielReverbPreamp& p)
               {
                   p.setInput(2);
                   p.setBright(false);
                   // These knobs take their engine values directly; dial12 would turn 0.25 into a
                   // negative number.
                   p.setVolume(0.25f);
                   p.setTreble(0.85f);
                   p.setMiddle(0.2f);
                   p.setBass(0.39f);
                   p.setReverb(0.29f);
                   p.setSpeed(0.2f);
                   p.setIntensity(0.1f);
               });
}

void brolloPreampHalf(benchmark::State& state)
{
    Calder53BrolloStage preamp;
    preampHalf(state, preamp, 0.0f,
               [](Calder53BrolloStage& p)
               {
                   // 3 on the dial gives 0.18, and the tone's 9.7 gives 0.79.
                   p.setVolume(dial12(3.0f));
                   p.setTone(dial12(9.7f));
               });
}
} // namespace

BENCHMARK(rookleyPreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(pellinPreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(ruduriPreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(tessaAmpPreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(corvanePreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(orielPreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(brolloPreampHalf)->Arg(64)->Unit(benchmark::kMicrosecond);
