#include "dsp/effects/reverb/hv4/HallReverb.h"
#include "dsp/effects/reverb/hv4/RoomReverb.h"
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::HV4::Effects;

namespace
{
constexpr float fs = 48000.0f;

// Real-time factor of one of the effect library's reverbs as the acoustic amplifiers drive it: at
// 48 kHz, Dry/Wet 1, the same mono tone on both inputs, in blocks of state.range(0) frames.
template <typename Reverb> void hv4ReverbRealTimeFactor(benchmark::State& state)
{
    const int block = int(state.range(0));
    Reverb reverb;
    reverb.setSampleRate(fs);
    reverb.setMaxBlockSize(block);
    reverb.reset();
    reverb.setParameter(Reverb::dryWet, 1.0f);

    // One second of a 196 Hz tone (a whole number of periods, so it plays on seamlessly in a loop).
    std::vector<float> tone(static_cast<size_t>(fs) + static_cast<size_t>(block));
    std::vector<float> left(static_cast<size_t>(block)), right(static_cast<size_t>(block));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i % size_t(fs)) / fs);
    size_t position = 0;
    for (auto _ : state)
    {
        const float* in[2] = {tone.data() + position, tone.data() + position};
        float* out[2] = {left.data(), right.data()};
        reverb.process(in, out, block);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
        position = (position + size_t(block)) % size_t(fs);
    }
    const double audioSeconds = double(state.iterations()) * block / fs;
    state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(hv4ReverbRealTimeFactor<HallReverb>)->Name("hv4Reverb/HallReverb")->Arg(64)->Arg(256);
BENCHMARK(hv4ReverbRealTimeFactor<RoomReverb>)->Name("hv4Reverb/RoomReverb")->Arg(64)->Arg(256);
BENCHMARK(hv4ReverbRealTimeFactor<VNSpringReverb>)->Name("hv4Reverb/VNSpringReverb")->Arg(64)->Arg(256);
