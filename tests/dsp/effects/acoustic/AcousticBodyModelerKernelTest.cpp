// The body modeler: its stored responses, the response it plays and how that moves the spectrum toward
// the target body.
#include "dsp/effects/acoustic/AcousticBodyModelerKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float fs = 44100.0f;
using Kernel = AcousticBodyModelerKernel;

// The response in dB at third-octave centres from 100 Hz to 8 kHz, its mean removed.
std::vector<double> shape(const std::vector<float>& h)
{
    std::vector<double> db;
    // The bands are 100 Hz times powers of 2^(1/3), 19 points in all: the last is 6400 Hz, because
    // the next would be about 8063 Hz. The 1e-9 keeps a band with no energy from turning into
    // minus infinity, which would spoil the mean and every distance built on it.
    for (double hz = 100.0; hz < 8000.0; hz *= std::pow(2.0, 1.0 / 3.0))
        db.push_back(EffectTest::decibels(EffectTest::impulseResponseAt(h, hz, fs) + 1e-9));
    // With the mean gone only the form of the spectrum is left: a response twice as loud in every
    // band gives the same shape.
    double mean = 0.0;
    for (const double v : db)
        mean += v / double(db.size());
    for (double& v : db)
        v -= mean;
    return db;
}

// Sum of squared dB differences, smaller for more alike spectra. It runs over a's length, so b
// must have at least as many bands; shape gives the same number for any response.
double distance(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}
} // namespace

TEST(AcousticBodyModelerKernel, TheStoredResponsesHaveTheirLengthsPeaksAndLeadingSilence)
{
    struct Stored
    {
        // One length serves both responses of a pair; the peak positions and values are kept for
        // each.
        int length, sourcePeakAt;
        float sourcePeak;
        int targetPeakAt;
        float targetPeak;
    };
    const Stored stored[] = {{15608, 9, -2.71151f, 49, 1.20054f},
                             {12608, 9, -3.85329f, 14, 1.2774f},
                             {11708, 9, -3.94323f, 10, 0.96413f},
                             {9008, 9, -3.78482f, 10, 1.07263f},
                             {13008, 9, -2.74722f, 189, -1.00546f}};
    for (int i = 0; i < Kernel::responseCount; ++i)
        for (const bool target : {false, true})
        {
            const auto& h = target ? Kernel::targetResponse(i) : Kernel::sourceResponse(i);
            const int at = target ? stored[i].targetPeakAt : stored[i].sourcePeakAt;
            EXPECT_EQ(int(h.size()), stored[i].length) << i;
            // The comparison is by magnitude but the iterator gives the signed sample, so a
            // negative peak such as -2.71151 is checked with its sign.
            const auto peak = std::max_element(h.begin(), h.end(),
                                               [](float a, float b) { return std::fabs(a) < std::fabs(b); });
            EXPECT_EQ(peak - h.begin(), at) << i << (target ? " target" : " source");
            EXPECT_EQ(*peak, target ? stored[i].targetPeak : stored[i].sourcePeak);
            EXPECT_EQ(EffectTest::peak(std::vector<float>(h.begin(), h.begin() + 5)), 0.0f);
        }
}

// Within the 512 taps it keeps: each pair against the bodies' first 512 + 16 samples.
TEST(AcousticBodyModelerKernel, EachPairPlaysItsTargetBodysSpectrumMoreThanAnyOtherBodys)
{
    const auto head = [](int body)
    {
        const auto& h = Kernel::targetResponse(body);
        return shape(std::vector<float>(h.begin(), h.begin() + Kernel::impulseLength + 16));
    };
    Kernel kernel;
    EffectTest::bringUp(kernel, fs, 256);
    for (int source = 0; source < Kernel::responseCount; ++source)
        for (int target = 0; target < Kernel::responseCount; ++target)
        {
            // One row of comparisons per pair, source equal to target included. The test ranks
            // distances and sets no absolute limit, so it says which body is nearest and not how
            // near.
            const auto played = shape(kernel.impulse(source, target));
            const double own = distance(played, head(target));
            for (int other = 0; other < Kernel::responseCount; ++other)
            {
                // The target's own distance can't be less than itself, so it is left out.
                if (other == target) continue;
                EXPECT_LT(own, distance(played, head(other)))
                    << "source " << source << ", target " << target << ", other " << other;
            }
        }
}

TEST(AcousticBodyModelerKernel, WetCrossfadesTheDrySignalWithItsConvolution)
{
    Kernel kernel;
    EffectTest::bringUp(kernel, fs, 256);
    // The setters take the index as a float: 1 and 4 here are the pair read back below with
    // impulse(1, 4).
    kernel.setSource(1.0f);
    kernel.setTarget(4.0f);
    const auto x = EffectTest::burst(300.0f, 0.5f, 400, 2048, fs);
    // At wet 0 the output must equal the input to the bit, so neither a delay nor a trace of the
    // convolution may get through.
    kernel.setWet(0.0f);
    EXPECT_EQ(EffectTest::run(kernel, x), x);
    // The direct sum below takes the signal as zero before its first sample, so the history of the
    // dry run has to be cleared first.
    kernel.reset();
    kernel.setWet(1.0f);
    const auto y = EffectTest::run(kernel, x);
    const auto& h = kernel.impulse(1, 4);
    // Every 97th sample keeps the direct sum cheap: 22 points from 0 to 2037, falling at varying
    // places within a block.
    for (size_t n = 0; n < x.size(); n += 97)
    {
        double direct = 0.0;
        // The second bound stops at the start of x: at n = 97 only the first 98 taps have a sample
        // to meet.
        for (size_t k = 0; k < h.size() && k <= n; ++k)
            direct += double(h[k]) * x[n - k];
        EXPECT_NEAR(y[n], direct, 1e-4) << n;
    }
}

TEST(AcousticBodyModelerKernel, InPlaceBlocksGiveTheOutputOfSeparateBuffers)
{
    // Blocks longer than the kernel's own chunks, and not a whole number of them.
    const auto x = EffectTest::burst(300.0f, 0.5f, 400, 2048, fs);
    // Two kernels with equal settings, since one kernel would carry its history from the first run
    // into the second.
    Kernel separate, inPlace;
    for (Kernel* kernel : {&separate, &inPlace})
    {
        EffectTest::bringUp(*kernel, fs, 256);
        kernel->setSource(2.0f);
        kernel->setTarget(3.0f);
        kernel->setWet(0.7f);
    }
    // 2048 samples in blocks of 150 make 13 whole blocks and 98 samples over. The results must
    // match exactly, so input may not be overwritten before it has been read.
    EXPECT_EQ(EffectTest::runInPlace(inPlace, x, 150), EffectTest::run(separate, x, 150));
}
