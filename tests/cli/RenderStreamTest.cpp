// The render's block loop: it streams, so memory does not grow with the input's
// length, and it processes with flush-to-zero on, as the live path does.
#include "cli/RigRender.h"
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

using clitest::RenderFiles;

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
#if defined(__SANITIZE_ADDRESS__)
std::atomic<size_t> peakBytes{0};

void notePeak(const volatile void*, size_t)
{
    const size_t now = __sanitizer_get_current_allocated_bytes();
    size_t seen = peakBytes.load(std::memory_order_relaxed);
    while (now > seen && !peakBytes.compare_exchange_weak(seen, now, std::memory_order_relaxed))
    {
    }
}

// The most heap the call holds at once beyond what was in use before it.
template <class Call> size_t peakHeapOf(Call call)
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(notePeak, [](const volatile void*) {}) != 0;
    EXPECT_TRUE(installed);
    const size_t before = __sanitizer_get_current_allocated_bytes();
    peakBytes = before;
    call();
    return peakBytes - before;
}
// A silent 16-bit mono WAV of `frames` frames, sparse on disk.
void writeSilentWav(const std::filesystem::path& path, uint32_t frames)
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
#endif

// Stands in for the rig: passes its input through and notes whether each call
// runs with denormal results flushed to zero.
struct FlushProbe : AudioIOBaseDelegate
{
    int calls = 0;
    int flushed = 0;
    void process(float* const* inputs, float* const* outputs, int, int outputCount, int frames,
                 const AudioTimeStamp*) override
    {
        volatile float smallest = std::numeric_limits<float>::min();
        ++calls;
        flushed += smallest * 0.5f == 0.0f;
        for (int c = 0; c < outputCount; ++c)
            std::copy_n(inputs[0], frames, outputs[c]);
    }
};
} // namespace

TEST_F(RenderFiles, MemoryDoesNotGrowWithTheInputsLength)
{
#if defined(__SANITIZE_ADDRESS__)
    size_t peaks[2] = {};
    const uint32_t lengths[2] = {100'000, 1'000'000};
    for (int i = 0; i < 2; ++i)
    {
        const auto in = folder / ("silence" + std::to_string(i) + ".wav");
        writeSilentWav(in, lengths[i]);
        peaks[i] = peakHeapOf(
            [&] {
                EXPECT_EQ(clitest::runCommand("render", {"--empty", in.string(), output}), 0);
            });
    }
    // Holding the whole file would take 12 bytes a frame: 10.8 MB more for the longer one.
    EXPECT_LT(peaks[1], peaks[0] + 1'000'000) << "peak heap " << peaks[0] << " and " << peaks[1] << " bytes";
#else
    GTEST_SKIP() << "the heap is measured through the address sanitizer's allocator";
#endif
}

TEST(RenderStream, EveryBlockRunsWithFlushToZeroAndTheCallersModeComesBack)
{
    FlushProbe probe;
    cli::RenderStats stats;
    constexpr int frames = cli::renderChunkFrames + 1000;
    const bool rendered = cli::renderStream(
        probe, frames, 256,
        [](float* mono, int n)
        {
            std::fill_n(mono, n, 0.25f);
            return true;
        },
        [](const float*, const float*, int) { return true; }, stats);
    ASSERT_TRUE(rendered);
    EXPECT_EQ(stats.frames, frames);
    EXPECT_EQ(probe.calls, cli::renderChunkFrames / 256 + 4);
    EXPECT_EQ(probe.flushed, probe.calls);
    volatile float smallest = std::numeric_limits<float>::min();
    EXPECT_NE(smallest * 0.5f, 0.0f);
}
