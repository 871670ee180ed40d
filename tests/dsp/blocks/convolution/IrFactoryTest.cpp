/*
 * Checks how impulse responses are loaded from a resource pack. The suite registers one pack of
 * small WAV files, some of them deliberately unusable, and the tests request them by name with a
 * length, channel, sample rate and fade. Most tests call the raw factory directly and own the
 * product; the last goes through the shared registry, where acquire and release count references.
 */
#include "dsp/blocks/convolution/ConvIRFactory.h"
#include "dsp/blocks/convolution/DiskRawIRFactory.h"
#include "dsp/blocks/convolution/ResourcePack.h"
#include "tests/dsp/blocks/convolution/TestPacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace QN::ZRB::TK::SharedTables;
using QN::ZRB::TK::IrWavFormat;

namespace
{
// One pack of delta responses for every factory test; names start with "factory/".
class IrFactoryTest : public ::testing::Test
{
protected:
    // Runs once for the suite, so the pack is registered a single time and the tests only read
    // from it.
    static void SetUpTestSuite()
    {
        const auto dir = testpacks::scratchDir("factory");
        const std::string eightBit = []
        {
            std::string b = testpacks::monoWav(testpacks::delta(16), 48000, IrWavFormat::pcm16);
            // Byte 34 of a plain WAV header is the low byte of the bits per sample. Changing it to
            // 8 declares an unsupported depth while the rest of the file stays as written.
            b[34] = 8;
            return b;
        }();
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
                {"factory/hidden.wav.cry", testpacks::monoWav(testpacks::delta(8), 48000)},
            })));
    }

    // Takes ownership of the pointer the factory returns; a null result stands for a refused
    // request.
    static std::unique_ptr<DiskRawIR> raw(const DiskRawIRRequest& request)
    {
        return std::unique_ptr<DiskRawIR>(DiskRawIRFactory().create(request));
    }
};

std::vector<float> hannFadeOfOnes(std::size_t n, std::size_t first)
{
    std::vector<float> x(n, 1.0f);
    const std::size_t count = n - first;
    // The window is divided by count, not count - 1, so it starts at exactly 1 and ends just above
    // 0. With 250 samples the last value is about 0.00004.
    for (std::size_t i = 0; i < count; ++i)
        x[first + i] = static_cast<float>(0.5 + 0.5 * std::cos(M_PI * double(i) / double(count)));
    return x;
}
} // namespace

TEST_F(IrFactoryTest, RawResponsesAtTheFileRateAreCutOrExtendedWithZeros)
{
    // A requested rate of 0 means the file's own rate, so both passes must give the same result.
    for (const float rate : {44100.0f, 0.0f})
    {
        const auto ir = raw(DiskRawIRRequest("factory/delta1500.wav", 2000, 0, rate, 0));
        ASSERT_NE(ir, nullptr);
        EXPECT_EQ(ir->length, 2000);
        EXPECT_EQ(ir->sampleRate, 44100.0f);
        EXPECT_EQ(ir->samples, testpacks::delta(2000, 3, 0.5f));
    }
    // Length 0 asks for the whole file.
    const auto whole = raw(DiskRawIRRequest("factory/delta1500.wav", 0, 0, 0, 0));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->length, 1500);
    // The impulse is at index 3, so keeping samples 0 to 2 leaves only zeros.
    const auto cut = raw(DiskRawIRRequest("factory/delta1500.wav", 3, 0, 0, 0));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->samples, std::vector<float>(3, 0.0f));
}

TEST_F(IrFactoryTest, RawFadeIsTheFallingHalfWindowOverTheLastFraction)
{
    // A fade of 0.25 over 1000 samples covers the last 250, starting at index 750, where the
    // window is still 1.
    const auto ir = raw(DiskRawIRRequest("factory/ones1000.wav", 1000, 0, 48000, 0.25f));
    ASSERT_NE(ir, nullptr);
    const auto expected = hannFadeOfOnes(1000, 750);
    ASSERT_EQ(ir->samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(ir->samples[i], expected[i]) << i;
    EXPECT_EQ(ir->samples[749], 1.0f);
    EXPECT_EQ(ir->samples[750], 1.0f);
    EXPECT_GT(ir->samples[999], 0.0f);
    EXPECT_LT(ir->samples[999], 1e-4f);
}

TEST_F(IrFactoryTest, TheRequestedChannelIsDelivered)
{
    const auto second = raw(DiskRawIRRequest("factory/stereo.wav", 0, 1, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->samples, testpacks::delta(8, 5, -1.0f));
    // The file has channels 0 and 1; an index outside them is refused, not clamped.
    EXPECT_EQ(raw(DiskRawIRRequest("factory/stereo.wav", 0, 2, 0, 0)), nullptr);
    EXPECT_EQ(raw(DiskRawIRRequest("factory/stereo.wav", 0, -1, 0, 0)), nullptr);
}

TEST_F(IrFactoryTest, UnusableResourcesGiveNoProduct)
{
    // The hidden entry exists only with an additional suffix, so the plain name must not find it.
    // The others fail by absence, sample depth, lack of samples, a rate of 100 Hz or lack of a WAV
    // header.
    for (const char* name : {"factory/missing.wav", "factory/eightbit.wav", "factory/empty.wav",
                             "factory/slow.wav", "factory/noise.wav", "factory/hidden.wav"})
    {
        EXPECT_EQ(raw(DiskRawIRRequest(name, 0, 0, 0, 0)), nullptr) << name;
        EXPECT_EQ(ConvIRFactory().create(ConvIRRequest(name, false, 0, 0, 48000, 0)), nullptr) << name;
    }
    // The file is usable here; it is the requested rate of 1 Hz that must be refused.
    EXPECT_EQ(raw(DiskRawIRRequest("factory/ones1000.wav", 0, 0, 1.0f, 0)), nullptr);
}

TEST_F(IrFactoryTest, TheRegistrySharesOneRawProductPerRequest)
{
    DiskRawIRHandle a = nullptr, b = nullptr;
    acquireDiskRawIR(DiskRawIRRequest("factory/delta1500.wav", 64, 0, 0, 0), a);
    acquireDiskRawIR(DiskRawIRRequest("factory/delta1500.wav", 64, 0, 0, 0), b);
    ASSERT_NE(a, nullptr);
    // Equal requests must return the same handle, not merely equal samples, with one reference per
    // acquire.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    ASSERT_NE(a->product, nullptr);
    EXPECT_EQ(a->product->samples[3], 0.5f);
    // Release takes the handle variable itself and sets it to null. Two acquires need two
    // releases.
    releaseDiskRawIR(a);
    releaseDiskRawIR(b);
    EXPECT_EQ(b, nullptr);
}
