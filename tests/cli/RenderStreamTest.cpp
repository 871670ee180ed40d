// The render's block loop: it streams, so memory does not grow with the input's
// length, and it processes with flush-to-zero on, as the live path does.
#include "cli/RigRender.h"
#include "tests/cli/CommandRun.h"
#include "tests/cli/RenderSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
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
    // Plain, and normalized through its temporary file.
    for (const char* pass : {"--empty", "--normalize"})
    {
        size_t peaks[2] = {};
        const uint32_t lengths[2] = {100'000, 1'000'000};
        for (int i = 0; i < 2; ++i)
        {
            const auto in = folder / ("silence" + std::to_string(i) + ".wav");
            clitest::writeSilentWav(in, lengths[i]);
            peaks[i] = peakHeapOf(
                [&] {
                    EXPECT_EQ(clitest::runCommand("render", {"--empty", pass, in.string(), output}), 0);
                });
        }
        // Holding the whole file would take 12 bytes a frame: 10.8 MB more for the longer one.
        EXPECT_LT(peaks[1], peaks[0] + 1'000'000)
            << pass << ": peak heap " << peaks[0] << " and " << peaks[1] << " bytes";
    }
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
