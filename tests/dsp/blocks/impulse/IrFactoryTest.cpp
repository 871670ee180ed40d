/*
 * Checks that impulse responses read from a resource pack come out of the raw and the convolver
 * factories cut, faded, converted in rate and cleaned as requested. The fixture writes one pack
 * and registers it once, and the tests then find their responses by name in it. Raw products are
 * compared sample by sample, while convolvers are run on a unit impulse and their output is
 * compared with the expected response. Two tests go through the reference-counted registry instead
 * of calling a factory, so they must release each handle they acquire.
 */
#include "dsp/blocks/impulse/ConvIRFactory.h"
#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/blocks/impulse/DiskRawIRFactory.h"
#include "dsp/blocks/impulse/IrResampler.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/blocks/fft/Windows.h"
#include "tests/dsp/blocks/pack/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace QN::ZRB::TK::SharedTables;
using QN::ZRB::TK::IrWavFormat;

namespace
{
// One pack of delta responses for every factory test; names start with "factory/".
class IrFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto dir = testpacks::scratchDir("factory");
        const std::string eightBit = []
        {
            std::string b = testpacks::monoWav(testpacks::delta(16), 48000, IrWavFormat::pcm16);
            // Byte 34 of a canonical WAV header is the low byte of the bits per sample, so the
            // header now claims 8 bits while the data stays 16-bit.
            b[34] = 8;
            return b;
        }();
        // The tests look these names up later, so the pack has to be registered before the first
        // of them runs. The last entries are there to be refused or repaired.
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / "factory.pak",
            testpacks::packOf({
                {"factory/delta1500.wav", testpacks::monoWav(testpacks::delta(1500, 3, 0.5f), 44100)},
                {"factory/ones1000.wav", testpacks::monoWav(std::vector<float>(1000, 1.0f), 48000)},
                {"factory/stereo.wav",
                 QN::ZRB::TK::encodeIrWav({testpacks::delta(8, 1), testpacks::delta(8, 5, -1.0f)}, 48000,
                                          IrWavFormat::pcm24)},
                {"factory/eightbit.wav", eightBit},
                {"factory/empty.wav", testpacks::monoWav({}, 48000)},
                {"factory/slow.wav", testpacks::monoWav(testpacks::delta(8), 100)},
                {"factory/noise.wav", std::string(64, 'x')},
                {"factory/long22050.wav", testpacks::monoWav(testpacks::delta(22050, 10, 0.25f), 44100)},
                {"factory/hidden.wav.cry", testpacks::monoWav(testpacks::delta(8), 48000)},
                {"factory/nonfinite.wav", testpacks::monoWav(nonFiniteOnes(), 48000)},
            })));
    }

    // Ones with a NaN and both infinities among them.
    static std::vector<float> nonFiniteOnes()
    {
        // Indices 3, 20 and 63 go bad, the last one being the final sample. These are the 3
        // replacements the log line counts.
        std::vector<float> x(64, 1.0f);
        x[3] = std::numeric_limits<float>::quiet_NaN();
        x[20] = std::numeric_limits<float>::infinity();
        x[63] = -std::numeric_limits<float>::infinity();
        return x;
    }

    // Takes ownership of what the factory creates; a refused request arrives as a null pointer.
    static std::unique_ptr<DiskRawIR> raw(const DiskRawIRRequest& request)
    {
        return std::unique_ptr<DiskRawIR>(DiskRawIRFactory().create(request));
    }
};

std::vector<float> hannFadeOfOnes(std::size_t n, std::size_t first)
{
    std::vector<float> x(n, 1.0f);
    // The fade divides by the count and not by count - 1, so it starts at exactly 1 and ends just
    // above 0. For n = 1000 and first = 750 the count is 250, and the last factor is 0.5 + 0.5
    // cos(249 pi / 250), about 3.9e-5.
    const std::size_t count = n - first;
    for (std::size_t i = 0; i < count; ++i)
        x[first + i] = static_cast<float>(0.5 + 0.5 * std::cos(M_PI * double(i) / double(count)));
    return x;
}
} // namespace

TEST_F(IrFactoryTest, RawResponsesAtTheFileRateAreCutOrExtendedWithZeros)
{
    // A rate of 0 keeps the file's own, so both passes must give the same 44100 Hz product.
    for (const float rate : {44100.0f, 0.0f})
    {
        const auto ir = raw(DiskRawIRRequest("factory/delta1500.wav", 2000, 0, rate, 0));
        ASSERT_NE(ir, nullptr);
        EXPECT_EQ(ir->length, 2000);
        EXPECT_EQ(ir->sampleRate, 44100.0f);
        EXPECT_EQ(ir->samples, testpacks::delta(2000, 3, 0.5f));
    }
    // A length of 0 takes the whole file.
    const auto whole = raw(DiskRawIRRequest("factory/delta1500.wav", 0, 0, 0, 0));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->length, 1500);
    // Three samples end just before the pulse at index 3, which leaves only zeros.
    const auto cut = raw(DiskRawIRRequest("factory/delta1500.wav", 3, 0, 0, 0));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->samples, std::vector<float>(3, 0.0f));
}

TEST_F(IrFactoryTest, RawFadeIsTheFallingHalfWindowOverTheLastFraction)
{
    const auto ir = raw(DiskRawIRRequest("factory/ones1000.wav", 1000, 0, 48000, 0.25f));
    ASSERT_NE(ir, nullptr);
    const auto expected = hannFadeOfOnes(1000, 750);
    ASSERT_EQ(ir->samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(ir->samples[i], expected[i]) << i;
    EXPECT_EQ(ir->samples[749], 1.0f);
    // The first faded sample still has the factor 1, so it equals the one before the fade.
    EXPECT_EQ(ir->samples[750], 1.0f);
    EXPECT_GT(ir->samples[999], 0.0f);
    EXPECT_LT(ir->samples[999], 1e-4f);
}

TEST_F(IrFactoryTest, TheRequestedChannelIsDelivered)
{
    const auto second = raw(DiskRawIRRequest("factory/stereo.wav", 0, 1, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->samples, testpacks::delta(8, 5, -1.0f));
    // The file has channels 0 and 1, so 2 lies just past the end and -1 just before the start.
    EXPECT_EQ(raw(DiskRawIRRequest("factory/stereo.wav", 0, 2, 0, 0)), nullptr);
    EXPECT_EQ(raw(DiskRawIRRequest("factory/stereo.wav", 0, -1, 0, 0)), nullptr);
}

TEST_F(IrFactoryTest, UnusableResourcesGiveNoProduct)
{
    // In order: a name not in the pack, a header of 8 bits, no samples, a file rate of 100 Hz,
    // bytes that are no WAV, and a name present only with a further .cry suffix.
    for (const char* name : {"factory/missing.wav", "factory/eightbit.wav", "factory/empty.wav",
                             "factory/slow.wav", "factory/noise.wav", "factory/hidden.wav"})
    {
        EXPECT_EQ(raw(DiskRawIRRequest(name, 0, 0, 0, 0)), nullptr) << name;
        EXPECT_EQ(ConvIRFactory().create(ConvIRRequest(name, false, 0, 0, 48000, 0)), nullptr) << name;
    }
    // The file itself is usable here; the requested rate of 1 Hz is what gets refused.
    EXPECT_EQ(raw(DiskRawIRRequest("factory/ones1000.wav", 0, 0, 1.0f, 0)), nullptr);
}

TEST_F(IrFactoryTest, TheRegistrySharesOneRawProductPerRequest)
{
    DiskRawIRHandle a = nullptr, b = nullptr;
    acquireDiskRawIR(DiskRawIRRequest("factory/delta1500.wav", 64, 0, 0, 0), a);
    acquireDiskRawIR(DiskRawIRRequest("factory/delta1500.wav", 64, 0, 0, 0), b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // One count for each acquire. The product has to be read before the releases below give both
    // counts back.
    EXPECT_EQ(a->refCount, 2);
    ASSERT_NE(a->product, nullptr);
    EXPECT_EQ(a->product->samples[3], 0.5f);
    releaseDiskRawIR(a);
    releaseDiskRawIR(b);
    EXPECT_EQ(b, nullptr);
}

namespace
{
// The first n samples a processor bound to the convolver gives for a unit impulse, its latency removed.
std::vector<float> impulseThrough(const QN::ZRB::TK::Convolver& convolver, int n)
{
    QN::ZRB::TK::ConvolutionProcessor processor;
    processor.create();
    processor.setMaxBlockSize(64);
    // The processor is given only a pointer, so the convolver must outlive it; the release below
    // comes before the caller can drop the convolver.
    processor.setConvolver(&convolver);
    processor.reset();
    const int latency = convolver.getLatency();
    // The input is longer by the latency, so that n samples remain once the first latency samples
    // are dropped.
    std::vector<float> in(std::size_t(n + latency), 0.0f), out(in.size(), 0.0f);
    in[0] = 1.0f;
    for (int done = 0; done < n + latency; done += 64)
    {
        // The last block may be shorter: n = 100 without latency runs as 64 and then 36 samples.
        const int block = std::min(64, n + latency - done);
        processor.process(in.data() + done, out.data() + done, block);
    }
    processor.release();
    return {out.begin() + latency, out.end()};
}
} // namespace

TEST_F(IrFactoryTest, ConvolutionResponsesAreCutFadedAndPartitioned)
{
    const struct
    {
        const char* name;
        bool zeroLatency;
        int length;
        float fade;
        std::vector<float> expected;
        // Expected getKind(): 2 for the zero-latency cases and 0 for the others in this table. The
        // long response further down gives 1.
        int kind;
    } cases[] = {
        {"factory/delta1500.wav", true, 100, 0.0f, testpacks::delta(100, 3, 0.5f), 2},
        {"factory/delta1500.wav", false, 0, 0.0f, testpacks::delta(1500, 3, 0.5f), 0},
        {"factory/ones1000.wav", false, 1000, 0.25f, hannFadeOfOnes(1000, 750), 0},
        {"factory/ones1000.wav", true, 1200, 0.0f,
         []
         {
             // The file's 1000 ones are followed by 200 zeros up to the requested 1200.
             auto x = std::vector<float>(1200, 0.0f);
             std::fill(x.begin(), x.begin() + 1000, 1.0f);
             return x;
         }(),
         2},
    };
    for (const auto& c : cases)
    {
        // Asking for each file's own rate avoids a conversion, so the expected curves hold without
        // resampling ripple.
        const float rate = std::string(c.name) == "factory/delta1500.wav" ? 44100.0f : 48000.0f;
        std::unique_ptr<QN::ZRB::TK::Convolver> convolver(
            ConvIRFactory().create(ConvIRRequest(c.name, c.zeroLatency, 0, c.length, rate, c.fade)));
        ASSERT_NE(convolver, nullptr) << c.name;
        EXPECT_EQ(convolver->getKind(), c.kind) << c.name;
        const auto out = impulseThrough(*convolver, int(c.expected.size()));
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], c.expected[i], 1e-5f) << c.name << " sample " << i;
    }
}

TEST_F(IrFactoryTest, RequestsThatDifferOnlyInFadeShareOneConvolver)
{
    ConvIRHandle a = nullptr, b = nullptr;
    acquireConvIR(ConvIRRequest("factory/delta1500.wav", false, 0, 0, 44100, 0), a);
    // This request differs from the first in its zero-latency flag as well as in its fade, and
    // must still get the same handle.
    acquireConvIR(ConvIRRequest("factory/delta1500.wav", true, 0, 0, 44100, 0.5f), b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_NE(a->product, nullptr);
    releaseConvIR(a);
    releaseConvIR(b);
}

TEST_F(IrFactoryTest, NonFiniteSamplesAreReplacedWithZerosAndReportedOncePerLoad)
{
    // Both loads have to happen between the start and the end of the capture, as the log is
    // compared whole and holds one line for each.
    testing::internal::CaptureStderr();
    const auto ir = raw(DiskRawIRRequest("factory/nonfinite.wav", 0, 0, 0, 0));
    std::unique_ptr<QN::ZRB::TK::Convolver> convolver(
        ConvIRFactory().create(ConvIRRequest("factory/nonfinite.wav", false, 0, 0, 44100, 0)));
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_NE(ir, nullptr);
    auto expected = nonFiniteOnes();
    for (float& x : expected)
        if (!std::isfinite(x)) x = 0.0f;
    EXPECT_EQ(ir->samples, expected);
    ASSERT_NE(convolver, nullptr);
    // The 48 kHz file is converted to 44.1 kHz here, about 58 samples, so the check is on
    // finiteness and level only. Output 40 falls near input 43.5, well away from the zeroed
    // samples 20 and 63.
    const auto out = impulseThrough(*convolver, 64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x); }));
    EXPECT_GT(out[40], 0.5f); // the finite samples still arrive
    const std::string line = "\"factory/nonfinite.wav\": 3 non-finite samples replaced with 0\n";
    EXPECT_EQ(log, "SharedTables: impulse response " + line + "SharedTables: impulse response " + line);
}

namespace
{
// The conversion the factories are to make, computed directly.
std::vector<float> resampledDirectly(const std::vector<float>& x, float from, float to, int length)
{
    // Four spare samples give the resampler room past the requested length; they are cut off again
    // before returning.
    std::vector<float> out(std::size_t(length) + 4, 0.0f);
    QN::ZRB::TK::IrResampler resampler;
    // These settings must reproduce the factory's conversion exactly, because the raw test
    // compares the samples for equality.
    resampler.init(int(x.size()), 128, 16, from, to);
    resampler.process(x.data(), int(x.size()), out.data(), length);
    resampler.release();
    out.resize(std::size_t(length));
    return out;
}
} // namespace

TEST_F(IrFactoryTest, RawResponsesAtAnotherRateMatchADirectConversion)
{
    const auto x = testpacks::delta(1500, 3, 0.5f);
    const auto whole = raw(DiskRawIRRequest("factory/delta1500.wav", 0, 0, 48000, 0));
    ASSERT_NE(whole, nullptr);
    // 1500 * 48000 / 44100 = 1632.65, rounded down.
    EXPECT_EQ(whole->length, 1632);
    EXPECT_EQ(whole->sampleRate, 48000.0f);
    EXPECT_EQ(whole->samples, resampledDirectly(x, 44100, 48000, 1632));

    const auto longer = raw(DiskRawIRRequest("factory/delta1500.wav", 2000, 0, 22050, 0.1f));
    ASSERT_NE(longer, nullptr);
    auto expected = resampledDirectly(x, 44100, 22050, 2000);
    // The fade of 0.1 covers the last 200 of the requested 2000 samples, not of the converted
    // response.
    QN::ZRB::TK::applyHannWindow(expected.data() + 1800, 200, QN::ZRB::TK::fallingHalf);
    EXPECT_EQ(longer->samples, expected);
    // At half the rate 1500 samples become 750, so all 1250 from there to the end are padding and
    // must be exactly zero.
    EXPECT_EQ(std::count(longer->samples.begin() + 750, longer->samples.end(), 0.0f), 1250);
}

TEST_F(IrFactoryTest, SpringResponseAtHalfRateBecomesAMultiSegmentConvolver)
{
    std::unique_ptr<QN::ZRB::TK::Convolver> convolver(
        ConvIRFactory().create(ConvIRRequest("factory/long22050.wav", false, 0, 0, 22050, 0)));
    ASSERT_NE(convolver, nullptr);
    EXPECT_EQ(convolver->getKind(), 1);
    // 22050 samples at half the rate make 11025.
    const auto out = impulseThrough(*convolver, 11025);
    const auto expected = resampledDirectly(testpacks::delta(22050, 10, 0.25f), 44100, 22050, 11025);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], expected[i], 1e-5f) << i;
}
