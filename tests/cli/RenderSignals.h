#pragma once

// Signals of the render's tests: a long silent input, and the peak of an output.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace clitest
{

// A silent 16-bit mono WAV of `frames` frames at 48 kHz, sparse on disk: a long input that costs
// nothing to make.
inline void writeSilentWav(const std::filesystem::path& path, uint32_t frames)
{
    const auto put = [](std::ofstream& out, uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.put(char((value >> (8 * i)) & 0xff));
    };
    {
        std::ofstream out(path, std::ios::binary);
        out << "RIFF";
        put(out, 36 + 2 * frames, 4);
        out << "WAVEfmt ";
        for (const auto& [value, bytes] :
             {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {48000u, 4}, {96000u, 4}, {2u, 2}, {16u, 2}})
            put(out, value, bytes);
        out << "data";
        put(out, 2 * frames, 4);
    }
    std::filesystem::resize_file(path, 44 + 2 * uint64_t(frames));
}

// The largest magnitude of the samples from `from` on.
inline float peakOf(const std::vector<float>& samples, size_t from = 0)
{
    float peak = 0.0f;
    for (size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

} // namespace clitest
