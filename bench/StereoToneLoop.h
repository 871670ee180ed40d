#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// Times play(tone, outputs) block after block over one second of a 196 Hz tone at fs (a whole number of
// periods, made before timing, so it loops seamlessly), with two output channels of `block` frames, and
// reports the counter "realtime_factor": audio seconds per second of CPU.
template <typename Play>
void measureStereoToneRealTime(benchmark::State& state, float fs, int block, Play play)
{
    const size_t second = static_cast<size_t>(fs), frames = static_cast<size_t>(block);
    std::vector<float> tone(second + frames), left(frames), right(frames);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i % second) / fs);
    size_t position = 0;
    for (auto _ : state)
    {
        float* out[2] = {left.data(), right.data()};
        play(tone.data() + position, out);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
        position = (position + frames) % second;
    }
    const double audioSeconds = double(state.iterations()) * block / fs;
    state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
