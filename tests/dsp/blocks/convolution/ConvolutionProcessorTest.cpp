/*
 * Runs noise through the processor in calls of irregular length and compares the output with a
 * double-precision reference convolution. A parameterised fixture builds a response, binds a
 * convolver for it and repeats two checks over the different layouts: correct output, and silence
 * after a reset. Separate tests cover a processor with nothing bound and one that is bound again
 * after its earlier convolver was destroyed. The processor is handed only a pointer to the
 * convolver, so the tests control how long the convolver lives.
 */
#include "dsp/blocks/convolution/ConvolutionProcessor.h"

#include "tests/dsp/blocks/convolution/ReferenceConvolution.h"

#include <gtest/gtest.h>

#include <algorithm>

using QN::ZRB::TK::ConvolutionProcessor;
using QN::ZRB::TK::Convolver;

namespace
{

// Both the block size announced to the processor and the longest call made to it; the two must
// agree.
constexpr int maxCall = 4096;

struct ProcessorCase
{
    int length;
    bool zeroLatency;
    int blockSize;
    // In the cases below, 0 and 1 are the short and long layouts with latency, 2 and 3 the same
    // without. Long starts at 8192 taps.
    int expectedKind;
    int leadingZeros = 0; // a response that starts late, as a spring after its transit delay
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter.
void PrintTo(const ProcessorCase& c, std::ostream* os)
{
    *os << "length " << c.length << (c.zeroLatency ? " zero latency" : "") << " block " << c.blockSize;
    if (c.leadingZeros > 0) *os << " starting at " << c.leadingZeros;
}

// The call lengths must add up to x.size(), since nothing here checks the bounds.
std::vector<float> runThrough(ConvolutionProcessor& processor, const std::vector<float>& x,
                              const std::vector<int>& calls)
{
    // Starting at -1 makes samples the processor fails to write show up as errors instead of
    // passing as silence.
    std::vector<float> y(x.size(), -1.0f);
    std::size_t done = 0;
    for (const int n : calls)
    {
        processor.process(x.data() + done, y.data() + done, n);
        done += static_cast<std::size_t>(n);
    }
    return y;
}

class ConvolutionProcessorKinds : public testing::TestWithParam<ProcessorCase>
{
protected:
    void SetUp() override
    {
        const auto& c = GetParam();
        h = ConvolutionTesting::decayingResponse(static_cast<std::size_t>(c.length), 11);
        // h itself is changed, so the convolver and the later reference see the same late start.
        std::fill(h.begin(), h.begin() + c.leadingZeros, 0.0f);
        convolver = std::make_unique<Convolver>(h.data(), c.length, c.zeroLatency, c.blockSize);
        processor.create();
        processor.setMaxBlockSize(maxCall);
        processor.setConvolver(convolver.get());
        processor.reset();
    }

    std::vector<float> h;
    std::unique_ptr<Convolver> convolver;
    // Declared after the convolver and therefore destroyed before it, so the bound pointer does
    // not outlive its target within the fixture.
    ConvolutionProcessor processor;
};

TEST_P(ConvolutionProcessorKinds, EqualsDirectConvolutionForAnyCallLengths)
{
    const auto& c = GetParam();
    ASSERT_EQ(convolver->getKind(), c.expectedKind);
    const std::size_t total = std::max<std::size_t>(3 * static_cast<std::size_t>(c.length), 100000);
    const auto x = ConvolutionTesting::noise(total, 5);
    // Taken from the convolver because it can be smaller than the requested block: 40 taps with a
    // block of 64 give 40.
    const int b = convolver->getBlockSize();
    // Calls one sample below, at and above the block size hit the places where buffered input just
    // fails to fill, fills or overruns a block.
    const auto calls = ConvolutionTesting::callLengths(total, maxCall, static_cast<std::uint32_t>(c.length),
                                                       {1, b - 1, b, b + 1, 1000, maxCall - 1, maxCall});
    const auto y = runThrough(processor, x, calls);
    const auto reference =
        ConvolutionTesting::referenceConvolution(x, h, static_cast<std::size_t>(convolver->getLatency()));
    EXPECT_LT(ConvolutionTesting::relativeError(y, reference), 2e-6);
    // The latency has to be exact zeros; the relative error above would let tiny values through.
    for (int i = 0; i < convolver->getLatency(); ++i)
        ASSERT_EQ(y[static_cast<std::size_t>(i)], 0.0f) << i;
}

TEST_P(ConvolutionProcessorKinds, ResetLeavesNothingToHear)
{
    const auto x = ConvolutionTesting::noise(20000, 9);
    runThrough(processor, x, ConvolutionTesting::callLengths(x.size(), maxCall, 2));
    processor.reset();
    // Longer than the response by 10000 samples, so leftover input would have time to come out in
    // full.
    const std::vector<float> silence(static_cast<std::size_t>(GetParam().length) + 10000, 0.0f);
    const auto y = runThrough(processor, silence, ConvolutionTesting::callLengths(silence.size(), 999, 1));
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(y[i], 0.0f) << i;
}

// The lengths lie on both sides of the 8192 limit. A 64-tap response with a 64-sample block leaves
// nothing after the first block, and starts at 575 and 576 straddle the point where the
// multi-segment plan changes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ConvolutionProcessorKinds,
    testing::Values(ProcessorCase{100, false, 64, 0}, ProcessorCase{2048, false, 64, 0},
                    ProcessorCase{1000, false, 16, 0}, ProcessorCase{3000, false, 256, 0},
                    ProcessorCase{100, true, 64, 2}, ProcessorCase{2048, true, 64, 2},
                    ProcessorCase{1000, true, 16, 2}, ProcessorCase{5000, true, 256, 2},
                    ProcessorCase{64, true, 64, 2}, ProcessorCase{8192, false, 64, 1},
                    ProcessorCase{9000, false, 32, 1}, ProcessorCase{36000, false, 64, 1},
                    ProcessorCase{8192, true, 64, 3}, ProcessorCase{9000, true, 32, 3},
                    ProcessorCase{36000, true, 64, 3}, ProcessorCase{60000, false, 64, 1},
                    ProcessorCase{60000, true, 64, 3}, ProcessorCase{60000, false, 64, 1, 575},
                    ProcessorCase{60000, false, 64, 1, 576}, ProcessorCase{60000, false, 64, 1, 700},
                    ProcessorCase{60000, true, 64, 3, 700}));

TEST(ConvolutionProcessor, IsSilentWithNothingBound)
{
    ConvolutionProcessor processor;
    processor.create();
    const auto x = ConvolutionTesting::noise(300, 1);
    const auto y = runThrough(processor, x, {300});
    for (const float s : y)
        ASSERT_EQ(s, 0.0f);
}

TEST(ConvolutionProcessor, RebindsToAnotherKindAfterTheOldConvolverIsGone)
{
    const auto shortResponse = ConvolutionTesting::decayingResponse(500, 2);
    const auto longResponse = ConvolutionTesting::decayingResponse(10000, 3);
    const auto x = ConvolutionTesting::noise(30000, 4);
    ConvolutionProcessor processor;
    processor.create();
    processor.setMaxBlockSize(512);
    for (const bool zeroLatency : {false, true, false, true})
    {
        // This convolver dies at the end of each pass while the processor is still bound to it, so
        // the next setConvolver must not need the old one. Alternating the flag also changes the
        // kind each time.
        const Convolver first(shortResponse.data(), 500, zeroLatency, 64);
        processor.setConvolver(&first);
        processor.reset();
        runThrough(processor, x, {512, 512});
    }
    const Convolver second(longResponse.data(), 10000, false, 64);
    processor.setConvolver(&second);
    processor.reset();
    const auto y = runThrough(processor, x, ConvolutionTesting::callLengths(x.size(), 512, 8));
    EXPECT_LT(
        ConvolutionTesting::relativeError(y, ConvolutionTesting::referenceConvolution(x, longResponse, 64)),
        2e-6);
}

} // namespace
