/*
 * Builds resources from manifest text written in the tests and measures the samples instead of
 * comparing them with stored references. Small helpers turn a response into one number, such as
 * its energy, its high-frequency content or its first loud sample, and the tests compare those
 * numbers between microphone positions or time windows. Manifest text goes through parsing and
 * building together, so a refusal may come from either step.
 */
#include "resources/synth/ClickSynth.h"
#include "resources/synth/ResourceSet.h"
#include "resources/synth/SynthFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace Resources;

namespace
{
std::vector<BuiltResource> build(const std::string& manifestText)
{
    return buildResources(parseManifest(manifestText));
}

std::vector<double> asDouble(const std::vector<float>& x)
{
    return {x.begin(), x.end()};
}

// The sum of squares over [from, to); the caller keeps to within the size of x.
double energy(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double e = 0;
    for (std::size_t i = from; i < to; ++i)
        e += double(x[i]) * x[i];
    return e;
}

// The energy of the first difference: how much of the response lies in the highs.
double brightness(const std::vector<float>& x)
{
    double e = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        e += (double(x[i]) - x[i - 1]) * (double(x[i]) - x[i - 1]);
    return e;
}

// The index of the first sample at 5% of the peak or more. The peak itself meets the condition, so
// the loop ends inside x; all zeros give 0, and x must not be empty.
std::size_t onset(const std::vector<float>& x)
{
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::fabs(v));
    std::size_t i = 0;
    while (std::fabs(x[i]) < 0.05f * peak)
        ++i;
    return i;
}

const char* const cabinetLine =
    "cabinet lib/2x12_Closed_Vintage size=12 count=2 back=closed voice=vintage tweeter=1 rows=0 seed=7\n";
} // namespace

TEST(ResourceSynthesis, IsReproducibleAndFollowsTheSeed)
{
    const auto a = build(cabinetLine), b = build(cabinetLine);
    ASSERT_EQ(a.size(), 6u);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
    const auto other = build("cabinet lib/2x12_Closed_Vintage size=12 count=2 back=closed voice=vintage "
                             "tweeter=1 rows=0 seed=8\n");
    EXPECT_NE(a[1].samples, other[1].samples);
}

TEST(ResourceSynthesis, CabinetPiecesFollowTheMicrophonePlacement)
{
    const auto pieces = build(cabinetLine);
    const auto& nearOn = pieces[1].samples;
    const auto& nearOff = pieces[2].samples;
    const auto& farOn = pieces[3].samples;
    EXPECT_EQ(pieces[1].name, "lib/2x12_Closed_Vintage_ON_NEAR.wav");
    EXPECT_EQ(pieces[5].name, "lib/2x12_Closed_Vintage_TW.wav");
    // Index 5, the tweeter, is left out; the five pieces before it must have a gain of 1 at 1 kHz.
    for (int p = 0; p < 5; ++p)
        EXPECT_NEAR(magnitudeAt(asDouble(pieces[std::size_t(p)].samples), 1000, 48000), 1.0, 1e-4) << p;
    EXPECT_LT(brightness(nearOff), 0.7 * brightness(nearOn));
    // 48 samples at 48 kHz are 1 ms, the time sound takes for about 34 cm of air.
    EXPECT_GE(onset(farOn), 48u);
    EXPECT_LT(onset(nearOn), 8u);
}

TEST(ResourceSynthesis, SpringTankDecaysAtItsDecayTime)
{
    const auto tank = build(
        "spring tank.wav springs=2 transit=33 dispersion=0.62 decay=2.0 seconds=2.5 seed=1 rate=44100\n");
    ASSERT_EQ(tank.size(), 1u);
    const auto& x = tank[0].samples;
    EXPECT_NEAR(energy(x, 0, x.size()), 1.0, 1e-3);
    const std::size_t second = 44100;
    // Both windows are 11025 samples long, 0.25 to 0.5 s and 1.25 to 1.5 s, so their energy ratio
    // is also the ratio of their mean power.
    const double drop =
        10 * std::log10(energy(x, second / 4, second / 2) / energy(x, 5 * second / 4, 3 * second / 2));
    EXPECT_NEAR(drop, 30.0, 6.0); // 60 dB per 2 s over the 1 s between the windows
}

TEST(ResourceSynthesis, MalformedManifestsAreRefused)
{
    for (const char* text : {"cabinet\n", "mystery name seed=1\n", "mic m.wav type=dynamic seed=x\n",
                             "mic m.wav type=kazoo seed=1\n", "cabinet c size=12 count=1 seed=1 back=ajar\n",
                             "mic m.wav seed=1\nmic m.wav seed=2\n", "spring s.wav springs=2 decay=2\n"})
        EXPECT_THROW(build(text), std::runtime_error) << text;
}

TEST(ResourceSynthesis, TheSticksClickIsShortLoudAtOnceAndEndsInSilence)
{
    const auto click = sticksClick(44100);
    EXPECT_EQ(click, sticksClick(44100));
    EXPECT_NE(click, sticksClick(44100, 7));
    ASSERT_EQ(click.size(), std::size_t(0.12 * 44100));
    float peak = 0;
    std::size_t peakAt = 0;
    // Assigning peakAt inside the subscript records where the new maximum lies; the strict
    // comparison keeps the earliest of equal peaks.
    for (std::size_t i = 0; i < click.size(); ++i)
        if (std::fabs(click[i]) > peak) peak = std::fabs(click[peakAt = i]);
    EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.01);
    EXPECT_LT(peakAt, 441u); // within 10 ms
    // Nearly all of its energy in the first 30 ms, and silent at the end.
    EXPECT_GT(energy(click, 0, 1323), 0.97 * energy(click, 0, click.size()));
    EXPECT_EQ(click.back(), 0.0f);
}
