// A response whose samples lie beyond 24 dB above full scale is refused by both factories, with one line
// naming it; one within the bound loads as it is.
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/blocks/impulse/ConvIRFactory.h"
#include "dsp/blocks/impulse/DiskRawIRFactory.h"
#include "dsp/blocks/pack/ResourcePack.h"
#include "tests/dsp/blocks/pack/TestPacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace QN::ZRB::TK::SharedTables;

namespace
{
struct Case
{
    const char* name;
    float peak; // at sample 3 of a decaying response of 64 samples
    bool loads;
};

// The bound is inclusive and applies to the magnitude: 16 and -16 load, 16.5 does not. 20 *
// log10(16) is about 24.08, which is the 24 dB of the message. Each peak is a finite float, the
// last being the most negative one, so no refusal here comes from an infinity or a NaN.
constexpr Case cases[] = {
    {"loud/unit.wav", 1.0f, true},
    {"loud/bound.wav", 16.0f, true},
    {"loud/negativebound.wav", -16.0f, true},
    {"loud/beyond.wav", 16.5f, false},
    {"loud/huge.wav", 1e19f, false},
    {"loud/extreme.wav", 1e38f, false},
    {"loud/largest.wav", -std::numeric_limits<float>::max(), false},
};

std::vector<float> response(float peak)
{
    std::vector<float> x(64, 0.0f);
    // The peak is the largest magnitude, and what follows shrinks by a fifth per sample. For 16.5
    // the next sample is 13.2, back within the bound, so that case is refused on account of a
    // single sample.
    for (size_t i = 3; i < x.size(); ++i)
        x[i] = peak * std::pow(0.8f, float(i - 3));
    return x;
}

class IrLoudSamples : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::vector<std::pair<std::string, std::string>> entries;
        // monoWav writes 32-bit float unless told otherwise, so peaks above 1.0 reach the file
        // unclipped.
        for (const Case& c : cases)
            entries.emplace_back(c.name, testpacks::monoWav(response(c.peak), 48000));
        QN::VNK::Pak::registerPackFile(
            testpacks::writeBytes(testpacks::scratchDir("loud") / "loud.pak", testpacks::packOf(entries)));
    }
};

TEST_F(IrLoudSamples, ResponsesBeyondTheBoundAreRefusedByBothFactories)
{
    for (const Case& c : cases)
    {
        ::testing::internal::CaptureStderr();
        // Length and rate are those of the stored file, so a response that loads can be compared
        // sample for sample below. Both factories run inside one capture of stderr.
        const std::unique_ptr<DiskRawIR> raw(DiskRawIRFactory().create(DiskRawIRRequest(c.name, 64, 0, 48000, 0)));
        const std::unique_ptr<QN::ZRB::TK::Convolver> conv(
            ConvIRFactory().create(ConvIRRequest(c.name, false, 0, 64, 48000, 0)));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(raw != nullptr, c.loads) << c.name;
        EXPECT_EQ(conv != nullptr, c.loads) << c.name;
        if (c.loads)
        {
            EXPECT_EQ(errors, "") << c.name;
            // Stops the test before the next line dereferences a null response.
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(raw->samples, response(c.peak)) << c.name;
        }
        else
        {
            // One line from each factory.
            const std::string line = "SharedTables: no impulse response \"" + std::string(c.name) +
                                     "\": samples beyond 16 (24 dB above full scale)\n";
            EXPECT_EQ(errors, line + line)
                << c.name;
        }
    }
}
} // namespace
